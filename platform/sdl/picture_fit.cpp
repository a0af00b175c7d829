// The picture's place in the window and the pointer's picture pixel.
#include "sdl/picture_fit.h"

#include <algorithm>
#include <cstdint>

namespace plat::sdl::detail {
namespace {

// a / b rounded down, also for negative a (b > 0).
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

}  // namespace

PixelRect FitPicture(const PixelRect& area, int width, int height) {
    if (width <= 0 || height <= 0 || area.width <= 0 || area.height <= 0) return area;
    const std::int64_t aw = area.width, ah = area.height;
    int w = area.width, h = area.height;
    if (aw * height <= ah * width) {
        h = static_cast<int>(aw * height / width);  // as wide as the area, bars above and below
    } else {
        w = static_cast<int>(ah * width / height);  // as high as the area, bars left and right
    }
    w = std::max(w, 1);
    h = std::max(h, 1);
    const int below = (area.height - h) / 2;
    return PixelRect{area.x + (area.width - w) / 2, area.y + area.height - h - below, w, h};
}

// Mended: KEPT-AND-MENDED.md [platform-pointer-exact]
int PicturePixelAt(int p, int start, int span, int n) {
    if (span <= 0 || n <= 0) return p - start;
    return static_cast<int>(
        FloorDiv((2 * static_cast<std::int64_t>(p - start) + 1) * n, 2 * static_cast<std::int64_t>(span)));
}

// Mended: KEPT-AND-MENDED.md [platform-pointer-exact]
int WindowPixelOf(int c, int start, int span, int n) {
    if (span <= 0 || n <= 0) return start + c;
    return start +
           static_cast<int>(FloorDiv((2 * static_cast<std::int64_t>(c) + 1) * span, 2 * static_cast<std::int64_t>(n)));
}

// Window pixel start + q shows picture pixel c or beyond when
// (2q + 1) n >= 2 span c (PicturePixelAt): the least such q.
int FirstWindowPixelFrom(int c, int start, int span, int n) {
    if (span <= 0 || n <= 0) return start + c;
    const std::int64_t k = CeilDiv(2 * static_cast<std::int64_t>(span) * c, n);
    return start + static_cast<int>(FloorDiv(k, 2));
}

}  // namespace plat::sdl::detail
