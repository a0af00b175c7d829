// Data files read whole without blocking and up to a cap.
#include "common/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace plat::detail {
namespace {

constexpr std::size_t kChunk = std::size_t{64} << 10;
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// Reads until the end or past the cap, into room made at once for the size
// the file has when it is opened and the chunk that finds its end (a large
// file is not copied over and over as it comes in); false on a read error.
bool ReadAll(int fd, std::size_t size, std::size_t cap, std::vector<std::uint8_t>* out) {
    out->reserve(std::min(size, cap) + kChunk);
    std::size_t total = 0;
    while (total <= cap) {
        const std::size_t want = std::min(kChunk, cap + 1 - total);
        out->resize(total + want);
        const ssize_t got = read(fd, out->data() + total, want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        total += static_cast<std::size_t>(got);
    }
    out->resize(total);
    return true;
}

// The folder at path opened a piece of whole names at a time, each piece
// shorter than the system's limit on a path.
int OpenFolderByPieces(const std::string& path) {
    int folder = open(path[0] == '/' ? "/" : ".", kFolderFlags);
    std::size_t from = path.find_first_not_of('/');
    while (folder >= 0 && from != std::string::npos) {
        std::size_t to = path.size();
        if (to - from >= PATH_MAX) to = path.rfind('/', from + PATH_MAX - 1);
        if (to == std::string::npos || to <= from) {  // a single name longer than a path may be
            close(folder);
            errno = ENAMETOOLONG;
            return -1;
        }
        const int next = openat(folder, path.substr(from, to - from).c_str(), kFolderFlags);
        close(folder);
        folder = next;
        from = path.find_first_not_of('/', to);
    }
    return folder;
}

}  // namespace

DataRead ReadDataFile(const char* path, std::size_t cap, std::vector<std::uint8_t>* out) {
    return ReadDataFileAt(AT_FDCWD, path, cap, out);
}

// Mended: KEPT-AND-MENDED.md [platform-data-file]
DataRead ReadDataFileAt(int folder, const char* path, std::size_t cap, std::vector<std::uint8_t>* out) {
    out->clear();
    struct stat st;
    if (path == nullptr || fstatat(folder, path, &st, 0) != 0) return DataRead::CannotOpen;
    if (!S_ISREG(st.st_mode)) return DataRead::NotAFile;
    if (static_cast<std::uint64_t>(st.st_size) > cap) return DataRead::TooLarge;
    const int fd = openat(folder, path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return DataRead::CannotOpen;
    // Swapped for something else between the look and the open.
    DataRead result = fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ? DataRead::NotAFile : DataRead::Ok;
    if (result == DataRead::Ok && !ReadAll(fd, static_cast<std::size_t>(st.st_size), cap, out))
        result = DataRead::ReadFailed;
    if (result == DataRead::Ok && out->size() > cap) result = DataRead::TooLarge;
    close(fd);
    if (result != DataRead::Ok) std::vector<std::uint8_t>().swap(*out);
    return result;
}

int OpenDataFolder(const std::string& path) {
    if (path.empty()) {
        errno = ENOENT;
        return -1;
    }
    const int folder = open(path.c_str(), kFolderFlags);
    return folder >= 0 || errno != ENAMETOOLONG ? folder : OpenFolderByPieces(path);
}

const char* DataReadProblem(DataRead result) {
    switch (result) {
        case DataRead::Ok: return "was read";
        case DataRead::CannotOpen: return "cannot be opened";
        case DataRead::NotAFile: return "is not a regular file";
        case DataRead::TooLarge: return "is too large";
        case DataRead::ReadFailed: return "cannot be read";
    }
    return "cannot be read";
}

}  // namespace plat::detail
