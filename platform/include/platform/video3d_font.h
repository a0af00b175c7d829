// Text on the 3D device: a font made from a description of its height, width,
// weight and face, drawing one string into a rectangle per call.
//
// Faces: "ＭＳ 明朝" is drawn with IPA Mincho, every other face with IPA
// Gothic. Texts are UTF-8 (the character-set field is kept, not used).
// Height: a positive height is the whole cell (ascent + descent) in pixels, a
// negative one the character height; 0 takes 16. Weight 600 and above is bold.
// A width other than 0 scales every glyph and its advance horizontally so
// that the letter 'x' is that many pixels wide.
//
// Glyphs are rendered by SDL_ttf into a texture of the font and drawn as
// sprite rectangles (video3d_sprite.h), so they reach the device as the
// sprite's draws. Each '\n' starts a new line one cell lower. With DT_NOCLIP
// the text starts at (left, top) and nothing is cut (right and bottom are not
// looked at); without it (format 0) the text starts at the top-left corner of
// the rectangle and every glyph is cut to the rectangle, a rectangle whose
// bottom lies above its top (or right left of its left) being taken with
// those two sides swapped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core.h"
#include "platform/video3d.h"
#include "platform/video3d_sprite.h"

namespace plat {

enum : std::uint32_t { DT_TOP = 0x0, DT_LEFT = 0x0, DT_NOCLIP = 0x100 };
enum : std::uint32_t { SHIFTJIS_CHARSET = 128, DEFAULT_CHARSET = 1 };
enum : int { FW_NORMAL = 400, FW_BOLD = 700 };

// A font description as the window system's font call takes it.
struct GdiFont {
    int height = 0;
    int width = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    std::uint32_t charSet = DEFAULT_CHARSET;
    std::string face;  // UTF-8
};
GdiFont* CreateFontA(int height, int width, int escapement, int orientation, int weight, std::uint32_t italic,
                     std::uint32_t underline, std::uint32_t strikeOut, std::uint32_t charSet,
                     std::uint32_t outputPrecision, std::uint32_t clipPrecision, std::uint32_t quality,
                     std::uint32_t pitchAndFamily, const char* faceName);
bool DeleteObject(GdiFont* font);

struct D3DXFONT_DESCA {
    int Height = 0;
    std::uint32_t Width = 0;
    std::uint32_t Weight = 0;
    std::uint32_t MipLevels = 0;
    bool Italic = false;
    std::uint8_t CharSet = 0;
    std::uint8_t OutputPrecision = 0;
    std::uint8_t Quality = 0;
    std::uint8_t PitchAndFamily = 0;
    char FaceName[32] = {};  // UTF-8, terminated
};

class Font {
public:
    Font(Device* device, const GdiFont& description);
    ~Font();
    void Release() { delete this; }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The older shape: Begin and End bracket several texts drawn with the
    // font's own sprite batch; without them each text is drawn at once.
    HResult Begin();
    HResult End();
    // count: bytes of text, or -1 up to the terminator. Returns the height of
    // the text in pixels (0 when nothing could be drawn).
    int DrawTextA(const char* text, int count, const Rect* rect, std::uint32_t format, D3DCOLOR colour);
    // The newer shape: the glyphs go into the given sprite's batch (with its
    // transform), or are drawn at once when sprite is null or has no batch open.
    int DrawTextA(Sprite* sprite, const char* text, int count, const Rect* rect, std::uint32_t format, D3DCOLOR colour);

    // The face file chosen, and the cell height in pixels.
    const std::string& FaceFile() const { return faceFile_; }
    int CellHeight() const;
    bool Usable() const;

    struct Glyphs;

private:
    Device* device_;
    std::string faceFile_;
    std::unique_ptr<Glyphs> glyphs_;
    Sprite ownSprite_;
};

HResult D3DXCreateFont(Device* device, const GdiFont* font, Font** out);
HResult D3DXCreateFontIndirectA(Device* device, const D3DXFONT_DESCA* description, Font** out);

}  // namespace plat
