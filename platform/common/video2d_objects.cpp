// The 2D video objects: display object, surfaces, palettes and clippers. The
// pixels of every surface live in memory; only showing the primary goes to a
// backend.
#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "backend.h"
#include "common/fault_switches.h"
#include "common/video2d_internal.h"

namespace plat {

namespace {

constexpr std::int32_t kMaxSide = 16384;
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;
constexpr std::int32_t kDefaultWidth = 640;
constexpr std::int32_t kDefaultHeight = 480;
constexpr std::uint8_t kSpoiledPixel = 0xCD;  // what a lost surface holds

DisplayDevice* g_LiveDevice = nullptr;  // the display object created last, while it lives

bool Empty(const Rect& r) { return r.left >= r.right || r.top >= r.bottom; }
bool Inside(const Rect& r, std::int32_t w, std::int32_t h) {
    return r.left >= 0 && r.top >= 0 && r.right <= w && r.bottom <= h;
}
Rect Whole(std::int32_t w, std::int32_t h) { return Rect{0, 0, w, h}; }
Rect Intersect(const Rect& a, const Rect& b) {
    return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// Copies n pixels except those equal to key.
void CopyKeyedRow(std::uint8_t* dst, const std::uint8_t* src, std::int32_t n, std::uint8_t key) {
    std::int32_t i = 0;
#if defined(__SSE2__)
    const __m128i k = _mm_set1_epi8(static_cast<char>(key));
    for (; i + 16 <= n; i += 16) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i keep = _mm_cmpeq_epi8(s, k);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, s)));
    }
#endif
    for (; i < n; ++i) {
        if (src[i] != key) dst[i] = src[i];
    }
}

// Copies n pixels except those inside low..high.
void CopyKeyRangeRow(std::uint8_t* dst, const std::uint8_t* src, std::int32_t n, std::uint32_t low,
                     std::uint32_t high) {
    for (std::int32_t i = 0; i < n; ++i) {
        if (src[i] < low || src[i] > high) dst[i] = src[i];
    }
}

}  // namespace

// ---------------------------------------------------------------- RefCounted
std::uint32_t RefCounted::Release() {
    const std::uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
}

// ---------------------------------------------------------------- Palette
VResult Palette::GetEntries(std::uint32_t start, std::uint32_t count, PaletteEntry* out) const {
    if (!out || start > 256 || count > 256 - start) return V_INVALIDPARAMS;
    std::copy_n(entries_ + start, count, out);
    return V_OK;
}

VResult Palette::SetEntries(std::uint32_t start, std::uint32_t count, const PaletteEntry* in) {
    if (!in || start > 256 || count > 256 - start) return V_INVALIDPARAMS;
    std::copy_n(in, count, entries_ + start);
    return V_OK;
}

// ---------------------------------------------------------------- Clipper
VResult Clipper::SetHWnd(Window* window) {
    window_ = window;
    return V_OK;
}

// ---------------------------------------------------------------- Surface
Surface::Surface(DisplayDevice* device, std::int32_t width, std::int32_t height, std::uint32_t caps)
    : device_(device),
      width_(width),
      height_(height),
      caps_(caps),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {
    device_->surfaces_.push_back(this);
}

Surface::~Surface() {
    if (palette_) palette_->Release();
    if (clipper_) clipper_->Release();
    if (backBuffer_) {
        backBuffer_->chainOwner_ = nullptr;
        backBuffer_->Release();
    }
    if (device_) {
        auto& list = device_->surfaces_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        if (device_->primary_ == this) device_->primary_ = nullptr;
    }
}

VResult Surface::GetSurfaceDesc(SurfaceDesc* desc) const {
    if (!desc) return V_INVALIDPARAMS;
    desc->flags = SD_CAPS | SD_WIDTH | SD_HEIGHT | SD_PITCH | SD_PIXELFORMAT |
                  (backBuffer_ ? std::uint32_t{SD_BACKBUFFERCOUNT} : 0u);
    desc->caps = caps_;
    desc->width = width_;
    desc->height = height_;
    desc->pitch = width_;
    desc->backBufferCount = backBuffer_ ? 1 : 0;
    desc->bitCount = 8;
    desc->pixels = nullptr;
    return V_OK;
}

VResult Surface::Lock(const Rect* rect, SurfaceDesc* desc, std::uint32_t) {
    if (!desc) return V_INVALIDPARAMS;
    if (lost_) return V_SURFACELOST;
    if (locked_) return V_SURFACEBUSY;
    const Rect r = rect ? *rect : Whole(width_, height_);
    if (Empty(r) || !Inside(r, width_, height_)) return V_INVALIDRECT;
    GetSurfaceDesc(desc);
    desc->pixels = pixels_.data() + static_cast<std::size_t>(r.top) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(r.left);
    locked_ = true;
    return V_OK;
}

VResult Surface::Unlock(const Rect*) {
    if (!locked_) return V_INVALIDPARAMS;
    locked_ = false;
    return V_OK;
}

VResult Surface::IsLost() const { return lost_ ? V_SURFACELOST : V_OK; }

VResult Surface::Restore() {
    if (!lost_) return V_OK;
    if (detail::RestoreFails()) return V_SURFACELOST;
    lost_ = false;
    if (backBuffer_) backBuffer_->lost_ = false;
    return V_OK;
}

VResult Surface::SetColorKey(std::uint32_t flags, const ColorKey* key) {
    if (!(flags & CKEY_SRCBLT)) return V_INVALIDPARAMS;
    hasKey_ = key != nullptr;
    key_ = key ? *key : ColorKey{};
    return V_OK;
}

VResult Surface::GetColorKey(std::uint32_t flags, ColorKey* key) const {
    if (!(flags & CKEY_SRCBLT) || !key) return V_INVALIDPARAMS;
    if (!hasKey_) return V_NOCOLORKEY;
    *key = key_;
    return V_OK;
}

VResult Surface::SetPalette(Palette* palette) {
    if (detail::VideoStepFails(headless::Video2DStep::SetPalette)) return V_FAIL;
    if (palette) palette->AddRef();
    if (palette_) palette_->Release();
    palette_ = palette;
    return V_OK;
}

VResult Surface::SetClipper(Clipper* clipper) {
    if (detail::VideoStepFails(headless::Video2DStep::SetClipper)) return V_FAIL;
    if (clipper) clipper->AddRef();
    if (clipper_) clipper_->Release();
    clipper_ = clipper;
    return V_OK;
}

VResult Surface::GetAttachedSurface(std::uint32_t caps, Surface** out) {
    if (!out) return V_INVALIDPARAMS;
    *out = nullptr;
    if (!(caps & SCAPS_BACKBUFFER) || !backBuffer_) return V_NOTFOUND;
    backBuffer_->AddRef();
    *out = backBuffer_;
    return V_OK;
}

VResult Surface::CopyRows(std::int32_t x, std::int32_t y, const Surface& src, const Rect& r, bool keyed) {
    const std::int32_t w = r.right - r.left;
    const std::int32_t h = r.bottom - r.top;
    const bool upward = &src == this && y > r.top;  // overlapping copy down the same surface
    for (std::int32_t k = 0; k < h; ++k) {
        const std::int32_t row = upward ? h - 1 - k : k;
        std::uint8_t* d = pixels_.data() + static_cast<std::size_t>(y + row) * static_cast<std::size_t>(width_) +
                          static_cast<std::size_t>(x);
        const std::uint8_t* s = src.pixels_.data() +
                                static_cast<std::size_t>(r.top + row) * static_cast<std::size_t>(src.width_) +
                                static_cast<std::size_t>(r.left);
        if (!keyed) {
            std::memmove(d, s, static_cast<std::size_t>(w));
        } else if (src.key_.low == src.key_.high && src.key_.low <= 0xFF) {
            CopyKeyedRow(d, s, w, static_cast<std::uint8_t>(src.key_.low));
        } else {
            CopyKeyRangeRow(d, s, w, src.key_.low, src.key_.high);
        }
    }
    return V_OK;
}

VResult Surface::BltFast(std::int32_t x, std::int32_t y, Surface* src, const Rect* srcRect, std::uint32_t flags) {
    if (!src) return V_INVALIDPARAMS;
    if (lost_ || src->lost_) return V_SURFACELOST;
    if (locked_ || src->locked_) return V_SURFACEBUSY;
    const Rect r = srcRect ? *srcRect : Whole(src->width_, src->height_);
    if (Empty(r) || !Inside(r, src->width_, src->height_)) return V_INVALIDRECT;
    const std::int64_t right = std::int64_t{x} + (r.right - r.left);
    const std::int64_t bottom = std::int64_t{y} + (r.bottom - r.top);
    if (x < 0 || y < 0 || right > width_ || bottom > height_) return V_INVALIDRECT;
    const bool keyed = (flags & BLTFAST_SRCCOLORKEY) != 0;
    if (keyed && !src->hasKey_) return V_NOCOLORKEY;
    CopyRows(x, y, *src, r, keyed);
    if (caps_ & SCAPS_PRIMARYSURFACE) Shown(Rect{x, y, static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom)});
    return V_OK;
}

VResult Surface::Blt(const Rect* dstRect, Surface* src, const Rect* srcRect, std::uint32_t flags,
                     const FillEffects* fx) {
    if (lost_ || (src && src->lost_)) return V_SURFACELOST;
    if (locked_ || (src && src->locked_)) return V_SURFACEBUSY;
    Rect d = dstRect ? *dstRect : Whole(width_, height_);
    bool clipped = false;
    Window* clipWindow = clipper_ ? clipper_->GetHWnd() : nullptr;
    if ((caps_ & SCAPS_PRIMARYSURFACE) && clipWindow && IsWindow(clipWindow)) {
        // A windowed primary shows the clipper window's client area; the
        // destination is given in desktop coordinates. Its pixels hold the
        // picture at the size it is drawn at, and presenting scales that to
        // the client area: a copy onto the whole client area makes the
        // picture the source's size, and any other destination is mapped
        // from the client area onto the picture.
        Point origin;
        Rect client;
        ClientToScreen(clipWindow, &origin);
        GetClientRect(clipWindow, &client);
        const std::int32_t cw = std::clamp(client.right, 1, kMaxSide);
        const std::int32_t ch = std::clamp(client.bottom, 1, kMaxSide);
        d = Rect{d.left - origin.x, d.top - origin.y, d.right - origin.x, d.bottom - origin.y};
        std::int32_t pw = width_, ph = height_;
        const bool wholeClient = d == Whole(cw, ch);
        if (wholeClient && src && !(flags & BLT_COLORFILL)) {
            const Rect s = srcRect ? *srcRect : Whole(src->width_, src->height_);
            pw = std::clamp(s.right - s.left, 1, kMaxSide);
            ph = std::clamp(s.bottom - s.top, 1, kMaxSide);
        } else if (pixels_.empty()) {
            pw = cw;
            ph = ch;
        }
        if (pw != width_ || ph != height_) {
            width_ = pw;
            height_ = ph;
            pixels_.assign(static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph), 0);
        }
        if (pw != cw || ph != ch) {
            d = Rect{static_cast<std::int32_t>(std::int64_t{d.left} * pw / cw),
                     static_cast<std::int32_t>(std::int64_t{d.top} * ph / ch),
                     static_cast<std::int32_t>(std::int64_t{d.right} * pw / cw),
                     static_cast<std::int32_t>(std::int64_t{d.bottom} * ph / ch)};
        }
        clipped = true;
    }
    if (Empty(d)) return V_INVALIDRECT;
    if (!clipped && !Inside(d, width_, height_)) return V_INVALIDRECT;
    const Rect vis = Intersect(d, Whole(width_, height_));

    if (flags & BLT_COLORFILL) {
        if (!fx) return V_INVALIDPARAMS;
        const auto value = static_cast<std::uint8_t>(fx->fillColor);
        for (std::int32_t row = vis.top; row < vis.bottom; ++row) {
            std::memset(pixels_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                            static_cast<std::size_t>(vis.left),
                        value, static_cast<std::size_t>(std::max(0, vis.right - vis.left)));
        }
    } else {
        if (!src) return V_INVALIDPARAMS;
        const Rect s = srcRect ? *srcRect : Whole(src->width_, src->height_);
        if (Empty(s) || !Inside(s, src->width_, src->height_)) return V_INVALIDRECT;
        const bool keyed = (flags & BLT_KEYSRC) != 0;
        if (keyed && !src->hasKey_) return V_NOCOLORKEY;
        const std::int64_t dw = d.right - d.left, dh = d.bottom - d.top;
        const std::int64_t sw = s.right - s.left, sh = s.bottom - s.top;
        std::vector<std::uint8_t> copy;
        const std::uint8_t* sp = src->pixels_.data();
        if (src == this) {  // a copy within one surface reads from a snapshot
            copy = pixels_;
            sp = copy.data();
        }
        if (dw == sw && dh == sh) {
            // Same size: whole rows, no scaling.
            const std::int32_t n = vis.right - vis.left;
            for (std::int32_t row = vis.top; n > 0 && row < vis.bottom; ++row) {
                const std::uint8_t* srow =
                    sp + static_cast<std::size_t>(s.top + (row - d.top)) * static_cast<std::size_t>(src->width_) +
                    static_cast<std::size_t>(s.left + (vis.left - d.left));
                std::uint8_t* drow = pixels_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                                     static_cast<std::size_t>(vis.left);
                if (!keyed) {
                    std::memcpy(drow, srow, static_cast<std::size_t>(n));
                } else if (src->key_.low == src->key_.high && src->key_.low <= 0xFF) {
                    CopyKeyedRow(drow, srow, n, static_cast<std::uint8_t>(src->key_.low));
                } else {
                    CopyKeyRangeRow(drow, srow, n, src->key_.low, src->key_.high);
                }
            }
        } else {
            for (std::int32_t row = vis.top; row < vis.bottom; ++row) {
                const std::int64_t sy = s.top + (row - d.top) * sh / dh;
                const std::uint8_t* srow = sp + sy * src->width_;
                std::uint8_t* drow = pixels_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_);
                for (std::int32_t col = vis.left; col < vis.right; ++col) {
                    const std::uint8_t p = srow[s.left + (col - d.left) * sw / dw];
                    if (keyed && p >= src->key_.low && p <= src->key_.high) continue;
                    drow[col] = p;
                }
            }
        }
    }
    if (caps_ & SCAPS_PRIMARYSURFACE) Shown(vis);
    return V_OK;
}

void Surface::Shown(const Rect& written) {
    if (device_) detail::ShowPrimary(device_, this, written);
}

// ---------------------------------------------------------------- DisplayDevice
DisplayDevice* detail::LiveDevice() { return g_LiveDevice; }

VResult CreateDisplayDevice(DisplayDevice** out) {
    if (!out) return V_INVALIDPARAMS;
    *out = nullptr;
    if (detail::VideoStepFails(headless::Video2DStep::Create)) return V_FAIL;
    *out = new DisplayDevice();
    g_LiveDevice = *out;
    return V_OK;
}

DisplayDevice::~DisplayDevice() {
    for (Surface* s : surfaces_) s->device_ = nullptr;
    if (lastPalette_) lastPalette_->Release();
    if (g_LiveDevice == this) g_LiveDevice = nullptr;
}

VResult DisplayDevice::SetCooperativeLevel(Window* window, std::uint32_t flags) {
    if (detail::VideoStepFails(headless::Video2DStep::CooperativeLevel)) return V_FAIL;
    if (flags & COOP_EXCLUSIVE) {
        if (!(flags & COOP_FULLSCREEN) || !window) return V_INVALIDPARAMS;
        coop_ = flags;
        coopWindow_ = window;
        detail::SetVideoFullScreen(window, true);
        return V_OK;
    }
    if (!(flags & COOP_NORMAL)) return V_INVALIDPARAMS;
    if (Exclusive() && coopWindow_) detail::SetVideoFullScreen(coopWindow_, false);
    coop_ = flags;
    coopWindow_ = window;
    modeSet_ = false;
    return V_OK;
}

VResult DisplayDevice::SetDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bits, std::int32_t,
                                      std::uint32_t) {
    if (detail::VideoStepFails(headless::Video2DStep::DisplayMode)) return V_UNSUPPORTEDMODE;
    if (!Exclusive()) return V_NOEXCLUSIVEMODE;
    if (width != kDefaultWidth || height != kDefaultHeight || bits != 8) return V_UNSUPPORTEDMODE;
    modeSet_ = true;
    return V_OK;
}

VResult DisplayDevice::RestoreDisplayMode() {
    if (detail::VideoStepFails(headless::Video2DStep::RestoreDisplayMode)) return V_FAIL;
    if (modeSet_ && coopWindow_) detail::SetVideoFullScreen(coopWindow_, false);
    modeSet_ = false;
    return V_OK;
}

VResult DisplayDevice::CreateSurface(const SurfaceDesc& desc, Surface** out) {
    if (!out) return V_INVALIDPARAMS;
    *out = nullptr;
    if (detail::VideoStepFails(headless::Video2DStep::CreateSurface)) return V_OUTOFMEMORY;
    if (!(desc.flags & SD_CAPS)) return V_INVALIDPARAMS;
    if (desc.caps & SCAPS_PRIMARYSURFACE) {
        if (primary_) return V_INVALIDPARAMS;  // one primary per display object
        const bool chain = (desc.caps & SCAPS_FLIP) != 0;
        if (chain && (!(desc.caps & SCAPS_COMPLEX) || !(desc.flags & SD_BACKBUFFERCOUNT) || desc.backBufferCount < 1 ||
                      !Exclusive()))
            return V_INVALIDPARAMS;
        auto* primary = new Surface(this, kDefaultWidth, kDefaultHeight, desc.caps & ~SCAPS_COMPLEX);
        if (chain) {
            primary->backBuffer_ = new Surface(this, kDefaultWidth, kDefaultHeight, SCAPS_BACKBUFFER);
            primary->backBuffer_->chainOwner_ = primary;
        }
        primary_ = primary;
        *out = primary;
        return V_OK;
    }
    if (!(desc.flags & SD_WIDTH) || !(desc.flags & SD_HEIGHT)) return V_INVALIDPARAMS;
    if (desc.width < 1 || desc.height < 1 || desc.width > kMaxSide || desc.height > kMaxSide ||
        std::int64_t{desc.width} * desc.height > kMaxPixels)
        return V_INVALIDPARAMS;
    *out = new Surface(this, desc.width, desc.height, desc.caps | SCAPS_OFFSCREENPLAIN);
    return V_OK;
}

VResult DisplayDevice::CreatePalette(std::uint32_t flags, const PaletteEntry entries[256], Palette** out) {
    if (!out) return V_INVALIDPARAMS;
    *out = nullptr;
    if (detail::VideoStepFails(headless::Video2DStep::CreatePalette)) return V_OUTOFMEMORY;
    if (!(flags & PCAPS_8BIT) || !entries) return V_INVALIDPARAMS;
    auto* palette = new Palette();
    std::copy_n(entries, 256, palette->entries_);
    palette->AddRef();
    if (lastPalette_) lastPalette_->Release();
    lastPalette_ = palette;
    *out = palette;
    return V_OK;
}

VResult DisplayDevice::CreateClipper(std::uint32_t, Clipper** out) {
    if (!out) return V_INVALIDPARAMS;
    *out = new Clipper();
    return V_OK;
}

void LoseAllSurfaces(DisplayDevice* device) {
    if (!device) return;
    for (Surface* s : device->surfaces_) {
        s->lost_ = true;
        std::fill(s->pixels_.begin(), s->pixels_.end(), kSpoiledPixel);
    }
}

}  // namespace plat
