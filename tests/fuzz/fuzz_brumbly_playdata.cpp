// Fuzz entry: brumbly's record reader over any file. The values it holds
// must be exactly the file's bytes over the defaults (0, and 1 for the
// unlocked round), little-endian, and the unlocked round must come out in
// 1..24 whatever the file says.
#include <stdio.h>

#include <cstddef>
#include <cstdint>

#include "play_data.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = size > 0 ? fmemopen(const_cast<std::uint8_t*>(data), size, "rb") : nullptr;
    ReadPlayDataFrom(file);
    if (file != nullptr) std::fclose(file);
    for (int i = 0; i < PLAY_DATA_UNLOCKED; ++i) {
        std::uint32_t expected = 0;
        for (int b = 0; b < 4; ++b) {
            const std::size_t at = 4 * static_cast<std::size_t>(i) + b;
            if (at < size) expected |= static_cast<std::uint32_t>(data[at]) << (8 * b);
        }
        Check(g_PlayData[i] == static_cast<std::int32_t>(expected));
    }
    Check(g_PlayData[PLAY_DATA_UNLOCKED] >= 1 && g_PlayData[PLAY_DATA_UNLOCKED] <= 24);
    return 0;
}
