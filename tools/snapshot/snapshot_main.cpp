// snapshot: runs one program for a number of frames, feeding keys from a
// script, and writes chosen frames as PNG files named <program>_<frame>.png
// (frame with four digits) into the output folder. How the program runs
// (headless 2D or on the window backend in 3D) is up to the runner its entry
// hands over.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "snapshot_job.h"
#include "snapshot_script.h"

namespace {

// A whole number of milliseconds that fits the clock.
bool ParseClock(const std::string& text, std::uint32_t* ms) {
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const unsigned long long value = std::stoull(text);
    if (value > UINT32_MAX) return false;
    *ms = static_cast<std::uint32_t>(value);
    return true;
}

constexpr const char* kOptions = "--frames N --out DIR --save 10,60,300 [--script FILE] [--cwd DIR] [--clock MS]";

int Usage(const char* program, const char* why) {
    std::fprintf(stderr, "snapshot %s: %s\nusage: snapshot %s %s\n", program, why, program, kOptions);
    return 2;
}

// The working folder when it cannot be entered: one line, exit code 2.
int Refuse(const char* program, const std::filesystem::path& cwd, const std::error_code& ec) {
    std::fprintf(stderr, "snapshot %s: cannot enter the working folder %s: %s\n", program, cwd.c_str(),
                 ec.message().c_str());
    return 2;
}

}  // namespace

int SnapshotMain(const char* program, ProgramRun run, SnapshotRunner runner, int argc, char** argv) {
    SnapshotJob job;
    job.program = program;
    job.run = run;
    std::vector<int> save;
    std::string scriptText;
    // Both folders are kept as given, relative to the folder the tool starts
    // in: the absolute path of a deep folder can be longer than the system
    // takes in a path, where each of them is still reached.
    std::filesystem::path out;
    std::filesystem::path cwd = std::filesystem::path(ARCADE_RUN_DIR) / program;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage(program, ("missing value after " + arg).c_str());
        const std::string value = argv[++i];
        if (arg == "--frames") {
            job.frames = std::atoi(value.c_str());
        } else if (arg == "--out") {
            out = value;
        } else if (arg == "--save") {
            if (!ParseFrameList(value, &save)) return Usage(program, "--save wants frame numbers like 10,60,300");
        } else if (arg == "--script") {
            std::ifstream f(value);
            if (!f) return Usage(program, ("cannot read script " + value).c_str());
            std::stringstream s;
            s << f.rdbuf();
            scriptText = s.str();
        } else if (arg == "--cwd") {
            cwd = value;
        } else if (arg == "--clock") {
            if (!ParseClock(value, &job.clock)) return Usage(program, "--clock wants milliseconds, 0 to 4294967295");
        } else {
            return Usage(program, ("unknown option " + arg).c_str());
        }
    }
    if (job.frames <= 0 || out.empty() || save.empty()) return Usage(program, "--frames, --out and --save are needed");
    std::string bad;
    if (!ParseScript(scriptText, &job.events, &bad)) return Usage(program, ("bad script line: " + bad).c_str());
    job.wanted.insert(save.begin(), save.end());

    // The output folder is held open before the working folder is entered,
    // and the frames are written in it by name; a folder that cannot be made
    // or opened writes no frame, and each wanted frame is reported.
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    job.outFolder = open(out.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    job.out = std::filesystem::absolute(out, ec);
    if (ec) job.out = out;
    // The program runs in its own working folder (its data/ and record file),
    // when there is one; one that is there but cannot be entered is refused.
    if (std::filesystem::is_directory(cwd, ec)) {
        std::filesystem::current_path(cwd, ec);
    } else if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) {
        ec.clear();
    }
    if (ec) {
        if (job.outFolder >= 0) close(job.outFolder);
        return Refuse(program, cwd, ec);
    }

    SnapshotResult r = runner(job);
    if (job.outFolder >= 0) close(job.outFolder);
    if (r.refused) return r.exitCode;
    for (int f : job.wanted) {
        if (!r.saved.count(f)) {
            std::fprintf(stderr, "snapshot %s: frame %d was not saved (the program ended after %d frames)\n", program,
                         f, r.framesRun);
            ++r.failures;
        }
    }
    return r.failures == 0 ? r.exitCode : 1;
}
