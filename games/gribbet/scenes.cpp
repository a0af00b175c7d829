// The frame entry, the scene switch, boot, title with round select, miss and
// game over, round clear, the tile wipe, and the start of a game and a round.
#include "gribbet.h"
#include "key_flags.h"
#include "platform/core.h"
#include "shell2d.h"
#include "sound_slots.h"
#include "sprite_table.h"

// GameFrame reads the input, runs the current scene for one frame, presents the picture and counts
// the frame. Inside a scene g_SubState picks the step, and SetFrame moves to another scene and
// clears the shared counters. Title and miss lead back into play through an opening wipe, as does
// clear, once StartRound has prepared the board and the actors. g_SceneFrame serves both text
// delays and wipes, so its value carries over between steps unless it is set explicitly.
int g_FrameNo = SCENE_BOOT;
int g_SubState = 0;
int g_FrameCount = 0;
int g_SceneFrame = 0;
// Counts down between round-select steps on the title and up in PlayFrame to time the round
// banner.
int g_KeyRepeat = 0;

int g_Score = 0;
int g_HighScore = 0;
int g_Lives = 0;
int g_TimeLeft = 0;
int g_TimeItemCount = 0;
int g_Round = 1;
int g_ShotTolerance = 0;
int g_MaxEnemies = 0;
int g_FloorSprite = 0;

const char* const kCreditLine = "c   2025 GRIBBET WORKS";

void GameFrame(plat::Window* window) {
    PollInput();
    switch (g_FrameNo) {
        case SCENE_BOOT:
            BootFrame();
            SetFrame(SCENE_TITLE);
            break;
        case SCENE_TITLE: TitleFrame(); break;
        case SCENE_PLAY: PlayFrame(); break;
        case SCENE_MISS: MissFrame(); break;
        case SCENE_CLEAR: ClearFrame(); break;
        default: break;
    }
    PresentBackBuffer(window);
    // This also runs after a scene change, so a new scene's first frame sees a count of 1, not 0.
    ++g_FrameCount;
}

void SetFrame(int scene) {
    scene &= 0xFF;
    // Each return to the title puts the round select back to 1.
    if (scene == SCENE_TITLE) g_Round = 1;
    g_FrameNo = scene;
    g_SubState = 0;
    g_FrameCount = 0;
    g_SceneFrame = 0;
    g_KeyRepeat = 0;
}

void BootFrame() {
    SetClipRect(0, 16, 640, 464);
    g_HighScore = ReadHighScore();
}

void TitleFrame() {
    if (g_SubState == 0) {
        ClearBackBuffer();
        DrawSprite(SPR_TITLE_LOGO, 320, 160);
        if ((g_FrameCount / 40) % 2 == 1) DrawSpriteText("PUSH ENTER TO START", 225, 260);
        DrawSpriteText(kCreditLine, 215, 400);
        DrawSpriteText(" ROUND SELECT       ", 215, 416);
        DrawNumber(375, 416, 3, g_Round);
        // The delay is set to 10 and lowered in the same frame, so a held key steps the round once
        // every ten frames. It may run below zero, hence the test for less than 1.
        if (GetInputFlag(FLAG_UP) && g_KeyRepeat < 1) {
            if (g_Round < LAST_ROUND) ++g_Round;
            g_KeyRepeat = 10;
        }
        if (GetInputFlag(FLAG_DOWN) && g_KeyRepeat < 1) {
            if (g_Round > 1) --g_Round;
            g_KeyRepeat = 10;
        }
        --g_KeyRepeat;
        ++g_SceneFrame;
        // Enter is ignored for the first 50 frames, so a key still held from the game over screen
        // does not start a game at once.
        if (g_SceneFrame > 50 && GetInputFlag(FLAG_ENTER)) {
            g_SubState = 1;
            // The board must exist before the next step, which draws the play screen under the
            // opening wipe.
            StartNewGame();
        }
    } else if (g_SubState == 1) {
        DrawPlayScreen();
        if (DrawWipe(true)) {
            PlaySoundSlot(SOUND_MUSIC);
            SetFrame(SCENE_PLAY);
        }
    }
}

static void GameOverStep() {
    ClearBackBuffer();
    DrawSpriteText("     GAME OVER      ", 230, 208);
    DrawSpriteText("YOUR SCORE IS       ", 230, 240);
    DrawNumber(360, 240, 6, g_Score);
    // MissFrame has already raised the high score, so equality means a new record or a tie.
    if (g_HighScore == g_Score) DrawSpriteText("   ITS HIGH SCORE!   ", 230, 256);
    ++g_SceneFrame;
    if ((g_SceneFrame > 50 && GetInputFlag(FLAG_ENTER)) || g_SceneFrame > 500) SetFrame(SCENE_TITLE);
}

void MissFrame() {
    switch (g_SubState) {
        case 0:
            DrawPlayScreen();
            if (DrawWipe(false)) g_SubState = 1;
            break;
        case 1:
            ClearBackBuffer();
            // This must be read before StartRound refills the clock.
            DrawSpriteText(g_TimeLeft != 0 ? "  YOU FAILED  " : "  TIME OVER   ", 250, 235);
            ++g_SceneFrame;
            if (g_SceneFrame <= 100) break;
            --g_Lives;
            if (g_Lives > 0) {
                g_SubState = 2;
                // Another life keeps the same board; StartRound generates a new one just when it
                // is already cleared.
                StartRound();
                break;
            }
            StopSoundSlot(SOUND_MUSIC);
            PlaySoundSlot(SOUND_GAME_OVER);
            if (g_Score > g_HighScore) {
                g_HighScore = g_Score;
                WriteHighScore(g_Score);
            }
            g_SubState = 3;
            // Without this reset the count, already above 100, would let Enter leave the game over
            // screen on its first frame.
            g_SceneFrame = 0;
            break;
        case 2:
            DrawPlayScreen();
            if (DrawWipe(true)) SetFrame(SCENE_PLAY);
            break;
        case 3: GameOverStep(); break;
        default: break;
    }
}

void ClearFrame() {
    switch (g_SubState) {
        case 0:
            DrawPlayScreen();
            if (DrawWipe(false)) g_SubState = 1;
            break;
        case 1:
            ClearBackBuffer();
            DrawSprite(SPR_CLEAR_LOGO, 256, 224);
            DrawSpriteText("CLEAR BONUS 1000", 240, 256);
            ++g_SceneFrame;
            if (g_SceneFrame > 100) {
                g_SubState = 2;
                // The round rises before GenerateRound because the block density depends on it.
                // The new board must come before StartRound, which would see the old cleared one
                // and advance the round again.
                if (g_Round < LAST_ROUND) ++g_Round;
                g_Score += 1000;
                GenerateRound();
                StartRound();
            }
            break;
        case 2:
            DrawPlayScreen();
            if (DrawWipe(true)) SetFrame(SCENE_PLAY);
            break;
        default: break;
    }
}

// Kept on purpose: KEPT-AND-MENDED.md [gribbet-short-opening-wipe]
bool DrawWipe(bool opening) {
    // A text screen may leave a larger count, such as 101 after a miss. It is capped at 9, so the
    // opening wipe then shows just its last picture.
    if (g_SceneFrame > 9) g_SceneFrame = 9;
    const int c = g_SceneFrame;
    const int sprite = opening ? SPR_WIPE + c : SPR_WIPE + 9 - c;
    for (int x = 0; x <= 640; x += 16)
        for (int y = 0; y <= 480; y += 16) DrawSprite(sprite, x, y);
    // Each picture lasts until a frame count divisible by 4. From a fresh scene the ten pictures
    // take 40 frames, and true is returned on the last.
    if (g_FrameCount % 4 == 0) ++g_SceneFrame;
    return g_SceneFrame > 9;
}

// g_Round is left as chosen on the title.
void StartNewGame() {
    g_Score = 0;
    g_Lives = 3;
    GenerateRound();
    StartRound();
}

static int FloorSpriteOfRound(int round) {
    switch (round % 5) {
        case 1: return 61;
        case 2: return 71;
        case 3: return 63;
        case 4: return 64;
        default: return 62;
    }
}

// Holes and bonus blocks are drawn anew on every floor cell that holds no
// numbered block.
static void ScatterHolesAndBonus() {
    for (int r = 0; r < g_BoardHeight; ++r)
        for (int c = 0; c < g_BoardWidth; ++c) {
            if (g_FloorMap[c][r] != FLOOR) continue;
            int& block = g_BlockMap[c][r];
            if (block != 0 && block < BLOCK_HOLE) continue;
            const int draw = plat::rand() % 8;
            // One draw in eight gives a hole, one a bonus block and six an empty cell.
            block = draw == 1 ? BLOCK_HOLE : draw == 2 ? BLOCK_BONUS : 0;
        }
}

void StartRound() {
    if (IsBoardCleared()) {
        if (g_Round < LAST_ROUND) ++g_Round;
        GenerateRound();
    }
    // The tolerance falls from 24 in round 1 to 8 in round 9 and is 16 from round 10 on. The enemy
    // limit starts at 5 and reaches its cap of 200 in round 66.
    g_ShotTolerance = g_Round < 10 ? (13 - g_Round) * 2 : 16;
    g_MaxEnemies = g_Round * 3 + 2;
    if (g_MaxEnemies > 200) g_MaxEnemies = 200;
    ResetPlayer();
    // The start is half way across the board and 16 pixels above its bottom edge, set after
    // ResetPlayer has zeroed it.
    g_PlayerX = g_BoardWidth * 16;
    g_PlayerY = g_BoardHeight * 32 - 16;
    g_TimeLeft = ROUND_TIME;
    g_TimeItemCount = 10;
    g_FloorSprite = FloorSpriteOfRound(g_Round);
    for (Effect& e : g_Effects) e.kind = FX_FREE;
    for (Enemy& e : g_Enemies) e.kind = 0;
    for (Shot& s : g_Shots) s.kind = 0;
    // Mended: KEPT-AND-MENDED.md [gribbet-busy-reset]
    // With their effects gone, a block left clearing, knocked or opening
    // would keep its busy value for good and never clear, be knocked or open
    // again: the round starts with every tile free.
    for (auto& column : g_BusyMap)
        for (int& busy : column) busy = BUSY_FREE;
    ScatterHolesAndBonus();
}
