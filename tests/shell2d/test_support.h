// The game side of the shell's tests: hooks behind InitGameData and GameFrame,
// the sheet the program carries, and a fixture that starts each case from a
// fresh headless platform in its own empty working folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shell2d.h"
#include "test_sheet.h"

extern std::function<void()> g_OnInitGameData;
extern std::function<void(plat::Window*)> g_OnGameFrame;
extern int g_GameFrames;
// The sheet the program carries as its resource; empty = none.
extern std::vector<std::uint8_t> g_ProgramSheet;
// The test program as the shell gets it: the two hooks above, the name
// "shelltest" and g_ProgramSheet as it is now.
const Game2D& TestGame();

class Shell2DTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the platform with the program's resources and makes the window
    // and the video objects as WinMain does; false when the video set-up fails.
    bool StartVideo();
    // Runs WinMain until frames game frames ran (the last one closes the
    // window) or, at the latest, until idle step maxIdleSteps; script runs
    // before every idle step with the step's number (1 = the first).
    int RunProgram(int frames, int maxIdleSteps = 1000, std::function<void(std::uint64_t)> script = nullptr);
    void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes);

    std::filesystem::path oldDir_;
    std::filesystem::path dir_;
};

// The back buffer as the sheet drawn by a list of sprite rectangles: each
// stamp copies sheet (left, top, right, bottom) to (x, y), skipping key
// pixels and whatever falls outside the 640x480 buffer or the clip.
struct Stamp {
    int x, y, left, top, right, bottom;
};
std::vector<std::uint8_t> ExpectedBackBuffer(const std::vector<Stamp>& stamps, plat::Rect clip = {0, 0, 640, 480});
std::vector<std::uint8_t> BackBufferPixels();
// Where two pictures first differ, for messages.
std::string FirstDifference(const std::vector<std::uint8_t>& got, const std::vector<std::uint8_t>& want, int width);
