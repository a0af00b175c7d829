// Mesa's software renderer allocates and frees several megabytes in every
// frame (vertex buffers of each draw, the scene's bins), in blocks of 64 to
// 256 KB. glibc's default policy hands the top of the heap back to the kernel
// once more than 128 KB of it is free, and maps blocks above its moving mmap
// threshold one by one; either way the next frame touches fresh pages, and a
// frame of the 3D device could spend as much time in page faults as in
// drawing. Kept, the memory costs no more than the largest frame already did:
// the peak resident size is the same, it is only not given back after it.
#include "sdl/driver_heap.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace plat::sdl {

void KeepDriverHeap() {
#if defined(M_TRIM_THRESHOLD) && defined(M_MMAP_THRESHOLD)
    static const bool kept = [] {
        // Setting the trim threshold also stops the mmap threshold from
        // moving, so both are set: blocks under 4 MB come from the heap
        // (textures of 1024 x 1024 and more are still mapped and unmapped
        // whole), and up to 64 MB free at the top of the heap stays there.
        mallopt(M_MMAP_THRESHOLD, 4 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        return true;
    }();
    static_cast<void>(kept);
#endif
}

}  // namespace plat::sdl
