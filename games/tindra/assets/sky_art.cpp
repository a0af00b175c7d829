// The five skies: each theme's picture (bands of colour, noise, stars, a
// ringed planet), the sphere that wears it, and their files.
#include "sky_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "art.h"
#include "assetgen/bmp.h"
#include "assetgen/xmesh.h"

namespace art {

namespace {

// Paints five square sky pictures in memory and writes each as a bitmap together with a sphere
// mesh that names it as its texture. A picture starts as a vertical run of colours from Fill;
// discs, stars and clouds are then blended over it, so the order of calls decides what hides what.
// Positions are given in degrees and turned into texels by TexX and TexY, and SkySphere uses the
// same mapping for its texture coordinates. The noise depends only on coordinates and fixed seeds,
// so there is no random state to carry between runs.
constexpr int kSize = 1024;  // the picture: 180 degrees across, 180 up and down
constexpr double kPi = 3.14159265358979;

// Texel of a direction: x by the angle right of straight ahead, y by the
// angle above the horizon (both in degrees).
double TexX(double right) { return (right / 180.0 + 0.5) * kSize; }
// Rows count downwards, so a greater height gives a smaller row: 90 degrees is row 0, the horizon
// 512 and 34 degrees about 318.6. One degree is about 5.7 texels.
double TexY(double up) { return (0.5 - up / 180.0) * kSize; }

// Smooth value noise in 0..1, several octaves.
double Hash(int x, int y, int seed) {
    // Unsigned arithmetic is needed here: it wraps on overflow, and negative lattice coordinates
    // convert to it in a defined way. The low 24 bits of the result are scaled to 0..1 with both
    // ends possible.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
}

double Noise(double x, double y, int seed) {
    // floor rather than a plain cast keeps the cells continuous below zero, where a cast would
    // round towards zero and leave fx negative.
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const double fx = x - ix, fy = y - iy;
    // Eases the blend so its slope is zero at lattice points, which hides the cell borders: a
    // quarter of the way across, the weight is 0.156.
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
    const double c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

double Fractal(double x, double y, int seed, int octaves) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * Noise(x, y, seed + o * 17);
        norm += amp;
        x *= 2.03;
        y *= 2.03;
        amp *= 0.5;
    }
    // Four octaves have weights 0.5, 0.25, 0.125 and 0.0625, adding up to 0.9375; dividing by that
    // sum keeps the result in 0..1. At least one octave is required, or this is 0 / 0.
    return sum / norm;
}

struct Stop {
    double up;  // degrees above the horizon
    Rgb colour;
};

// The sky's colour by height, between stops listed from the top down.
Rgb Band(const std::vector<Stop>& stops, double up) {
    if (up >= stops.front().up) return stops.front().colour;
    for (std::size_t i = 1; i < stops.size(); ++i)
        if (up >= stops[i].up) {
            // The earlier returns guarantee that up is below the previous stop, so the divisor is
            // above zero even if two stops share a height. For 26 degrees between stops at 40 and
            // 10, t = 14 / 30 = 0.467.
            const double t = (stops[i - 1].up - up) / (stops[i - 1].up - stops[i].up);
            return Mix(stops[i - 1].colour, stops[i].colour, t);
        }
    return stops.back().colour;
}

using Picture = std::vector<Rgb>;

Picture Fill(const std::vector<Stop>& stops) {
    Picture p(static_cast<std::size_t>(kSize * kSize));
    for (int y = 0; y < kSize; ++y) {
        const double up = 90.0 - (y + 0.5) * 180.0 / kSize;
        const Rgb c = Band(stops, up);
        for (int x = 0; x < kSize; ++x) p[static_cast<std::size_t>(y * kSize + x)] = c;
    }
    return p;
}

void Blend(Picture& p, int x, int y, Rgb c, double a) {
    // Clipping here lets the painters run over the picture's border without checks of their own.
    if (x < 0 || y < 0 || x >= kSize || y >= kSize || a <= 0) return;
    Rgb& t = p[static_cast<std::size_t>(y * kSize + x)];
    t = Mix(t, c, std::min(1.0, a));
}

// A soft disc: colour inside, fading over `soft` texels at the rim; shade
// darkens it towards the lower right (a lit ball) when above 0.
void Disc(Picture& p, double cx, double cy, double r, Rgb colour, double soft, double shade = 0.0,
          Rgb dark = Hex(0x000000)) {
    for (int y = static_cast<int>(cy - r - soft - 1); y <= static_cast<int>(cy + r + soft + 1); ++y)
        for (int x = static_cast<int>(cx - r - soft - 1); x <= static_cast<int>(cx + r + soft + 1); ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            // Full strength up to r, then a fade to nothing at r + soft: with r = 20 and soft =
            // 10, a texel 25 away gets 0.5.
            const double a = std::clamp((r + soft - d) / std::max(soft, 0.5), 0.0, 1.0);
            Rgb c = colour;
            if (shade > 0.0) {
                // The clamp also keeps pow from getting a negative base, which the soft rim beyond
                // r could produce. A larger shade flattens the contrast: at 0.25 the weight of
                // colour runs from about 0.15 to 0.9, so even the brightest side keeps a little of
                // dark.
                const double lit = std::clamp(0.5 - (dx * 0.55 + dy * 0.45) / r * 0.7, 0.0, 1.0);
                c = Mix(dark, colour, std::pow(lit, 0.8) * (1.0 - shade) + shade * 0.6);
            }
            Blend(p, x, y, c, a);
        }
}

// Fluffy clouds in a band of heights: soft-edged noise above a threshold,
// lit where the cloud thins upwards.
void Clouds(Picture& p, double upLow, double upHigh, double scale, double cover, Rgb lit, Rgb shade, int seed,
            double strength = 1.0) {
    const int y0 = static_cast<int>(TexY(upHigh)), y1 = static_cast<int>(TexY(upLow));
    auto density = [&](int x, int y) {
        const double t = static_cast<double>(y - y0) / std::max(1, y1 - y0);  // 0 top .. 1 bottom
        const double edge = std::sin(std::clamp(t, 0.0, 1.0) * kPi);          // thin out at the band's edges
        // Noise counts as cloud above 1 - cover, and the threshold rises by 0.3 at the band's
        // edges: a cover of 0.42 needs more than 0.58 in the middle and 0.88 at the top or bottom.
        // Halving the scale for y makes the clouds twice as wide as high.
        return Fractal(x / scale, y / (scale * 0.5), seed, 4) - (1.0 - cover) - (1.0 - edge) * 0.3;
    };
    for (int y = std::max(0, y0); y < std::min(kSize, y1); ++y)
        for (int x = 0; x < kSize; ++x) {
            const double d = density(x, y);
            if (d <= 0) continue;
            const double a = std::min(1.0, d * 3.5);
            // Compares with the density ten rows higher. Where the cloud is thinner above, the
            // difference is positive and the texel moves towards lit; where it is thicker above,
            // towards shade.
            const double light = std::clamp(0.65 + (d - density(x, y - 10)) * 3.0, 0.0, 1.0);
            Blend(p, x, y, Mix(shade, lit, light), a * strength);
        }
}

void Stars(Picture& p, int count, double upMin, int seed, Rgb colour) {
    for (int k = 0; k < count; ++k) {
        // Hash can return exactly 1, which gives column 1024; Blend drops that star.
        const int x = static_cast<int>(Hash(k, 1, seed) * kSize);
        const int y = static_cast<int>(Hash(k, 2, seed) * TexY(upMin));
        const double bright = 0.35 + 0.65 * Hash(k, 3, seed);
        Blend(p, x, y, colour, bright);
        // Needs a hash above about 0.77, so roughly a quarter of the stars get the cross-shaped
        // glow.
        if (bright > 0.85) {
            Blend(p, x + 1, y, colour, bright * 0.5);
            Blend(p, x - 1, y, colour, bright * 0.5);
            Blend(p, x, y + 1, colour, bright * 0.5);
            Blend(p, x, y - 1, colour, bright * 0.5);
        }
    }
}

// A ringed planet: the ring's back half, the ball, then the front half.
void RingedPlanet(Picture& p, double cx, double cy, double r, Rgb body, Rgb ring) {
    auto ringPass = [&](bool front) {
        for (int y = static_cast<int>(cy - r * 2.3); y <= static_cast<int>(cy + r * 2.3); ++y)
            for (int x = static_cast<int>(cx - r * 2.3); x <= static_cast<int>(cx + r * 2.3); ++x) {
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                // The ring is tilted: rotate and squash.
                const double rx = dx * 0.94 + dy * 0.34, ry = (-dx * 0.34 + dy * 0.94) / 0.28;
                // Distance in ball radii, measured after the squash is undone, so the ring is a
                // plain band from 1.45 to 2.2. The loops reach 2.3 radii to contain it.
                const double d = std::sqrt(rx * rx + ry * ry) / r;
                if (d < 1.45 || d > 2.2) continue;
                if ((ry > 0) != front) continue;
                const double band = 0.7 + 0.3 * std::sin(d * 26.0);
                Blend(p, x, y, Mix(Hex(0x000000), ring, band), 0.85);
            }
    };
    ringPass(false);
    Disc(p, cx, cy, r, body, 1.5, 0.25, Mix(body, Hex(0x100820), 0.75));
    // Bands across the ball.
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
        for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy > r * r) continue;
            if (std::sin((dy + dx * 0.2) / r * 9.0) > 0.55) Blend(p, x, y, Mix(body, WHITE, 0.3), 0.25);
        }
    // Comes last so that the near half of the ring, the lower one on screen, crosses the ball and
    // its bands.
    ringPass(true);
}

Picture BlueSky() {
    Picture p = Fill({{90, Hex(0x3A64D8)},
                      {40, Hex(0x6A90F0)},
                      {12, Hex(0x9EB0F8)},
                      {0, Hex(0xB4B4FA)},
                      {-20, Hex(0xC8C4FA)},
                      {-90, Hex(0xE8E4FF)}});
    Disc(p, TexX(28), TexY(34), 20, Hex(0xFFFBE8), 10);
    // Drawn after the sun, so this layer can drift across it.
    Clouds(p, 8, 40, 110, 0.42, WHITE, Hex(0xB8C0F0), 11, 0.95);
    Clouds(p, -40, 2, 70, 0.62, Hex(0xFFFFFF), Hex(0xC0C4F4), 23);
    return p;
}

Picture RedSky() {
    Picture p = Fill({{90, Hex(0x241848)},
                      {45, Hex(0x5A2A6A)},
                      {18, Hex(0xB04A5A)},
                      {4, Hex(0xF08A4A)},
                      {0, Hex(0xF4A858)},
                      {-6, Hex(0xB45028)},
                      {-90, Hex(0x4A1A20)}});
    Disc(p, TexX(-6), TexY(2), 44, Hex(0xFFE6A0), 18);
    // A smaller, sharper disc over the wide soft one makes a bright core with a glow around it.
    Disc(p, TexX(-6), TexY(2), 34, Hex(0xFFF4D0), 3);
    Clouds(p, 6, 30, 120, 0.38, Hex(0xFFB070), Hex(0x7A2A4A), 31, 0.9);
    Clouds(p, -40, -4, 80, 0.55, Hex(0xD86A4A), Hex(0x5A1A2A), 37);
    Stars(p, 120, 40, 5, Hex(0xFFE8F0));
    return p;
}

Picture PlanetSky() {
    Picture p = Fill({{90, Hex(0x061E2A)},
                      {40, Hex(0x0E4A4A)},
                      {14, Hex(0x1E8A5A)},
                      {0, Hex(0x28B450)},
                      {-25, Hex(0x1A7A3A)},
                      {-90, Hex(0x0A3020)}});
    Stars(p, 500, 10, 7, Hex(0xE0FFF0));
    RingedPlanet(p, TexX(-20), TexY(20), 46, Hex(0xE07AD0), Hex(0xF8D8A0));
    Disc(p, TexX(24), TexY(28), 12, Hex(0xC8F0FF), 1.5, 0.3, Hex(0x204060));
    Disc(p, TexX(34), TexY(14), 6, Hex(0xFFE0A0), 1.5, 0.3, Hex(0x402010));
    Clouds(p, -45, 6, 90, 0.5, Hex(0x8AF0A8), Hex(0x1A6A3A), 41, 0.85);
    return p;
}

Picture NightSky() {
    Picture p = Fill({{90, Hex(0x010310)},
                      {40, Hex(0x020A2E)},
                      {10, Hex(0x061A5A)},
                      {0, Hex(0x002878)},
                      {-30, Hex(0x001A4A)},
                      {-90, Hex(0x000818)}});
    // A faint milky band across the sky.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Distance from the band's centre line in units of 60 rows. The line climbs to the
            // right, from about row 520 at the left border to 162 at the right, and 60 rows away
            // from it the strength has fallen to 0.37.
            const double d = (y - (TexY(30) - (x - 512) * 0.35)) / 60.0;
            const double a = std::exp(-d * d) * (0.25 + 0.25 * Fractal(x / 40.0, y / 40.0, 51, 4));
            Blend(p, x, y, Hex(0x5A6AB8), a);
        }
    Stars(p, 1400, -10, 9, Hex(0xFFFFFF));
    Stars(p, 200, -10, 19, Hex(0xFFE6A0));
    // A crescent moon.
    Disc(p, TexX(18), TexY(26), 22, Hex(0xFFF6D0), 1.5);
    // Cuts the crescent by covering most of the moon with a disc in the sky's colour at 26
    // degrees, leaving the lower left rim. These stops repeat the top three of the picture's own
    // list and must change with them, or the cut will show.
    Disc(p, TexX(18) + 9, TexY(26) - 5, 20, Band({{90, Hex(0x010310)}, {40, Hex(0x020A2E)}, {10, Hex(0x061A5A)}}, 26.0),
         1.5);
    Clouds(p, -40, -2, 90, 0.45, Hex(0x3A5AA8), Hex(0x0A1A48), 61, 0.8);
    return p;
}

Picture DustSky() {
    Picture p = Fill({{90, Hex(0x2A2A48)},
                      {40, Hex(0x5A5870)},
                      {12, Hex(0x8C8878)},
                      {0, Hex(0xA09B78)},
                      {-25, Hex(0x8A7A5A)},
                      {-90, Hex(0x3A3024)}});
    Stars(p, 300, 25, 13, Hex(0xF0F0FF));
    Disc(p, TexX(-22), TexY(24), 70, Hex(0xC8A8E0), 2.0, 0.2, Hex(0x2A1A40));
    for (int y = static_cast<int>(TexY(24) - 70); y <= static_cast<int>(TexY(24) + 70); ++y)
        for (int x = static_cast<int>(TexX(-22) - 70); x <= static_cast<int>(TexX(-22) + 70); ++x) {
            const double dx = x - TexX(-22), dy = y - TexY(24);
            // Stops one texel short of the planet's radius of 70, so the patches do not spill over
            // its soft rim.
            if (dx * dx + dy * dy > 69 * 69) continue;
            const double n = Fractal(x / 18.0, y / 18.0, 71, 4);
            if (n > 0.58) Blend(p, x, y, Hex(0x7A5A9A), 0.5);
        }
    Disc(p, TexX(26), TexY(12), 14, Hex(0xFFF4D8), 8);
    Clouds(p, -6, 16, 150, 0.40, Hex(0xE0D2A8), Hex(0x8A7A5A), 81, 0.7);
    Clouds(p, -45, -2, 90, 0.55, Hex(0xC8B48A), Hex(0x6A5A40), 83);
    return p;
}

// A unit sphere seen from inside: the picture's middle column lies along -x
// (which the game turns to look along the view), mirrored onto the back half.
assetgen::XMesh SkySphere(const std::string& texture) {
    constexpr int kRows = 24, kColumns = 48;  // 7.5 degrees each; +-90 degrees fall on columns
    assetgen::XMesh mesh;
    for (int r = 0; r <= kRows; ++r) {
        const double up = 90.0 - r * 180.0 / kRows;
        const double theta = up * kPi / 180.0;
        for (int k = 0; k <= kColumns; ++k) {
            double right = -180.0 + k * 360.0 / kColumns;
            const double phi = right * kPi / 180.0;
            // Direction in the view's terms (x right, y up, z ahead), then in the sphere's.
            const double vx = std::sin(phi) * std::cos(theta), vy = std::sin(theta),
                         vz = std::cos(phi) * std::cos(theta);
            assetgen::XVertex v;
            // Straight ahead (right and up both 0) becomes (-1, 0, 0), with texture coordinates
            // (0.5, 0.5). The normals below are the negated position, so they face the centre.
            v.x = static_cast<float>(-vz);
            v.y = static_cast<float>(vy);
            v.z = static_cast<float>(vx);
            v.nx = -v.x;
            v.ny = -v.y;
            v.nz = -v.z;
            // Folds the back half onto the picture after phi has been taken from the unfolded
            // angle: 120 degrees reads the texture at 60, u = 0.833. Both ends of a row, -180 and
            // 180, fold to 0, so the seam matches.
            if (right > 90.0) right = 180.0 - right;
            if (right < -90.0) right = -180.0 - right;
            v.u = static_cast<float>(right / 180.0 + 0.5);
            v.v = static_cast<float>(0.5 - up / 180.0);
            mesh.vertices.push_back(v);
        }
    }
    auto at = [](int r, int k) { return static_cast<std::uint32_t>(r * (kColumns + 1) + k); };
    for (int r = 0; r < kRows; ++r)
        for (int k = 0; k < kColumns; ++k) {
            const std::array<std::uint32_t, 3> tris[2] = {{at(r, k), at(r, k + 1), at(r + 1, k)},
                                                          {at(r, k + 1), at(r + 1, k + 1), at(r + 1, k)}};
            for (std::array<std::uint32_t, 3> t : tris) {
                // Seen from the middle, each triangle must run clockwise: its
                // normal by the left-hand rule points back at the viewer.
                const auto& a = mesh.vertices[t[0]];
                const auto& b = mesh.vertices[t[1]];
                const auto& c = mesh.vertices[t[2]];
                const double e1x = b.x - a.x, e1y = b.y - a.y, e1z = b.z - a.z;
                const double e2x = c.x - a.x, e2y = c.y - a.y, e2z = c.z - a.z;
                const double nx = e1y * e2z - e1z * e2y, ny = e1z * e2x - e1x * e2z, nz = e1x * e2y - e1y * e2x;
                if (nx * a.x + ny * a.y + nz * a.z > 0) std::swap(t[1], t[2]);
                // At each pole a whole row of vertices meets in one point, leaving one triangle of
                // each pair without area. Rounding keeps its normal from being exactly zero, hence
                // the tolerance. This drops 96 of 2304 triangles.
                if (std::abs(nx) + std::abs(ny) + std::abs(nz) < 1e-9) continue;  // at a pole
                mesh.triangles.push_back(t);
                mesh.materialOfTriangle.push_back(0);
            }
        }
    assetgen::XMaterial material;
    material.texture = texture;
    mesh.materials.push_back(material);
    return mesh;
}

}  // namespace

bool WriteSkies(const std::string& dir, std::string* error) {
    struct Sky {
        const char* name;
        std::function<Picture()> paint;
    };
    const Sky skies[] = {{"bluesky", BlueSky},
                         {"redsky", RedSky},
                         {"planetsky", PlanetSky},
                         {"nightsky", NightSky},
                         {"planet2", DustSky}};
    // The first failed write ends the run with false, and files already written stay in place. The
    // mesh names its texture under data/, whatever dir is.
    for (const Sky& sky : skies) {
        const Picture picture = sky.paint();
        Canvas24 canvas(kSize, kSize);
        canvas.Pixels() = picture;
        // Moves texels off the key colour, as Sketch::Resolve does for figures.
        for (Rgb& c : canvas.Pixels())
            if (c == KEY) c.g = 254;
        const std::string name = sky.name;
        if (!assetgen::WriteBmp24(dir + "/" + name + ".bmp", canvas, {}, error)) return false;
        if (!assetgen::WriteXMesh(dir + "/" + name + ".x", SkySphere("data/" + name + ".bmp"), error)) return false;
    }
    return true;
}

}  // namespace art
