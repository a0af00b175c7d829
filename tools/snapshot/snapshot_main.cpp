// snapshot: runs one program for a number of frames, feeding keys from a
// script, and writes chosen frames as PNG files named <program>_<frame>.png
// (frame with four digits) into the output folder. How the program runs
// (headless 2D or on the window backend in 3D) is up to the runner its entry
// hands over.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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

}  // namespace

int SnapshotMain(const char* program, ProgramRun run, SnapshotRunner runner, int argc, char** argv) {
    SnapshotJob job;
    job.program = program;
    job.run = run;
    std::vector<int> save;
    std::string scriptText;
    std::filesystem::path cwd = std::filesystem::path(ARCADE_RUN_DIR) / program;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage(program, ("missing value after " + arg).c_str());
        const std::string value = argv[++i];
        if (arg == "--frames") {
            job.frames = std::atoi(value.c_str());
        } else if (arg == "--out") {
            job.out = std::filesystem::absolute(value);
        } else if (arg == "--save") {
            if (!ParseFrameList(value, &save)) return Usage(program, "--save wants frame numbers like 10,60,300");
        } else if (arg == "--script") {
            std::ifstream f(value);
            if (!f) return Usage(program, ("cannot read script " + value).c_str());
            std::stringstream s;
            s << f.rdbuf();
            scriptText = s.str();
        } else if (arg == "--cwd") {
            cwd = std::filesystem::absolute(value);
        } else if (arg == "--clock") {
            if (!ParseClock(value, &job.clock)) return Usage(program, "--clock wants milliseconds, 0 to 4294967295");
        } else {
            return Usage(program, ("unknown option " + arg).c_str());
        }
    }
    if (job.frames <= 0 || job.out.empty() || save.empty())
        return Usage(program, "--frames, --out and --save are needed");
    std::string bad;
    if (!ParseScript(scriptText, &job.events, &bad)) return Usage(program, ("bad script line: " + bad).c_str());
    job.wanted.insert(save.begin(), save.end());

    std::error_code ec;
    std::filesystem::create_directories(job.out, ec);
    // The program runs in its own working folder (its data/ and record file), when there is one.
    if (std::filesystem::is_directory(cwd)) std::filesystem::current_path(cwd);

    SnapshotResult r = runner(job);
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
