// Stored runs: the input byte of every play frame, the record rule, and
// "data/replay.dat", which keeps for each stage the best remaining time and
// the input of the run that made it, plus the number of stages unlocked.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>

constexpr int RECORD_BUFFER_SIZE = 18100;  // frame n at index n, n = 1..18,099
constexpr int REPLAY_SLOTS = 50;           // slot n belongs to stage n

// The input byte of one frame, from the key flags.
enum InputBits : std::uint8_t {
    INPUT_BIT_ENTER = 0x80,
    INPUT_BIT_FLAG14 = 0x40,
    INPUT_BIT_LEFT = 0x20,
    INPUT_BIT_UP = 0x10,
    INPUT_BIT_RIGHT = 0x08,
    INPUT_BIT_DOWN = 0x04,
    INPUT_BIT_JUMP = 0x02,
    INPUT_BIT_ROPE = 0x01,
};

// One stage's record, byte for byte as in the file (integers little-endian).
struct ReplaySlot {
    std::uint8_t stored;                   // 1: the run below can be played back
    std::uint8_t run[RECORD_BUFFER_SIZE];  // run[n] is the input byte of frame n
    std::uint8_t padding[3];
    std::int32_t bestSeconds;
    std::int32_t bestTenths;
};

// The whole file.
struct ReplayBlock {
    ReplaySlot slots[REPLAY_SLOTS];
    std::int32_t unused;
    std::int32_t unlockedStages;  // 1 when there is no file
};

static_assert(std::endian::native == std::endian::little, "the replay file is read and written as it lies in memory");
static_assert(sizeof(ReplaySlot) == 18112 && offsetof(ReplaySlot, bestSeconds) == 18104 &&
              offsetof(ReplaySlot, bestTenths) == 18108);
static_assert(sizeof(ReplayBlock) == 905608 && offsetof(ReplayBlock, unlockedStages) == 905604);

constexpr const char* REPLAY_FILE = "data/replay.dat";

extern std::int32_t g_ReplayFlag;     // 1 while a stored run plays back
extern std::int32_t g_RecordCounter;  // frame of the current attempt: 0 at its start
extern std::uint8_t g_RecordBuffer[RECORD_BUFFER_SIZE];
extern ReplayBlock g_ReplayBlock;

// ---------------------------------------------------------------- replay.cpp
// The input byte that the live key flags give this frame.
std::uint8_t BuildInputByte();
// Advances the record counter and keeps this frame's live input byte.
void RecordFrameInput();
// 0 or 1 for flags 1..6: the live key flags, or the stored run of the current
// stage during a playback.
int GetPlayInput(int flag);
// A run's time as one number of tenths, wide enough for any stored value.
std::int64_t TimeInTenths(std::int32_t seconds, std::int32_t tenths);
// True when the clock of the heroine beats the stored time of her stage.
bool BeatsStoredTime();
// Keeps the current run when it beats the stage's record, and writes the file.
void StoreRecord();

// ---------------------------------------------------------------- replay_file.cpp
// Fills g_ReplayBlock from "data/replay.dat" (defaults where it holds nothing).
void ReadReplayFile();
// The reading itself, from an open file: as many bytes as the block holds at most.
void ReadReplayBlock(std::FILE* file);
// Writes the whole block through a temporary file renamed over the old one;
// false (with the old file left as it was, and a line naming the file sent to
// the debugger output) when any step fails.
bool WriteReplayFile();
