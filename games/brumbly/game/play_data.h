// The record file "data/playdata.dat": 50 little-endian signed 32-bit
// values, 200 bytes, no header. Index 1..24 the best TOTAL of each round,
// 25..48 its best time left in tenths of a second (0: never cleared), 49
// the highest round unlocked.
#pragma once

#include <cstdint>
#include <cstdio>

constexpr int PLAY_DATA_COUNT = 50;
constexpr int PLAY_DATA_BYTES = PLAY_DATA_COUNT * 4;
constexpr int PLAY_DATA_TIME = 24;      // best time of round n at PLAY_DATA_TIME + n
constexpr int PLAY_DATA_UNLOCKED = 49;  // highest unlocked round
constexpr int PLAY_DATA_ROUNDS = 24;
constexpr const char* PLAY_DATA_FILE = "data/playdata.dat";

extern std::int32_t g_PlayData[PLAY_DATA_COUNT];

// Defaults (all 0, round 1 unlocked), then as many of the file's bytes as it
// holds, up to 200; the unlocked round is brought into 1..24 afterwards.
void ReadPlayData();
// The same from an open file (null: no file); the file is not closed.
void ReadPlayDataFrom(std::FILE* file);
// Saves the whole array: a temporary file in "data" renamed over the old
// one. False when it could not be saved; the old file then stays as it was,
// and a line naming the file goes to the debugger output.
bool WritePlayData();
