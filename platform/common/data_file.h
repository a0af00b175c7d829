// Reading a program's data file (a sound, a picture, a mesh) whole: only a
// regular file is read, opening never waits, and no more than a cap is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat::detail {

enum class DataRead {
    Ok,
    CannotOpen,  // missing or not allowed
    NotAFile,    // a folder, a named pipe, a device (or a link to one)
    TooLarge,    // more bytes than the cap
    ReadFailed,
};

// Reads the file at path into out, refusing what is not a regular file
// without opening it (a named pipe would wait for a writer, a device may
// never end) and a file of more than cap bytes, of which at most cap + 1 are
// read whatever size the file claims.
DataRead ReadDataFile(const char* path, std::size_t cap, std::vector<std::uint8_t>* out);
// The same with a relative path named from an open folder (OpenDataFolder).
DataRead ReadDataFileAt(int folder, const char* path, std::size_t cap, std::vector<std::uint8_t>* out);

// Opens a folder to name files from, whatever the length of its path: one
// that the system does not take at once (4096 bytes or more) is opened a
// piece at a time. A descriptor for close(), or -1 (errno says why).
int OpenDataFolder(const std::string& path);

// Why a file was not read, for a log line that names the file before it:
// "cannot be opened", "is not a regular file", "is too large"...
const char* DataReadProblem(DataRead result);

}  // namespace plat::detail
