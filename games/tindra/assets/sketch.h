// A small vector painter for the characters: shapes in sprite pixels (floats,
// y down) are filled at four samples per pixel on each axis, each shape with
// an ink ring of its own, and then resolved into the atlas as pixel art: a
// pixel takes the colour most of its covered samples have, or stays the key
// colour when fewer than half of them are covered; a last pass rings the
// whole figure with a dark edge. A transform (turn, mirror, shift) lets one
// pose be drawn at any angle.
#pragma once

#include <vector>

#include "art.h"

namespace art {

// A colour with its shadow and highlight: shapes shade it by their own
// roundness, lit from the upper left.
struct Paint {
    Rgb dark, base, light;
    Rgb ink;  // the ring around the shape; the same as base for none
    // When set, the base colour runs from `top` at y = y0 to `bottom` at
    // y = y1 (sketch pixels, after placing) in `steps` bands.
    bool gradient = false;
    Rgb top{}, bottom{};
    float y0 = 0, y1 = 1;
    int steps = 8;
};
Paint MakePaint(Rgb base, double shade = 0.32, double shine = 0.35);
Paint MakeGradient(Rgb top, Rgb bottom, float y0, float y1, Rgb ink, int steps = 8);

class Sketch {
public:
    Sketch(int width, int height);

    // Transform of every shape drawn from now on: shapes are scaled and
    // turned by `angle` (radians, clockwise on screen) about (px, py),
    // mirrored left to right about x = mirrorX when mirror is set, then shifted.
    struct Placement {
        float px = 0, py = 0, angle = 0;
        bool mirror = false;
        float mirrorX = 16.0f;
        float dx = 0, dy = 0;
        float scale = 1.0f;  // sizes and distances from (px, py) grow by this
    };
    void Place(const Placement& p) { place_ = p; }
    const Placement& Placed() const { return place_; }

    // An ellipse turned by `tilt` (radians), ring width `ring` pixels.
    void Oval(float cx, float cy, float rx, float ry, const Paint& paint, float ring = 0.8f, float tilt = 0.0f);
    // A limb: a stroke from (x0, y0) to (x1, y1) whose radius runs from r0 to r1.
    void Limb(float x0, float y0, float x1, float y1, float r0, float r1, const Paint& paint, float ring = 0.8f);
    // A band of width `width` along the circle of radius r from angle a0 to a1
    // (radians, clockwise on screen from +x).
    void Arc(float cx, float cy, float r, float width, float a0, float a1, const Paint& paint, float ring = 0.8f);
    // A closed polygon, flat base colour with a darker lower band.
    void Shape(const std::vector<Point>& points, const Paint& paint, float ring = 0.8f);
    // One colour without shading or ring (eyes, mouths, marks).
    void Spot(float cx, float cy, float rx, float ry, Rgb colour, float tilt = 0.0f);
    void Stroke(float x0, float y0, float x1, float y1, float width, Rgb colour);

    // The box of every covered sample, in pixels; false when nothing is drawn.
    bool Bounds(float* x0, float* y0, float* x1, float* y1) const;

    // Paints the result with its top-left corner at (x, y): pixels of the
    // figure, then a one-pixel edge around it in a darkened neighbour colour.
    void Resolve(Canvas24& canvas, int x, int y, bool edge = true) const;

private:
    struct Sample {
        Rgb colour;
        bool set = false;
    };
    Point Apply(float x, float y) const;
    float Turned(float angle) const;
    // Rings thicken with the scale, at half its rate.
    float RingScale() const { return place_.scale > 2.0f ? place_.scale * 0.5f : 1.0f; }
    template <typename Inside>
    void Fill(float x0, float y0, float x1, float y1, Inside inside);

    int width_, height_;
    std::vector<Sample> samples_;
    Placement place_;
};

}  // namespace art
