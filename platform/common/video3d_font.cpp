// Fonts of the 3D device: glyphs rendered by SDL_ttf into a texture of the
// font, laid out left to right from the rectangle's corner and drawn as
// sprite rectangles.
#include "platform/video3d_font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <unordered_map>

#include "common/video3d_device.h"

namespace plat {
namespace {

constexpr const char* kMinchoFace = "\xEF\xBC\xAD\xEF\xBC\xB3 \xE6\x98\x8E\xE6\x9C\x9D";  // "ＭＳ 明朝"
// The atlas is kAtlasSide texels wide and as tall as its rows of glyphs need,
// a power of two up to kAtlasSide: a font draws a few dozen glyphs, and each
// row kept costs 4 KB in the program and as much again in the GL driver. A
// glyph lies where it would lie in a square atlas, with a row of empty texels
// below it as there, and as heights are powers of two its texture coordinates
// scale exactly, so it is sampled from the same texels either way.
constexpr std::uint32_t kAtlasSide = 1024;
constexpr std::uint32_t kFirstAtlasRows = 32;
constexpr int kDefaultHeight = 16;

const char* FaceFileFor(const std::string& face) {
    return face == kMinchoFace ? ARCADE_MINCHO_FONT : ARCADE_GOTHIC_FONT;
}

// Next code point of UTF-8 text; a malformed byte is taken as itself.
std::uint32_t NextCodePoint(const unsigned char*& p, const unsigned char* end) {
    const unsigned char c = *p++;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra == 0 || end - p < extra) return c;
    std::uint32_t cp = c & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if ((p[i] & 0xC0) != 0x80) return c;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    p += extra;
    return cp;
}

struct Cell {
    std::uint32_t x = 0, y = 0, w = 0, h = 0;  // texels in the atlas
    float advance = 0.0f;                      // pixels, before the width scale
};

}  // namespace

struct Font::Glyphs {
    TTF_Font* ttf = nullptr;
    int cellHeight = kDefaultHeight;
    float xScale = 1.0f;
    Texture atlas{kAtlasSide, kFirstAtlasRows};
    std::uint32_t penX = 0, penY = 0, rowHeight = 0;
    std::unordered_map<std::uint32_t, Cell> cells;

    ~Glyphs() {
        if (ttf != nullptr) {
            TTF_CloseFont(ttf);
            TTF_Quit();
        }
    }

    // Opens the face so that its cell is `height` pixels (a negative height:
    // its character height, the em).
    bool Open(const char* file, int height) {
        if (TTF_Init() != 0) return false;
        const int asked = height == 0 ? kDefaultHeight : height;
        int size = asked < 0 ? -asked : asked;
        ttf = TTF_OpenFont(file, size);
        if (ttf != nullptr && asked > 0 && TTF_FontHeight(ttf) != asked) {
            // The cell is ascent plus descent; choose the size that makes it the height asked.
            size = std::max(1, size * asked / std::max(1, TTF_FontHeight(ttf)));
            TTF_CloseFont(ttf);
            ttf = TTF_OpenFont(file, size);
        }
        if (ttf == nullptr) {
            std::fprintf(stderr, "font: %s: %s\n", file, TTF_GetError());
            TTF_Quit();
            return false;
        }
        cellHeight = TTF_FontHeight(ttf);
        return true;
    }

    // The glyph's cell, rendered into the atlas the first time it is asked for;
    // null when the atlas is full.
    const Cell* Find(std::uint32_t cp) {
        auto it = cells.find(cp);
        if (it != cells.end()) return &it->second;
        Cell cell;
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(ttf, cp, &minX, &maxX, &minY, &maxY, &advance) == 0)
            cell.advance = static_cast<float>(advance);
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(ttf, cp, SDL_Color{255, 255, 255, 255});
        if (rendered != nullptr) {
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(rendered);
            if (argb != nullptr && !Place(argb, &cell)) {
                SDL_FreeSurface(argb);
                return nullptr;
            }
            if (argb != nullptr) SDL_FreeSurface(argb);
        }
        return &cells.emplace(cp, cell).first->second;
    }

    // Makes the atlas at least `rows` tall (at most kAtlasSide), doubling it.
    void KeepRows(std::uint32_t rows) {
        std::uint32_t height = atlas.Height();
        while (height < rows && height < kAtlasSide) height *= 2;
        atlas.GrowRows(height);
    }

    // Copies the glyph's coverage into the atlas as white with that alpha.
    bool Place(SDL_Surface* glyph, Cell* cell) {
        const auto w = static_cast<std::uint32_t>(glyph->w), h = static_cast<std::uint32_t>(glyph->h);
        if (w > kAtlasSide || h > kAtlasSide) return false;
        if (penX + w > kAtlasSide) {
            penX = 0;
            penY += rowHeight + 1;
            rowHeight = 0;
        }
        if (penY + h > kAtlasSide) return false;
        KeepRows(penY + h + 1);
        SDL_LockSurface(glyph);
        for (std::uint32_t y = 0; y < h; ++y) {
            const auto* row =
                static_cast<const std::uint8_t*>(glyph->pixels) + static_cast<std::size_t>(y) * glyph->pitch;
            std::uint32_t* out = atlas.Texels() + static_cast<std::size_t>(penY + y) * kAtlasSide + penX;
            for (std::uint32_t x = 0; x < w; ++x) {
                std::uint32_t texel;
                std::memcpy(&texel, row + 4 * x, 4);
                out[x] = (texel & 0xFF000000u) | 0x00FFFFFFu;
            }
        }
        SDL_UnlockSurface(glyph);
        atlas.MarkChanged();
        *cell = Cell{penX, penY, w, h, cell->advance};
        penX += w + 1;
        rowHeight = std::max(rowHeight, h);
        return true;
    }
};

Font::Font(Device* device, const GdiFont& description)
    : device_(device),
      faceFile_(FaceFileFor(description.face)),
      glyphs_(std::make_unique<Glyphs>()),
      ownSprite_(device) {
    if (!glyphs_->Open(faceFile_.c_str(), description.height)) {
        glyphs_.reset();
        return;
    }
    TTF_SetFontStyle(glyphs_->ttf,
                     (description.weight >= 600 ? TTF_STYLE_BOLD : 0) | (description.italic ? TTF_STYLE_ITALIC : 0));
    if (description.width > 0) {
        int advance = 0;
        if (TTF_GlyphMetrics32(glyphs_->ttf, 'x', nullptr, nullptr, nullptr, nullptr, &advance) == 0 && advance > 0)
            glyphs_->xScale = static_cast<float>(description.width) / static_cast<float>(advance);
    }
}

Font::~Font() = default;

bool Font::Usable() const { return glyphs_ != nullptr; }
int Font::CellHeight() const { return glyphs_ != nullptr ? glyphs_->cellHeight : 0; }

HResult Font::Begin() { return ownSprite_.Begin(D3DXSPRITE_ALPHABLEND); }
HResult Font::End() { return ownSprite_.End(); }

int Font::DrawTextA(const char* text, int count, const Rect* rect, std::uint32_t format, D3DCOLOR colour) {
    return DrawTextA(nullptr, text, count, rect, format, colour);
}

int Font::DrawTextA(Sprite* sprite, const char* text, int count, const Rect* rect, std::uint32_t format,
                    D3DCOLOR colour) {
    if (glyphs_ == nullptr || text == nullptr || rect == nullptr) return 0;
    const std::size_t length = count < 0 ? std::strlen(text) : static_cast<std::size_t>(count);
    if (auto* listener = dynamic_cast<detail::TextListener*>(device_))
        listener->TextDrawn(text, length, *rect, format, colour);
    Sprite* target = sprite != nullptr ? sprite : &ownSprite_;
    const bool drawNow = !target->InBatch();
    if (drawNow) target->Begin(D3DXSPRITE_ALPHABLEND);
    // Kept on purpose: KEPT-AND-MENDED.md [platform-text-rect-swapped]
    // Unclipped text starts at the rectangle's first corner; clipped text at the
    // top-left of the rectangle the two corners span.
    const bool clip = (format & DT_NOCLIP) == 0;
    const float left = static_cast<float>(clip ? std::min(rect->left, rect->right) : rect->left);
    const float right = static_cast<float>(std::max(rect->left, rect->right));
    const float top = static_cast<float>(clip ? std::min(rect->top, rect->bottom) : rect->top);
    const float bottom = static_cast<float>(std::max(rect->top, rect->bottom));
    const float cell = static_cast<float>(glyphs_->cellHeight);
    float x = left, y = top;
    int lines = 1;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const auto* end = p + length;
    while (p < end) {
        const std::uint32_t cp = NextCodePoint(p, end);
        if (cp == '\n') {
            x = left;
            y += cell;
            ++lines;
            continue;
        }
        const Cell* g = glyphs_->Find(cp);
        if (g == nullptr) continue;
        Sprite::Quad q{&glyphs_->atlas,
                       x,
                       y,
                       x + static_cast<float>(g->w) * glyphs_->xScale,
                       y + static_cast<float>(g->h),
                       static_cast<float>(g->x),
                       static_cast<float>(g->y),
                       static_cast<float>(g->x + g->w),
                       static_cast<float>(g->y + g->h),
                       0.0f,
                       colour,
                       target->Transform()};
        x += g->advance * glyphs_->xScale;
        if (g->w == 0 || g->h == 0) continue;
        if (clip) {
            if (q.x1 <= left || q.x0 >= right || q.y1 <= top || q.y0 >= bottom) continue;
            // Cut the rectangle and its texels alike.
            const float du = (q.u1 - q.u0) / (q.x1 - q.x0), dv = (q.v1 - q.v0) / (q.y1 - q.y0);
            if (q.x0 < left) q.u0 += (left - q.x0) * du, q.x0 = left;
            if (q.x1 > right) q.u1 -= (q.x1 - right) * du, q.x1 = right;
            if (q.y0 < top) q.v0 += (top - q.y0) * dv, q.y0 = top;
            if (q.y1 > bottom) q.v1 -= (q.y1 - bottom) * dv, q.y1 = bottom;
        }
        target->DrawQuad(q);
    }
    if (drawNow) target->End();
    return lines * glyphs_->cellHeight;
}

GdiFont* CreateFontA(int height, int width, int /*escapement*/, int /*orientation*/, int weight, std::uint32_t italic,
                     std::uint32_t /*underline*/, std::uint32_t /*strikeOut*/, std::uint32_t charSet,
                     std::uint32_t /*outputPrecision*/, std::uint32_t /*clipPrecision*/, std::uint32_t /*quality*/,
                     std::uint32_t /*pitchAndFamily*/, const char* faceName) {
    auto* font = new (std::nothrow) GdiFont;
    if (font == nullptr) return nullptr;
    font->height = height;
    font->width = width;
    font->weight = weight;
    font->italic = italic != 0;
    font->charSet = charSet;
    font->face = faceName != nullptr ? faceName : "";
    return font;
}

bool DeleteObject(GdiFont* font) {
    delete font;
    return font != nullptr;
}

HResult D3DXCreateFont(Device* device, const GdiFont* description, Font** out) {
    if (out == nullptr) return D3DERR_INVALIDCALL;
    *out = nullptr;
    if (device == nullptr || description == nullptr) return D3DERR_INVALIDCALL;
    auto* font = new (std::nothrow) Font(device, *description);
    if (font == nullptr) return E_OUTOFMEMORY;
    if (!font->Usable()) {
        delete font;
        return E_FAIL;
    }
    *out = font;
    return S_OK;
}

HResult D3DXCreateFontIndirectA(Device* device, const D3DXFONT_DESCA* description, Font** out) {
    if (out == nullptr) return D3DERR_INVALIDCALL;
    *out = nullptr;
    if (description == nullptr) return D3DERR_INVALIDCALL;
    GdiFont font;
    font.height = description->Height;
    font.width = static_cast<int>(description->Width);
    font.weight = static_cast<int>(description->Weight);
    font.italic = description->Italic;
    font.charSet = description->CharSet;
    font.face.assign(description->FaceName, strnlen(description->FaceName, sizeof description->FaceName));
    return D3DXCreateFont(device, &font, out);
}

}  // namespace plat
