// A real program on the test's X server: the programs a test runs as its
// cases, started in a scratch copy of their run folder (ProgramRun), and the
// steps a player takes with them. Xlib stays out of this header too.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include "program_run.h"

namespace xvfb {

class XServer;

// A program as a test case runs it.
struct Program {
    const char* name;        // the case's name
    const char* executable;  // its own executable and run folder
    const char* runFolder;
    const char* title;             // its window's title
    const char* record = nullptr;  // its record file, in its folder
};
void PrintTo(const Program& program, std::ostream* out);
// A case of a program with or without a window manager:
// "gribbet_WithWindowManager", "gribbet_WithoutWindowManager".
std::string CaseName(const testing::TestParamInfo<std::tuple<Program, bool>>& info);

// A server of the test's own (screen width x height), with a window manager
// when asked. Null when either cannot be started: the test is then skipped
// with the reason, or fails under CI (xvfb::Unavailable), and should return.
std::unique_ptr<XServer> OwnServer(bool withManager, int width = 1024, int height = 768);

// Starts the program on the server (SDL choosing its video driver, as for a
// player) and waits up to 30 s for its window of that title to show. False
// when it does not.
bool StartOn(ProgramRun* run, XServer* x, const std::string& title);
// Whether the window of that name covers the whole screen.
bool CoversScreen(XServer* x, const std::string& title);
// Switches a 2D program to full screen through its Screen menu (Alt+S, then
// Enter), as a player does; false when its window does not cover the screen
// within a few seconds.
bool SwitchToFullScreen(XServer* x, const std::string& title);

}  // namespace xvfb
