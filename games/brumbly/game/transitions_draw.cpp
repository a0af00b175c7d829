// Drawing the transition: the wipe's rings fading in and out, or, while the
// screen is covered, the message card.
#include <cstdio>

#include "block_text.h"
#include "game_state.h"
#include "play.h"
#include "renderer.h"
#include "transitions.h"

namespace {

// Turns the transition's state and counter into a picture and changes neither. Both the wipe and
// the card's background go through the renderer's shared vertex batch: clear, fill, flush. The
// card's lines are drawn after its background has been flushed, so that they lie on top of it.
constexpr std::uint32_t kCardRgb = 0x7F7B5B;
constexpr std::uint32_t kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;
constexpr std::uint32_t kHighlight = 0xFFFFE0E0, kRecord = 0xFF8080FF, kNewRecord = 0xFFFFFF00;

void DrawWipe() {
    g_pRenderer->ClearVertices();
    int rings = 0;
    for (int k = 0; k < WIPE_RINGS; ++k) {
        // c is the ring's transparency. Ring k starts to show once the counter passes 6 k and is
        // opaque 32 frames later: at counter 32, ring 0 gives -1, clamped to 0 and so alpha 255,
        // while ring 5 gives 239 and alpha 16. The outer rings therefore close first, and a
        // falling counter opens the centre first.
        int c = (6 * k - g_TransitionCounter) * 8 + 255;
        if (c < 0) c = 0;
        // A wholly transparent ring adds no vertices and is not counted, which keeps the 8
        // triangles per counted ring in step with the batch.
        if (c >= 255) continue;
        const std::uint32_t colour = static_cast<std::uint32_t>(255 - c) << 24 | kCardRgb;
        for (int v = 0; v < WIPE_RING_VERTICES; ++v) {
            const Vec3& p = g_WipeRings[WIPE_RING_VERTICES * k + v];
            g_pRenderer->AddVertex(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z), colour);
        }
        ++rings;
    }
    g_pRenderer->FlushPrimitives(plat::D3DPT_TRIANGLELIST, 8 * rings);
}

void Text(const char* text, int x, int y, std::uint32_t colour) { DrawBlockText(text, x, y, 2, 0, colour); }

// A line in black with its copy one pixel to the right (or right and down).
void Shadowed(const char* text, int x, int y, int dy, std::uint32_t colour) {
    // The black copy goes first so that the coloured one covers it and leaves only a one-pixel
    // edge.
    Text(text, x, y, kBlack);
    Text(text, x + 1, y + dy, colour);
}

void DrawResultCard() {
    char line[64];
    DrawWavyText("RESULT", 330, 150, 0);
    // Every formatted line of this card comes to 22 characters as long as its number fits the
    // field, so the last digits share a column. Changing a label means changing its spaces too.
    std::snprintf(line, sizeof line, "TIME =           %3d:%1d", g_ClearSeconds, g_ClearTenths);
    Shadowed(line, 210, 201, 0, kHighlight);
    std::snprintf(line, sizeof line, "RECORD =         %3d:%1d", g_RecordSeconds, g_RecordTenths);
    Text(line, 210, 221, kRecord);
    if (g_bNewTimeRecord) Text("NEW RECORD!", 570, 201, kNewRecord);
    std::snprintf(line, sizeof line, "SCORE =         %6d", g_ResultScore);
    Text(line, 210, 260, kWhite);
    std::snprintf(line, sizeof line, "TIMEBONUS =     %6d", g_TimeBonus);
    Text(line, 210, 280, kWhite);
    std::snprintf(line, sizeof line, "FINEPLAYBONUS = %6d", g_FinePlayBonus);
    Text(line, 210, 300, kWhite);
    // ReckonResult has already put the sum into g_Score, so this equals the three lines above it.
    std::snprintf(line, sizeof line, "TOTAL =         %6d", g_Score);
    Shadowed(line, 210, 325, 0, kHighlight);
    std::snprintf(line, sizeof line, "RECORD =        %6d", g_RecordTotal);
    Text(line, 210, 345, kRecord);
    if (g_bNewTotalRecord) Text("NEW RECORD!", 570, 325, kNewRecord);
    DrawWavyText("GO TO NEXT ROUND!", 221, 390, 0);
}

void DrawMessage() {
    g_pRenderer->ClearVertices();
    const float quad[6][2] = {{0, 0}, {800, 0}, {800, 600}, {0, 0}, {800, 600}, {0, 600}};
    // Full alpha, so nothing of the scene or the rings shows through the card.
    for (const auto& p : quad) g_pRenderer->AddVertex(p[0], p[1], 0.0f, 0xFF000000u | kCardRgb);
    g_pRenderer->FlushPrimitives(plat::D3DPT_TRIANGLELIST, 2);
    switch (g_TransitionMessage) {
        case MSG_RESULT: DrawResultCard(); break;
        case MSG_MISSED: Shadowed("MISSED!", 360, 280, 1, kWhite); break;
        case MSG_TIME_OVER: Shadowed("TIME OVER!", 320, 280, 1, kWhite); break;
        case MSG_GAME_OVER: DrawWavyText("GAME OVER", 310, 300, 0); break;
        case MSG_QUIT: Shadowed("QUIT GAME", 320, 280, 1, kWhite); break;
        default: break;  // the card alone
    }
}

}  // namespace

void TransitionDraw() {
    if (g_TransitionState == TRANS_MESSAGE)
        DrawMessage();
    else
        DrawWipe();
}
