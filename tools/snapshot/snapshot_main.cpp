// snapshot: runs one program headless for a number of frames, feeding keys
// from a script, and writes chosen frames as PNG files named
// <program>_<frame>.png (frame with four digits) into the output folder.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/headless.h"
#include "platform/headless_video2d.h"
#include "snapshot_script.h"

int ARCADE_SNAPSHOT_ENTRY(int argc, char** argv);

namespace {

struct Options {
    int frames = 0;
    std::filesystem::path out;
    std::vector<int> save;
    std::string scriptText;
    std::filesystem::path cwd;
};

int Usage(const char* why) {
    std::fprintf(stderr, "snapshot %s: %s\nusage: snapshot %s --frames N --out DIR --save 10,60,300 [--script FILE] [--cwd DIR]\n",
                 ARCADE_SNAPSHOT_PROGRAM, why, ARCADE_SNAPSHOT_PROGRAM);
    return 2;
}

bool SavePng(const plat::headless::Frame2D& frame, const std::filesystem::path& path) {
    if (frame.rgba.empty()) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(frame.rgba.data()), frame.width,
                                                        frame.height, 32, frame.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    o.cwd = std::filesystem::path(ARCADE_RUN_DIR) / ARCADE_SNAPSHOT_PROGRAM;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage(("missing value after " + arg).c_str());
        const std::string value = argv[++i];
        if (arg == "--frames") {
            o.frames = std::atoi(value.c_str());
        } else if (arg == "--out") {
            o.out = std::filesystem::absolute(value);
        } else if (arg == "--save") {
            if (!ParseFrameList(value, &o.save)) return Usage("--save wants frame numbers like 10,60,300");
        } else if (arg == "--script") {
            std::ifstream f(value);
            if (!f) return Usage(("cannot read script " + value).c_str());
            std::stringstream s;
            s << f.rdbuf();
            o.scriptText = s.str();
        } else if (arg == "--cwd") {
            o.cwd = std::filesystem::absolute(value);
        } else {
            return Usage(("unknown option " + arg).c_str());
        }
    }
    if (o.frames <= 0 || o.out.empty() || o.save.empty()) return Usage("--frames, --out and --save are needed");
    std::vector<ScriptEvent> events;
    std::string bad;
    if (!ParseScript(o.scriptText, &events, &bad)) return Usage(("bad script line: " + bad).c_str());

    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);
    // The program runs in its own working folder (its data/ and record file), when there is one.
    if (std::filesystem::is_directory(o.cwd)) std::filesystem::current_path(o.cwd);

    plat::headless::Reset();
    const std::set<int> wanted(o.save.begin(), o.save.end());
    std::set<int> saved;
    int failures = 0;
    const int frames = o.frames;
    bool closing = false;
    plat::headless::SetIdleHook([&] {
        if (closing) return;
        // Idle step k runs frame k; before it, the picture of frame k - 1 is complete.
        const int step = static_cast<int>(plat::headless::IdleCount());
        const int done = step - 1;
        if (wanted.count(done)) {
            char name[64];
            std::snprintf(name, sizeof name, "%s_%04d.png", ARCADE_SNAPSHOT_PROGRAM, done);
            if (SavePng(plat::headless::LastFrame2D(), o.out / name)) {
                saved.insert(done);
                std::printf("%s\n", (o.out / name).string().c_str());
            } else {
                ++failures;
            }
        }
        if (done >= frames) {
            if (plat::Window* w = plat::headless::MainWindow()) plat::PostMessage(w, plat::MSG_CLOSE, 0, 0);
            closing = true;
            return;
        }
        for (const ScriptEvent& e : events)
            if (e.frame == step) plat::headless::SetKey(e.key, e.down);
    });
    char programName[] = ARCADE_SNAPSHOT_PROGRAM;
    char* programArgv[] = {programName, nullptr};
    const int result = ARCADE_SNAPSHOT_ENTRY(1, programArgv);
    for (int f : wanted) {
        if (!saved.count(f)) {
            std::fprintf(stderr, "snapshot %s: frame %d was not saved (the program ended after %d steps)\n",
                         ARCADE_SNAPSHOT_PROGRAM, f, static_cast<int>(plat::headless::IdleCount()));
            ++failures;
        }
    }
    return failures == 0 ? result : 1;
}
