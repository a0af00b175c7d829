// The real program (on SDL's offscreen video and dummy audio drivers) with a
// named pipe in place of one of its data files, a sound, a song, a picture
// or a mesh: it refuses the pipe without waiting for a writer, and a quit
// request (SIGTERM) during its start-up ends it. Without its pictures it
// cannot start: it ends with a failure status.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Starts the program in folder with its stderr in folder/stderr.txt.
pid_t Start(const fs::path& folder) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        const std::string err = (folder / "stderr.txt").string();
        if (!std::freopen(err.c_str(), "w", stderr)) _exit(126);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the software GL driver's own, as in the smoke tests
        execl(TINDRA_PROGRAM, TINDRA_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Waits up to `limit` for the process to end; false when it is still running.
bool EndsWithin(pid_t pid, std::chrono::seconds limit, int* status) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(pid, status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(50ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, status, 0);
    return false;
}

std::string Said(const fs::path& folder) {
    std::ifstream err(folder / "stderr.txt");
    return std::string(std::istreambuf_iterator<char>(err), {});
}

// Waits up to 30 s for the line that refuses the file; false when it never comes.
bool Refuses(const fs::path& folder, const std::string& line) {
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < until) {
        if (Said(folder).find(line) != std::string::npos) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

// Each file once with the quit request soon after the start (whatever start-up
// is doing then; before the pipe was refused, a request that came before the
// program met the pipe left it waiting there for ever), and once after the
// program has refused the pipe (before, it never did: it waited for a writer).
TEST(TindraProgram, APipeInPlaceOfADataFileNeverHoldsUpStartUpAndAQuitRequestEndsIt) {
    const fs::path run = TINDRA_RUN_DIR;
    const fs::path scratch = fs::temp_directory_path() / ("tindra_pipes_" + std::to_string(getpid()));
    for (const char* file : {"data/cursor.wav", "data/tindra.mid", "data/tex1.bmp", "data/bluesky.x"}) {
        for (const bool early : {true, false}) {
            SCOPED_TRACE(std::string(file) + (early ? ", quit soon after the start" : ", quit after the refusal"));
            fs::remove_all(scratch);
            fs::copy(run, scratch, fs::copy_options::recursive);
            fs::remove(scratch / file);
            ASSERT_EQ(mkfifo((scratch / file).c_str(), 0644), 0);
            const pid_t pid = Start(scratch);
            ASSERT_GT(pid, 0);
            const std::string refusal = std::string(file) + " is not a regular file";
            if (early) {
                std::this_thread::sleep_for(300ms);
            } else {
                EXPECT_TRUE(Refuses(scratch, refusal)) << Said(scratch);
            }
            kill(pid, SIGTERM);
            int status = 0;
            EXPECT_TRUE(EndsWithin(pid, 30s, &status)) << "still running 30 s after SIGTERM";
            EXPECT_TRUE(WIFEXITED(status) || (WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM)) << status;
        }
    }
    fs::remove_all(scratch);
}

TEST(TindraProgram, AStartWithoutItsPicturesEndsWithAFailureStatus) {
    const fs::path run = TINDRA_RUN_DIR;
    const fs::path scratch = fs::temp_directory_path() / ("tindra_start_" + std::to_string(getpid()));
    for (const char* missing : {"data", "data/tex1.bmp"}) {
        SCOPED_TRACE(missing);
        fs::remove_all(scratch);
        fs::copy(run, scratch, fs::copy_options::recursive);
        fs::remove_all(scratch / missing);
        const pid_t pid = Start(scratch);
        ASSERT_GT(pid, 0);
        int status = 0;
        ASSERT_TRUE(EndsWithin(pid, 60s, &status)) << "still running 60 s after its start";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_FAILURE) << status << "\n" << Said(scratch);
    }
    fs::remove_all(scratch);
}

}  // namespace
