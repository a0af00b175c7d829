// The frame entry, the scene switch, and the scenes around play: boot,
// title, ready, failed, game over and all clear, with the tile wipe.
#include <cstdlib>

#include "key_flags.h"
#include "orvanne.h"
#include "platform/core.h"
#include "shell2d.h"
#include "sound_slots.h"

// Runs one scene per call of GameFrame, chosen by g_FrameNo, and moves between scenes through
// SetFrame, which also does the new scene's entry work. Boot leads to the title, StartGame to the
// ready scene, and a failed night back to ready or on to game over. Scenes time themselves with
// g_SceneFrame, while the tile wipe keeps its own clock in g_WipeFrame. SetFrame zeroes only the
// counters a scene needs, so a new scene that counts frames needs its reset there.
std::uint8_t g_FrameNo = SCENE_BOOT;
int g_SceneFrame = 0;
int g_SubFrame = 0;
int g_SelectedNight = 1;
int g_Night = 0;
int g_Lives = 0;
int g_Score = 0;
int g_HighScore = 0;
int g_TimeLeft = 0;
int g_WipeFrame = 0;
int g_WipeTiles[SCREEN_TILES_X][SCREEN_TILES_Y] = {};

const char* const kCreditLine = "c   2025 ORVANNE NIGHT WORKS";

namespace {

constexpr const char* kBadScene = "g_FrameNoの値が例外です。\n";

// Accepts eleven numbers, as many as GameFrame has cases; a new scene has to be added in both
// places.
bool IsScene(std::uint8_t n) { return n >= 1 && n <= 12 && n != 9; }

// The record is written only when beaten; the new best is kept either way.
void SaveHighScore() {
    if (g_HighScore < g_Score) {
        WriteHighScore(g_Score);
        g_HighScore = g_Score;
    }
}

// "YOUR SCORE IS" and, after two seconds, Enter back to the title.
void FinalScoreLines() {
    if (g_SceneFrame < 121) return;
    DrawSpriteText("   YOUR SCORE IS ", 200, 256);
    DrawNumber(36, 16, 6, g_Score, 0);
    // SaveHighScore already ran when the scene was entered, so a new best is equal to the record
    // by now. The <= therefore covers it, and a tied record shows the line too.
    if (g_HighScore <= g_Score) DrawSpriteText("     ITS HIGH SCORE!", 200, 272);
    if (GetInputFlag(FLAG_ENTER)) {
        PlaySoundSlot(SOUND_ENTER);
        SetFrame(SCENE_TITLE);
    }
}

// The night is set before its clues are loaded, and the clues are loaded before SetFrame builds
// the board.
void StartGame() {
    g_Lives = 3;
    g_Night = g_SelectedNight;
    g_Score = 0;
    for (Spark& s : g_Sparks) {
        s.x = s.y = 0;
        s.timer = 0;
        s.state = SPARK_FREE;
    }
    LoadNightClues();
    SetFrame(SCENE_READY);
    PlaySoundSlot(SOUND_MUSIC);
}

}  // namespace

// Input is polled before the scene reads its flags, and the picture is presented after it has
// drawn. A scene change made inside a scene function takes effect at the next call.
void GameFrame(plat::Window* window) {
    PollInput();
    switch (g_FrameNo) {
        case SCENE_TITLE: TitleFrame(); break;
        case SCENE_PLAY: PlayFrame(); break;
        case SCENE_READY: ReadyFrame(); break;
        case SCENE_BOOT: BootFrame(); break;
        case SCENE_CAPTURE: CaptureFrame(); break;
        case SCENE_MISS: MissFrame(); break;
        case SCENE_FAILED: FailedFrame(); break;
        case SCENE_BONUS: BonusFrame(); break;
        case SCENE_GAMEOVER: GameOverFrame(); break;
        case SCENE_CLEAR: ClearFrame(); break;
        case SCENE_ALLCLEAR: AllClearFrame(); break;
        default: plat::OutputDebugString(kBadScene); break;
    }
    PresentBackBuffer(window);
}

// An unknown number is reported and leaves the current scene running. Entry work happens before
// g_FrameNo changes, and control then returns to the caller, which still finishes its own frame.
void SetFrame(std::uint8_t scene) {
    if (!IsScene(scene)) {
        plat::OutputDebugString(kBadScene);
        return;
    }
    switch (scene) {
        case SCENE_TITLE:
            g_SubFrame = 0;
            g_SceneFrame = 0;
            break;
        case SCENE_PLAY: g_SceneFrame = 0; break;
        case SCENE_READY:
            g_WipeFrame = 0;
            BuildNightBoard();
            break;
        case SCENE_CAPTURE:
            g_ComboStep = 100;
            g_ComboSum = g_ComboCount = g_ComboSumY = g_ComboSumX = 0;
            CheckClues();
            PlaySoundSlot(SOUND_CAPTURE);
            g_PlayerDir = DIR_NONE;
            break;
        case SCENE_MISS:
            PlaySoundSlot(SOUND_MISS);
            g_SceneFrame = 0;
            break;
        case SCENE_FAILED: g_WipeFrame = 0; break;
        case SCENE_BONUS:
            // Kept on purpose: KEPT-AND-MENDED.md [orvanne-bonus-entry]
            for (Sparkle& s : g_Sparkles) s.active = 0;
            PlaySoundSlot(SOUND_BONUS);
            g_SubFrame = 0;
            break;
        case SCENE_GAMEOVER:
        case SCENE_ALLCLEAR:
            StopAllSounds();
            g_SceneFrame = 0;
            SaveHighScore();
            break;
        case SCENE_CLEAR:
            g_SceneFrame = 0;
            g_StarAngle = 0.0;
            break;
        default: break;
    }
    g_FrameNo = scene;
    // Has to follow the StopAllSounds call above, or the game over sound would be silenced at
    // once.
    if (scene == SCENE_GAMEOVER) PlaySoundSlot(SOUND_GAMEOVER);
    if (scene == SCENE_ALLCLEAR) InitStarField();
}

void BootFrame() {
    SetClipRect(0, 0, 640, 480);
    g_HighScore = ReadHighScore();
    SetFrame(SCENE_TITLE);
}

void TitleFrame() {
    ClearBackBuffer();
    ++g_SceneFrame;

    // The logo over night tiles that drift right and up by a pixel every 4 frames.
    SetClipRect(204, 80, 444, 192);
    // The shift runs from 0 to 63 and wraps after one tile width of 64 pixels, so the pattern
    // repeats without a jump. Five by three tiles cover the clip rectangle at every shift: at 63
    // the first column starts at x 203, just left of 204.
    const int s = (g_SceneFrame / 4) % 64;
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 2; ++j) DrawSprite(263, 140 + s + 64 * i, 80 - s + 64 * j);
    DrawSprite(210, 204, 80);
    SetClipRect(0, 0, 640, 480);

    if ((g_SceneFrame / 40) % 2 == 0) DrawSpriteText("PRESS ENTER TO START", 220, 240);

    if (g_SceneFrame > 10 && GetInputFlag(FLAG_ENTER)) StartGame();
    // g_SubFrame holds the frame of the last change, so a flag that stays set steps the night once
    // every 11 frames. The choice wraps between 1 and 9.
    if (g_SceneFrame > g_SubFrame + 10 && GetInputFlag(FLAG_UP)) {
        g_SubFrame = g_SceneFrame;
        if (++g_SelectedNight > 9) g_SelectedNight = 1;
    }
    if (g_SceneFrame > g_SubFrame + 10 && GetInputFlag(FLAG_DOWN)) {
        g_SubFrame = g_SceneFrame;
        if (--g_SelectedNight < 1) g_SelectedNight = 9;
    }

    DrawSpriteText("      NIGHT         ", 220, 208);
    DrawNumber(33, 13, 3, g_SelectedNight, 0);
    DrawSpriteText(kCreditLine, 220, 432);
}

void ReadyFrame() {
    DrawPlayScene();
    DrawAtGrid(150, g_PlayerX, g_PlayerY, g_PlayerProgress);
    DrawAtGrid(154, g_PlayerX, g_PlayerY, g_PlayerProgress);
    // The wipe ends on its 120th call. The lines below still draw in that frame, and play starts
    // with the next.
    if (!RunWipe(false)) SetFrame(SCENE_PLAY);

    DrawSpriteText("NIGHT", 280, 176);
    DrawNumber(32, 11, 2, g_Night, 0);
    DrawNumber(21, 14, 2, g_Lives, 0);
    DrawSpriteText("DOZARAD IS LEFT", 250, 224);
    DrawSpriteText("ARE YOU READY?", 250, 272);
}

// Seeds a value per tile at g_WipeFrame 0, then draws and steps it every second call. The distance
// from tile (20, 15) is subtracted, so opening starts at the centre and closing at the corners.
// Returns false from the 120th call on; SetFrame zeroes the clock for the ready and failed scenes.
bool RunWipe(bool closing) {
    if (g_WipeFrame == 0) {
        for (int c = 0; c < SCREEN_TILES_X; ++c)
            for (int r = 0; r < SCREEN_TILES_Y; ++r)
                g_WipeTiles[c][r] = (closing ? 60 : 0) - plat::rand() % 3 - std::abs(c - 20) - std::abs(r - 15) - 1;
    }
    const bool step = g_WipeFrame % 2 == 0;
    for (int c = 0; c < SCREEN_TILES_X; ++c)
        for (int r = 0; r < SCREEN_TILES_Y; ++r) {
            int& v = g_WipeTiles[c][r];
            // Below 0 a tile is covered with sprite 310, from 0 to 25 it passes through 310 to
            // 335, and above that nothing is drawn. Closing, the highest seed is 59, which 60
            // steps bring to -1, so each tile is covered at the end.
            if (v < 0)
                DrawSprite(310, 16 * c, 16 * r);
            else if (v <= 25)
                DrawSprite(310 + v, 16 * c, 16 * r);
            if (step) v += closing ? -1 : 1;
        }
    ++g_WipeFrame;
    return g_WipeFrame < 120;
}

void FailedFrame() {
    DrawPlayScene();
    if (!RunWipe(true)) {
        // The life is taken only when the wipe has finished. Starting with 3, the third failure
        // leaves 0 and ends the game.
        --g_Lives;
        SetFrame(g_Lives > 0 ? SCENE_READY : SCENE_GAMEOVER);
    }
    DrawSpriteText(g_TimeLeft > 0 ? "YOU FAILED!" : " TIME OVER!", 270, 224);
}

void GameOverFrame() {
    ClearBackBuffer();
    ++g_SceneFrame;
    DrawSpriteText("        GAME OVER", 200, 224);
    FinalScoreLines();
}

void AllClearFrame() {
    ++g_SceneFrame;
    // These tiles fill the whole screen, so this scene does without ClearBackBuffer.
    for (int i = 0; i < SCREEN_TILES_X; ++i)
        for (int j = 0; j < SCREEN_TILES_Y; ++j) DrawSprite(41, 16 * i, 16 * j);
    DrawStarField();
    DrawSprite(470, 216, 184);
    DrawSpriteText("     ALL NIGHTS CLEAR!  ", 192, 224);
    FinalScoreLines();
}
