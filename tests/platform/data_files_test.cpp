// The programs' data files (sounds, 2D pictures, meshes, textures) and what
// each loader makes of things that are not files: refused, and at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "headless_device.h"
#include "platform/audio.h"
#include "platform/headless.h"
#include "platform/video2d.h"
#include "platform/video3d.h"
#include "platform/video3d_mesh.h"
#include "sound_fixtures.h"

namespace {

namespace fs = std::filesystem;

// Runs the load in a child process: 1 when it loaded, 0 when it refused, 2
// when it threw, -1 when it did not come back within ten seconds (or crashed).
int LoadsInChild(const std::function<bool()>& load) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(10);
        int result = 2;
        try {
            result = load() ? 1 : 0;
        } catch (...) {
        }
        _exit(result);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class DataFiles : public HeadlessDeviceTest {
protected:
    void SetUp() override {
        HeadlessDeviceTest::SetUp();
        if (HasFatalFailure()) return;
        loader_ = plat::CreateLoader();
        ASSERT_TRUE(loader_);
    }
    void TearDown() override {
        HeadlessDeviceTest::TearDown();
        plat::headless::Reset();
    }
    struct Loader {
        const char* what;
        std::string good;  // a file the loader takes
        std::size_t cap;   // the most bytes it reads
        std::function<bool(const char*)> load;
    };
    std::vector<Loader> Loaders() {
        dir_.Write("good.wav", sound_fixtures::Wav(sound_fixtures::Ramp(16)));
        return {
            {"sound", (dir_.path() / "good.wav").string(), std::size_t{64} << 20,
             [this](const char* p) { return loader_->LoadSegmentFromFile(p) != nullptr; }},
            {"2D picture", FUZZ_CORPUS "/bmp/8bit_4x4.bmp", std::size_t{256} << 20,
             [](const char* p) {
                 plat::Bitmap bitmap;
                 return plat::ReadBmpFile(p, &bitmap);
             }},
            {"mesh", FUZZ_CORPUS "/xfile/two_subsets.x", std::size_t{64} << 20,
             [this](const char* p) {
                 plat::Mesh* mesh = nullptr;
                 if (plat::D3DXLoadMeshFromXA(p, 0, device_, nullptr, nullptr, nullptr, nullptr, &mesh) != plat::S_OK)
                     return false;
                 mesh->Release();
                 return true;
             }},
            {"texture", FUZZ_CORPUS "/bmp/8bit_4x4.bmp", (std::size_t{4096} * 4096 * 4) + 4096,
             [this](const char* p) {
                 plat::Texture* texture = nullptr;
                 if (plat::D3DXCreateTextureFromFileA(device_, p, &texture) != plat::S_OK) return false;
                 texture->Release();
                 return true;
             }},
        };
    }

    sound_fixtures::TempDir dir_;
    std::unique_ptr<plat::Loader> loader_;
};

// A named pipe would wait for a writer for ever, /dev/zero never ends, a
// folder and a file beyond the cap are no data; a link to a good file is the file.
TEST_F(DataFiles, OnlyARegularFileWithinTheCapIsLoadedAndNothingWaits) {
    const fs::path place = dir_.path() / "place";
    const struct {
        const char* kind;
        std::function<void(const Loader&)> make;
        int loads;
    } kinds[] = {
        {"the file itself", [&](const Loader& l) { fs::copy_file(l.good, place); }, 1},
        {"link to the file", [&](const Loader& l) { fs::create_symlink(l.good, place); }, 1},
        {"named pipe", [&](const Loader&) { mkfifo(place.c_str(), 0644); }, 0},
        {"link to /dev/zero", [&](const Loader&) { fs::create_symlink("/dev/zero", place); }, 0},
        {"folder", [&](const Loader&) { fs::create_directory(place); }, 0},
        {"one byte past the cap",
         [&](const Loader& l) {
             fs::copy_file(l.good, place);
             fs::resize_file(place, l.cap + 1);  // sparse: costs no disk
         },
         0},
    };
    for (const Loader& loader : Loaders()) {
        for (const auto& kind : kinds) {
            SCOPED_TRACE(std::string(loader.what) + " over " + kind.kind);
            fs::remove_all(place);
            kind.make(loader);
            EXPECT_EQ(LoadsInChild([&] { return loader.load(place.c_str()); }), kind.loads);
        }
    }
}

}  // namespace
