// brumbly_runs ROUND... [--out DIR] [--verbose]
// Makes the stored run of each round named (or of all 24 with "all") by the
// search of round_search.h and writes it as DIR/roundNN.run; prints the time
// left when the last target was taken.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "round_search.h"

// Reads the rounds and options, then searches the rounds one by one in the order given and writes
// a file for each one cleared. A round not cleared is counted and the rest still run, while a file
// that cannot be written ends the program at once. The exit code is 2 with no rounds, 1 after a
// failure and 0 otherwise.
int main(int argc, char** argv) {
    std::vector<int> rounds;
    std::string out = ".";
    SearchOptions options;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc) {
            out = argv[++i];
        } else if (!std::strcmp(argv[i], "--verbose")) {
            options.verbose = true;
        } else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
            options.moveFrames = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "all")) {
            for (int r = 1; r <= 24; ++r) rounds.push_back(r);
        } else {
            rounds.push_back(std::atoi(argv[i]));
        }
    }
    if (rounds.empty()) {
        std::fprintf(stderr, "usage: brumbly_runs ROUND...|all [--out DIR] [--frames N] [--verbose]\n");
        return 2;
    }
    int failed = 0;
    for (int round : rounds) {
        const SearchResult r = SearchRound(round, options);
        // Time is held in tenths: 437 prints as 43.7.
        std::printf("round %2d: %s, %d frames of play, %d.%d s left, %lld frames simulated\n", round,
                    r.complete ? "cleared" : "NOT cleared", r.playFrames, r.timeLeftTenths / 10, r.timeLeftTenths % 10,
                    r.framesSimulated);
        std::fflush(stdout);
        if (!r.complete) {
            ++failed;
            continue;
        }
        char name[32];
        // Padded to two digits, with the slash that joins it to the directory: round 7 gives
        // /round07.run.
        std::snprintf(name, sizeof name, "/round%02d.run", round);
        char comment[160];
        // WriteRun splits this at the line break and puts '#' before each part, so ReadRun skips
        // both.
        std::snprintf(comment, sizeof comment,
                      "brumbly, round %d, from a freshly started program: dial, then every target,\n"
                      "%d.%d s of 120.0 left (made by brumbly_runs)",
                      round, r.timeLeftTenths / 10, r.timeLeftTenths % 10);
        if (!WriteRun(out + name, r.run, comment)) {
            std::fprintf(stderr, "cannot write %s%s\n", out.c_str(), name);
            return 1;
        }
    }
    return failed == 0 ? 0 : 1;
}
