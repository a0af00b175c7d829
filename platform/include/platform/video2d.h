// 8-bit video for the 2D programs: a display object, surfaces of 8-bit pixels,
// a 256-colour palette, a clipper bound to a window, source colour keys,
// colour fills and clipped fast copies, surface loss and restore.
//
// Every surface holds palette indices, in a window as in full screen: the
// conversion to the desktop's colours happens only when the primary surface is
// shown (through the palette attached to the primary, or, in a window where
// none is attached, through the display object's most recently created
// palette). A pixel value read back from any surface is therefore always a
// palette index.
//
// Objects are reference counted: each Create* hands out one reference, AddRef
// adds one, Release drops one and frees the object at zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core.h"

namespace plat {

// ---------------------------------------------------------------- results
using VResult = std::int32_t;
inline bool VFailed(VResult r) { return r < 0; }
enum : VResult {
    V_OK = 0,
    V_FAIL = static_cast<VResult>(0x80004005u),  // generic failure
    V_INVALIDPARAMS = static_cast<VResult>(0x80070057u),
    V_INVALIDRECT = static_cast<VResult>(0x88760096u),  // empty or outside the surface
    V_SURFACELOST = static_cast<VResult>(0x887601C2u),
    V_WASSTILLDRAWING = static_cast<VResult>(0x8876021Cu),
    V_SURFACEBUSY = static_cast<VResult>(0x887601B2u),
    V_NOCOLORKEY = static_cast<VResult>(0x887600D7u),
    V_UNSUPPORTEDMODE = static_cast<VResult>(0x8876024Eu),
    V_NOEXCLUSIVEMODE = static_cast<VResult>(0x887600E1u),
    V_NOTFOUND = static_cast<VResult>(0x887600FFu),
    V_OUTOFMEMORY = static_cast<VResult>(0x8007000Eu),
};

// ---------------------------------------------------------------- flags
enum : std::uint32_t {  // cooperative level
    COOP_FULLSCREEN = 0x01,
    COOP_ALLOWREBOOT = 0x02,
    COOP_NORMAL = 0x08,
    COOP_EXCLUSIVE = 0x10,
};
enum : std::uint32_t {  // which fields of a SurfaceDesc are valid
    SD_CAPS = 0x01,
    SD_HEIGHT = 0x02,
    SD_WIDTH = 0x04,
    SD_PITCH = 0x08,
    SD_BACKBUFFERCOUNT = 0x20,
    SD_PIXELFORMAT = 0x1000,
};
enum : std::uint32_t {  // surface capabilities
    SCAPS_BACKBUFFER = 0x004,
    SCAPS_COMPLEX = 0x008,
    SCAPS_FLIP = 0x010,
    SCAPS_OFFSCREENPLAIN = 0x040,
    SCAPS_PRIMARYSURFACE = 0x200,
};
enum : std::uint32_t {  // BltFast
    BLTFAST_NOCOLORKEY = 0x00,
    BLTFAST_SRCCOLORKEY = 0x01,
    BLTFAST_WAIT = 0x10,
};
enum : std::uint32_t {  // Blt
    BLT_COLORFILL = 0x00000400,
    BLT_KEYSRC = 0x00008000,
    BLT_WAIT = 0x01000000,
};
enum : std::uint32_t { CKEY_SRCBLT = 0x08 };        // SetColorKey
enum : std::uint32_t { PCAPS_8BIT = 0x04 };         // CreatePalette
enum : std::uint32_t { LOCK_WAIT = 0x01 };          // Lock
constexpr std::uint32_t CLR_INVALID = 0xFFFFFFFFu;  // "no colour" for the colour-key helpers
// A colour as red, green, blue in the low three bytes (red lowest).
inline constexpr std::uint32_t MakeRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16);
}

// ---------------------------------------------------------------- descriptions
struct PaletteEntry {
    std::uint8_t red = 0, green = 0, blue = 0, flags = 0;
};
struct ColorKey {
    std::uint32_t low = 0, high = 0;  // pixel values; low..high are transparent
};
struct SurfaceDesc {
    std::uint32_t flags = 0;  // SD_*: which fields are given (create) or wanted (query)
    std::uint32_t caps = 0;   // SCAPS_*
    std::int32_t width = 0, height = 0;
    std::int32_t pitch = 0;  // bytes per row (returned)
    std::uint32_t backBufferCount = 0;
    std::uint32_t bitCount = 8;      // pixel format: always 8 here (returned)
    std::uint8_t* pixels = nullptr;  // surface memory while locked (Lock)
};
struct FillEffects {
    std::uint32_t size = 100;
    std::uint32_t fillColor = 0;  // pixel value for BLT_COLORFILL
};

class Palette;
class Clipper;
class DisplayDevice;

// ---------------------------------------------------------------- objects
class RefCounted {
public:
    std::uint32_t AddRef() { return ++refs_; }
    std::uint32_t Release();

protected:
    RefCounted() = default;
    virtual ~RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

private:
    std::uint32_t refs_ = 1;
};

class Palette : public RefCounted {
public:
    VResult GetEntries(std::uint32_t start, std::uint32_t count, PaletteEntry* out) const;
    VResult SetEntries(std::uint32_t start, std::uint32_t count, const PaletteEntry* in);
    const PaletteEntry* Entries() const { return entries_; }

private:
    friend class DisplayDevice;
    Palette() = default;
    PaletteEntry entries_[256];
};

class Clipper : public RefCounted {
public:
    VResult SetHWnd(Window* window);  // clips copies to the primary to the window's client area
    Window* GetHWnd() const { return window_; }

private:
    friend class DisplayDevice;
    Clipper() = default;
    Window* window_ = nullptr;
};

class Surface : public RefCounted {
public:
    VResult GetSurfaceDesc(SurfaceDesc* desc) const;
    // Locks the whole surface (rect null) or a part; desc->pixels points to its first pixel.
    VResult Lock(const Rect* rect, SurfaceDesc* desc, std::uint32_t flags);
    VResult Unlock(const Rect* rect);
    VResult IsLost() const;  // V_SURFACELOST or V_OK
    VResult Restore();       // back after a loss; the content is undefined until drawn again
    VResult SetColorKey(std::uint32_t flags, const ColorKey* key);  // null key removes it
    VResult GetColorKey(std::uint32_t flags, ColorKey* key) const;
    VResult SetPalette(Palette* palette);  // primary only; null detaches
    VResult SetClipper(Clipper* clipper);  // primary only; null detaches
    VResult GetAttachedSurface(std::uint32_t caps, Surface** out);
    // Copies src (its whole area when srcRect is null) to (x, y). Refuses a
    // rectangle that is empty or not wholly inside either surface.
    VResult BltFast(std::int32_t x, std::int32_t y, Surface* src, const Rect* srcRect, std::uint32_t flags);
    // Colour fill (BLT_COLORFILL, src null) or a copy that may scale. dstRect
    // on the primary is in desktop coordinates and is clipped by its clipper.
    VResult Blt(const Rect* dstRect, Surface* src, const Rect* srcRect, std::uint32_t flags, const FillEffects* fx);

    // Direct access to the pixels and attachments, for the backends' present,
    // tests and tools (no lock needed, no loss check).
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    std::uint8_t* Pixels() { return pixels_.data(); }
    const std::uint8_t* Pixels() const { return pixels_.data(); }
    std::uint32_t Caps() const { return caps_; }
    bool HasColorKey() const { return hasKey_; }
    Palette* AttachedPalette() const { return palette_; }
    Clipper* AttachedClipper() const { return clipper_; }

private:
    friend class DisplayDevice;
    friend void LoseAllSurfaces(DisplayDevice* device);
    Surface(DisplayDevice* device, std::int32_t width, std::int32_t height, std::uint32_t caps);
    ~Surface() override;
    VResult CopyRows(std::int32_t x, std::int32_t y, const Surface& src, const Rect& r, bool keyed);
    void Shown(const Rect& written);
    DisplayDevice* device_;
    std::int32_t width_, height_;
    std::uint32_t caps_;
    std::vector<std::uint8_t> pixels_;
    bool lost_ = false;
    bool locked_ = false;
    bool hasKey_ = false;
    ColorKey key_;
    Palette* palette_ = nullptr;
    Clipper* clipper_ = nullptr;
    Surface* backBuffer_ = nullptr;  // the attached back buffer of a flip chain
    Surface* chainOwner_ = nullptr;  // for an attached back buffer: its primary
};

// The display object: cooperative level, display mode, and the factory of
// surfaces, palettes and clippers.
class DisplayDevice : public RefCounted {
public:
    VResult SetCooperativeLevel(Window* window, std::uint32_t flags);
    VResult SetDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bits, std::int32_t refresh,
                           std::uint32_t flags);
    VResult RestoreDisplayMode();
    VResult CreateSurface(const SurfaceDesc& desc, Surface** out);
    VResult CreatePalette(std::uint32_t flags, const PaletteEntry entries[256], Palette** out);
    VResult CreateClipper(std::uint32_t flags, Clipper** out);

    bool Exclusive() const { return (coop_ & COOP_EXCLUSIVE) != 0; }
    Window* CooperativeWindow() const { return coopWindow_; }
    bool ModeSet() const { return modeSet_; }
    Surface* Primary() const { return primary_; }
    Palette* LastPalette() const { return lastPalette_; }

private:
    friend VResult CreateDisplayDevice(DisplayDevice** out);
    friend class Surface;
    friend class Palette;
    friend void LoseAllSurfaces(DisplayDevice* device);
    DisplayDevice() = default;
    ~DisplayDevice() override;
    std::uint32_t coop_ = 0;
    Window* coopWindow_ = nullptr;
    bool modeSet_ = false;
    Surface* primary_ = nullptr;      // not owned
    Palette* lastPalette_ = nullptr;  // owned reference
    std::vector<Surface*> surfaces_;  // not owned; for loss
};

VResult CreateDisplayDevice(DisplayDevice** out);

// ---------------------------------------------------------------- bitmaps
// A decoded palettised picture, top-down rows of palette indices.
struct Bitmap {
    std::int32_t width = 0, height = 0;
    std::uint32_t bitCount = 0;        // bits per pixel as stored: 1, 4 or 8
    std::uint32_t colorsUsed = 0;      // the header's field
    std::vector<PaletteEntry> colors;  // the colour table as stored (red, green, blue, reserved)
    std::vector<std::uint8_t> pixels;  // width * height
};
// Reads a BMP: either a whole file ("BM" header first) or a bitmap resource
// (the info header first). Accepts info headers of 40 to 124 bytes, 1, 4 and
// 8 bits per pixel, uncompressed, bottom-up or top-down. False for anything
// else or anything that does not fit in size.
bool ReadBmp(const std::uint8_t* data, std::size_t size, Bitmap* out);
// Reads a BMP file; false when it cannot be opened or read as above.
bool ReadBmpFile(const char* path, Bitmap* out);

}  // namespace plat
