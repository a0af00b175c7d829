// Reading and writing the record file: its 50 values as little-endian
// 32-bit bytes, read over the fresh values and written whole.
#include "play_data.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/core.h"
#include "platform/files.h"

std::int32_t g_PlayData[PLAY_DATA_COUNT];

namespace {

void Encode(const std::int32_t* values, unsigned char* bytes) {
    for (int i = 0; i < PLAY_DATA_COUNT; ++i) {
        const auto v = static_cast<std::uint32_t>(values[i]);
        for (int b = 0; b < 4; ++b) bytes[4 * i + b] = static_cast<unsigned char>(v >> (8 * b));
    }
}

void Decode(const unsigned char* bytes, std::int32_t* values) {
    for (int i = 0; i < PLAY_DATA_COUNT; ++i) {
        std::uint32_t v = 0;
        for (int b = 0; b < 4; ++b) v |= static_cast<std::uint32_t>(bytes[4 * i + b]) << (8 * b);
        values[i] = static_cast<std::int32_t>(v);
    }
}

}  // namespace

void ReadPlayData() {
    std::FILE* file = plat::OpenRecordFile(PLAY_DATA_FILE);
    ReadPlayDataFrom(file);
    if (file != nullptr) std::fclose(file);
}

void ReadPlayDataFrom(std::FILE* file) {
    std::fill(g_PlayData, g_PlayData + PLAY_DATA_COUNT, 0);
    g_PlayData[PLAY_DATA_UNLOCKED] = 1;
    if (file != nullptr) {
        // Kept on purpose: KEPT-AND-MENDED.md [brumbly-record-read-short]
        // A short file overwrites only the bytes it holds.
        unsigned char bytes[PLAY_DATA_BYTES];
        Encode(g_PlayData, bytes);
        std::fread(bytes, 1, sizeof bytes, file);
        Decode(bytes, g_PlayData);
    }
    // Mended: KEPT-AND-MENDED.md [brumbly-unlocked-range]
    // 0 or less would lock every round for good, more than 24 offers rounds
    // that do not exist.
    g_PlayData[PLAY_DATA_UNLOCKED] = std::clamp(g_PlayData[PLAY_DATA_UNLOCKED], 1, PLAY_DATA_ROUNDS);
}

bool WritePlayData() {
    unsigned char bytes[PLAY_DATA_BYTES];
    Encode(g_PlayData, bytes);
    // Mended: KEPT-AND-MENDED.md [brumbly-record-replaced-whole]
    // Replaced whole or not at all: never rewritten in place, and a file that
    // may not be replaced (read-only, unreadable, not a regular file) is left
    // as it is.
    const std::string contents(reinterpret_cast<const char*>(bytes), sizeof bytes);
    if (plat::ReplaceFile(PLAY_DATA_FILE, contents) == plat::ReplaceResult::Ok) return true;
    // Mended: KEPT-AND-MENDED.md [brumbly-record-save-reported]
    plat::OutputDebugString(("record file " + std::string(PLAY_DATA_FILE) + " could not be saved\n").c_str());
    return false;
}
