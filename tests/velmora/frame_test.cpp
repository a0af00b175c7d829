// The frame and its states: title, start of play, game-over timing, records.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "velmora_fixture.h"

namespace {

namespace hl = plat::headless;

// These tests drive the game by whole frames, with keys held through Hold, and judge it by its
// state, the glyphs drawn in the last recorded frame and the bytes of high_score.txt. Frame
// numbers count GameFrame calls since the state began, so each extra call shifts what is expected.
// The recorded calls are cleared just before the frame of interest, or text from earlier frames
// would be found too. A file that can't be opened reads as an empty string here.
std::string ReadFile(const char* name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Ends a game in play with the given results against the given records.
void EndAGame(int score, int panels, int recordScore, int recordPanels) {
    Game& g = g_Game;
    g.state = STATE_PLAY;
    g.score = score;
    g.panels = panels;
    g.recordScore = recordScore;
    g.recordPanels = recordPanels;
    // Called last, so that the game ends with these results and records already in place.
    EndGame();
}

struct GameOverCase {
    const char* name;
    std::uint8_t key;  // 0: none
    int titleAtFrame;
};

class GameOverTiming : public VelmoraTest, public ::testing::WithParamInterface<GameOverCase> {};

// The key is down from the first frame, yet it only takes effect at frame 50; without a key the
// title returns at frame 500. GAMEOVER is expected from frame 51 on, so with a key held it never
// appears.
TEST_P(GameOverTiming, ReturnsToTheTitleOnTime) {
    const GameOverCase& c = GetParam();
    Game& g = g_Game;
    EndAGame(1234, 5, 1000, 10);
    if (c.key) Hold({c.key});
    int returned = 0;
    // The limit lies beyond the longest wait of 500. If the title never comes, returned stays 0
    // and the check below fails.
    for (int f = 1; f <= 600 && !returned; ++f) {
        hl::ClearCalls3D();
        GameFrame();
        const std::string text = TextOf(DrawnGlyphs());
        const bool gameOverShown = text.find("GAMEOVER") != std::string::npos;
        if (g.state == STATE_TITLE) {
            returned = f;
            break;
        }
        EXPECT_EQ(gameOverShown, f > 50) << "frame " << f;
    }
    EXPECT_EQ(returned, c.titleAtFrame);
    EXPECT_EQ(g.recordScore, 1234);
    // The two records are kept apart: 1234 beats 1000 and is stored, while 5 panels leave the
    // record of 10 alone.
    EXPECT_EQ(g.recordPanels, 10);
    EXPECT_EQ(g.score, 0);
    EXPECT_EQ(ReadFile("high_score.txt"), "1234 10 ");
}

INSTANTIATE_TEST_SUITE_P(Velmora, GameOverTiming,
                         ::testing::Values(GameOverCase{"EnterHeld", plat::VK_RETURN, 50},
                                           GameOverCase{"SpaceHeld", plat::VK_SPACE, 50},
                                           GameOverCase{"NoKey", 0, 500}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RecordCase {
    const char* name;
    int score, panels;
    // Whether each record line is expected to blink. A result equal to the record does not count
    // as beaten, as the row with 500 and 20 shows.
    bool scoreLine, panelLine;
};

class RecordBlink : public VelmoraTest, public ::testing::WithParamInterface<RecordCase> {};

// The record lines blink behind the HUD's score (y + 3.2) and panel (y + 2.9) lines.
TEST_P(RecordBlink, OnlyBeatenRecordsBlink) {
    const RecordCase& c = GetParam();
    Game& g = g_Game;
    EndAGame(c.score, c.panels, 500, 20);
    // No key is held here: Enter or Space would have brought the title back at frame 50, before
    // the blink is looked at.
    for (int f = 1; f < 52; ++f) GameFrame();
    hl::ClearCalls3D();
    GameFrame();  // frame 52: the blink is on
    ASSERT_EQ(g.frame, 52);
    std::string scoreRow, panelRow;
    for (const DrawnGlyph& d : DrawnGlyphs()) {
        if (d.x < -1.2f || d.size != 0.3f) continue;  // the HUD's own lines end further left
        if (std::abs(d.y - 3.2f) < 1e-4f) scoreRow += TextOf({d});
        if (std::abs(d.y - 2.9f) < 1e-4f) panelRow += TextOf({d});
    }
    EXPECT_EQ(scoreRow, c.scoreLine ? ":NEWRECORD!" : "");
    EXPECT_EQ(panelRow, c.panelLine ? ":NEWRECORD!" : "");

    // Eight frames here and the recorded one below make 61. The screen is still the game-over one,
    // so only the blink has changed.
    for (int f = 53; f <= 60; ++f) GameFrame();
    hl::ClearCalls3D();
    GameFrame();  // frame 61: off
    for (const DrawnGlyph& d : DrawnGlyphs())
        if (d.size == 0.3f) {
            EXPECT_LT(d.x, -1.2f) << "glyph " << d.glyph << " while the blink is off";
        }
}

INSTANTIATE_TEST_SUITE_P(Velmora, RecordBlink,
                         ::testing::Values(RecordCase{"PanelsOnly", 100, 21, false, true},
                                           RecordCase{"ScoreOnly", 501, 20, true, false},
                                           RecordCase{"Both", 900, 30, true, true},
                                           RecordCase{"Neither", 500, 20, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Panel timers step only while the board is drawn. On the title they stay at 20, so the panels
// start growing when play begins, however long the title was up.
TEST_F(VelmoraTest, TheTitleDrawsNoBoardAndHoldsThePanels) {
    Game& g = g_Game;
    ASSERT_EQ(g.state, STATE_TITLE);
    for (int f = 0; f < 30; ++f) {
        hl::ClearCalls3D();
        GameFrame();
    }
    EXPECT_TRUE(DrawsOf(g.floorTileModel).empty());
    for (int i = 0; i < CELL_COUNT; ++i)
        if (g.cells[i]) {
            EXPECT_EQ(g.cellTimers[i], 20);
        }
    const std::string text = TextOf(DrawnGlyphs());
    EXPECT_NE(text.find("VELMORA"), std::string::npos);
    // Blanks draw no glyph, so the texts are searched for without them. The prompt follows frame /
    // 40: at frame 30 that is 0, which is even, and the prompt shows.
    EXPECT_NE(text.find("PRESSENTERTOSTART"), std::string::npos);  // frame 30: shown
    EXPECT_NE(text.find("RECORDSCORE:0PANEL:0"), std::string::npos);

    for (int f = 30; f < 45; ++f) GameFrame();
    hl::ClearCalls3D();
    GameFrame();  // frame 46: (46 / 40) is odd
    EXPECT_EQ(TextOf(DrawnGlyphs()).find("PRESSENTERTOSTART"), std::string::npos);
}

TEST_F(VelmoraTest, EnterStartsPlayAndTheBoardGrows) {
    Game& g = g_Game;
    Hold({plat::VK_RETURN});
    GameFrame();
    EXPECT_EQ(g.state, STATE_PLAY);
    EXPECT_EQ(g.frame, 0);
    // Enter is released so that the next frame is plain play without a key.
    Hold({});
    hl::ClearCalls3D();
    GameFrame();
    EXPECT_FALSE(DrawsOf(g.floorTileModel).empty());
    for (int i = 0; i < CELL_COUNT; ++i)
        if (g.cells[i]) {
            // The frame that took Enter did not step the timers: after one frame of play they
            // stand at 19, one below their start.
            EXPECT_EQ(g.cellTimers[i], 19);
        }
    EXPECT_NE(TextOf(DrawnGlyphs()).find("GAMESTART!"), std::string::npos);
}

TEST_F(VelmoraTest, StartUpSeedsFromTheClockAndWritesTheRecords) {
    ClearGame();
    hl::SetClock(40000);
    StartUp();
    const Game& g = g_Game;
    EXPECT_EQ(g.state, STATE_TITLE);
    EXPECT_EQ(ReadFile("high_score.txt"), "0 0 ");
    int cells[CELL_COUNT];
    // A copy is needed because g refers to g_Game itself, which the second start below fills
    // again.
    std::copy(std::begin(g.cells), std::end(g.cells), cells);

    ClearGame();
    // The clock is reduced to a seed of 40000 - 32767 = 7233. Seeding and InitGame must follow
    // each other with no draw between them, or the panels would differ.
    plat::srand(40000 % 0x7FFF);
    InitGame();
    EXPECT_TRUE(std::equal(std::begin(cells), std::end(cells), std::begin(g_Game.cells)));
}

TEST_F(VelmoraTest, RecordsAreReadAtStartUp) {
    { std::ofstream("high_score.txt") << "1250 17 "; }
    // The temporary stream above has closed the file by now, so StartUp finds the complete text:
    // score first, then panels.
    ClearGame();
    StartUp();
    EXPECT_EQ(g_Game.recordScore, 1250);
    EXPECT_EQ(g_Game.recordPanels, 17);
}

// Start-up writes the records back at once: a record it could not read is
// left as it was (and the failed save reported), and a record that is a link
// stays a link to the file that holds the records.
TEST_F(VelmoraTest, StartUpKeepsARecordItCannotReadAndWritesThroughALink) {
    namespace fs = std::filesystem;
    {
        std::ofstream("high_score.txt") << "1250 17 ";
    }
    // The file can be written but not read, so a save that went ahead after the failed read would
    // succeed and replace 1250 and 17 with zeros. The test needs a user who is bound by permission
    // bits.
    fs::permissions("high_score.txt", fs::perms::owner_write, fs::perm_options::replace);
    ClearGame();
    StartUp();
    EXPECT_EQ(g_Game.recordScore, 0);
    EXPECT_EQ(g_Game.recordPanels, 0);
    EXPECT_EQ(fs::status("high_score.txt").permissions(), fs::perms::owner_write);
    // Reading is allowed again only after the permissions were checked, so that the test itself
    // can look at the content.
    fs::permissions("high_score.txt", fs::perms::owner_read, fs::perm_options::add);
    EXPECT_EQ(ReadFile("high_score.txt"), "1250 17 ");
    ASSERT_EQ(hl::DebugOutput().size(), 1u);
    EXPECT_EQ(hl::DebugOutput()[0], "データファイルのオープンに失敗しました。保存を中止しました。\n");

    fs::rename("high_score.txt", "kept.txt");
    fs::create_symlink("kept.txt", "high_score.txt");
    ClearGame();
    StartUp();
    EXPECT_EQ(g_Game.recordScore, 1250);
    // A save that put a new file in place of the old name would leave a plain file here and
    // kept.txt out of date.
    EXPECT_TRUE(fs::is_symlink("high_score.txt"));
    EXPECT_EQ(ReadFile("kept.txt"), "1250 17 ");
    // Still the one message from the first start: reading and saving through the link reported
    // nothing.
    EXPECT_EQ(hl::DebugOutput().size(), 1u);
}

TEST_F(VelmoraTest, DeviceResetRestoresStatesAndCamera) {
    hl::ClearCalls3D();
    EXPECT_EQ(GameOnDeviceLost(), 0);
    EXPECT_EQ(GameOnDeviceReset(), 0);
    bool lightingOff = false, view = false, projection = false, blending = false;
    // The calls of both device functions are gone through in order and later ones overwrite the
    // flags, so the last value set for lighting and blending is what counts.
    for (const hl::Record3D& r : hl::Calls3D()) {
        if (r.kind == hl::Call3D::SetRenderState && r.a == plat::D3DRS_LIGHTING) lightingOff = r.b == 0;
        if (r.kind == hl::Call3D::SetRenderState && r.a == plat::D3DRS_ALPHABLENDENABLE) blending = r.b != 0;
        // Row 3 of the matrix holds the translation, so this asks for the scene to be moved 8.5
        // along the view's z axis. The projection is only checked for having been set.
        if (r.kind == hl::Call3D::SetTransform && r.a == plat::D3DTS_VIEW) view = r.matrix.m[3][2] == 8.5f;
        if (r.kind == hl::Call3D::SetTransform && r.a == plat::D3DTS_PROJECTION) projection = true;
    }
    EXPECT_TRUE(lightingOff);
    EXPECT_TRUE(blending);
    EXPECT_TRUE(view);
    EXPECT_TRUE(projection);
}

}  // namespace
