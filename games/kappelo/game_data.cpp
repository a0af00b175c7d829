// Start-up: the sound slots, the sprite table and a clean set of globals.
#include <cstring>

#include "kappelo.h"
#include "shell2d.h"
#include "sound_slots.h"

// Prepares the game before its first frame: it zeroes the shared state, loads the sounds into
// their slots and cuts the sprite sheet into numbered sprites. InitGameData runs these in turn,
// while the reset can also be called alone because it touches neither sounds nor sprites. The
// zeroes matter to the other code, since a zero state or kind is what marks a queue, particle or
// pop-up slot as free.
void ResetGameGlobals() {
    g_FrameNo = SCENE_BOOT;
    g_SubState = 0;
    g_FrameCount = 0;
    g_SceneFrame = 0;
    g_Curtain = 0;
    g_CurtainPhase = 0;
    g_QueueTimer = 0;
    g_Score = 0;
    g_HighScore = 0;
    g_Level = 0;
    g_BoardWidth = g_BoardHeight = 0;
    g_BoardX = g_BoardY = 0;

    std::memset(g_BallMap, 0, sizeof g_BallMap);
    std::memset(g_RunFlags, 0, sizeof g_RunFlags);
    std::memset(g_ClearCountdown, 0, sizeof g_ClearCountdown);
    std::memset(g_OpenMap, 0, sizeof g_OpenMap);
    g_CursorX = g_CursorY = 0;
    g_LastX = g_LastY = 0;
    g_LevelCounter = 0;
    g_PendingScore = 0;
    g_NextIsBomb = 0;
    g_QueueAdvance = 0;
    g_CursorRepeat = 0;
    g_LastMoveDir = 0;
    for (QueueBall& b : g_Queue) b = QueueBall{};
    for (Particle& p : g_Particles) p = Particle{};
    for (ScorePopup& p : g_Popups) p = ScorePopup{};
}

// After the id come the column, row, width and height on the sheet, in tiles of 8 pixels: a ball
// of 3 x 3 tiles fills one 24 pixel board cell. The ids must match the constants in the header, as
// drawing knows sprites by number only.
static void DefineSprites() {
    for (int k = 0; k < 10; ++k) {
        DefineSprite(0 + k, 56 + 2 * k, 6, 2, 2, 0, 0);   // glyph digits
        // DrawHud adds a digit's value to SPR_SMALL_DIGIT, so these ten must stay in a row from 0
        // to 9.
        DefineSprite(10 + k, 56 + 2 * k, 8, 2, 2, 0, 0);  // small digits of the pop-ups
    }
    for (int k = 0; k < 12; ++k) {
        DefineSprite(20 + k, 56 + 2 * k, 0, 2, 2, 0, 0);  // A..L
        DefineSprite(32 + k, 56 + 2 * k, 2, 2, 2, 0, 0);  // M..X
    }
    DefineSprite(44, 56, 4, 2, 2, 0, 0);                                          // Y
    DefineSprite(45, 58, 4, 2, 2, 0, 0);                                          // Z
    DefineSprite(50, 62, 4, 2, 2, 0, 0);                                          // ?
    DefineSprite(51, 60, 4, 2, 2, 0, 0);                                          // !
    for (int k = 0; k < 5; ++k) DefineSprite(52 + k, 64 + 2 * k, 4, 2, 2, 0, 0);  // _ . / + *
    DefineSprite(57, 78, 4, 2, 2, 0, 0);                                          // =
    DefineSprite(58, 74, 4, 4, 2, 0, 0);                                          // c (the copyright mark)
    DefineSprite(59, 76, 6, 2, 2, 0, 0);                                          // :

    DefineSprite(SPR_FRAME, 9, 3, 9, 9, 0, 0);
    // Six tiles are 48 pixels, the step at which DrawBackground repeats the strip.
    DefineSprite(SPR_BACK_STRIP, 32, 0, 6, 60, 0, 0);
    DefineSprite(SPR_QUEUE_COLUMN, 38, 0, 7, 41, 0, 0);
    DefineSprite(SPR_BOARD_BACK, 45, 26, 35, 34, 0, 0);
    DefineSprite(SPR_LOGO, 0, 16, 24, 8, 0, 0);
    DefineSprite(SPR_FLOWER, 0, 29, 18, 15, 0, 0);
    // Nine pieces run down three columns: k = 5 is column 3, row 9, the bottom edge that
    // BorderSprite returns as 155. Changing this order means changing that table too.
    for (int k = 0; k < 9; ++k) DefineSprite(SPR_BORDER + k, 3 * (k / 3), 3 + 3 * (k % 3), 3, 3, 0, 0);
    DefineSprite(SPR_BALL1, 0, 0, 3, 3, 0, 0);
    DefineSprite(SPR_BALL2, 3, 0, 3, 3, 0, 0);
    DefineSprite(SPR_BALL3, 6, 0, 3, 3, 0, 0);
    DefineSprite(SPR_RING, 9, 0, 3, 3, 0, 0);
    DefineSprite(SPR_BOMB, 22, 0, 3, 3, 0, 0);
    DefineSprite(SPR_CURSOR, 18, 0, 4, 4, 4, 4);
    DefineSprite(SPR_MOVE_SIGN, 12, 0, 3, 3, 0, 0);
    DefineSprite(SPR_SPARK, 15, 0, 1, 1, 0, 0);
    DefineSprite(SPR_PETAL, 15, 1, 1, 1, 0, 0);
    // The pictures lie side by side in playing order, because DrawParticles adds the burst's frame
    // to the first id.
    for (int k = 0; k < 9; ++k) DefineSprite(SPR_BURST + k, 4 * k, 12, 4, 4, 0, 0);
    for (int k = 0; k < 11; ++k) {
        // The 22 wipe tiles lie in two sheet rows of eleven, one tile in every second column, so
        // the second row continues at id 231.
        DefineSprite(SPR_WIPE + k, 2 * k, 25, 1, 1, 0, 0);
        DefineSprite(SPR_WIPE + 11 + k, 2 * k, 27, 1, 1, 0, 0);
    }
}

void InitGameData() {
    ResetGameGlobals();
    // The slot numbers are the ones PlaySoundSlot gets during play, so a file can be swapped here
    // without touching the game code.
    LoadSoundSlot("data/falling.wav", SOUND_FALLING, false, false);
    LoadSoundSlot("data/paw.wav", SOUND_PAW, false, false);
    LoadSoundSlot("data/wood05.wav", SOUND_LAND, false, false);
    LoadSoundSlot("data/buble02.wav", SOUND_POP, false, false);
    LoadSoundSlot("data/fm008.wav", SOUND_BOMB, false, false);
    LoadSoundSlot("data/gara02.wav", SOUND_CRASH, false, false);
    DefineSprites();
}
