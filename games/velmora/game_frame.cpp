// The game object as a whole: start-up, the reset to the title, the frame
// dispatch over the title, play and game-over states, and the end of a game.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <type_traits>

#include "game.h"
#include "key_flags.h"
#include "platform/core.h"
#include "sound_slots.h"

// Runs the game as states held in g_Game: GameFrame counts a frame and calls the step of the
// current state. ResetToTitle clears the finished game and already lays out the next board, so the
// start key on the title only has to switch the state. EndGame switches to game over, which leads
// back to ResetToTitle by key or by timeout. Each of these switches sets g.frame to 0, so the
// frame limits count from the start of a state.
Game g_Game;

static_assert(std::is_trivially_copyable_v<GameValues>, "the game's values are reset by clearing their bytes");

int Game::OnDeviceLost() { return 0; }
int GameOnDeviceLost() { return g_Game.OnDeviceLost(); }
int GameOnDeviceReset() { return g_Game.OnDeviceReset(); }

int Game::OnDeviceReset() {
    // Direct3D 9 drops render states, lights and transforms on a reset, so they are set again.
    // SetupLightsAndCamera comes second, as in StartUp, so that its ambient colour and depth test
    // have the last word.
    SetRenderStates();
    SetupLightsAndCamera();
    return 0;
}

void StartUp() {
    // The seed is set before InitGame, so random draws made while the first board is laid out
    // already depend on the clock.
    plat::srand(plat::timeGetTime() % 0x7FFF);
    InitGame();
    SetupLightsAndCamera();
    LoadSoundSlot("data/velmora.mid", 1, true, true);
    LoadSoundSlot("data/cut.wav", 2, false, false);
    LoadSoundSlot("data/vanish.wav", 3, false, false);
    LoadSoundSlot("data/change.wav", 4, false, false);
    LoadSoundSlot("data/turn2.wav", 6, false, false);
    LoadSoundSlot("data/crush.wav", 5, false, false);
}

void InitGame() {
    Game& g = g_Game;
    // The stored records must be read before ResetToTitle, which writes them back; in the other
    // order the zeros of a fresh g_Game would be saved over them.
    ReadHighScore(&g.recordScore, &g.recordPanels);
    g.width = BOARD_SIZE;
    g.height = BOARD_SIZE;
    g.halfWidth = 6.0f;
    g.halfHeight = 6.0f;
    DefineModels();
    ResetToTitle();
    SetRenderStates();
}

void ClearGame() {
    std::memset(static_cast<void*>(static_cast<GameValues*>(&g_Game)), 0, sizeof(GameValues));
    // Destroying a model releases its buffers, and an empty one is then built in the same place.
    // Clearing the bytes, as for the plain values, would lose the buffers unreleased.
    const auto renew = [](auto& model) {
        std::destroy_at(&model);
        std::construct_at(&model);
    };
    for (VoxelModel& cube : g_Game.nodeCubes) renew(cube);
    renew(g_Game.glyphModel);
    renew(g_Game.arrowModel);
    renew(g_Game.floorTileModel);
    renew(g_Game.cutStarModel);
    renew(g_Game.shardModel);
    renew(g_Game.segmentQuadModel);
    renew(g_Game.blinkTileModel);
    renew(g_Game.starModel);
}

void ResetToTitle() {
    Game& g = g_Game;
    WriteHighScore(g.recordScore, g.recordPanels);
    g.colour = 1;
    g.countdown = 7;
    g.speed = 0.05f;
    g.state = STATE_TITLE;
    g.frame = 0;
    // Needs width and height from InitGame: with 12 by 12 this gives (6.5, 6.5), the centre of
    // cell (6, 6).
    g.position = Vec3((static_cast<float>(g.width) + 1.0f) * 0.5f, (static_cast<float>(g.height) + 1.0f) * 0.5f, -1.0f);
    g.prevPosition = g.position;
    g.velocity = Vec3(0.0f, 0.0f, 0.0f);
    g.direction = DIR_NONE;
    g.score = 0;
    g.panels = 0;
    g.currentSegment = 0;
    g.previousSegment = 0;
    std::fill(std::begin(g.cells), std::end(g.cells), 0);
    std::fill(std::begin(g.cellTimers), std::end(g.cellTimers), 0);
    for (int i = 0; i < 12; ++i) PlacePanel(i % 3 + 1);
    for (StringNode& n : g.nodes) {
        n.active = 0;
        n.position = Vec3(0.0f, 0.0f, 0.0f);
    }
    for (StringSegment& s : g.segments) s.state = 0;
    for (Particle& p : g.particles) p.kind = PARTICLE_FREE;
    for (TextPopup& p : g.popups) p.active = 0;
    SpawnBackgroundStars();
}

void EndGame() {
    Game& g = g_Game;
    g.state = STATE_GAMEOVER;
    g.frame = 0;
    static const int colours[6] = {1, 2, 3, 1, 2, 3};
    for (const int c : colours) SpawnBurst(g.position, c);
    PlaySoundSlot(5);
}

static void TitleFrame() {
    Game& g = g_Game;
    const float px = g.position.x, py = g.position.y;
    g_pd3dDevice->SetRenderState(plat::D3DRS_LIGHTING, 0);
    char line[64];
    DrawText3D("RECORD       ", px - 3.0f, py + 3.6f, -0.02f, 0.3f, 0.0f);
    std::snprintf(line, sizeof line, "SCORE:%7i", g.recordScore);
    DrawText3D(line, px - 3.0f, py + 3.3f, -0.02f, 0.3f, 0.0f);
    std::snprintf(line, sizeof line, "PANEL:%7i", g.recordPanels);
    DrawText3D(line, px - 3.0f, py + 3.0f, -0.02f, 0.3f, 0.0f);
    DrawText3D("VELMORA", px, py + 1.0f, -0.02f, 0.5f, 0.0f);
    if ((g.frame / 40) % 2 == 0) DrawText3D("PRESS ENTER TO START", px, py - 2.2f, -0.02f, 0.2f, 0.0f);
    DrawText3D(g_CreditLine, px, py - 2.6f, -0.02f, 0.2f, 0.0f);
    if (GetInputFlag(INPUT_ENTER) || GetInputFlag(INPUT_BUTTON1)) {
        g.state = STATE_PLAY;
        g.frame = 0;
        StopAllSounds();
        PlaySoundSlot(1);
    }
}

static void GameOverFrame() {
    Game& g = g_Game;
    const float px = g.position.x, py = g.position.y;
    if (g.frame == 100) StopAllSounds();
    if (g.frame > 50) {
        DrawText3D("GAMEOVER", px, py, -1.1f, 0.8f, 0.0f);
        if (g.frame % 40 < 20) {
            // The leading blanks push the words to the right of DrawHud's SCORE and PANEL rows,
            // which use the same x, heights and size. A tie does not count as a record.
            const char* line = "                            : NEW RECORD!";
            if (g.score > g.recordScore) DrawText3D(line, px - 2.8f, py + 3.2f, -1.1f, 0.3f, 0.0f);
            if (g.panels > g.recordPanels) DrawText3D(line, px - 2.8f, py + 2.9f, -1.1f, 0.3f, 0.0f);
        }
    }
    const bool pressed = GetInputFlag(INPUT_ENTER) || GetInputFlag(INPUT_BUTTON1);
    // Keys count from frame 50 on, so one still held from play does not end the scene at once; at
    // frame 500 it ends by itself.
    if ((g.frame >= 50 && pressed) || g.frame >= 500) {
        // The records are raised before ResetToTitle, which saves them and then clears score and
        // panels. Each is raised by itself, so the two may come from different games.
        g.recordScore = std::max(g.recordScore, g.score);
        g.recordPanels = std::max(g.recordPanels, g.panels);
        ResetToTitle();
        return;
    }
    UpdateEffects();
    DrawGameScene();
}

void GameFrame() {
    Game& g = g_Game;
    PollInput();
    g.frame += 1;
    switch (g.state) {
        case STATE_TITLE: TitleFrame(); break;
        case STATE_GAMEOVER: GameOverFrame(); break;
        case STATE_PLAY:
            SteerPlayer();
            UpdateEffects();
            DrawGameScene();
            break;
        default: break;
    }
}
