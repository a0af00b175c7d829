// The real program (on SDL's offscreen video and dummy audio drivers) with a
// named pipe in place of one of its data files, a sound, a song, a picture
// or a mesh: it refuses the pipe without waiting for a writer, and a quit
// request (SIGTERM) during its start-up ends it. Without its pictures it
// cannot start: it ends with a failure status.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "program_run.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Starts the program under SDL's offscreen video driver.
bool Start(ProgramRun* run) { return run->Launch({{"SDL_VIDEODRIVER", "offscreen"}}); }

// Waits up to 30 s for the line that refuses the file; false when it never comes.
bool Refuses(const ProgramRun& run, const std::string& line) {
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < until) {
        if (run.Said().find(line) != std::string::npos) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

// Each file once with the quit request soon after the start (whatever start-up
// is doing then; before the pipe was refused, a request that came before the
// program met the pipe left it waiting there for ever), and once after the
// program has refused the pipe (before, it never did: it waited for a writer).
TEST(TindraProgram, APipeInPlaceOfADataFileNeverHoldsUpStartUpAndAQuitRequestEndsIt) {
    for (const char* file : {"data/cursor.wav", "data/tindra.mid", "data/tex1.bmp", "data/bluesky.x"}) {
        for (const bool early : {true, false}) {
            SCOPED_TRACE(std::string(file) + (early ? ", quit soon after the start" : ", quit after the refusal"));
            ProgramRun run(TINDRA_PROGRAM, TINDRA_RUN_DIR);
            fs::remove(run.Folder() / file);
            ASSERT_EQ(mkfifo((run.Folder() / file).c_str(), 0644), 0);
            ASSERT_TRUE(Start(&run));
            const std::string refusal = std::string(file) + " is not a regular file";
            if (early) {
                std::this_thread::sleep_for(300ms);
            } else {
                EXPECT_TRUE(Refuses(run, refusal)) << run.Said();
            }
            run.Signal(SIGTERM);
            int status = 0;
            EXPECT_TRUE(run.EndsWithin(30000, &status)) << "still running 30 s after SIGTERM";
            EXPECT_TRUE(WIFEXITED(status) || (WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM)) << status;
        }
    }
}

TEST(TindraProgram, AStartWithoutItsPicturesEndsWithAFailureStatus) {
    for (const char* missing : {"data", "data/tex1.bmp"}) {
        SCOPED_TRACE(missing);
        ProgramRun run(TINDRA_PROGRAM, TINDRA_RUN_DIR);
        fs::remove_all(run.Folder() / missing);
        ASSERT_TRUE(Start(&run));
        int status = 0;
        ASSERT_TRUE(run.EndsWithin(60000, &status)) << "still running 60 s after its start";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_FAILURE) << status << "\n" << run.Said();
    }
}

}  // namespace
