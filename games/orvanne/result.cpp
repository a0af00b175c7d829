// The clear scene: "CLEAR!" while the board closes, then the night's result,
// line by line falling into place over the star field, and Enter to go on.
#include <cstdio>
#include <cstring>

#include "key_flags.h"
#include "orvanne.h"
#include "shell2d.h"

// Kept on purpose: KEPT-AND-MENDED.md [orvanne-own-tables]
ResultLine g_ResultLines[RESULT_LINE_COUNT] = {};

namespace {

// Passed by reference through the helpers so that they share one write position and one sum. The
// sum feeds the TOTAL line and leaves g_Score alone.
struct Tally {
    int next = 0;   // the next free line
    int total = 0;  // the sum of what the lines show
};

// RESULT_LINE_COUNT has to cover the fullest result, which takes 29 lines when all four creatures
// were caught. Height and speed are not set here; they come from the reset at the top of
// SetUpResult.
ResultLine& Line(Tally& t, int kind, int column, int row) {
    ResultLine& line = g_ResultLines[t.next++];
    line.kind = kind;
    line.column = column;
    line.row = row;
    line.text[0] = '\0';
    return line;
}

void Text(Tally& t, int column, int row, const char* label) {
    ResultLine& line = Line(t, RESULT_TEXT, column, row);
    std::snprintf(line.text, sizeof line.text, "%s", label);
}

// A counted line: label, count, " =", value; the value goes into the total.
void Counted(Tally& t, int column, int row, const char* label, int count, int multiplier) {
    ResultLine& line = Line(t, RESULT_TEXT, column, row);
    std::snprintf(line.text, sizeof line.text, "%s", label);
    // With the egg label, a count of 12 and a multiplier of 5, the text becomes "EGG  ....   5*
    // 12 =    60" and 60 goes into the total.
    AppendPadded(line.text, sizeof line.text, count, 4);
    // The limit of strncat does not count the terminator, hence the extra 1 taken off the
    // remaining room.
    std::strncat(line.text, " =", sizeof line.text - std::strlen(line.text) - 1);
    AppendPadded(line.text, sizeof line.text, count * multiplier, 6);
    t.total += count * multiplier;
}

// A line with a value only: label, value; the value goes into the total.
void Valued(Tally& t, int row, const char* label, int value) {
    ResultLine& line = Line(t, RESULT_TEXT, 20, row);
    std::snprintf(line.text, sizeof line.text, "%s", label);
    AppendPadded(line.text, sizeof line.text, value, 6);
    t.total += value;
}

// Uses the line's current height, not its row, so an icon falls along with its text. RESULT_NONE
// must stay outside the spark icon range for unused lines to draw nothing.
void DrawLine(const ResultLine& line) {
    const int x = line.column * 10, y = line.y;
    const int b = (g_SceneFrame / 8) % 2;
    switch (line.kind) {
        case RESULT_TEXT: DrawSpriteText(line.text, x, y); break;
        // Creature icons are placed one row above their text, so 20 pixels down puts the hot spot
        // 4 pixels below the top of that text.
        case OBJ_CHASER: DrawSprite(122 + b, x, y + 20); break;
        case OBJ_WALKER: DrawSprite(132 + b, x, y + 20); break;
        case OBJ_WANDERER: DrawSprite(343 + b, x, y + 20); break;
        case OBJ_FAST_CHASER: DrawSprite(459 + b, x, y + 20); break;
        case RESULT_CLUE_ICON: DrawSprite(160 + (g_SceneFrame / 16) % 5, x, y + 8); break;
        case RESULT_SPARK_ICON: DrawSprite(80, x, y + 7); break;
        default:
            // Spark levels 1 to 5 map to sprites 84 to 88; level 0 is sprite 80 and has its own
            // case. DrawSparks shows the same pictures for states 2 to 7.
            if (line.kind > RESULT_SPARK_ICON && line.kind <= RESULT_SPARK_ICON + 5)
                DrawSprite(84 + line.kind - RESULT_SPARK_ICON - 1, x, y + 7);
            break;
    }
}

void ShowResult() {
    for (int i = 0; i < SCREEN_TILES_X; ++i)
        for (int j = 0; j < SCREEN_TILES_Y; ++j) DrawSprite(41, 16 * i, 16 * j);
    DrawStarField();
    for (ResultLine& line : g_ResultLines) {
        line.velocity += 1;
        line.y += line.velocity;
        if (line.y > line.row * 16) {
            // A landing speed of 20 rebounds at -12. Once a line lands at 8 or less, the new speed
            // is no longer negative and the clamp below holds it on its row in every later frame.
            line.velocity = 8 - line.velocity;
            line.y = line.row * 16;
        }
        DrawLine(line);
    }
    if (!GetInputFlag(FLAG_ENTER)) return;
    ++g_Night;
    if (g_Night > LAST_NIGHT) {
        // Worth 1000 per remaining life plus 1000, so 3 lives give 4000. It has to be added before
        // SetFrame, which saves the high score on entering the all-clear scene.
        g_Score += (g_Lives * 5 + 5) * 200;
        SetFrame(SCENE_ALLCLEAR);
    } else {
        LoadNightClues();
        SetFrame(SCENE_READY);
    }
}

}  // namespace

// Appends the number right-aligned by printing an empty string padded to width - length: 45 in
// width 6 gets four spaces. A number wider than the field is written whole, and the result is cut
// at capacity. The text must already be terminated.
void AppendPadded(char* text, std::size_t capacity, int value, int width) {
    char number[16];
    const int length = std::snprintf(number, sizeof number, "%d", value);
    const std::size_t used = std::strlen(text);
    if (used >= capacity) return;
    std::snprintf(text + used, capacity - used, "%*s%s", length < width ? width - length : 0, "", number);
}

// Resets every line to above the screen and at rest, then fills them from the top in order. Rows
// are worked out as it goes, because the creature block varies in height.
void SetUpResult() {
    for (ResultLine& line : g_ResultLines) {
        line.kind = RESULT_NONE;
        line.y = -32;
        line.velocity = 0;
    }
    Tally t;
    ResultLine& title = Line(t, RESULT_TEXT, 25, 1);
    std::snprintf(title.text, sizeof title.text, "NIGHT ");
    AppendPadded(title.text, sizeof title.text, g_Night, 3);
    std::strncat(title.text, " RESULT", sizeof title.text - std::strlen(title.text) - 1);

    Valued(t, 3, "LOOP SCORE         =", g_LoopScore);
    Counted(t, 20, 5, "EGG  ....   5*", g_EggsCaught, 5);

    struct Creature {
        int count;
        const char* label;
        int multiplier;
        int icon;
    };
    const Creature creatures[4] = {{g_ChasersCaught, "    ....  50*", 50, OBJ_CHASER},
                                   {g_FastChasersCaught, "    ....  90*", 90, OBJ_FAST_CHASER},
                                   {g_WalkersCaught, "    ....  70*", 70, OBJ_WALKER},
                                   {g_WanderersCaught, "    ....  80*", 80, OBJ_WANDERER}};
    int row = 7;
    for (const Creature& k : creatures) {
        // A creature that was not caught takes no line and no row, so everything below moves up by
        // two rows.
        if (k.count == 0) continue;
        Counted(t, 21, row, k.label, k.count, k.multiplier);
        Line(t, k.icon, 21, row - 1);
        row += 2;
    }
    // Ranges from 6 with no creatures to 14 with all four. At 14 the last line, c + 15, lands on
    // row 29 at pixel 464, the bottom text row of a 480 pixel screen.
    const int c = row - 1;
    Valued(t, c, "COMBO BONUS        =", g_ComboTotal);

    static const char* const kSparkLabels[6] = {"    ....  10*", "    ....  20*", "    ....  40*",
                                                "    ....  80*", "    .... 160*", "    ....   5*"};
    static const int kSparkMultipliers[6] = {10, 20, 40, 80, 160, 5};
    for (int level = 0; level < 6; ++level) {
        Counted(t, 21, c + 2 + level, kSparkLabels[level], g_SparksCaught[level], kSparkMultipliers[level]);
        Line(t, RESULT_SPARK_ICON + level, 21, c + 2 + level);
    }
    Counted(t, 21, c + 9, "    .... 100*", g_CluesSolved, 100);
    Line(t, RESULT_CLUE_ICON, 21, c + 9);
    Valued(t, c + 11, "LINK BONUS         =", g_LinkBonusTotal);

    const int total = t.total;
    ResultLine& sum = Line(t, RESULT_TEXT, 20, c + 13);
    std::snprintf(sum.text, sizeof sum.text, "TOTAL              =");
    AppendPadded(sum.text, sizeof sum.text, total, 6);
    Text(t, 28, c + 15, "PRESS ENTER");
}

// Frames 1 to 119 show the closing board and frame 120 prepares the stars and lines once. From 121
// on ShowResult runs, which needs that setup done; SetFrame has zeroed the counter on entry.
void ClearFrame() {
    ClearBackBuffer();
    ++g_SceneFrame;
    if (g_SceneFrame < 120) {
        DrawPlayScene();
        DrawPlayer();
        RunWipe(true);
        DrawSpriteText("CLEAR!", 290, 224);
    } else if (g_SceneFrame == 120) {
        ClearBackBuffer();
        InitStarField();
        SetUpResult();
    } else {
        ShowResult();
    }
}
