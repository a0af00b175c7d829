// Stored runs: the input byte, the recorder and the playback, the record
// rule, and "data/replay.dat" read and written.
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>

#include "key_flags.h"
#include "platform/headless.h"
#include "replay_fixture.h"
#include "under_size_limit.h"

namespace {

using ReplayTest = WorldTest;

std::vector<char> FileBytes(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<char> BlockBytes() {
    const char* p = reinterpret_cast<const char*>(&g_ReplayBlock);
    return std::vector<char>(p, p + sizeof g_ReplayBlock);
}

TEST_F(ReplayTest, TheInputByteCarriesEightFlagsAndPlaysBackSix) {
    // clang-format off
    const struct {
        std::vector<int> flags;
        std::uint8_t byte;
    } cases[] = {
        {{}, 0x00},
        {{INPUT_ENTER}, 0x80},
        {{PLAY_LEFT}, 0x20},
        {{PLAY_UP, PLAY_RIGHT}, 0x18},
        {{PLAY_DOWN}, 0x04},
        {{PLAY_JUMP, PLAY_ROPE}, 0x03},
        {{INPUT_BUTTON3}, 0x00},  // flag 7 is not recorded
    };
    // clang-format on
    for (const auto& c : cases) {
        std::memset(g_InputFlags, 0, sizeof g_InputFlags);
        for (int f : c.flags) g_InputFlags[f] = 1;
        EXPECT_EQ(BuildInputByte(), c.byte);
    }
    g_InputFlags[14] = 1;  // no key sets it, but a set flag is recorded
    EXPECT_EQ(BuildInputByte() & 0x40, 0x40);

    // During a playback the stored byte of the current frame answers flags 1..6.
    std::memset(g_InputFlags, 0, sizeof g_InputFlags);
    g_Player.stage = 3;
    g_ReplayFlag = 1;
    g_RecordCounter = 77;
    g_ReplayBlock.slots[3].run[77] = 0xFF;
    for (int flag = 0; flag <= 16; ++flag) EXPECT_EQ(GetPlayInput(flag), flag >= 1 && flag <= 6 ? 1 : 0) << flag;
    g_ReplayBlock.slots[3].run[77] = INPUT_BIT_UP | INPUT_BIT_ROPE;
    EXPECT_EQ(GetPlayInput(PLAY_UP), 1);
    EXPECT_EQ(GetPlayInput(PLAY_ROPE), 1);
    EXPECT_EQ(GetPlayInput(PLAY_LEFT), 0);
    // Live keys do not reach a playback, and live play reads only the keys.
    g_InputFlags[PLAY_LEFT] = 1;
    EXPECT_EQ(GetPlayInput(PLAY_LEFT), 0);
    g_ReplayFlag = 0;
    EXPECT_EQ(GetPlayInput(PLAY_LEFT), 1);
    EXPECT_EQ(GetPlayInput(PLAY_UP), 0);
}

// Frames 1..18,099 are recorded and played back: the whole buffer. A run
// slower than 7,499 frames (about 125 clock seconds) used to be stored with
// nothing after that frame, and played back without input from there on.
TEST_F(ReplayTest, TheWholeBufferIsRecordedAndPlayedBack) {
    std::memset(g_InputFlags, 0, sizeof g_InputFlags);
    g_InputFlags[PLAY_RIGHT] = 1;
    for (int counter : {7498, 7499, 12000, 18098}) {
        g_RecordCounter = counter;
        RecordFrameInput();
        EXPECT_EQ(g_RecordBuffer[counter + 1], INPUT_BIT_RIGHT) << counter + 1;
    }
    g_RecordCounter = RECORD_BUFFER_SIZE - 1;
    RecordFrameInput();  // frame 18,100 has no place: nothing is written
    EXPECT_EQ(g_RecordCounter, RECORD_BUFFER_SIZE);

    g_Player.stage = 1;
    g_ReplayFlag = 1;
    std::memset(g_ReplayBlock.slots[1].run, INPUT_BIT_RIGHT, RECORD_BUFFER_SIZE);
    for (int counter : {7500, 18099}) {
        g_RecordCounter = counter;
        EXPECT_EQ(GetPlayInput(PLAY_RIGHT), 1) << counter;
    }
    for (int counter : {-1, 18100, 20000}) {
        g_RecordCounter = counter;
        EXPECT_EQ(GetPlayInput(PLAY_RIGHT), 0) << counter;
    }
}

TEST_F(ReplayTest, ARecordNeedsAStrictlyBetterTimeCountedWithoutOverflow) {
    WorkFolder work;
    // clang-format off
    const struct {
        int storedSeconds, storedTenths;
        int seconds, tenths;
        bool kept;  // the new run becomes the record
    } cases[] = {
        {42, 5, 42, 5, false},       // a tie keeps the old record
        {42, 4, 42, 5, true},
        {0, 0, 0, 1, true},          // the first clear of a stage
        {-3, 0, 0, 0, true},         // a damaged negative time is beaten by any clear
        {INT_MAX, 9, 180, 0, false},  // seconds x 10 would overflow 32 bits and turn negative
        {214748365, 0, 180, 0, false},
        {0, INT_MIN, 0, 0, true},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.storedSeconds << "." << c.storedTenths << " vs " << c.seconds << "."
                                        << c.tenths);
        std::memset(&g_ReplayBlock, 0, sizeof g_ReplayBlock);
        std::filesystem::remove(REPLAY_FILE);
        g_Player.stage = 5;
        ReplaySlot& slot = g_ReplayBlock.slots[5];
        slot.bestSeconds = c.storedSeconds;
        slot.bestTenths = c.storedTenths;
        g_Player.timeSeconds = c.seconds;
        g_Player.timeTenths = c.tenths;
        std::memset(g_RecordBuffer, 0x21, sizeof g_RecordBuffer);
        EXPECT_EQ(BeatsStoredTime(), c.kept);
        StoreRecord();
        EXPECT_EQ(slot.stored, c.kept ? 1 : 0);
        EXPECT_EQ(slot.bestSeconds, c.kept ? c.seconds : c.storedSeconds);
        EXPECT_EQ(slot.bestTenths, c.kept ? c.tenths : c.storedTenths);
        EXPECT_EQ(slot.run[RECORD_BUFFER_SIZE - 1], c.kept ? 0x21 : 0);
        EXPECT_EQ(std::filesystem::exists(REPLAY_FILE), c.kept);
        if (c.kept) {
            EXPECT_EQ(FileBytes(REPLAY_FILE), BlockBytes());
        }
    }
}

// A record that cannot be written keeps its time in memory but offers no
// replay, leaves the old file, and is reported with one line (it was lost
// without a word).
TEST_F(ReplayTest, ARecordThatCannotBeWrittenIsReportedOffersNoReplayAndKeepsTheOldFile) {
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        fs::path locked;  // made read-only; empty: none
        rlim_t limit;
    } cases[] = {
        {"read-only data folder", "data", RLIM_INFINITY},
        {"read-only file", REPLAY_FILE, RLIM_INFINITY},
        {"full disk", {}, 100000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WorkFolder work;
        const std::vector<char> old(sizeof(ReplayBlock), 0x11);
        WriteBytes(REPLAY_FILE, old);
        std::memset(&g_ReplayBlock, 0, sizeof g_ReplayBlock);
        if (!c.locked.empty()) fs::permissions(c.locked, fs::perms::owner_read | fs::perms::owner_exec);
        const std::size_t linesBefore = plat::headless::DebugOutput().size();
        g_Player.stage = 2;
        g_Player.timeSeconds = 100;
        UnderSizeLimit(c.limit, [] { StoreRecord(); });
        if (!c.locked.empty()) fs::permissions(c.locked, fs::perms::owner_all);
        EXPECT_EQ(g_ReplayBlock.slots[2].stored, 0);
        EXPECT_EQ(g_ReplayBlock.slots[2].bestSeconds, 100);  // kept for the next write
        EXPECT_EQ(FileBytes(REPLAY_FILE), old);
        EXPECT_EQ(work.DataFiles(), std::vector<std::string>{"replay.dat"});
        const std::vector<std::string> lines(plat::headless::DebugOutput().begin() + linesBefore,
                                             plat::headless::DebugOutput().end());
        EXPECT_EQ(lines, std::vector<std::string>{"record file data/replay.dat could not be saved\n"});
    }
}

// The file may not grow past 100,000 bytes: the write fails part-way, as on a
// full disk. The old file stays whole and no temporary file is left behind.
TEST_F(ReplayTest, AWriteThatFailsPartWayLeavesTheOldFileWhole) {
    WorkFolder work;
    const std::vector<char> old(sizeof(ReplayBlock), 0x22);
    WriteBytes(REPLAY_FILE, old);
    std::memset(&g_ReplayBlock, 0x33, sizeof g_ReplayBlock);

    bool written = true;
    UnderSizeLimit(100000, [&] { written = WriteReplayFile(); });

    EXPECT_FALSE(written);
    EXPECT_EQ(FileBytes(REPLAY_FILE), old);
    EXPECT_EQ(work.DataFiles(), std::vector<std::string>{"replay.dat"});
    // And with room, the same write replaces it whole.
    EXPECT_TRUE(WriteReplayFile());
    EXPECT_EQ(FileBytes(REPLAY_FILE), BlockBytes());
}

TEST_F(ReplayTest, TheReaderTakesWhatTheFileHoldsAndNoMore) {
    WorkFolder work;
    const std::size_t full = sizeof(ReplayBlock);
    struct Case {
        const char* what;
        std::size_t size;  // bytes of the file, each 0x5A but the last, which is 0x07
        bool exists;
        std::int32_t wantUnlocked;
    } const cases[] = {
        {"no file", 0, false, 1},
        {"empty", 0, true, 1},
        {"short", 1000, true, 1},
        {"up to the count", full - 4, true, 1},
        {"one byte of the count", full - 3, true, 0x07},  // its low byte over the default 1
        {"whole", full, true, 0x075A5A5A},
        {"longer", full + 100, true, 0x5A5A5A5A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(REPLAY_FILE);
        if (c.exists) {
            std::vector<char> bytes(c.size, 0x5A);
            if (!bytes.empty()) bytes.back() = 0x07;
            WriteBytes(REPLAY_FILE, bytes);
        }
        std::memset(&g_ReplayBlock, 0x66, sizeof g_ReplayBlock);
        ReadReplayFile();
        EXPECT_EQ(g_ReplayBlock.unlockedStages, c.wantUnlocked);
        const std::vector<char> block = BlockBytes();
        const std::size_t held = std::min(c.size, full);
        for (std::size_t i : {std::size_t{0}, std::size_t{999}, full / 2, full - 5}) {
            const char want = i < held ? (i == c.size - 1 ? 0x07 : 0x5A) : 0;
            EXPECT_EQ(block[i], want) << i;
        }
    }
}

// A folder or a named pipe in the file's place is no file: nothing is read
// (a pipe would otherwise wait for a writer for ever).
TEST_F(ReplayTest, OnlyARegularFileIsRead) {
    WorkFolder work;
    std::filesystem::create_directory(REPLAY_FILE);
    std::memset(&g_ReplayBlock, 0x66, sizeof g_ReplayBlock);
    ReadReplayFile();
    EXPECT_EQ(g_ReplayBlock.unlockedStages, 1);
    EXPECT_EQ(g_ReplayBlock.slots[1].stored, 0);
    std::filesystem::remove(REPLAY_FILE);
    ASSERT_EQ(mkfifo(REPLAY_FILE, 0600), 0);
    std::memset(&g_ReplayBlock, 0x66, sizeof g_ReplayBlock);
    ReadReplayFile();
    EXPECT_EQ(g_ReplayBlock.unlockedStages, 1);
    EXPECT_FALSE(WriteReplayFile());  // and it is not replaced either
    EXPECT_TRUE(std::filesystem::is_fifo(REPLAY_FILE));
}

// Whatever the file holds, the game only compares and plays it: a damaged
// file of random bytes, read and then played back and stored over, is harmless.
TEST_F(ReplayTest, ADamagedFileIsPlayedAndOverwrittenWithoutHarm) {
    WorkFolder work;
    std::vector<char> garbage(sizeof(ReplayBlock));
    unsigned state = 12345;
    for (char& b : garbage) b = static_cast<char>((state = state * 1103515245u + 12345u) >> 16);
    WriteBytes(REPLAY_FILE, garbage);
    ReadReplayFile();
    EXPECT_EQ(BlockBytes(), garbage);
    const std::vector<Step> path = PlayBack(1, 600);
    EXPECT_FALSE(path.empty());
    g_Player.timeSeconds = 100;
    StoreRecord();
    EXPECT_EQ(FileBytes(REPLAY_FILE), BlockBytes());
}

// A live attempt, stored as the record, written, read back, and played back
// from the file: the same path frame for frame and the same clear.
TEST_F(ReplayTest, ARecordedAttemptPlaysBackTheSameFromTheFile) {
    WorkFolder work;
    ReadReplayFile();
    const std::vector<Step> live = PlayLive(1, LoadRun("stage01.run"));
    ASSERT_EQ(g_Player.mode, PLAYER_CLEAR);
    const int seconds = g_Player.timeSeconds, tenths = g_Player.timeTenths;
    StoreRecord();
    ASSERT_EQ(g_ReplayBlock.slots[1].stored, 1);

    std::memset(&g_ReplayBlock, 0, sizeof g_ReplayBlock);
    ReadReplayFile();
    EXPECT_EQ(g_ReplayBlock.slots[1].stored, 1);
    EXPECT_EQ(g_ReplayBlock.slots[1].bestSeconds, seconds);
    EXPECT_EQ(g_ReplayBlock.slots[1].bestTenths, tenths);
    const std::vector<Step> back = PlayBack(1, 18099);
    ASSERT_EQ(back.size(), live.size());
    for (std::size_t i = 0; i < live.size(); ++i) ASSERT_EQ(back[i], live[i]) << "frame " << i + 1;
    EXPECT_EQ(g_Player.mode, PLAYER_CLEAR);
    EXPECT_EQ(g_Player.timeSeconds, seconds);
    EXPECT_EQ(g_Player.timeTenths, tenths);
}

// A retry starts from the heroine as a playback does. Here the attempt before
// ended with jump, up and rope held, a rope aim and speed kept: the retry,
// played with jump still held, jumps at once, as its playback will.
TEST_F(ReplayTest, ARetryStartsAsItsPlaybackDoes) {
    WorkFolder work;
    tindra_sim::InputRun before(150, INPUT_BIT_RIGHT);
    std::fill(before.begin() + 120, before.end(), INPUT_BIT_UP | INPUT_BIT_JUMP | INPUT_BIT_ROPE | INPUT_BIT_RIGHT);
    PlayLive(1, before);
    ASSERT_EQ(g_Player.jumpLatch, 1);
    ASSERT_EQ(g_Player.upHeld, 1);

    RetryLive();
    const tindra_sim::InputRun retry(90, INPUT_BIT_JUMP | INPUT_BIT_RIGHT);
    const std::vector<Step> live = ContinueLive(retry);
    ASSERT_GT(live.size(), 30u);
    EXPECT_LT(live[5].y, 1000);  // she jumped in the retry's first frames

    std::memcpy(g_ReplayBlock.slots[1].run, g_RecordBuffer, sizeof g_RecordBuffer);
    const std::vector<Step> back = PlayBack(1, static_cast<int>(live.size()));
    ASSERT_EQ(back.size(), live.size());
    for (std::size_t i = 0; i < live.size(); ++i) ASSERT_EQ(back[i], live[i]) << "frame " << i + 1;
}

// The miss and clear sequences start the retry or the next stage inside the
// play scene's frame, in its drawing, and the frame ends after that. Keys held
// across that restart must not reach the new attempt other than through its
// own recorded frames. Stages 1 and 14 start on a ladder: with up held, she
// used to fall live (up counted as held before the attempt began) while her
// playback caught the ladder.
TEST_F(ReplayTest, AnAttemptStartedByTheMissOrClearSequencePlaysBackAsPlayed) {
    using tindra_sim::InputRun;
    // Stage 1 up the steps and off them onto the spikes.
    InputRun toTheSpikes;
    std::string error;
    ASSERT_TRUE(tindra_sim::ParseRun("20 - 18 R 1 RJ 100 R 1 RJ 100 R 1 RJ 100 R 1 RJ 100 R", &toTheSpikes, &error));
    constexpr std::uint8_t kAll = INPUT_BIT_UP | INPUT_BIT_JUMP | INPUT_BIT_ROPE;
    const struct {
        const char* name;
        int stage;
        InputRun attempt;   // the attempt that ends in the sequence
        std::uint8_t held;  // keys held through the sequence and the new attempt's first frames
        int next;           // the stage the sequence starts
        const char* after;  // the new attempt's stored run, played after the held frames
    } cases[] = {
        {"a retry with up held", 1, toTheSpikes, INPUT_BIT_UP, 1, "stage01.run"},
        {"a retry with jump held", 1, toTheSpikes, INPUT_BIT_JUMP, 1, "stage01.run"},
        {"a retry with the rope key held", 1, toTheSpikes, INPUT_BIT_ROPE, 1, "stage01.run"},
        {"a retry with all three and right held", 1, toTheSpikes, kAll | INPUT_BIT_RIGHT, 1, "stage01.run"},
        {"the next stage with all three held", 13, LoadRun("stage13.run"), kAll, 14, "stage14.run"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorkFolder work;
        ReadReplayFile();
        PlayLive(c.stage, c.attempt);
        ASSERT_EQ(g_Player.mode, c.next == c.stage ? PLAYER_MISS : PLAYER_CLEAR);
        ASSERT_TRUE(HoldThroughSequence(c.held, 400));
        ASSERT_EQ(g_Player.stage, c.next);

        InputRun run(20, c.held);
        const InputRun stored = LoadRun(c.after);
        run.insert(run.end(), stored.begin(), stored.begin() + std::min<std::ptrdiff_t>(300, std::ssize(stored)));
        const std::vector<Step> live = ContinueLive(run);
        ASSERT_GT(live.size(), 100u);

        std::memcpy(g_ReplayBlock.slots[c.next].run, g_RecordBuffer, sizeof g_RecordBuffer);
        const std::vector<Step> back = PlayBack(c.next, static_cast<int>(live.size()));
        std::size_t same = 0;
        while (same < live.size() && same < back.size() && back[same] == live[same]) ++same;
        EXPECT_EQ(same, live.size()) << "the playback parts from the attempt in frame " << same + 1;
        EXPECT_EQ(back.size(), live.size());
    }
}

}  // namespace
