// Record files written whole through a temporary file and a rename, or in
// place where the folder takes no new file.
#include "platform/files.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>

namespace plat {
namespace {

// How many symbolic links a record's name may pass through (the system's own limit).
constexpr int kMaxLinks = 40;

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

// Readable by permission and by its own read bit.
bool Readable(const std::string& path, const struct stat& st) {
    return access(path.c_str(), R_OK) == 0 && (st.st_mode & S_IRUSR) != 0;
}

// Whether the symbolic link at path (st, its own status) may be followed: in
// a sticky folder that anyone may write, only a link of the program's own
// (its effective user's) or of the folder's owner, the rule the system keeps
// where it protects such folders, which this one may not. Another user's link
// there would lead a save to a file of that user's choosing.
// Mended: KEPT-AND-MENDED.md [platform-record-planted-link]
bool MayFollow(const std::string& path, const struct stat& st) {
    struct stat folder;
    if (stat(FolderOf(path).c_str(), &folder) != 0) return false;
    constexpr mode_t kShared = S_ISVTX | S_IWOTH;
    return (folder.st_mode & kShared) != kShared || st.st_uid == geteuid() || st.st_uid == folder.st_uid;
}

// The file that writing to path reaches: symbolic links in the name's last
// part followed to the file they name, which may not exist yet. Empty when the
// links go round, one cannot be read, or one may not be followed.
// Mended: KEPT-AND-MENDED.md [platform-record-link]
std::string WriteTarget(const std::string& path) {
    std::string at = path;
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat st;
        if (lstat(at.c_str(), &st) != 0) return errno == ENOENT ? at : std::string();
        if (!S_ISLNK(st.st_mode)) return at;
        if (!MayFollow(at, st)) return std::string();
        char target[PATH_MAX];
        const ssize_t length = readlink(at.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) return std::string();
        const std::string named(target, static_cast<std::size_t>(length));
        at = named[0] == '/' ? named : FolderOf(at) + "/" + named;
    }
    return std::string();
}

// The target may be replaced: missing, or a regular file that may be read and
// written, in a folder that takes a new file.
// Mended: KEPT-AND-MENDED.md [platform-record-unreadable]
bool CanReplaceTarget(const std::string& target) {
    if (target.empty()) return false;
    struct stat st;
    const std::string folder = FolderOf(target);
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !Writable(folder, st)) return false;
    if (lstat(target.c_str(), &st) != 0) return errno == ENOENT;
    return S_ISREG(st.st_mode) && Writable(target, st) && Readable(target, st);
}

// The target exists as a regular file that may be read and written, but its
// folder takes no new file (so no temporary file can be renamed over it).
bool OnlyWritableInPlace(const std::string& target) {
    struct stat st;
    const std::string folder = FolderOf(target);
    if (target.empty() || lstat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !Writable(target, st) ||
        !Readable(target, st))
        return false;
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && !Writable(folder, st);
}

// Writes all of the bytes at the offset; false on any failure, a short write
// past the file size limit included.
bool WriteAllAt(int fd, const char* bytes, std::size_t size, off_t at) {
    while (size > 0) {
        const ssize_t written = pwrite(fd, bytes, size, at);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
        at += written;
    }
    return true;
}

// The first `size` bytes of the file (fewer where it is shorter); false when
// they cannot be read.
bool ReadStart(int fd, std::size_t size, std::string* out) {
    out->assign(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = pread(fd, out->data() + got, size - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    out->resize(got);
    return true;
}

// The new bytes over the old ones, synced, then the file cut to their length,
// synced.
bool OverwriteThenCut(int fd, const std::string& contents, std::uint64_t oldSize) {
    if (!WriteAllAt(fd, contents.data(), contents.size(), 0) || fsync(fd) != 0) return false;
    return contents.size() >= oldSize || (ftruncate(fd, static_cast<off_t>(contents.size())) == 0 && fsync(fd) == 0);
}

// Whether the old bytes left after the new record until the cut would be
// read as part of it: a digit right after a number that is not closed.
bool ReadsOnIntoOldBytes(const std::string& old, std::size_t newSize, RecordTail tail) {
    if (tail != RecordTail::ReadOn || old.size() <= newSize) return false;
    return old[newSize] >= '0' && old[newSize] <= '9';
}

// Rewrites an existing regular file that may be written, so that a program
// killed at any point leaves the old contents or the new ones: the new bytes
// over the old ones first, synced, then the file cut to the new length,
// synced. A write that fails puts the old bytes back. Refused, with nothing
// written, when a shorter record would be followed by an old byte that its
// readers read on into. Opening never waits (a named pipe is refused).
// Mended: KEPT-AND-MENDED.md [platform-record-in-place-order]
bool WriteInPlace(const std::string& target, const std::string& contents, RecordTail tail) {
    const int fd = open(target.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && fcntl(fd, F_SETFL, 0) == 0;
    const auto oldSize = static_cast<std::uint64_t>(ok ? st.st_size : 0);
    // The old bytes the new ones cover, and the one after them, which follows
    // a shorter record until the cut.
    std::string old;
    ok = ok && ReadStart(fd, contents.size() + 1, &old);
    ok = ok && !ReadsOnIntoOldBytes(old, contents.size(), tail);
    if (old.size() > contents.size()) old.resize(contents.size());
    if (ok && !OverwriteThenCut(fd, contents, oldSize)) {
        WriteAllAt(fd, old.data(), old.size(), 0);  // the old bytes back
        if (ftruncate(fd, static_cast<off_t>(oldSize)) == 0) fsync(fd);
        ok = false;
    }
    return close(fd) == 0 && ok;
}

// Gives a new file the mode of the record it replaces and, where the program
// may, its owner and group (only the super-user gives a file away; an owner
// may give it a group of its own), as a careful editor does. A file left the
// program's own loses its set-ID bits; one left in the program's group gives
// that group no more than everyone else. False when the mode cannot be given.
// Mended: KEPT-AND-MENDED.md [platform-record-keeps-mode]
bool KeepModeAndOwner(int fd, const struct stat& old) {
    const bool owner = fchown(fd, old.st_uid, old.st_gid) == 0;
    const bool group = owner || fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
    mode_t mode = old.st_mode & (owner ? 07777 : 01777);
    if (!group) mode = (mode & ~static_cast<mode_t>(070)) | ((mode & 07) << 3);
    return fchmod(fd, mode) == 0;
}

// Writes the contents to a new file, gives it what it keeps of the record it
// replaces (none for a new record), and syncs them.
bool WriteAndSync(int fd, const std::string& contents, const struct stat* old) {
    return WriteAllAt(fd, contents.data(), contents.size(), 0) && (old == nullptr || KeepModeAndOwner(fd, *old)) &&
           fsync(fd) == 0;
}

// A fresh name beside the target for a temporary file: the target's name and
// six random letters or digits.
std::string TemporaryName(const std::string& target) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::random_device device;
    std::string name = target + ".";
    for (int i = 0; i < 6; ++i) name += letters[device() % (sizeof letters - 1)];
    return name;
}

// Gives an unnamed file a fresh name beside the target; empty when it cannot.
std::string NameUnnamedFile(int fd, const std::string& target) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp = TemporaryName(target);
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) return temp;
        if (errno != EEXIST) break;
    }
    return std::string();
}

// Writes the contents to a file without a name in the target's folder, gives
// it a fresh name there once it is whole and synced, and renames that over
// the target. OpenFailed, with nothing made, when the file system can make no
// such file or it cannot be given a name.
// Mended: KEPT-AND-MENDED.md [platform-record-temp-unnamed]
ReplaceResult ReplaceThroughUnnamedFile(const std::string& target, const std::string& contents,
                                        const struct stat* old) {
    const int fd = open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) return ReplaceResult::OpenFailed;
    const bool written = WriteAndSync(fd, contents, old);
    const std::string temp = written ? NameUnnamedFile(fd, target) : std::string();
    const bool closed = close(fd) == 0;
    if (!written) return ReplaceResult::WriteFailed;
    if (temp.empty()) return ReplaceResult::OpenFailed;
    if (!closed || std::rename(temp.c_str(), target.c_str()) != 0) {
        std::remove(temp.c_str());
        return ReplaceResult::WriteFailed;
    }
    return ReplaceResult::Ok;
}

// Writes the contents to a named temporary file beside the target and renames
// it over the target; the temporary file is removed when that fails.
ReplaceResult ReplaceThroughNamedFile(const std::string& target, const std::string& contents, const struct stat* old) {
    std::string temp = target + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return ReplaceResult::OpenFailed;
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);  // as an ordinary new file, not mkstemp's owner-only mode
    const bool written = WriteAndSync(fd, contents, old);
    const bool closed = close(fd) == 0;
    if (!written || !closed || std::rename(temp.c_str(), target.c_str()) != 0) {
        std::remove(temp.c_str());
        return ReplaceResult::WriteFailed;
    }
    return ReplaceResult::Ok;
}

// Replaces the target through a temporary file, one without a name while it
// is written where the file system can make one. The new file keeps what it
// may of the old one's mode and owner.
ReplaceResult ReplaceTarget(const std::string& target, const std::string& contents) {
    struct stat st;
    const struct stat* old = lstat(target.c_str(), &st) == 0 ? &st : nullptr;
    const ReplaceResult unnamed = ReplaceThroughUnnamedFile(target, contents, old);
    return unnamed != ReplaceResult::OpenFailed ? unnamed : ReplaceThroughNamedFile(target, contents, old);
}

}  // namespace

std::FILE* OpenRecordFile(const char* path) {
    if (path == nullptr) return nullptr;
    // The file a save would write: a link that may not be followed reads as
    // no record.
    // Mended: KEPT-AND-MENDED.md [platform-record-planted-link]
    const std::string target = WriteTarget(path);
    // Mended: KEPT-AND-MENDED.md [platform-record-regular]
    // Looked at before it is opened: opening a device may do something, and
    // without O_NONBLOCK opening a named pipe waits for a writer.
    struct stat st;
    if (target.empty() || stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !Readable(target, st))
        return nullptr;
    const int fd = open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return nullptr;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
        close(fd);
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "r");
    if (file == nullptr) close(fd);
    return file;
}

ReplaceResult ReplaceFile(const char* path, const std::string& contents) {
    if (path == nullptr || *path == '\0') return ReplaceResult::Refused;
    const std::string target = WriteTarget(path);
    if (!CanReplaceTarget(target)) return ReplaceResult::Refused;
    return ReplaceTarget(target, contents);
}

bool SaveRecordFile(const char* path, const std::string& contents, RecordTail tail) {
    if (path == nullptr || *path == '\0') return false;
    const std::string target = WriteTarget(path);
    if (CanReplaceTarget(target)) return ReplaceTarget(target, contents) == ReplaceResult::Ok;
    // Kept on purpose: KEPT-AND-MENDED.md [platform-record-in-place]
    return OnlyWritableInPlace(target) && WriteInPlace(target, contents, tail);
}

}  // namespace plat
