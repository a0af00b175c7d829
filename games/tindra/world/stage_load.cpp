// Loading a stage: the theme's data and the stage's builder.
#include <cstring>

#include "effects.h"
#include "player.h"
#include "stage.h"

namespace {

// The theme of each stage 1..30.
constexpr int kStageThemes[STAGE_COUNT] = {0, 0, 1, 1, 2, 2, 3, 3, 0, 0, 1, 1, 2, 2, 3,
                                           3, 0, 0, 1, 1, 2, 2, 3, 3, 0, 1, 2, 3, 4, 4};

struct ThemeData {
    int decorSprite;
    int musicSlot;
};
// Themes 0..4; any other number takes the last.
constexpr ThemeData kThemes[5] = {{111, 1}, {111, 8}, {114, 13}, {111, 9}, {111, 16}};

constexpr float STAGE_GRAVITY = 0.98f;

// The stages by number (index 0 unused).
const StageData* const kStages[STAGE_COUNT + 1] = {
    nullptr,   &kStage01, &kStage02, &kStage03, &kStage04, &kStage05, &kStage06, &kStage07,
    &kStage08, &kStage09, &kStage10, &kStage11, &kStage12, &kStage13, &kStage14, &kStage15,
    &kStage16, &kStage17, &kStage18, &kStage19, &kStage20, &kStage21, &kStage22, &kStage23,
    &kStage24, &kStage25, &kStage26, &kStage27, &kStage28, &kStage29, &kStage30,
};

}  // namespace

// Out-of-range numbers are clamped before the lookup: stage 31 reads the entry of stage 30, which
// is theme 4, and stage 0 gets theme 0.
int StageTheme(int stage) {
    if (stage < 1) return 0;
    if (stage > STAGE_COUNT) stage = STAGE_COUNT;
    return kStageThemes[stage - 1];
}

void (*g_pThemeLook)(int theme) = nullptr;

void SetStageTheme(int theme) {
    // The look receives the theme number as given, while the data lookup below folds 4, negative
    // and larger numbers into the last entry.
    if (g_pThemeLook != nullptr) g_pThemeLook(theme);
    const ThemeData& t = kThemes[theme >= 0 && theme < 4 ? theme : 4];
    g_StageInfo.decorSprite = t.decorSprite;
    g_StageInfo.musicSlot = t.musicSlot;
    g_StageInfo.gravity = STAGE_GRAVITY;
}

const StageData* GetStageData(int stage) {
    if (stage < 1 || stage > STAGE_COUNT) return nullptr;
    return kStages[stage];
}

// The rows must be decoded before the spawner calls, because DecodeStageRow zeroes a cell in every
// layer before writing it and would wipe a spike or no-hook flag set earlier. Items marked '$' in
// the rows are therefore added ahead of those in the item list.
void BuildStage(const StageData& stage) {
    g_StageInfo.width = stage.width;
    g_StageInfo.height = stage.height;
    g_StageInfo.startX = stage.startX;
    g_StageInfo.startY = stage.startY;
    for (int row = 0; row < stage.height; ++row) DecodeStageRow(row, stage.rows[row]);
    for (int i = 0; i < stage.itemCount; ++i) AddItem(stage.items[i].cellX, stage.items[i].cellY, 0, 0);
    for (int i = 0; i < stage.spawnCount; ++i) {
        const StageSpawn& s = stage.spawns[i];
        SpawnStageObject(s.code, s.cellX, s.cellY, s.a, s.b);
    }
}

// Kept on purpose: KEPT-AND-MENDED.md [tindra-stage-range]
void LoadStage() {
    // The whole grid is cleared, since the next stage's rows overwrite just their own cells and
    // bump countdowns would otherwise outlive the old stage.
    std::memset(g_StageGrid, 0, sizeof g_StageGrid);
    g_StageInfo = StageInfo{};
    ClearItems();
    int stage = g_Player.stage;
    // The header is already zero here, so with width and height 0 every point query answers as
    // outside the map.
    if (stage < 1) return;
    if (stage > STAGE_COUNT) stage = STAGE_COUNT;
    SetStageTheme(StageTheme(stage));
    if (const StageData* data = GetStageData(stage)) BuildStage(*data);
}
