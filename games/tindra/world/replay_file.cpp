// "data/replay.dat": the replay block as it lies in memory, 905,608 bytes.
#include <cstring>
#include <string>

#include "platform/core.h"
#include "platform/files.h"
#include "replay.h"

// A short file fills the block from its start; the rest keeps the defaults
// (no records, one stage unlocked). Values are taken as they are.
// Kept on purpose: KEPT-AND-MENDED.md [tindra-replay-read-short]
void ReadReplayBlock(std::FILE* file) {
    std::memset(&g_ReplayBlock, 0, sizeof g_ReplayBlock);
    g_ReplayBlock.unlockedStages = 1;
    if (file == nullptr) return;
    const std::size_t read = std::fread(&g_ReplayBlock, 1, sizeof g_ReplayBlock, file);
    static_cast<void>(read);
}

// Only a regular file is read (a folder or a named pipe in its place counts
// as no file).
void ReadReplayFile() {
    std::FILE* file = plat::OpenRecordFile(REPLAY_FILE);
    ReadReplayBlock(file);
    if (file != nullptr) std::fclose(file);
}

// Always through a temporary file: a replay that cannot be replaced whole is
// not written at all (unlike the shells' records, never in place).
// Mended: KEPT-AND-MENDED.md [tindra-replay-written-whole]
bool WriteReplayFile() {
    const std::string contents(reinterpret_cast<const char*>(&g_ReplayBlock), sizeof g_ReplayBlock);
    if (plat::ReplaceFile(REPLAY_FILE, contents) == plat::ReplaceResult::Ok) return true;
    // Mended: KEPT-AND-MENDED.md [tindra-replay-save-reported]
    plat::OutputDebugString(("record file " + std::string(REPLAY_FILE) + " could not be saved\n").c_str());
    return false;
}
