// The record file "data/playdata.dat": 200 bytes, 50 little-endian values.
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "game_fixture.h"
#include "game_state.h"
#include "platform/headless.h"
#include "play_data.h"
#include "transitions.h"
#include "under_size_limit.h"

namespace {

using Bytes = std::vector<unsigned char>;

class RecordTest : public GameTest {
protected:
    static void Put(const Bytes& bytes) {
        std::ofstream(PLAY_DATA_FILE, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static Bytes Contents() {
        std::ifstream f(PLAY_DATA_FILE, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(f), {});
    }
    // The image of 50 values.
    static Bytes Image(const std::vector<std::int32_t>& values) {
        Bytes bytes;
        for (std::int32_t v : values)
            for (int b = 0; b < 4; ++b)
                bytes.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(v) >> (8 * b)));
        return bytes;
    }
    static std::vector<std::int32_t> Counting() {  // value i at index i, unlocked 7
        std::vector<std::int32_t> v(PLAY_DATA_COUNT);
        for (int i = 0; i < PLAY_DATA_COUNT; ++i) v[i] = i * 1000 + i;
        v[PLAY_DATA_UNLOCKED] = 7;
        return v;
    }
    static int FilesInData() {
        int n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("data")) ++n;
        return n;
    }
};

TEST_F(RecordTest, ReadsWhatTheFileHoldsOverTheDefaults) {
    const Bytes full = Image(Counting());
    struct Case {
        const char* name;
        Bytes file;
        bool missing;
        int heldValues;  // values taken whole from the file
        int unlocked;
    };
    Bytes longer = full;
    longer.insert(longer.end(), 100, 0xEE);
    Bytes partLast(full.begin(), full.end() - 2);  // the unlocked value's two low bytes, over the default 1
    const Case cases[] = {
        {"missing", {}, true, 0, 1},
        {"empty", {}, false, 0, 1},
        {"whole", full, false, 49, 7},
        {"longer", longer, false, 49, 7},
        {"short", Bytes(full.begin(), full.begin() + 100), false, 25, 1},
        {"two bytes short", partLast, false, 49, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(PLAY_DATA_FILE);
        if (!c.missing) Put(c.file);
        ReadPlayData();
        const std::vector<std::int32_t> expected = Counting();
        for (int i = 0; i < PLAY_DATA_UNLOCKED; ++i) EXPECT_EQ(g_PlayData[i], i < c.heldValues ? expected[i] : 0) << i;
        EXPECT_EQ(g_PlayData[PLAY_DATA_UNLOCKED], c.unlocked);
    }
    // Only part of value 0: its low byte from the file, the rest from the default.
    Put(Bytes{0x05});
    ReadPlayData();
    EXPECT_EQ(g_PlayData[0], 5);
}

TEST_F(RecordTest, TheUnlockedRoundIsBroughtIntoOneToTwentyFour) {
    const struct {
        std::int32_t stored, read;
    } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {12, 12}, {24, 24}, {25, 24}, {99, 24}, {INT32_MIN, 1}, {INT32_MAX, 24}};
    for (const auto& c : cases) {
        std::vector<std::int32_t> v(PLAY_DATA_COUNT, 0);
        v[PLAY_DATA_UNLOCKED] = c.stored;
        Put(Image(v));
        ReadPlayData();
        EXPECT_EQ(g_PlayData[PLAY_DATA_UNLOCKED], c.read) << c.stored;
    }
}

TEST_F(RecordTest, GarbageNeverLocksEveryRound) {
    Bytes noise(200);
    std::uint32_t x = 12345;
    for (int trial = 0; trial < 50; ++trial) {
        for (unsigned char& b : noise) b = static_cast<unsigned char>((x = x * 1103515245u + 12345u) >> 24);
        Put(noise);
        ReadPlayData();
        EXPECT_GE(g_PlayData[PLAY_DATA_UNLOCKED], 1);
        EXPECT_LE(g_PlayData[PLAY_DATA_UNLOCKED], 24);
    }
}

TEST_F(RecordTest, WritesTheWholeImageLittleEndian) {
    const std::vector<std::int32_t> values = Counting();
    std::copy(values.begin(), values.end(), g_PlayData);
    g_PlayData[3] = -2;
    ASSERT_TRUE(WritePlayData());
    const Bytes written = Contents();
    ASSERT_EQ(written.size(), 200u);
    EXPECT_EQ(written[12], 0xFE);
    EXPECT_EQ(written[15], 0xFF);
    EXPECT_EQ(written[196], 7);
    EXPECT_EQ(FilesInData(), 1);  // no temporary file left behind
    ReadPlayData();
    EXPECT_EQ(g_PlayData[3], -2);
    EXPECT_EQ(g_PlayData[48], 48048);
}

TEST_F(RecordTest, AFailedWriteLeavesTheOldFileWhole) {
    const Bytes old = Image(Counting());
    Put(old);
    ReadPlayData();
    g_PlayData[1] = 99999;
    // Files may grow to 100 bytes only: the temporary file opens, its write fails half way.
    bool written = true;
    UnderSizeLimit(100, [&] { written = WritePlayData(); });
    EXPECT_FALSE(written);
    EXPECT_EQ(Contents(), old);
    EXPECT_EQ(FilesInData(), 1);
    EXPECT_EQ(g_PlayData[1], 99999);  // the records stay in memory

    // Without a "data" folder nothing can be written either.
    std::filesystem::remove_all("data");
    EXPECT_FALSE(WritePlayData());
    EXPECT_FALSE(std::filesystem::exists("data"));
}

// A RESULT whose records cannot be saved still shows them as new records for
// this session, and the failed save is reported with one line (it was lost
// without a word, and the next start showed the old best).
TEST_F(RecordTest, AResultThatCannotBeSavedIsReportedAndStillShowsItsRecords) {
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        fs::path locked;  // made read-only; empty: none
        rlim_t limit;
    } cases[] = {
        {"read-only data folder", "data", RLIM_INFINITY},
        {"read-only file", PLAY_DATA_FILE, RLIM_INFINITY},
        {"full disk", {}, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes old = Image(Counting());
        Put(old);
        ReadPlayData();
        g_PlayData[3] = 100;  // beaten in memory only
        g_PlayData[PLAY_DATA_TIME + 3] = 5;
        if (!c.locked.empty()) fs::permissions(c.locked, fs::perms::owner_read | fs::perms::owner_exec);
        const std::size_t linesBefore = plat::headless::DebugOutput().size();
        g_Round = 3;
        g_ClearSeconds = 99;
        g_ClearTenths = 9;
        g_Score = 50000;
        g_bFinePlay = 1;
        UnderSizeLimit(c.limit, [] { ReckonResult(); });
        if (!c.locked.empty()) fs::permissions(c.locked, fs::perms::owner_all);

        EXPECT_EQ(g_bNewTotalRecord, 1);  // "NEW RECORD!" both
        EXPECT_EQ(g_bNewTimeRecord, 1);
        EXPECT_EQ(g_PlayData[3], 50000 + 9990 + 5000);
        EXPECT_EQ(Contents(), old);
        EXPECT_EQ(FilesInData(), 1);
        const std::vector<std::string> lines(plat::headless::DebugOutput().begin() + linesBefore,
                                             plat::headless::DebugOutput().end());
        EXPECT_EQ(lines, std::vector<std::string>{"record file data/playdata.dat could not be saved\n"});
    }
}

// What stands in the record's place and may not be replaced is left as it
// is; a link is written through to the file it names.
TEST_F(RecordTest, ARecordThatMayNotBeReplacedIsLeftAndALinkIsWrittenThrough) {
    namespace fs = std::filesystem;
    const Bytes old = Image(Counting());
    const struct {
        const char* kind;
        std::function<void()> make;
        bool written;
    } cases[] = {
        {"read-only file",
         [&] {
             Put(old);
             fs::permissions(PLAY_DATA_FILE, fs::perms::owner_read);
         },
         false},
        {"named pipe", [] { mkfifo(PLAY_DATA_FILE, 0644); }, false},
        {"link to a device", [] { fs::create_symlink("/dev/null", PLAY_DATA_FILE); }, false},
        {"link to a file",
         [&] {
             std::ofstream("kept.dat", std::ios::binary).write(reinterpret_cast<const char*>(old.data()), 200);
             fs::create_symlink("../kept.dat", PLAY_DATA_FILE);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        fs::remove_all("data");
        fs::remove("kept.dat");
        fs::create_directory("data");
        c.make();
        const fs::file_status before = fs::symlink_status(PLAY_DATA_FILE);
        g_PlayData[5] = 4321;
        EXPECT_EQ(WritePlayData(), c.written);
        const fs::file_status after = fs::symlink_status(PLAY_DATA_FILE);
        EXPECT_EQ(after.type(), before.type());
        EXPECT_EQ(after.permissions(), before.permissions());
        EXPECT_EQ(FilesInData(), 1);
        if (fs::is_regular_file(fs::symlink_status(PLAY_DATA_FILE))) {
            EXPECT_EQ(Contents(), old);
        }
        if (c.written) {
            ReadPlayData();
            EXPECT_EQ(g_PlayData[5], 4321);  // read back through the link
        }
    }
}

}  // namespace
