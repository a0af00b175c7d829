// How the C library's heap treats the memory a software GL driver takes and
// gives back every frame.
#pragma once

namespace plat::sdl {

// Keeps freed heap memory in the process instead of handing it back to the
// kernel as soon as the top of the heap is free, so that a frame's driver
// memory is reused by the next frame rather than faulted in again page by
// page. Set once for the process; later calls do nothing.
void KeepDriverHeap();

}  // namespace plat::sdl
