// Bitmap helpers of the 2D video: the sheet from the program's resources or a
// file, its palette, copying it into a surface and finding its colour key.
//
// Surfaces hold palette indices in a window as in full screen, so a bitmap is
// copied index for index (the display shows it through the sheet's own
// palette) and a colour key is always a palette index.
#include <cstdio>
#include <cstring>
#include <memory>

#include "shell2d.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kLargestInfoHeaderSize = 124;

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The picture from the program's resource of that name, else from a file of
// that name in the current directory.
bool LoadNamedBitmap(const char* name, plat::Bitmap* out) {
    if (const plat::BinaryResource* res = plat::FindBitmapResource(plat::CurrentInstance(), name)) {
        if (plat::ReadBmp(res->data, res->size, out)) return true;
    }
    return plat::ReadBmpFile(name, out);
}

// The colours a given colour is matched against: the sheet's palette once it exists.
std::uint8_t NearestIndex(std::uint32_t color) {
    plat::PaletteEntry entries[256];
    if (!g_pDDPalette || plat::VFailed(g_pDDPalette->GetEntries(0, 256, entries))) return 0;
    const int r = static_cast<int>(color & 0xFF), g = static_cast<int>((color >> 8) & 0xFF),
              b = static_cast<int>((color >> 16) & 0xFF);
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 256; ++i) {
        const long dr = entries[i].red - r, dg = entries[i].green - g, db = entries[i].blue - b;
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return static_cast<std::uint8_t>(best);
}

void DefaultPalette(plat::PaletteEntry entries[256]) {
    for (int i = 0; i < 256; ++i) {
        entries[i].red = static_cast<std::uint8_t>(((i >> 5) & 7) * 255 / 7);
        entries[i].green = static_cast<std::uint8_t>(((i >> 2) & 7) * 255 / 7);
        entries[i].blue = static_cast<std::uint8_t>((i & 3) * 255 / 3);
        entries[i].flags = 0;
    }
}

// The colour table of a bitmap resource (info header first).
void PaletteFromResource(const plat::BinaryResource& res, plat::PaletteEntry entries[256]) {
    const std::uint8_t* data = res.data;
    std::size_t size = res.size;
    if (data && size >= 2 && data[0] == 'B' && data[1] == 'M' && size >= kFileHeaderSize) {
        data += kFileHeaderSize;  // a resource kept in file form starts with the file header
        size -= kFileHeaderSize;
    }
    if (!data || size < kInfoHeaderSize) {
        plat::OutputDebugString("lock resource failed\n");
        return;
    }
    const std::uint32_t headerSize = U32(data);
    const std::uint16_t bits = U16(data + 14);
    const std::uint32_t colorsUsed = U32(data + 32);
    std::uint64_t count = 0;
    if (headerSize >= kInfoHeaderSize && bits <= 8) count = colorsUsed != 0 ? colorsUsed : (1u << bits);
    if (count > 256) count = 256;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t at = headerSize + i * 4;
        if (at + 4 > size) break;  // never past the end of the resource
        entries[i] = plat::PaletteEntry{data[at + 2], data[at + 1], data[at], 0};
    }
}

// The colour table of a BMP file, read where the file's info header ends.
void PaletteFromFile(std::FILE* f, plat::PaletteEntry entries[256]) {
    std::uint8_t fileHeader[kFileHeaderSize];
    std::uint8_t info[kInfoHeaderSize];
    if (std::fread(fileHeader, 1, sizeof fileHeader, f) != sizeof fileHeader) return;
    if (std::fread(info, 1, sizeof info, f) != sizeof info) return;
    const std::uint32_t headerSize = U32(info);
    const std::uint16_t bits = U16(info + 14);
    const std::uint32_t colorsUsed = U32(info + 32);
    const bool knownHeader = headerSize >= kInfoHeaderSize && headerSize <= kLargestInfoHeaderSize;
    if (knownHeader && headerSize != kInfoHeaderSize &&
        std::fseek(f, static_cast<long>(kFileHeaderSize + headerSize), SEEK_SET) != 0)
        return;
    std::uint8_t table[1024];
    const std::size_t got = std::fread(table, 1, sizeof table, f);
    std::memcpy(entries, table, got);  // raw quads over the entries, as read
    if (!knownHeader || bits > 8) return;
    std::uint64_t count = colorsUsed != 0 ? colorsUsed : (1u << bits);
    if (count > 256) count = 256;
    for (std::uint64_t i = 0; i < count; ++i) std::swap(entries[i].red, entries[i].blue);
}

}  // namespace

plat::Surface* LoadBitmapSurface(plat::DisplayDevice* dd, const char* name, std::int32_t width, std::int32_t height) {
    plat::Bitmap bitmap;
    if (!dd || !LoadNamedBitmap(name, &bitmap)) return nullptr;
    plat::SurfaceDesc desc;
    desc.flags = plat::SD_CAPS | plat::SD_WIDTH | plat::SD_HEIGHT;
    desc.caps = plat::SCAPS_OFFSCREENPLAIN;
    desc.width = width > 0 ? width : bitmap.width;  // a given size stretches the picture to it
    desc.height = height > 0 ? height : bitmap.height;
    plat::Surface* surface = nullptr;
    if (plat::VFailed(dd->CreateSurface(desc, &surface))) return nullptr;
    DDCopyBitmap(surface, &bitmap, 0, 0, 0, 0);
    return surface;
}

plat::VResult ReloadBitmapSurface(plat::Surface* surface, const char* name) {
    plat::Bitmap bitmap;
    if (!LoadNamedBitmap(name, &bitmap)) {
        plat::OutputDebugString("handle is null\n");
        return plat::V_FAIL;
    }
    const plat::VResult r = DDCopyBitmap(surface, &bitmap, 0, 0, 0, 0);
    if (r != plat::V_OK) plat::OutputDebugString("ddcopybitmap failed\n");
    return r;
}

plat::VResult DDCopyBitmap(plat::Surface* surface, const plat::Bitmap* bitmap, std::int32_t x, std::int32_t y,
                           std::int32_t width, std::int32_t height) {
    if (!bitmap || !surface) return plat::V_FAIL;
    surface->Restore();
    if (width == 0) width = bitmap->width;
    if (height == 0) height = bitmap->height;
    plat::SurfaceDesc desc;
    surface->GetSurfaceDesc(&desc);
    const plat::VResult r = surface->Lock(nullptr, &desc, plat::LOCK_WAIT);
    if (plat::VFailed(r)) return r;
    // The area (x, y, width, height) of the bitmap stretched over the whole surface.
    for (std::int32_t row = 0; row < desc.height; ++row) {
        const std::int64_t sy = y + std::int64_t{row} * height / desc.height;
        std::uint8_t* dst = desc.pixels + static_cast<std::size_t>(row) * static_cast<std::size_t>(desc.pitch);
        for (std::int32_t col = 0; col < desc.width; ++col) {
            const std::int64_t sx = x + std::int64_t{col} * width / desc.width;
            const bool inside = sx >= 0 && sy >= 0 && sx < bitmap->width && sy < bitmap->height;
            dst[col] = inside ? bitmap->pixels[static_cast<std::size_t>(sy * bitmap->width + sx)] : 0;
        }
    }
    surface->Unlock(nullptr);
    return plat::V_OK;
}

plat::Palette* LoadBitmapPalette(plat::DisplayDevice* dd, const char* name) {
    plat::PaletteEntry entries[256];
    DefaultPalette(entries);
    if (name) {
        if (const plat::BinaryResource* res = plat::FindBitmapResource(plat::CurrentInstance(), name)) {
            PaletteFromResource(*res, entries);
        } else {
            std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(name, "rb"), &std::fclose);
            if (f) PaletteFromFile(f.get(), entries);
        }
    }
    plat::Palette* palette = nullptr;
    if (!dd || plat::VFailed(dd->CreatePalette(plat::PCAPS_8BIT, entries, &palette))) return nullptr;
    return palette;
}

std::uint32_t MatchSurfaceColor(plat::Surface* surface, std::uint32_t color) {
    if (!surface) return 0xFFFFFFFFu;
    plat::SurfaceDesc desc;
    std::uint8_t saved = 0;
    bool written = false;
    if (color != plat::CLR_INVALID && surface->Lock(nullptr, &desc, 0) == plat::V_OK) {
        saved = desc.pixels[0];
        desc.pixels[0] = NearestIndex(color);
        surface->Unlock(nullptr);
        written = true;
    }
    std::uint32_t result = 0xFFFFFFFFu;
    plat::VResult r;
    while ((r = surface->Lock(nullptr, &desc, 0)) == plat::V_WASSTILLDRAWING) {
    }
    if (r == plat::V_OK) {
        // The first 32-bit word of the surface, masked to the 8 bits of a pixel.
        std::uint8_t word[4] = {};
        const std::size_t available = static_cast<std::size_t>(desc.width) * static_cast<std::size_t>(desc.height);
        std::memcpy(word, desc.pixels, available < 4 ? available : 4);
        result = U32(word) & ((1u << desc.bitCount) - 1);
        surface->Unlock(nullptr);
    }
    if (written && surface->Lock(nullptr, &desc, 0) == plat::V_OK) {
        desc.pixels[0] = saved;
        surface->Unlock(nullptr);
    }
    return result;
}

plat::VResult SetSurfaceColorKey(plat::Surface* surface, std::uint32_t color) {
    if (!surface) return plat::V_FAIL;
    plat::ColorKey key;
    key.low = key.high = MatchSurfaceColor(surface, color);
    return surface->SetColorKey(plat::CKEY_SRCBLT, &key);
}
