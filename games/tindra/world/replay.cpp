// The input of a run: recorded one byte per play frame, read back from the
// stored run during a playback, and kept when it beats the stage's record.
#include "replay.h"

#include <cstring>

#include "key_flags.h"
#include "player.h"

std::int32_t g_ReplayFlag;
std::int32_t g_RecordCounter;
std::uint8_t g_RecordBuffer[RECORD_BUFFER_SIZE];
ReplayBlock g_ReplayBlock;

namespace {

// The key flag behind each bit, from bit 7 down to bit 0.
constexpr int kFlagOfBit[8] = {PLAY_ROPE, PLAY_JUMP, PLAY_DOWN, PLAY_RIGHT, PLAY_UP, PLAY_LEFT, 14, INPUT_ENTER};

}  // namespace

std::uint8_t BuildInputByte() {
    int byte = 0;
    for (int bit = 7; bit >= 0; --bit)
        if (GetInputFlag(kFlagOfBit[bit])) byte |= 1 << bit;
    return static_cast<std::uint8_t>(byte);
}

// Every frame of the buffer is kept, so a slow run plays back whole.
// Mended: KEPT-AND-MENDED.md [tindra-whole-buffer]
void RecordFrameInput() {
    g_RecordCounter += 1;
    if (g_RecordCounter >= 0 && g_RecordCounter < RECORD_BUFFER_SIZE)
        g_RecordBuffer[g_RecordCounter] = BuildInputByte();
}

int GetPlayInput(int flag) {
    if (g_ReplayFlag == 0) return GetInputFlag(flag);
    if (g_RecordCounter < 0 || g_RecordCounter >= RECORD_BUFFER_SIZE) return 0;
    if (flag < PLAY_LEFT || flag > PLAY_ROPE) return 0;
    const std::uint8_t byte = g_ReplayBlock.slots[g_Player.stage].run[g_RecordCounter];
    return (byte >> (PLAY_ROPE - flag)) & 1;
}

// Mended: KEPT-AND-MENDED.md [tindra-record-64bit]
std::int64_t TimeInTenths(std::int32_t seconds, std::int32_t tenths) {
    return static_cast<std::int64_t>(seconds) * 10 + tenths;
}

bool BeatsStoredTime() {
    const ReplaySlot& slot = g_ReplayBlock.slots[g_Player.stage];
    return TimeInTenths(slot.bestSeconds, slot.bestTenths) < TimeInTenths(g_Player.timeSeconds, g_Player.timeTenths);
}

// A tie keeps the old record. A record whose file could not be written
// keeps its time in memory but offers no replay.
void StoreRecord() {
    if (!BeatsStoredTime()) return;
    ReplaySlot& slot = g_ReplayBlock.slots[g_Player.stage];
    slot.bestSeconds = g_Player.timeSeconds;
    slot.bestTenths = g_Player.timeTenths;
    std::memcpy(slot.run, g_RecordBuffer, sizeof slot.run);
    slot.stored = 1;
    if (!WriteReplayFile()) slot.stored = 0;
}
