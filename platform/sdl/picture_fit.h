// Where a picture of the program's own size (a 640x480 2D picture, a 3D back
// buffer) is shown in the window, and which picture pixel the pointer points
// at. Plain integer arithmetic, so that the presents and the pointer agree to
// the pixel.
#pragma once

namespace plat::sdl::detail {

// A rectangle of window pixels, rows counted from the top.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// A picture of width x height pixels shown over a rectangle of the window.
struct ShownPicture {
    PixelRect shown;
    int width = 0, height = 0;
    bool operator==(const ShownPicture&) const = default;
};

// The rectangle inside the area in which a picture of width x height is
// shown: scaled to fit with its aspect kept, centred; of the bars left over,
// the odd pixel goes right and above (the bottom bar is the smaller one, as GL
// counts rows from the bottom).
PixelRect FitPicture(const PixelRect& area, int width, int height);

// One axis of a picture of n pixels shown over `span` window pixels from
// `start`. The picture pixel shown at window pixel p (the one its centre
// falls in); outside 0..n-1 on the bars.
int PicturePixelAt(int p, int start, int span, int n);
// The window pixel that shows the centre of picture pixel c. Where the picture
// is not scaled down, PicturePixelAt gives c back; scaled down, some picture
// pixels have no window pixel of their own.
int WindowPixelOf(int c, int start, int span, int n);
// The first window pixel from `start` on that shows picture pixel c or one
// after it: the window pixels before it show the picture pixels before c (or
// the bar before the picture).
int FirstWindowPixelFrom(int c, int start, int span, int n);

}  // namespace plat::sdl::detail
