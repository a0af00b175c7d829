// The record files' reader and both writers over every kind of thing that may
// stand where a record is expected.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder with two folders: "here" holds the record's name, "there"
// the file a link may name.
class RecordFiles : public ::testing::Test {
protected:
    void SetUp() override {
        oldMask_ = umask(022);
        root_ = fs::temp_directory_path() / ("platform_records_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "here");
        fs::create_directories(root_ / "there");
    }
    void TearDown() override {
        fs::remove_all(root_);
        umask(oldMask_);
    }
    fs::path Record() const { return root_ / "here" / "record"; }
    fs::path Target() const { return root_ / "there" / "target"; }

    static void Put(const fs::path& path, const std::string& text, fs::perms perms) {
        std::ofstream(path, std::ios::binary) << text;
        fs::permissions(path, perms);
    }
    // What stands at path, as the test tells it: its kind, and a file's mode and contents.
    static std::string Describe(const fs::path& path) {
        const fs::file_status st = fs::symlink_status(path);
        switch (st.type()) {
            case fs::file_type::not_found: return "missing";
            case fs::file_type::symlink: return "link to " + fs::read_symlink(path).string();
            case fs::file_type::fifo: return "pipe";
            case fs::file_type::directory: return "folder";
            case fs::file_type::regular: {
                struct stat raw;
                stat(path.c_str(), &raw);
                std::ifstream in(path, std::ios::binary);
                char mode[8];
                std::snprintf(mode, sizeof mode, "%03o", raw.st_mode & 0777);
                return std::string("file ") + mode + " " + std::string(std::istreambuf_iterator<char>(in), {});
            }
            default: return "other";
        }
    }
    // Null when the reader gives no file, else what it reads.
    static const char* ReadBack(const fs::path& path, std::string* text) {
        std::FILE* file = plat::OpenRecordFile(path.c_str());
        if (file == nullptr) return nullptr;
        char buffer[64];
        text->assign(buffer, std::fread(buffer, 1, sizeof buffer, file));
        std::fclose(file);
        return text->c_str();
    }
    // No temporary file is left beside the record or the link's target.
    bool NoLeftovers() const {
        for (const char* folder : {"here", "there"})
            for (const auto& entry : fs::directory_iterator(root_ / folder)) {
                const std::string name = entry.path().filename().string();
                if (name != "record" && name != "target" && name != "other") return false;
            }
        return true;
    }

    fs::path root_;
    mode_t oldMask_ = 0;
};

TEST_F(RecordFiles, EachKindIsReadAndWrittenOrLeftAlone) {
    using Make = std::function<void(const fs::path& record, const fs::path& target)>;
    const fs::perms rw =
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const std::string target = Target().string();
    struct Case {
        const char* kind;
        Make make;
        const char* reads;  // what the reader gives; null: no file
        bool written;       // both writers succeed (else both refuse)
        std::string recordAfter, targetAfter;
    } const cases[] = {
        {"missing", [](auto&, auto&) {}, nullptr, true, "file 644 new", "missing"},
        {"regular file", [&](auto& r, auto&) { Put(r, "old", rw); }, "old", true, "file 644 new", "missing"},
        {"read-only file", [&](auto& r, auto&) { Put(r, "old", readOnly); }, "old", false, "file 444 old", "missing"},
        {"unreadable file", [&](auto& r, auto&) { Put(r, "old", fs::perms::owner_write); }, nullptr, false,
         "file 200 old", "missing"},
        {"named pipe", [](auto& r, auto&) { mkfifo(r.c_str(), 0644); }, nullptr, false, "pipe", "missing"},
        {"link to a device", [](auto& r, auto&) { fs::create_symlink("/dev/null", r); }, nullptr, false,
         "link to /dev/null", "missing"},
        {"folder", [](auto& r, auto&) { fs::create_directory(r); }, nullptr, false, "folder", "missing"},
        {"link to a file",
         [&](auto& r, auto& t) {
             Put(t, "old", rw);
             fs::create_symlink(t, r);
         },
         "old", true, "link to " + target, "file 644 new"},
        {"relative link to a file",
         [&](auto& r, auto& t) {
             Put(t, "old", rw);
             fs::create_symlink("../there/target", r);
         },
         "old", true, "link to ../there/target", "file 644 new"},
        {"link to a link to a file",
         [&](auto& r, auto& t) {
             Put(t, "old", rw);
             fs::create_symlink(t, r.parent_path().parent_path() / "there" / "other");
             fs::create_symlink("../there/other", r);
         },
         "old", true, "link to ../there/other", "file 644 new"},
        {"dangling link", [](auto& r, auto& t) { fs::create_symlink(t, r); }, nullptr, true, "link to " + target,
         "file 644 new"},
        {"link to a read-only file",
         [&](auto& r, auto& t) {
             Put(t, "old", readOnly);
             fs::create_symlink(t, r);
         },
         "old", false, "link to " + target, "file 444 old"},
        {"links in a ring",
         [](auto& r, auto& t) {
             fs::create_symlink(r, t);
             fs::create_symlink(t, r);
         },
         nullptr, false, "link to " + target, "link to " + Record().string()},
    };
    const struct {
        const char* name;
        std::function<bool(const char*)> write;
    } writers[] = {
        {"SaveRecordFile",
         [](const char* path) { return plat::SaveRecordFile(path, "new", plat::RecordTail::ReadOn); }},
        {"ReplaceFile", [](const char* path) { return plat::ReplaceFile(path, "new") == plat::ReplaceResult::Ok; }},
    };
    for (const auto& writer : writers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(writer.name) + ", " + c.kind);
            for (const char* folder : {"here", "there"}) {
                fs::remove_all(root_ / folder);
                fs::create_directory(root_ / folder);
            }
            c.make(Record(), Target());
            std::string text;
            const char* read = ReadBack(Record(), &text);
            if (c.reads == nullptr) {
                EXPECT_EQ(read, nullptr);
            } else {
                EXPECT_STREQ(read, c.reads);
            }
            EXPECT_EQ(writer.write(Record().c_str()), c.written);
            EXPECT_EQ(Describe(Record()), c.recordAfter);
            EXPECT_EQ(Describe(Target()), c.targetAfter);
            EXPECT_TRUE(NoLeftovers());
        }
    }
}

// What a write past the file size limit meets in the child process: the
// limit's signal with its default action, which ends the child in the middle
// of its write (as a program killed during a save); the signal ignored, so
// that the write fails; or whatever a program started as every program's
// main starts it has made of the signal.
enum class AtLimit { Killed, Fails, AsAProgramStarts };

// How a save run in a child process under a file size limit ended: "saved",
// "failed", or "killed" by the limit's signal.
std::string SaveInChild(const std::function<bool()>& save, rlim_t limit, AtLimit atLimit) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, atLimit == AtLimit::Fails ? SIG_IGN : SIG_DFL);
        static const plat::ProgramResources resources{};
        if (atLimit == AtLimit::AsAProgramStarts) plat::StartProgram(resources, 0, nullptr);
        const rlimit bytes{limit, limit};
        setrlimit(RLIMIT_FSIZE, &bytes);
        _exit(save() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGXFSZ ? "killed" : "crashed";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "saved" : "failed";
}

// A save through a temporary file that is killed in the middle of its write,
// or whose write fails, leaves the old record and nothing beside it (killed
// during their saves, most velmora and tindra runs left their temporary file).
TEST_F(RecordFiles, AnInterruptedOrFailedReplacementLeavesNothingBehind) {
    const std::string contents(4000, 'n');
    const struct {
        const char* name;
        std::function<bool(const char*)> write;
    } writers[] = {
        {"SaveRecordFile",
         [&](const char* path) { return plat::SaveRecordFile(path, contents, plat::RecordTail::ReadOn); }},
        {"ReplaceFile", [&](const char* path) { return plat::ReplaceFile(path, contents) == plat::ReplaceResult::Ok; }},
    };
    for (const auto& writer : writers) {
        for (const bool killed : {true, false}) {
            SCOPED_TRACE(std::string(writer.name) + (killed ? ", killed" : ", failing"));
            fs::remove_all(root_ / "here");
            fs::create_directory(root_ / "here");
            Put(Record(), "old", fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_EQ(SaveInChild([&] { return writer.write(Record().c_str()); }, 1000,
                                  killed ? AtLimit::Killed : AtLimit::Fails),
                      killed ? "killed" : "failed");
            EXPECT_EQ(Describe(Record()), "file 600 old");
            EXPECT_TRUE(NoLeftovers());
        }
    }
}

// A program's save past the file size limit fails, which its writer reports,
// instead of ending the program (tindra was ended in the middle of writing
// its replays); nothing is left behind.
TEST_F(RecordFiles, AFileSizeLimitFailsAProgramsSaveInsteadOfEndingIt) {
    Put(Record(), "old", fs::perms::owner_read | fs::perms::owner_write);
    const std::string contents(4000, 'n');
    EXPECT_EQ(SaveInChild([&] { return plat::SaveRecordFile(Record().c_str(), contents, plat::RecordTail::ReadOn); },
                          1000, AtLimit::AsAProgramStarts),
              "failed");
    EXPECT_EQ(Describe(Record()), "file 600 old");
    EXPECT_TRUE(NoLeftovers());
}

// Rewritten in place (its folder takes no new file), a record is written over
// its old bytes first and cut to its new length after: a save killed at its
// first write, or failing past the file size limit, leaves the old record
// (killed right after the truncation, 9 of 50 velmora records were left
// empty); one that completes leaves the new record, cut to its length. A
// shorter record that ends in a number is refused only where an old digit
// follows it (every shorter one was refused, a score of 90 over "50\n" too).
TEST_F(RecordFiles, AnInPlaceRewriteLeavesTheOldRecordOrTheNewOne) {
    const fs::perms rw = fs::perms::owner_read | fs::perms::owner_write;
    const struct {
        const char* what;
        std::string contents;
        rlim_t limit;
        AtLimit atLimit;
        plat::RecordTail tail;
        const char* ends;
        const char* after;
        const char* old = "1250 17 ";
    } cases[] = {
        {"killed at its first write", "1250 170 ", 0, AtLimit::Killed, plat::RecordTail::Ignored, "killed", "1250 17 "},
        {"failing past the size limit", "12500 170 ", 8, AtLimit::Fails, plat::RecordTail::Ignored, "failed",
         "1250 17 "},
        {"shorter", "98 3 ", RLIM_INFINITY, AtLimit::Killed, plat::RecordTail::Ignored, "saved", "98 3 "},
        {"longer", "12500 170 ", RLIM_INFINITY, AtLimit::Killed, plat::RecordTail::ReadOn, "saved", "12500 170 "},
        // Until it is cut, "98" over "1250 17 " would read 9850, "9" over "50\n" 90.
        {"shorter, read on into", "98", RLIM_INFINITY, AtLimit::Killed, plat::RecordTail::ReadOn, "failed", "1250 17 "},
        {"shorter, a digit after it", "9", RLIM_INFINITY, AtLimit::Killed, plat::RecordTail::ReadOn, "failed", "50\n",
         "50\n"},
        // "90" over "50\n" reads 90 until it is cut: nothing reads on.
        {"shorter, a line end after it", "90", RLIM_INFINITY, AtLimit::Killed, plat::RecordTail::ReadOn, "saved", "90",
         "50\n"},
        {"shorter, a blank after it", "7", RLIM_INFINITY, AtLimit::Killed, plat::RecordTail::ReadOn, "saved", "7",
         "1 234"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::permissions(root_ / "here", fs::perms::owner_all);
        Put(Record(), c.old, rw);
        fs::permissions(root_ / "here", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(
            SaveInChild([&] { return plat::SaveRecordFile(Record().c_str(), c.contents, c.tail); }, c.limit, c.atLimit),
            c.ends);
        EXPECT_EQ(Describe(Record()), std::string("file 600 ") + c.after);
    }
    fs::permissions(root_ / "here", fs::perms::owner_all);
    EXPECT_TRUE(NoLeftovers());
}

// From here on the process is refused files without a name (opened with
// O_TMPFILE), as on a file system that cannot make them; false when that
// cannot be arranged. Only for a child process: it cannot be undone. The
// filter looks at the process's own native calls only.
bool RefuseUnnamedFiles() {
    constexpr std::uint32_t unnamed = O_TMPFILE & ~O_DIRECTORY;
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),  // the flags' low half
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, unnamed, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0)
        return false;
    return open(".", O_TMPFILE | O_WRONLY, 0600) < 0 && errno == EOPNOTSUPP;
}

// Each way a record is replaced: both writers, through a temporary file
// without a name and through a named one (the file system refusing files
// without a name), each run in a child process that first takes the step
// given (true to go on).
struct Replacement {
    std::string name;
    std::function<bool(const char* path)> save;
};
std::vector<Replacement> Replacements(const std::function<bool()>& first = [] { return true; }) {
    std::vector<Replacement> ways;
    for (const bool named : {false, true}) {
        const std::string how = named ? ", named temporary file" : ", unnamed temporary file";
        const auto run = [named, first](std::function<bool()> save) {
            return SaveInChild([=] { return first() && (!named || RefuseUnnamedFiles()) && save(); }, RLIM_INFINITY,
                               AtLimit::Killed) == "saved";
        };
        ways.push_back({"SaveRecordFile" + how, [=](const char* path) {
                            return run([=] { return plat::SaveRecordFile(path, "new", plat::RecordTail::ReadOn); });
                        }});
        ways.push_back({"ReplaceFile" + how, [=](const char* path) {
                            return run([=] { return plat::ReplaceFile(path, "new") == plat::ReplaceResult::Ok; });
                        }});
    }
    return ways;
}

// The step that makes a child process the user and group given, with no
// other groups.
std::function<bool()> Become(uid_t user, gid_t group) {
    return [=] { return setgroups(0, nullptr) == 0 && setgid(group) == 0 && setuid(user) == 0; };
}

// A replaced record keeps its mode, also through a link (0600 and 0666 both
// became 0644); a new one takes the mode of a new file.
TEST_F(RecordFiles, AReplacedRecordKeepsItsMode) {
    for (const Replacement& way : Replacements()) {
        for (const int mode : {0, 0600, 0640, 0660, 0666, 0604}) {  // 0: no record yet
            for (const bool linked : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << way.name << (linked ? ", through a link, " : ", ") << std::oct << mode);
                for (const char* folder : {"here", "there"}) {
                    fs::remove_all(root_ / folder);
                    fs::create_directory(root_ / folder);
                }
                const fs::path file = linked ? Target() : Record();
                if (mode != 0) Put(file, "old", static_cast<fs::perms>(mode));
                if (linked) fs::create_symlink(Target(), Record());
                EXPECT_TRUE(way.save(Record().c_str()));
                char expected[16];
                std::snprintf(expected, sizeof expected, "file %03o new", mode != 0 ? mode : 0644);
                EXPECT_EQ(Describe(file), expected);
                EXPECT_TRUE(NoLeftovers());
            }
        }
    }
}

// A record keeps its owner and group where the one who saves it may give
// them: saved by the super-user, its owner's own saves go on (it became
// root's, and every later save of that user was refused). Saved by another
// user of its group it keeps the group, and saved by one outside its group it
// gives that user's group no more than everyone else.
TEST_F(RecordFiles, ARecordKeepsItsOwnerAndGroupWhereTheSaverMay) {
    if (geteuid() != 0) GTEST_SKIP() << "only the super-user may make files of other users";
    constexpr uid_t kUser = 65534, kOther = 4242;
    constexpr gid_t kGroup = 65534, kOtherGroup = 4242;
    const struct {
        const char* who;
        bool root;  // saved by the super-user, else by kUser
        uid_t user;
        gid_t group;
        int mode;
        gid_t groupAfter;
        int modeAfter;  // the owner after is kUser
    } cases[] = {
        {"the super-user saves a user's record", true, kUser, kGroup, 0640, kGroup, 0640},
        {"a user saves a record of its group", false, kOther, kGroup, 0660, kGroup, 0660},
        {"a user saves a record of another group", false, kOther, kOtherGroup, 0676, kGroup, 0666},
        {"a user saves a set-ID record of its group", false, kOther, kGroup, 06660, kGroup, 0660},
    };
    for (const auto& c : cases) {
        const std::function<bool()> saver = c.root ? [] { return true; } : Become(kUser, kGroup);
        for (const Replacement& way : Replacements(saver)) {
            for (const bool linked : {false, true}) {
                SCOPED_TRACE(std::string(c.who) + ", " + way.name + (linked ? ", through a link" : ""));
                for (const char* folder : {"here", "there"}) {
                    fs::remove_all(root_ / folder);
                    fs::create_directory(root_ / folder);
                    ASSERT_EQ(chown((root_ / folder).c_str(), kUser, kGroup), 0);
                }
                const fs::path file = linked ? Target() : Record();
                Put(file, "old", static_cast<fs::perms>(c.mode));
                ASSERT_EQ(chown(file.c_str(), c.user, c.group), 0);
                if (linked) fs::create_symlink(Target(), Record());
                EXPECT_TRUE(way.save(Record().c_str()));
                struct stat st;
                ASSERT_EQ(stat(file.c_str(), &st), 0);
                EXPECT_EQ(st.st_uid, kUser);
                EXPECT_EQ(st.st_gid, c.groupAfter);
                EXPECT_EQ(st.st_mode & 07777, static_cast<mode_t>(c.modeAfter)) << std::oct << st.st_mode;
                std::string text;
                EXPECT_STREQ(ReadBack(file, &text), "new");
                // Its owner saves it again.
                EXPECT_EQ(SaveInChild(
                              [&] {
                                  return Become(kUser, kGroup)() &&
                                         plat::ReplaceFile(Record().c_str(), "mine") == plat::ReplaceResult::Ok;
                              },
                              RLIM_INFINITY, AtLimit::Killed),
                          "saved");
                EXPECT_TRUE(NoLeftovers());
            }
        }
    }
}

// A record's name that is a symbolic link in a sticky folder anyone may write
// is followed, for reading and saving, only where the link, and each link it
// leads through, is the follower's own or its folder's owner's, as the system
// follows links where it protects such folders; elsewhere a link is followed
// as before. A link another user planted there is neither read nor written
// through, and both it and its target stay as they were (root's save replaced
// the target, a root-only file, with its score). The target is the saver's
// own file in a folder of its own.
TEST_F(RecordFiles, ALinkPlantedInASharedStickyFolderIsNotFollowed) {
    if (geteuid() != 0) GTEST_SKIP() << "only the super-user may make links and folders of other users";
    constexpr uid_t kUser = 65534, kOther = 4242;
    constexpr gid_t kGroup = 65534;
    const struct {
        const char* what;
        bool rootSaves;  // else kUser saves
        int hereMode;    // the record's folder
        uid_t hereOwner;
        uid_t linkOwner;  // of the record's link
        int secondHop;    // -1: the record's link names the target, else the owner of a link between
        int thereMode;    // the target's folder, the saver's
        bool targetExists;
        bool followed;
    } cases[] = {
        {"another user's link in a sticky folder anyone may write", true, 01777, 0, kUser, -1, 0700, true, false},
        {"root's own link there", true, 01777, 0, 0, -1, 0700, true, true},
        {"a link of the folder's owner", true, 01777, kOther, kOther, -1, 0700, true, true},
        {"another user's link in a folder anyone may write, not sticky", true, 0777, 0, kUser, -1, 0700, true, true},
        {"another user's link in a sticky folder only its owner writes", true, 01755, 0, kUser, -1, 0700, true, true},
        {"a chain whose second hop another user planted", true, 01777, 0, 0, kUser, 0700, true, false},
        {"a chain through a link of the folder's owner", true, 01777, kOther, 0, kOther, 0700, true, true},
        {"another user's link to a file in a folder that takes no new file", true, 01777, 0, kUser, -1, 0500, true,
         false},
        {"another user's link to no file yet", true, 01777, 0, kUser, -1, 0700, false, false},
        {"a user's own link", false, 01777, 0, kUser, -1, 0700, true, true},
        {"a user follows another user's link", false, 01777, 0, kOther, -1, 0700, true, false},
    };
    for (const auto& c : cases) {
        const uid_t saver = c.rootSaves ? 0 : kUser;
        const std::function<bool()> become = c.rootSaves ? [] { return true; } : Become(kUser, kGroup);
        const gid_t saverGroup = c.rootSaves ? 0 : kGroup;
        for (const Replacement& way : Replacements(become)) {
            SCOPED_TRACE(std::string(c.what) + ", " + way.name);
            fs::remove_all(root_ / "here");
            fs::remove_all(root_ / "there");
            fs::create_directory(root_ / "here");
            fs::create_directory(root_ / "there");
            if (c.targetExists) {
                Put(Target(), "old", fs::perms::owner_read | fs::perms::owner_write);
                ASSERT_EQ(chown(Target().c_str(), saver, saverGroup), 0);
            }
            ASSERT_EQ(chown((root_ / "there").c_str(), saver, saverGroup), 0);
            ASSERT_EQ(chmod((root_ / "there").c_str(), static_cast<mode_t>(c.thereMode)), 0);
            if (c.secondHop >= 0) {
                fs::create_symlink(Target(), root_ / "here" / "other");
                ASSERT_EQ(lchown((root_ / "here" / "other").c_str(), static_cast<uid_t>(c.secondHop), 0), 0);
                fs::create_symlink("other", Record());
            } else {
                fs::create_symlink(Target(), Record());
            }
            ASSERT_EQ(lchown(Record().c_str(), c.linkOwner, 0), 0);
            ASSERT_EQ(chown((root_ / "here").c_str(), c.hereOwner, 0), 0);
            ASSERT_EQ(chmod((root_ / "here").c_str(), static_cast<mode_t>(c.hereMode)), 0);

            // Read as the saver: what the target holds, or no record.
            EXPECT_EQ(SaveInChild(
                          [&] {
                              std::string text;
                              const char* read = become() ? ReadBack(Record(), &text) : nullptr;
                              return read != nullptr && text == "old";
                          },
                          RLIM_INFINITY, AtLimit::Killed),
                      c.followed && c.targetExists ? "saved" : "failed");
            EXPECT_EQ(way.save(Record().c_str()), c.followed);
            EXPECT_EQ(Describe(Record()), "link to " + (c.secondHop < 0 ? Target() : fs::path("other")).string());
            if (c.secondHop >= 0) {
                EXPECT_EQ(Describe(root_ / "here" / "other"), "link to " + Target().string());
            }
            EXPECT_EQ(Describe(Target()), !c.targetExists ? "missing" : c.followed ? "file 600 new" : "file 600 old");
            EXPECT_TRUE(NoLeftovers());
        }
    }
}

// A refused replacement says so apart from a failed write.
TEST_F(RecordFiles, ARefusedReplacementWritesNothing) {
    Put(Record(), "old", fs::perms::owner_read);
    EXPECT_EQ(plat::ReplaceFile(Record().c_str(), "new"), plat::ReplaceResult::Refused);
    EXPECT_EQ(plat::ReplaceFile("", "new"), plat::ReplaceResult::Refused);
    EXPECT_EQ(plat::ReplaceFile((root_ / "no folder" / "record").c_str(), "new"), plat::ReplaceResult::Refused);
    EXPECT_EQ(Describe(Record()), "file 400 old");
}

}  // namespace
