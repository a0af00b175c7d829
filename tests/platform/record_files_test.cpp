// The record files' reader and both writers over every kind of thing that may
// stand where a record is expected.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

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
        {"SaveRecordFile", [](const char* path) { return plat::SaveRecordFile(path, "new"); }},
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

// A refused replacement says so apart from a failed write.
TEST_F(RecordFiles, ARefusedReplacementWritesNothing) {
    Put(Record(), "old", fs::perms::owner_read);
    EXPECT_EQ(plat::ReplaceFile(Record().c_str(), "new"), plat::ReplaceResult::Refused);
    EXPECT_EQ(plat::ReplaceFile("", "new"), plat::ReplaceResult::Refused);
    EXPECT_EQ(plat::ReplaceFile((root_ / "no folder" / "record").c_str(), "new"), plat::ReplaceResult::Refused);
    EXPECT_EQ(Describe(Record()), "file 400 old");
}

}  // namespace
