// What the snapshot tool's suites share: running bin/snapshot on a program,
// a fresh output folder under SNAPSHOT_OUT, and the PNG files it writes read
// back as pixels.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace snapshot_test {

namespace fs = std::filesystem;

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB per pixel
};

inline Picture LoadPng(const fs::path& path) {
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

// bin/snapshot PROGRAM ARGUMENTS, its lines on stderr written into `errors`
// when one is named; its exit code, -1 when it did not exit.
inline int RunTool(const std::string& program, const std::string& arguments, const fs::path& errors = {}) {
    std::string command = std::string(SNAPSHOT_TOOL) + " " + program + " " + arguments + " > /dev/null";
    if (!errors.empty()) command += " 2> '" + errors.string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The lines of a text file.
inline std::vector<std::string> Lines(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Pixels that differ; every pixel when the sizes differ.
inline std::size_t Differing(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) return std::max(a.rgb.size(), b.rgb.size());
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) n += a.rgb[i] != b.rgb[i] ? 1 : 0;
    return n;
}

inline fs::path FreshFolder(const std::string& name) {
    const fs::path dir = fs::path(SNAPSHOT_OUT) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

}  // namespace snapshot_test
