// One of the programs, started as a player starts it: its own executable in a
// scratch copy of its run folder, on the test's X server, with SDL's silent
// audio driver. Xlib stays out of this header too.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

namespace xvfb {

class XServer;

// A server of the test's own, with a window manager when asked. Null when
// either cannot be started: the test is then skipped with the reason, or
// fails under CI (xvfb::Unavailable), and should return.
std::unique_ptr<XServer> OwnServer(bool withManager);

class ProgramRun {
public:
    // Copies runFolder to a scratch folder, where the program will run.
    ProgramRun(std::string executable, const std::filesystem::path& runFolder);
    ~ProgramRun();  // ends the program if it still runs, and removes the scratch files
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // The program's working folder (the copy), before or after it runs.
    const std::filesystem::path& Folder() const { return folder_; }
    // Starts the executable in the folder on the server, its stderr going to
    // a file beside the folder, and waits up to 30 s for its window of that
    // title to show. False when it does not.
    bool Start(XServer* x, const std::string& title);
    // Waits up to ms for the program to end; its wait status when it did.
    // Otherwise it is killed, and false is returned.
    bool EndsWithin(int ms, int* status);
    // What it has written to stderr so far.
    std::string Said() const;

private:
    std::string executable_;
    std::filesystem::path scratch_, folder_, said_;
    pid_t pid_ = -1;
};

// Whether the window of that name covers the whole 1024x768 screen.
bool CoversScreen(XServer* x, const std::string& title);
// Switches a 2D program to full screen through its Screen menu (Alt+S, then
// Enter), as a player does; false when its window does not cover the screen
// within a few seconds.
bool SwitchToFullScreen(XServer* x, const std::string& title);

}  // namespace xvfb
