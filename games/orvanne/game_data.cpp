// Start-up (sound slots, sprite table, the nights' tables), the board build
// of a night, and the clues of the night being played.
#include <algorithm>
#include <cstring>

#include "orvanne.h"
#include "platform/core.h"
#include "shell2d.h"
#include "sound_slots.h"

// Fills the per-night tables and, from them, the working state of the night in play. InitGameData
// zeroes the globals and copies the night constants into tables indexed by night number.
// BuildNightBoard and LoadNightClues then pick the row of g_Night and copy it into g_Board and
// g_Clues, so changes to those copies leave the tables intact. Start-up must therefore come before
// either, and g_Night must be 1..14, since 15 would index past the tables.
NightHeader g_NightHeaders[LAST_NIGHT + 1] = {};
std::int32_t g_NightClues[LAST_NIGHT + 1][CELL_COUNT] = {};
std::int32_t g_NightFixedEdges[LAST_NIGHT + 1][FIXED_ROWS][FIXED_SLOTS] = {};
std::int32_t g_BorderShade[SCREEN_TILES_X][SCREEN_TILES_Y] = {};

namespace {

void LoadSounds() {
    LoadSoundSlot("data/on12.wav", SOUND_UNCHAIN, false, false);
    LoadSoundSlot("data/chari13_b.wav", SOUND_CHAIN, false, false);
    LoadSoundSlot("data/eco00_r.wav", SOUND_EGG, false, false);
    LoadSoundSlot("data/gara05.wav", SOUND_SPARE, false, false);
    LoadSoundSlot("data/puu71_b.wav", SOUND_HATCH, false, false);
    LoadSoundSlot("data/cursor05.wav", SOUND_CAPTURE, false, false);
    LoadSoundSlot("data/chari03.wav", SOUND_BURST, false, false);
    LoadSoundSlot("data/voice030.wav", SOUND_CAUGHT, false, false);
    LoadSoundSlot("data/puu54.wav", SOUND_MISS, false, false);
    LoadSoundSlot("data/koro00.wav", SOUND_SPARK, false, false);
    LoadSoundSlot("data/puu81.wav", SOUND_BONUS, false, false);
    LoadSoundSlot("data/pi08.wav", SOUND_ENTER, false, false);
    LoadSoundSlot("data/open09.wav", SOUND_STUN, false, false);
    LoadSoundSlot("data/orvanne.mid", SOUND_MUSIC, true, true);
    LoadSoundSlot("data/gameover.mid", SOUND_GAMEOVER, true, false);
}

// Each tile gets its column distance plus its row distance outside columns 6..33 and rows 6..23.
// Tiles inside get 0, and corner (39, 29) gets 6 + 6 = 12.
void FillBorderShade() {
    for (int c = 0; c < SCREEN_TILES_X; ++c)
        for (int r = 0; r < SCREEN_TILES_Y; ++r)
            g_BorderShade[c][r] = std::max(0, 6 - c) + std::max(0, c - 33) + std::max(0, 6 - r) + std::max(0, r - 23);
}

}  // namespace

void SetNightData(int night, const std::int32_t (&values)[NIGHT_DATA_VALUES]) {
    NightHeader& h = g_NightHeaders[night];
    for (int k = 0; k < 3; ++k) h.eggKind[k] = values[k];
    h.background = values[3];
    h.darkness = values[4];
    for (int i = 0; i < CELL_COUNT; ++i) g_NightClues[night][i] = values[5 + i];
}

void SetNightFixedEdges(int night, const std::int32_t (&flags)[FIXED_EDGE_FLAGS]) {
    int i = 0;
    for (int y = 0; y < FIXED_ROWS; ++y) {
        // Even rows hold 8 horizontal edges and odd rows 9 vertical ones. The index i moves only
        // for slots in use, so 7 * 8 + 6 * 9 flags are read and the ninth slot of an even row is
        // 0.
        const int slots = y % 2 == 0 ? 8 : 9;
        for (int k = 0; k < FIXED_SLOTS; ++k) g_NightFixedEdges[night][y][k] = k < slots ? flags[i++] : 0;
    }
}

void InitGameData() {
    // Must come first: it also zeroes the night tables that the loop below fills.
    ResetGameGlobals();
    LoadSounds();
    DefineSprites();
    for (int night = 1; night <= LAST_NIGHT; ++night) {
        SetNightData(night, kNightData[night]);
        SetNightFixedEdges(night, kNightFixedEdges[night]);
    }
}

void BuildNightBoard() {
    for (int y = 0; y < BOARD_H; ++y)
        for (int x = 0; x < BOARD_W; ++x) {
            // Equal parity means a node (both even) or a cell (both odd); mixed parity is an edge.
            // For an edge x / 2 is its slot: 0..7 in even rows, 0..8 in odd ones.
            if (x % 2 == y % 2) {
                g_Board[x][y] = 0;  // a node or a cell
            } else if (g_NightFixedEdges[g_Night][y][x / 2] == 1) {
                g_Board[x][y] = EDGE_FIXED;
            } else {
                // Gives EDGE_UNLIT or EDGE_LIT. Fixed edges draw no random number, so the night's
                // table also decides how many draws the board uses.
                g_Board[x][y] = plat::rand() % 2 + 1;
            }
        }

    // The centre node of the 17 x 13 grid.
    g_PlayerX = 8;
    g_PlayerY = 6;
    g_PlayerProgress = 0;
    g_PlayerDir = g_PlayerTurn = DIR_NONE;

    g_LoopScore = g_EggsCaught = g_ChasersCaught = g_FastChasersCaught = 0;
    g_WalkersCaught = g_WanderersCaught = g_ComboTotal = 0;
    std::fill(std::begin(g_SparksCaught), std::end(g_SparksCaught), 0);
    g_CluesSolved = g_LinkBonusTotal = 0;

    g_TimeLeft = NIGHT_FRAMES;
    ClearNightPools();
    FillBorderShade();
}

void LoadNightClues() {
    // Turns the row-major table into the column-major order of CellIndex: for c = 2, r = 1, entry
    // 10 goes to g_Clues[13]. CheckClues adds 10 to solved clues in this copy.
    for (int c = 0; c < CELL_COLUMNS; ++c)
        for (int r = 0; r < CELL_ROWS; ++r) g_Clues[CellIndex(c, r)] = g_NightClues[g_Night][r * CELL_COLUMNS + c];
}

void ResetGameGlobals() {
    g_FrameNo = SCENE_BOOT;
    g_SceneFrame = g_SubFrame = 0;
    g_SelectedNight = 1;
    g_Night = g_Lives = g_Score = g_HighScore = g_TimeLeft = 0;
    g_WipeFrame = 0;
    std::memset(g_WipeTiles, 0, sizeof g_WipeTiles);
    g_StarAngle = 0.0;
    std::memset(g_Stars, 0, sizeof g_Stars);
    std::memset(g_NightHeaders, 0, sizeof g_NightHeaders);
    std::memset(g_NightClues, 0, sizeof g_NightClues);
    std::memset(g_NightFixedEdges, 0, sizeof g_NightFixedEdges);
    std::memset(g_BorderShade, 0, sizeof g_BorderShade);

    std::memset(g_Board, 0, sizeof g_Board);
    g_PlayerX = g_PlayerY = g_PlayerProgress = 0;
    g_PlayerDir = g_PlayerTurn = DIR_NONE;
    g_PlayerSprite = 0;

    std::memset(g_FillFlags, 0, sizeof g_FillFlags);
    std::memset(g_Enclosed, 0, sizeof g_Enclosed);
    std::memset(g_Clues, 0, sizeof g_Clues);
    std::memset(g_Ring, 0, sizeof g_Ring);
    g_ComboStep = g_ComboSum = g_ComboCount = g_ComboSumX = g_ComboSumY = 0;
    g_LoopScore = g_EggsCaught = g_ChasersCaught = g_FastChasersCaught = 0;
    g_WalkersCaught = g_WanderersCaught = g_ComboTotal = 0;
    std::memset(g_SparksCaught, 0, sizeof g_SparksCaught);
    g_CluesSolved = g_LinkBonusTotal = g_LinkCount = 0;

    // All-zero bytes mean empty here, because OBJ_NONE, SPARK_FREE and RESULT_NONE are all 0.
    std::memset(g_Sparkles, 0, sizeof g_Sparkles);
    std::memset(g_Objects, 0, sizeof g_Objects);
    std::memset(g_WalkerTrails, 0, sizeof g_WalkerTrails);
    std::memset(g_Sparks, 0, sizeof g_Sparks);
    std::memset(g_Popups, 0, sizeof g_Popups);
    std::memset(g_ResultLines, 0, sizeof g_ResultLines);
}
