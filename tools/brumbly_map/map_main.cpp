// brumbly_map ROUND [--png FILE] [--tour] [--moves] [--balls]
// Prints a round's map with its size, theme and the count of each kind of
// cell; --tour plans a way through every target with the reachability
// search and reports what it reached (--moves also prints the moves,
// --balls plays the way again with the loose balls rolling); --png draws
// the round.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "actor_pool.h"
#include "balls.h"
#include "game_state.h"
#include "map_picture.h"
#include "platform/headless.h"
#include "reach.h"
#include "stage.h"

namespace {

// Builds one round and prints it as text, with an optional planned tour, replay and picture.
// PlanTour and LoadStage each leave the round in the global stage data, and PrintRound and
// SaveMapPicture read it from there, so they must run after one of them. The exit code is 2
// without a round argument, 1 when the picture cannot be written and 0 otherwise, even for an
// incomplete tour.
void PrintRound(int round) {
    std::map<char, int> counts;
    std::printf("round %d: columns 0-%d, rows 0-%d, wall colour %08X\n", round, g_StageMaxCol, g_StageMaxRow,
                g_WallColour);
    for (int r = 0; r < STAGE_SIZE; ++r) {
        std::string line;
        for (int c = 1; c < STAGE_SIZE; ++c) {
            char ch = g_StageGrid[c][r].mapChar;
            // Turning 'c' into a blank here also keeps it out of the counts.
            if (ch == 'c') ch = ' ';
            line += ch == 0 ? ' ' : ch;
            if (ch != 0 && ch != ' ') ++counts[ch];
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // Rows that are blank after trimming are skipped, so the printed row numbers can jump.
        if (!line.empty()) std::printf("%3d %s\n", r, line.c_str());
    }
    std::printf("counts:");
    for (const auto& [ch, n] : counts) std::printf(" '%c' %d", ch, n);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: brumbly_map ROUND [--png FILE] [--tour] [--moves] [--balls]\n");
        return 2;
    }
    plat::headless::Reset();
    const int round = std::atoi(argv[1]);
    std::string png;
    bool moves = false, tour = false, balls = false;
    for (int i = 2; i < argc; ++i) {
        // As the last argument, --png has no file name to take, matches no branch and is ignored
        // like an unknown word.
        if (!std::strcmp(argv[i], "--png") && i + 1 < argc)
            png = argv[++i];
        else if (!std::strcmp(argv[i], "--tour"))
            tour = true;
        else if (!std::strcmp(argv[i], "--moves"))
            tour = moves = true;
        else if (!std::strcmp(argv[i], "--balls"))
            tour = balls = true;
    }
    // Stays empty without a tour, and the picture then has no path.
    std::vector<Vec3> visited;
    if (tour) {
        const TourResult t = PlanTour(round);
        visited = t.path;
        int touched = 0;
        for (bool b : t.touched) touched += b;
        std::printf("tour: %s, %d of %d targets, %zu moves, %d frames (%.1f s of the 120), %lld frames simulated\n",
                    t.Complete() ? "complete" : "incomplete", touched, t.targets, t.moves.size(), t.frames,
                    t.frames / 60.0, t.framesSimulated);
        // Survey lists the targets in actor slot order here as it did for the plan, which is what
        // lets index i match t.touched.
        const std::vector<Vec3> targets = TargetPositions();
        for (int i = 0; i < t.targets; ++i)
            if (!t.touched[i])
                std::printf("  not reached: target at column %d, row %d\n", static_cast<int>(targets[i].x) / 32,
                            static_cast<int>(targets[i].y) / 32);
        if (balls) {
            // The replay starts the round afresh, so the map and picture made below then show the
            // state at its end and not at the end of the plan.
            const ReplayResult replay = ReplayTour(round, t.moves);
            int got = 0;
            for (bool b : replay.touched) got += b;
            std::printf("with the loose balls: %d of %d targets, %s\n", got, t.targets,
                        replay.lostAtFrame < 0 ? "the hero survives" : "the hero is lost");
            if (replay.lostAtFrame >= 0) std::printf("  lost at frame %d of the way\n", replay.lostAtFrame);
        }
        if (moves) {
            // Neighbouring moves at the same angle are joined: three moves of 10 frames at angle 4
            // print as one line of 30 frames.
            for (std::size_t i = 0; i < t.moves.size();) {
                std::size_t j = i;
                int frames = 0;
                while (j < t.moves.size() && t.moves[j].angleIndex == t.moves[i].angleIndex)
                    frames += t.moves[j++].frames;
                std::printf("  angle %2d for %3d frames\n", t.moves[i].angleIndex, frames);
                i = j;
            }
        }
    } else {
        g_Round = round;
        LoadStage();
    }
    PrintRound(round);
    if (!png.empty() && !SaveMapPicture(png, visited)) {
        std::fprintf(stderr, "could not write %s\n", png.c_str());
        return 1;
    }
    return 0;
}
