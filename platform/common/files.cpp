// Record files written whole through a temporary file and a rename, or in
// place where the folder takes no new file.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace plat {
namespace {

// The folder that holds path ("." for a bare name).
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Writable by permission and by its own write bit.
bool Writable(const std::string& path, const struct stat& st) {
    return access(path.c_str(), W_OK) == 0 && (st.st_mode & S_IWUSR) != 0;
}

// Rewrites an existing regular file that may be written: truncated, written,
// flushed and synced. Opening never waits (a named pipe is refused).
bool WriteInPlace(const char* path, const std::string& contents) {
    const int fd = open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, 0) != 0 || ftruncate(fd, 0) != 0) {
        close(fd);
        return false;
    }
    std::FILE* file = fdopen(fd, "w");
    if (file == nullptr) {
        close(fd);
        return false;
    }
    const bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size() &&
                         std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    return std::fclose(file) == 0 && written;
}

// The file exists as a regular file that may be written, but its folder takes
// no new file (so no temporary file can be renamed over it).
bool OnlyWritableInPlace(const char* path) {
    struct stat st;
    const std::string folder = FolderOf(path);
    if (stat(path, &st) != 0 || !S_ISREG(st.st_mode) || !Writable(path, st)) return false;
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && !Writable(folder, st);
}

}  // namespace

std::FILE* OpenRecordFile(const char* path) {
    if (path == nullptr) return nullptr;
    // Without O_NONBLOCK, opening a named pipe waits for a writer.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
        close(fd);
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "r");
    if (file == nullptr) close(fd);
    return file;
}

bool CanReplaceFile(const char* path) {
    if (path == nullptr || *path == '\0') return false;
    struct stat st;
    const std::string folder = FolderOf(path);
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !Writable(folder, st)) return false;
    if (stat(path, &st) != 0) return errno == ENOENT;
    return S_ISREG(st.st_mode) && Writable(path, st);
}

ReplaceResult ReplaceFile(const char* path, const std::string& contents) {
    std::string temp = std::string(path) + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return ReplaceResult::OpenFailed;
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);  // as an ordinary new file, not mkstemp's owner-only mode
    std::FILE* file = fdopen(fd, "w");
    if (file == nullptr) {
        close(fd);
        std::remove(temp.c_str());
        return ReplaceResult::OpenFailed;
    }
    const bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size() &&
                         std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temp.c_str(), path) != 0) {
        std::remove(temp.c_str());
        return ReplaceResult::WriteFailed;
    }
    return ReplaceResult::Ok;
}

bool SaveRecordFile(const char* path, const std::string& contents) {
    if (path == nullptr || *path == '\0') return false;
    if (CanReplaceFile(path)) return ReplaceFile(path, contents) == ReplaceResult::Ok;
    return OnlyWritableInPlace(path) && WriteInPlace(path, contents);
}

}  // namespace plat
