// The two-value record file, in a scratch directory of its own.
#include "high_score.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/headless.h"

namespace {

namespace fs = std::filesystem;

class HighScoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::headless::Reset();
        old_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("shell3d_records_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(old_);
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    static void WriteFile(const std::string& text) { std::ofstream("high_score.txt", std::ios::binary) << text; }
    static std::string ReadFile() {
        std::ifstream in("high_score.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Only the record itself is in the folder: no temporary file was left behind.
    static bool OnlyTheRecordIsLeft() {
        for (const auto& entry : fs::directory_iterator(".")) {
            if (entry.path().filename() != "high_score.txt") return false;
        }
        return true;
    }
    fs::path old_, dir_;
};

TEST_F(HighScoreTest, WritesTwoValuesEachFollowedByABlank) {
    WriteHighScore(1250, 17);
    EXPECT_EQ(ReadFile(), "1250 17 ");
    WriteHighScore(-3, 0);
    EXPECT_EQ(ReadFile(), "-3 0 ");
    EXPECT_TRUE(OnlyTheRecordIsLeft());
    int score = 9, panels = 9;
    ReadHighScore(&score, &panels);
    EXPECT_EQ(score, -3);
    EXPECT_EQ(panels, 0);
}

TEST_F(HighScoreTest, ReadsWhatItCan) {
    struct Case {
        const char* text;   // null: no file
        int score, panels;  // starting from 5 and 6
    };
    const Case cases[] = {
        {nullptr, 0, 0},
        {"1250 17 ", 1250, 17},
        {"  42\n", 42, 6},  // a one-value file of the 2D programs
        {"abc 7", 5, 6},    // unreadable: nothing read after it either
        {"3 x", 3, 6},
        {"", 5, 6},
        {"99999999999 8 ", 5, 8},  // beyond int: that value alone is unreadable
        {"-2147483648 2147483647", INT_MIN, INT_MAX},
        {"2147483648 1", 5, 1},
        {"+12 -7", 12, -7},
    };
    for (const Case& c : cases) {
        fs::remove("high_score.txt");
        if (c.text != nullptr) WriteFile(c.text);
        int score = 5, panels = 6;
        ReadHighScore(&score, &panels);
        EXPECT_EQ(score, c.score) << (c.text ? c.text : "(no file)");
        EXPECT_EQ(panels, c.panels) << (c.text ? c.text : "(no file)");
    }
}

TEST_F(HighScoreTest, ReadOnlyFileKeepsItsRecordsAndTellsTheDebugger) {
    WriteFile("100 2 ");
    fs::permissions("high_score.txt", fs::perms::owner_read, fs::perm_options::replace);
    WriteHighScore(500, 9);
    WriteHighScore(600, 9);
    EXPECT_EQ(ReadFile(), "100 2 ");
    const std::string expected = "データファイルのオープンに失敗しました。保存を中止しました。\n";
    ASSERT_EQ(plat::headless::DebugOutput().size(), 2u);
    EXPECT_EQ(plat::headless::DebugOutput()[0], expected);  // whole, longer than 80 bytes
    EXPECT_GT(expected.size(), 80u);
    EXPECT_TRUE(OnlyTheRecordIsLeft());
}

// In place, a shorter record too: written over the old one, the file cut to
// its length after (meanwhile the old bytes after it are never read, as the
// record closes with a blank).
TEST_F(HighScoreTest, WritableRecordInAReadOnlyFolderIsWrittenInPlace) {
    WriteFile("100 2 ");
    fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
    WriteHighScore(500, 9);
    EXPECT_EQ(ReadFile(), "500 9 ");
    WriteHighScore(98, 3);
    fs::permissions(".", fs::perms::owner_all, fs::perm_options::replace);
    EXPECT_EQ(ReadFile(), "98 3 ");
    EXPECT_TRUE(OnlyTheRecordIsLeft());
    EXPECT_TRUE(plat::headless::DebugOutput().empty());
}

TEST_F(HighScoreTest, UnwritableRecordTellsTheDebuggerAtEveryWrite) {
    // A folder in the file's place cannot be replaced, not even by root.
    fs::create_directory("high_score.txt");
    WriteHighScore(1, 2);
    WriteHighScore(3, 4);
    const auto& lines = plat::headless::DebugOutput();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "データファイルのオープンに失敗しました。保存を中止しました。\n");
    EXPECT_TRUE(fs::is_directory("high_score.txt"));
    EXPECT_TRUE(OnlyTheRecordIsLeft());

    // A named pipe is neither read (opening it would wait for a writer) nor replaced.
    fs::remove("high_score.txt");
    ASSERT_EQ(mkfifo("high_score.txt", 0644), 0);
    int score = 7, panels = 8;
    ReadHighScore(&score, &panels);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(panels, 0);
    WriteHighScore(5, 6);
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_TRUE(fs::is_fifo("high_score.txt"));
    EXPECT_TRUE(OnlyTheRecordIsLeft());
}

}  // namespace
