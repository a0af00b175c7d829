// Starting a program in a scratch copy of its run folder, and waiting for it.
#include "program_run.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>

#include "x_server.h"

namespace xvfb {

namespace fs = std::filesystem;

// The process id and a counter name the scratch folder, so several runs in one test, or tests side
// by side, stay apart: the second run of process 4242 gets xvfb_run_4242_2. The stderr file lies
// beside the copied folder, not in it, so it doesn't show up when a test lists the program's
// files.
ProgramRun::ProgramRun(std::string executable, const fs::path& runFolder) : executable_(std::move(executable)) {
    static int count = 0;
    scratch_ = fs::temp_directory_path() / ("xvfb_run_" + std::to_string(getpid()) + "_" + std::to_string(++count));
    folder_ = scratch_ / "run";
    said_ = scratch_ / "stderr.txt";
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
    fs::copy(runFolder, folder_, fs::copy_options::recursive);
}

// Null means the reason has gone to Unavailable already, and the caller just returns.
std::unique_ptr<XServer> OwnServer(bool withManager) {
    std::string why;
    std::unique_ptr<XServer> x = XServer::StartOwn(&why);
    if (x != nullptr && (!withManager || x->StartWindowManager(&why))) return x;
    Unavailable(why);
    return nullptr;
}

bool ProgramRun::Start(XServer* x, const std::string& title) {
    const std::string display = x->Name();
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ > 0) {
        Geometry shown;
        // When no window appears in time, pid_ stays set, so the destructor still ends the child.
        return WaitFor([&] { return x->FindWindow(title, &shown); }, 30000);
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A parent that died before the prctl call would send no death signal; a changed parent id
    // gives that away.
    if (getppid() != parent) _exit(127);
    if (chdir(folder_.c_str()) != 0 || std::freopen(said_.c_str(), "w", stderr) == nullptr) _exit(126);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // An inherited driver choice could keep SDL off the X server named in DISPLAY.
    unsetenv("SDL_VIDEODRIVER");
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the software GL driver's own, as in the smoke tests
    execl(executable_.c_str(), executable_.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

ProgramRun::~ProgramRun() {
    int status = 0;
    if (pid_ > 0) EndsWithin(0, &status);
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
}

// Once the child is reaped, pid_ is -1, so a second call returns false and never signals a reused
// id. After a timeout, status tells of the forced kill.
bool ProgramRun::EndsWithin(int ms, int* status) {
    if (pid_ <= 0) return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        // Looking before checking the deadline lets a wait of 0 ms still find a child that has
        // already ended.
        if (waitpid(pid_, status, WNOHANG) == pid_) {
            pid_ = -1;
            return true;
        }
        if (std::chrono::steady_clock::now() >= until) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, status, 0);
    pid_ = -1;
    return false;
}

bool CoversScreen(XServer* x, const std::string& title) {
    Geometry g;
    return x->FindWindow(title, &g) && g.x == 0 && g.y == 0 && g.width == 1024 && g.height == 768;
}

bool SwitchToFullScreen(XServer* x, const std::string& title) {
    x->Focus(title);
    // Alt goes down first and comes up last, so the s arrives as Alt+S.
    for (const char* key : {"Alt_L", "s"}) x->Key(key, true);
    for (const char* key : {"s", "Alt_L"}) x->Key(key, false);
    x->Sync();
    // Enter until the menu, open by then, has chosen its item.
    return WaitFor([&] { return CoversScreen(x, title); }, 10000,
                   [&] {
                       x->Key("Return", true);
                       x->Key("Return", false);
                       x->Sync();
                   });
}

// Gives an empty string if the file can't be opened.
std::string ProgramRun::Said() const {
    std::ifstream in(said_);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace xvfb
