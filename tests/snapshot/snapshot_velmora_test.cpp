// bin/snapshot velmora: the program runs offscreen on the OpenGL backend, the
// script's Enter starts a game, Escape ends it with exit code 0, and the
// saved frames are the device's pictures: the title, then the board.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB per pixel
};

Picture LoadPng(const fs::path& path) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (loaded == nullptr) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (s == nullptr) return p;
    p.width = s->w;
    p.height = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x)
            p.rgb.push_back(std::uint32_t{row[x * 4]} << 16 | std::uint32_t{row[x * 4 + 1]} << 8 | row[x * 4 + 2]);
    }
    SDL_FreeSurface(s);
    return p;
}

int RunTool(const std::string& arguments) {
    const std::string command = std::string(SNAPSHOT_TOOL) + " velmora " + arguments + " > /dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Pixels that differ; every pixel when the sizes differ.
std::size_t Differing(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) return std::max(a.rgb.size(), b.rgb.size());
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) n += a.rgb[i] != b.rgb[i] ? 1 : 0;
    return n;
}

fs::path FreshFolder(const char* name) {
    const fs::path dir = fs::path(SNAPSHOT_OUT) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

}  // namespace

TEST(SnapshotVelmora, ScriptStartsTheGameAndFramesAreThePictures) {
    const fs::path dir = FreshFolder("play");
    {
        std::ofstream script(dir / "script.txt");
        script << "# start a game\n7 enter down\n9 enter up\n10 right down\n";
    }
    ASSERT_EQ(
        RunTool("--frames 14 --save 5,7,8,14 --out " + dir.string() + " --script " + (dir / "script.txt").string()), 0);

    const Picture title = LoadPng(dir / "velmora_0005.png");
    // The device's back buffer is the window's client area: the default
    // 800 x 600 window less its menu bar, which the shell then sizes again.
    ASSERT_EQ(title.width, 800);
    ASSERT_EQ(title.height, 560);
    const std::set<std::uint32_t> colours(title.rgb.begin(), title.rgb.end());
    EXPECT_GT(colours.size(), 2u) << "the title shows its text over the clear colour";

    // Enter is down from frame 7 on: the title reads it at the end of that
    // frame, so frame 8 is the first to show the board, which fills most of
    // the view where the title had its clear colour.
    const std::size_t pixels = title.rgb.size();
    EXPECT_LT(Differing(title, LoadPng(dir / "velmora_0007.png")), pixels / 100);
    EXPECT_GT(Differing(title, LoadPng(dir / "velmora_0008.png")), pixels / 3);
    const Picture play = LoadPng(dir / "velmora_0014.png");
    EXPECT_GT(Differing(title, play), pixels / 3);
    EXPECT_FALSE(fs::exists(dir / "velmora_0001.png")) << "only the frames asked for are written";
}

TEST(SnapshotVelmora, RefusesKeysItCannotSendAndFramesNeverReached) {
    const fs::path dir = FreshFolder("refused");
    {
        std::ofstream script(dir / "script.txt");
        script << "2 0x90 down\n";  // Num Lock: no key of the window backend
    }
    EXPECT_EQ(RunTool("--frames 3 --save 2 --out " + dir.string() + " --script " + (dir / "script.txt").string()), 2);
    // The program ends by Escape after frame 3, so frame 4 is never presented.
    EXPECT_EQ(RunTool("--frames 3 --save 3,4 --out " + dir.string()), 1);
    EXPECT_TRUE(fs::exists(dir / "velmora_0003.png"));
    EXPECT_FALSE(fs::exists(dir / "velmora_0004.png"));
}
