// The frame both renderer benchmarks draw: 500 sprites, each in its own
// sprite Begin/End as the game draws them, and one full batch of 20,000
// vertices flushed as triangles.
#pragma once

#include <filesystem>

#include "renderer.h"
#include "sprite_table.h"

namespace bench_brumbly {

// The renderer reads its sheets from data/ in the program's folder.
inline void EnterProgramFolder() { std::filesystem::current_path(BRUMBLY_RUN_DIR); }

inline void DrawFrame(int frame) {
    Renderer& r = *g_pRenderer;
    r.BeginFrame();
    static const int sprites[] = {10, 11, 20, 21, 30, 37, 60, 64, 70, 80, 86, 90, 100, 101};
    for (int i = 0; i < 500; ++i) {
        const int id = sprites[i % 14];
        const int x = (i * 37 + frame) % 800, y = (i * 53) % 600;
        if (i % 2 == 0)
            r.DrawSprite(id, x, y, 0.01f * static_cast<float>(i + frame));
        else
            r.DrawSpriteEx(id, x, y, 0.02f * static_cast<float>(i), 1.5f, 0.75f, 255, 200, 160, 192);
    }
    r.ClearVertices();
    for (int t = 0; t < 20000 / 3; ++t) {
        const float x = static_cast<float>((t * 7) % 790), y = static_cast<float>((t * 11) % 590);
        const std::uint32_t colour = 0x80000000u | static_cast<std::uint32_t>(t * 2654435761u >> 8);
        r.AddVertex(x, y, 0.0f, colour);
        r.AddVertex(x + 10.0f, y, 0.0f, colour);
        r.AddVertex(x, y + 10.0f, 0.0f, colour);
    }
    r.AddVertex(0, 0, 0, 0);
    r.AddVertex(0, 0, 0, 0);
    r.FlushTriangles();
    r.EndFrame();
}

inline void DefineSprites() { DefineGameSprites(); }

}  // namespace bench_brumbly
