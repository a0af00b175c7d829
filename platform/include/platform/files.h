// Whole-file replacement for the programs' record files: the new contents go
// to a temporary file in the same folder, reach the disk, and are renamed over
// the old file, so a crash or a full disk never leaves a half-written record.
#pragma once

#include <cstdio>
#include <string>

namespace plat {

// True when the file at path may be replaced: it is missing or a writable
// regular file, in a writable folder. A file or folder marked read-only counts
// as read-only for every user, the super-user included.
bool CanReplaceFile(const char* path);

// Opens a record file for reading, or gives null when there is none to read:
// missing, unreadable, or not a regular file (a folder, or a named pipe that
// would wait for a writer forever).
std::FILE* OpenRecordFile(const char* path);

enum class ReplaceResult {
    Ok,
    OpenFailed,   // no temporary file could be made; nothing was written
    WriteFailed,  // writing, flushing or renaming failed; the old file stays
};
ReplaceResult ReplaceFile(const char* path, const std::string& contents);

// Saves a record file whole: replaced through a temporary file when
// CanReplaceFile allows it; otherwise, when the file exists and may be
// written but its folder may not take a new file, written in place
// (truncated, written, flushed and synced). False when it could not be saved
// at any step; a failed replacement leaves the old file as it was.
bool SaveRecordFile(const char* path, const std::string& contents);

}  // namespace plat
