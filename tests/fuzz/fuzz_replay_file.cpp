// Fuzz entry: tindra's replay-file reader and what the game does with the
// values it reads. The input places a piece of file anywhere in a file of
// up to the block's size and a little more: its first three bytes give the
// offset of the piece (modulo 905,700), the rest is the piece; the bytes
// before it are zero. The reader must take exactly the file's bytes (no more
// than the block holds) and leave the rest at the defaults; comparing and
// playing any slot's values must be safe.
#include <stdio.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "player.h"
#include "replay.h"

namespace {

constexpr std::size_t FILE_SPAN = 905700;

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t offset = 0;
    if (size >= 3) {
        offset = (static_cast<std::size_t>(data[0]) | static_cast<std::size_t>(data[1]) << 8 |
                  static_cast<std::size_t>(data[2]) << 16) %
                 FILE_SPAN;
        data += 3;
        size -= 3;
    }
    // One zeroed buffer for every run; the piece is put in and taken out again.
    static std::vector<std::uint8_t> file(FILE_SPAN + 4096, 0);
    const std::size_t length = offset + size;
    if (size > 0) std::memcpy(file.data() + offset, data, size);

    FILE* f = length == 0 ? fopen("/dev/null", "rb") : fmemopen(file.data(), length, "rb");
    Check(f != nullptr);
    ReadReplayBlock(f);
    fclose(f);

    // The block holds the file's bytes up to its length, then the defaults:
    // zero, with one stage unlocked.
    const auto* block = reinterpret_cast<const std::uint8_t*>(&g_ReplayBlock);
    const std::size_t held = length < sizeof g_ReplayBlock ? length : sizeof g_ReplayBlock;
    Check(held == 0 || std::memcmp(block, file.data(), held) == 0);
    static const std::vector<std::uint8_t> defaults = [] {
        std::vector<std::uint8_t> bytes(sizeof(ReplayBlock), 0);
        const std::int32_t one = 1;
        std::memcpy(bytes.data() + offsetof(ReplayBlock, unlockedStages), &one, sizeof one);
        return bytes;
    }();
    Check(std::memcmp(block + held, defaults.data() + held, sizeof g_ReplayBlock - held) == 0);
    if (size > 0) std::memset(file.data() + offset, 0, size);

    // Every stage's record is compared with a clock, and its run played.
    g_ReplayFlag = 1;
    for (int stage = 1; stage <= 30; ++stage) {
        g_Player.stage = stage;
        const ReplaySlot& slot = g_ReplayBlock.slots[stage];
        for (int clock : {0, 1, 1799, 1800}) {
            g_Player.timeSeconds = clock / 10;
            g_Player.timeTenths = clock % 10;
            const std::int64_t stored = static_cast<std::int64_t>(slot.bestSeconds) * 10 + slot.bestTenths;
            Check(BeatsStoredTime() == (stored < clock));
        }
        for (int frame : {-1, 0, 1, 7499, 7500, 18099, 18100}) {
            g_RecordCounter = frame;
            for (int flag = 0; flag <= 7; ++flag) {
                const int bit = GetPlayInput(flag);
                const bool inRun = frame >= 0 && frame < RECORD_BUFFER_SIZE && flag >= 1 && flag <= 6;
                Check(bit == (inRun ? (slot.run[frame] >> (6 - flag)) & 1 : 0));
            }
        }
    }
    return 0;
}
