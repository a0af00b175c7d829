// The one-value record file "high_score.txt".
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "platform/headless.h"
#include "test_support.h"
#include "under_size_limit.h"

namespace {

class RecordTest : public Shell2DTest {
protected:
    std::string Contents() {
        std::ifstream f("high_score.txt", std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    void Put(const std::string& text) {
        WriteFile("high_score.txt", std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    int FilesInFolder() {
        int n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(".")) ++n;
        return n;
    }
};

TEST_F(RecordTest, ReadsWhatADecimalConversionReads) {
    struct Case {
        std::string text;
        int value;
    } const cases[] = {
        {"", 0},
        {" -12", -12},
        {"1234", 1234},
        {"\n\t\r\v\f 77", 77},
        {"+5", 5},
        {"42 points", 42},
        {"0042", 42},
        {"abc", 0},
        {"-", 0},
        {"- 3", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 0},
        {"-2147483649", 0},
        {"99999999999", 0},
        {"000000000000000000000000000000009", 9},
    };
    for (const Case& c : cases) {
        Put(c.text);
        EXPECT_EQ(ReadHighScore(), c.value) << "file \"" << c.text << '"';
    }
}

TEST_F(RecordTest, MissingFileReadsAsZero) { EXPECT_EQ(ReadHighScore(), 0); }

TEST_F(RecordTest, WritesTheNumberAloneAndWhole) {
    WriteHighScore(0);
    EXPECT_EQ(Contents(), "0");
    WriteHighScore(1234);
    EXPECT_EQ(Contents(), "1234");
    EXPECT_EQ(std::filesystem::file_size("high_score.txt"), 4u);
    EXPECT_EQ(ReadHighScore(), 1234);
    WriteHighScore(-5);
    EXPECT_EQ(ReadHighScore(), -5);
    EXPECT_EQ(FilesInFolder(), 1);  // no temporary file left behind
    EXPECT_TRUE(plat::headless::DebugOutput().empty());
}

TEST_F(RecordTest, ReadOnlyFileFolderOrPipeIsReportedAndLeftIntact) {
    const std::string message = "データファイルのオープンに失敗しました。保存を中止しました。\n";
    Put("777");
    std::filesystem::permissions("high_score.txt", std::filesystem::perms::owner_read);
    WriteHighScore(5);
    EXPECT_EQ(Contents(), "777");

    // Neither the file nor its folder may be written.
    std::filesystem::permissions(".", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    WriteHighScore(6);
    std::filesystem::permissions(".", std::filesystem::perms::owner_all);
    EXPECT_EQ(Contents(), "777");
    EXPECT_EQ(FilesInFolder(), 1);
    std::filesystem::permissions("high_score.txt",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // A folder in the record's place cannot be opened for writing either.
    std::filesystem::remove("high_score.txt");
    std::filesystem::create_directory("high_score.txt");
    WriteHighScore(7);
    EXPECT_TRUE(std::filesystem::is_directory("high_score.txt"));
    EXPECT_EQ(FilesInFolder(), 1);

    // Nor can a named pipe, which is not read either (opening it would wait for a writer).
    std::filesystem::remove("high_score.txt");
    ASSERT_EQ(mkfifo("high_score.txt", 0644), 0);
    EXPECT_EQ(ReadHighScore(), 0);
    WriteHighScore(8);
    EXPECT_TRUE(std::filesystem::is_fifo("high_score.txt"));
    EXPECT_EQ(FilesInFolder(), 1);

    const auto& lines = plat::headless::DebugOutput();
    ASSERT_EQ(lines.size(), 4u);
    for (const std::string& line : lines) EXPECT_EQ(line, message);
}

TEST_F(RecordTest, WritableFileInAReadOnlyFolderIsWrittenInPlace) {
    // No temporary file can be made beside it, but the file itself may be written.
    Put("7");
    std::filesystem::permissions(".", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    WriteHighScore(6);
    EXPECT_EQ(Contents(), "6");
    WriteHighScore(12);
    std::filesystem::permissions(".", std::filesystem::perms::owner_all);
    EXPECT_EQ(Contents(), "12");
    EXPECT_EQ(FilesInFolder(), 1);
    EXPECT_TRUE(plat::headless::DebugOutput().empty());
}

// In place, the new number is written over the old one before the file is cut
// to its length: meanwhile a shorter number followed by an old digit would
// read on into it ("99" over "1234" reads 9934), so that save is refused and
// reported, and the old record stays. Followed by anything else it is saved
// (every shorter number was refused: 90 over "50\n" never reached the file).
TEST_F(RecordTest, AShorterNumberIsWrittenInPlaceWhereNoOldDigitFollowsIt) {
    const struct {
        const char* old;
        int value;
        const char* after;  // the old text when the save is refused
    } cases[] = {
        {"1234", 99, "1234"}, {"50\n", 9, "50\n"},  {"-12", 5, "-12"}, {"100 ", 7, "100 "},
        {"50\n", 90, "90"},   {"12\r\n", 34, "34"}, {"5 \n", 9, "9"},  {"1 2", 7, "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " over " << testing::PrintToString(std::string(c.old)));
        const auto& lines = plat::headless::DebugOutput();
        const std::size_t before = lines.size();
        Put(c.old);
        std::filesystem::permissions(".", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        WriteHighScore(c.value);
        std::filesystem::permissions(".", std::filesystem::perms::owner_all);
        EXPECT_EQ(Contents(), c.after);
        EXPECT_EQ(FilesInFolder(), 1);
        const bool refused = c.after == std::string(c.old);
        EXPECT_EQ(lines.size() - before, refused ? 1u : 0u);
        if (refused && lines.size() > before) {
            EXPECT_EQ(lines.back(), "データファイルのオープンに失敗しました。保存を中止しました。\n");
        }
    }
}

TEST_F(RecordTest, AWriteThatFailsAfterOpeningIsReportedAndKeepsTheOldRecord) {
    // The temporary file opens, its write fails; the old record stays.
    Put("77");
    UnderSizeLimit(2, [] { WriteHighScore(12345); });
    EXPECT_EQ(Contents(), "77");
    EXPECT_EQ(FilesInFolder(), 1);
    ASSERT_EQ(plat::headless::DebugOutput().size(), 1u);
    EXPECT_EQ(plat::headless::DebugOutput()[0], "データファイルのオープンに失敗しました。保存を中止しました。\n");
}

TEST_F(RecordTest, AnInPlaceWriteThatFailsIsReportedAndKeepsTheOldRecord) {
    // The folder takes no temporary file, so the record is written in place,
    // and that write fails too.
    Put("77");
    std::filesystem::permissions(".", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    UnderSizeLimit(2, [] { WriteHighScore(12345); });
    std::filesystem::permissions(".", std::filesystem::perms::owner_all);
    EXPECT_EQ(Contents(), "77");  // the bytes it wrote are put back
    EXPECT_EQ(FilesInFolder(), 1);
    ASSERT_EQ(plat::headless::DebugOutput().size(), 1u);
    EXPECT_EQ(plat::headless::DebugOutput()[0], "データファイルのオープンに失敗しました。保存を中止しました。\n");
}

}  // namespace
