// Whole-file replacement for the programs' record files: the new contents go
// to a temporary file in the same folder, reach the disk, and are renamed over
// the old file, so a crash or a full disk never leaves a half-written record.
// The temporary file has no name while it is written (where the file system
// can make such a file), so a program killed meanwhile leaves nothing behind.
// The new file takes the old one's mode and, where the program may give them
// (the super-user always; an owner only a group of its own), its owner and
// group.
#pragma once

#include <cstdio>
#include <string>

namespace plat {

// What every record writer and reader holds to: a record that exists but
// cannot be read or written (a file or folder marked read-only or unreadable
// counts as such for every user, the super-user included), or that is not a
// regular file (a folder, a named pipe, a device), is left as it is. A record
// whose name is a symbolic link is written through the link: the new file is
// made beside the link's target and renamed over it, and the link stays. A
// link (or any link of a chain) in a sticky folder that anyone may write is
// followed only when it is the program's (its effective user's) or the
// folder owner's, as the system would follow it; otherwise the record is
// neither read nor written.

// Opens a record file for reading, or gives null when there is none to read:
// missing, unreadable, not a regular file, or named by a link that may not be
// followed. Never waits (a named pipe would wait for a writer forever) and
// never opens a device.
std::FILE* OpenRecordFile(const char* path);

enum class ReplaceResult {
    Ok,
    Refused,      // the record may not be replaced (see above); nothing was written
    OpenFailed,   // no temporary file could be made; nothing was written
    WriteFailed,  // writing, flushing or renaming failed; the old file stays, the temporary one is gone
};
// Replaces a record file whole through a temporary file, or not at all.
ReplaceResult ReplaceFile(const char* path, const std::string& contents);

// How a record's readers take the old bytes that a shorter new record leaves
// after it while it is rewritten in place, until the file is cut to its new
// length.
enum class RecordTail {
    Ignored,  // the readers stop at the record's end (its last value is closed)
    ReadOn,   // they would read on into old digits (a number not closed by a blank)
};

// Saves a record file whole: replaced through a temporary file where that is
// allowed; otherwise, when the file exists and may be read and written but
// its folder may not take a new file, written in place: over its old bytes
// first and synced, then cut to its new length and synced, so that a save
// killed meanwhile leaves the old record or the new one. A shorter record
// that the readers would read on from, into the old digit right after it, is
// not written in place. False when it could not be saved at any step; a
// failed save leaves the old file as it was, and nothing beside it.
bool SaveRecordFile(const char* path, const std::string& contents, RecordTail tail);

}  // namespace plat
