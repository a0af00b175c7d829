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

namespace fs = std::filesystem;

// Runs a program as a child process in a private copy of its run folder and collects its wait
// status and stderr. The constructor makes the copy, Launch forks and execs inside it, and
// EndsWithin reaps the child. They share pid_: above zero it names a child not yet reaped,
// otherwise Signal and EndsWithin do nothing.
ProgramRun::ProgramRun(std::string executable, const fs::path& runFolder) : executable_(std::move(executable)) {
    static int count = 0;
    scratch_ = fs::temp_directory_path() / ("program_run_" + std::to_string(getpid()) + "_" + std::to_string(++count));
    folder_ = scratch_ / "run";
    said_ = scratch_ / "stderr.txt";
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
    fs::copy(runFolder, folder_, fs::copy_options::recursive);
}

ProgramRun::~ProgramRun() {
    int status = 0;
    if (pid_ > 0) EndsWithin(0, &status);
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
}

bool ProgramRun::Launch(const std::vector<std::pair<std::string, std::string>>& environment) {
    const pid_t parent = getpid();
    pid_ = fork();
    // True means only that the fork worked; a later failure in the child shows up as exit code 126
    // or 127 through EndsWithin.
    if (pid_ != 0) return pid_ > 0;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A parent that died before the prctl call would never trigger its signal, so a changed parent
    // pid ends the child here.
    if (getppid() != parent) _exit(127);
    if (chdir(folder_.c_str()) != 0 || std::freopen(said_.c_str(), "w", stderr) == nullptr) _exit(126);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    for (const auto& [name, value] : environment) {
        if (value.empty()) {
            unsetenv(name.c_str());
        } else {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    execl(executable_.c_str(), executable_.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

void ProgramRun::Signal(int signal) {
    if (pid_ > 0) kill(pid_, signal);
}

bool ProgramRun::EndsWithin(int ms, int* status) {
    if (pid_ <= 0) return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        // Polled before the deadline is checked, so an ms of 0 still catches a program that has
        // already ended.
        if (waitpid(pid_, status, WNOHANG) == pid_) {
            pid_ = -1;
            return true;
        }
        if (std::chrono::steady_clock::now() >= until) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid_, SIGKILL);
    // Reaps the killed child so no zombie stays; status is filled here too, despite the false
    // result.
    waitpid(pid_, status, 0);
    pid_ = -1;
    return false;
}

std::string ProgramRun::Said() const { return FileContents(said_); }

std::string FileContents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
