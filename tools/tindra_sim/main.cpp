// tindra_sim: plays a stage headless from a run-length input run and prints
// the heroine's path and how the attempt ended. See README.md.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/headless.h"
#include "tindra_sim.h"
#include "world.h"

namespace {

// Goes to stderr with exit code 2 when ParseArgs refuses the command line. The defaults quoted for
// --every and --hash are set in ParseArgs, while those for --max-frames and --seed are whatever
// Options starts with, so the text has to be kept in step with both places.
const char kUsage[] =
    "usage: tindra_sim --stage N [RUN | -] [options]\n"
    "  RUN               run-length input text (\"40 R 1 RJ ...\"), '-' for standard input;\n"
    "                    without RUN the heroine gets no input\n"
    "  --every N         a path line every N frames (default 10, 0: none)\n"
    "  --hash [N]        a state hash every N frames (default 60) and at the end\n"
    "  --max-frames N    stop after N frames (default 18099)\n"
    "  --seed N          random seed (moves decorations and effects only; default 1)\n"
    "  --map             print the stage map before the run\n"
    "  --map-only        print the stage map and stop\n"
    "  --replay-file F   play the stored run of the stage from replay file F instead of RUN\n"
    "  --print-run       print the input played, as run-length text, up to the outcome\n";

struct Args {
    tindra_sim::Options options;
    std::string runPath;
    std::string replayFile;
    bool hash = false;
    bool map = false;
    bool mapOnly = false;
    bool printRun = false;
};

// Accepts a whole decimal number from 0 to 1000000 and otherwise leaves *value alone. end == text
// catches text without digits, and *end catches a tail, as in "12x", where end stops at the x. A
// number too large for long comes back as LONG_MAX and fails the upper limit.
bool ParseNumber(const char* text, int* value) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < 0 || v > 1000000) return false;
    *value = static_cast<int>(v);
    return true;
}

// A value that does not parse makes its branch false after ++i has already moved on. That does no
// harm, because arg still holds the option's name, no later branch takes it, and the chain ends in
// return false.
bool ParseArgs(int argc, char** argv, Args* a) {
    a->options.pathEvery = 10;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        int value = 0;
        if (arg == "--stage" && hasValue && ParseNumber(argv[++i], &value)) {
            a->options.stage = value;
        } else if (arg == "--every" && hasValue && ParseNumber(argv[++i], &value)) {
            a->options.pathEvery = value;
        } else if (arg == "--hash") {
            a->hash = true;
            a->options.hashEvery = 60;
            // The number after --hash is optional, so it is looked at before i moves. "--hash 30"
            // takes both words, while in "--hash run.txt" the parse fails, the interval stays 60
            // and run.txt is left for the next turn as RUN.
            if (hasValue && ParseNumber(argv[i + 1], &value)) a->options.hashEvery = value, ++i;
        } else if (arg == "--max-frames" && hasValue && ParseNumber(argv[++i], &value)) {
            a->options.maxFrames = value;
        } else if (arg == "--seed" && hasValue && ParseNumber(argv[++i], &value)) {
            a->options.seed = static_cast<unsigned>(value);
        } else if (arg == "--map") {
            a->map = true;
        } else if (arg == "--map-only") {
            a->mapOnly = true;
        } else if (arg == "--replay-file" && hasValue) {
            a->replayFile = argv[++i];
        } else if (arg == "--print-run") {
            a->printRun = true;
        } else if ((arg == "-" || arg[0] != '-') && a->runPath.empty()) {
            // A second input path finds runPath filled and is refused with the usage text.
            a->runPath = arg;
        } else {
            return false;
        }
    }
    return a->options.stage >= 1 && a->options.stage <= STAGE_COUNT;
}

bool ReadRun(const std::string& path, tindra_sim::InputRun* run) {
    std::stringstream text;
    if (path == "-") {
        text << std::cin.rdbuf();
    } else {
        std::ifstream f(path);
        if (!f) {
            std::fprintf(stderr, "tindra_sim: cannot read %s\n", path.c_str());
            return false;
        }
        // An empty file sets failbit on text, but only text.str() is read afterwards, so ParseRun
        // simply gets an empty string.
        text << f.rdbuf();
    }
    std::string error;
    if (!tindra_sim::ParseRun(text.str(), run, &error)) {
        std::fprintf(stderr, "tindra_sim: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

void PrintStageHeader(int stage) {
    std::printf("stage %d: %d x %d cells, start (%d, %d), %d items, theme %d\n", stage, g_StageInfo.width,
                g_StageInfo.height, g_StageInfo.startX, g_StageInfo.startY, g_StageInfo.itemsAdded, StageTheme(stage));
}

// Besides r, this reads the live world through HashWorldState and g_Items, so it must run after
// Simulate and before anything loads or steps a stage again.
void PrintResult(const Args& a, const tindra_sim::Result& r) {
    if (!r.path.empty())
        std::printf("%6s %9s %9s %4s %4s %5s %6s %s\n", "frame", "x", "y", "mode", "rope", "items", "clock",
                    "nearest threat (slot: px from touching)");
    for (const tindra_sim::PathPoint& p : r.path) {
        std::printf("%6d %9.2f %9.2f %4d %4d %5d %4d.%d", p.frame, p.x, p.y, p.mode, p.ropeMode, p.itemsLeft, p.seconds,
                    p.tenths);
        // Threat 0 means there is none to name, and the line ends after the clock.
        if (p.threat != 0) std::printf(" %3d: %.1f", p.threat, p.threatMargin);
        std::printf("\n");
    }
    // The hashes carry no frame numbers, so the label is worked out from the index: with an
    // interval of 60, index 0 prints as frame 60 and index 1 as frame 120.
    for (std::size_t i = 0; i < r.hashes.size(); ++i)
        std::printf("hash %d %016llx\n", static_cast<int>((i + 1) * a.options.hashEvery),
                    static_cast<unsigned long long>(r.hashes[i]));
    if (a.hash) std::printf("final hash %016llx\n", static_cast<unsigned long long>(tindra_sim::HashWorldState()));
    if (r.itemsLeft > 0) {
        std::printf("items left at cells");
        for (int i = 1; i < ITEM_SLOTS; ++i)
            if (g_Items[i].present)
                std::printf(" (%d, %d)", static_cast<int>(g_Items[i].x) / CELL_SIZE,
                            static_cast<int>(g_Items[i].y) / CELL_SIZE);
        std::printf("\n");
    }
    if (r.outcome == tindra_sim::Outcome::None)
        std::printf("no outcome after %d frames, clock %d.%d, %d items left\n", r.frame, r.seconds, r.tenths,
                    r.itemsLeft);
    else
        std::printf("%s at frame %d, clock %d.%d, %d items left%s%s\n", tindra_sim::OutcomeName(r.outcome), r.frame,
                    r.seconds, r.tenths, r.itemsLeft, r.cause.empty() ? "" : ": ", r.cause.c_str());
}

}  // namespace

// Exit code 2 means nothing was played: bad options, a stage without data, or input that cannot be
// read. Once Simulate has run the code is 0 whatever the outcome, so a script has to read the
// result from the printed lines.
int main(int argc, char** argv) {
    Args a;
    if (!ParseArgs(argc, argv, &a)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const int stage = a.options.stage;
    if (!tindra_sim::StageAuthored(stage)) {
        std::fprintf(stderr, "tindra_sim: stage %d has no data yet\n", stage);
        return 2;
    }
    plat::headless::Reset();
    tindra_sim::InputRun run;
    if (!a.runPath.empty() && !ReadRun(a.runPath, &run)) return 2;
    if (!a.replayFile.empty()) {
        std::FILE* f = std::fopen(a.replayFile.c_str(), "rb");
        if (f == nullptr) {
            std::fprintf(stderr, "tindra_sim: cannot read %s\n", a.replayFile.c_str());
            return 2;
        }
        ReadReplayBlock(f);
        std::fclose(f);
    }

    // LoadStage takes no argument, so the stage number is handed over in g_Player first. The
    // header and the map below print what this load leaves in the globals.
    g_Player.stage = stage;
    LoadStage();
    PrintStageHeader(stage);
    if (a.map || a.mapOnly) std::fputs(tindra_sim::StageMapText().c_str(), stdout);
    if (a.mapOnly) return 0;

    const tindra_sim::Result r = tindra_sim::Simulate(a.options, run, !a.replayFile.empty());
    PrintResult(a, r);
    if (a.printRun) {
        // The input comes from the stage's replay slot, not from run, so a run played from a
        // replay file prints the same way. Byte 0 is skipped and r.frame bytes follow: an attempt
        // that ends at frame 3 prints bytes 1 to 3, however long RUN was.
        const std::uint8_t* stored = g_ReplayBlock.slots[stage].run;
        std::fputs(tindra_sim::FormatRun(tindra_sim::InputRun(stored + 1, stored + 1 + r.frame)).c_str(), stdout);
    }
    return 0;
}
