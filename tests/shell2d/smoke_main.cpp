// Runs the demo program on the real SDL backend for a number of frames
// (argument 1) and fails unless all of them ran and the program ended normally.
#include <cstdio>
#include <cstdlib>

#include "demo_game.h"

int main(int argc, char** argv) {
    g_DemoFrameLimit = argc > 1 ? std::atoi(argv[1]) : 200;
    const int result = Shell2DMain(DemoGame(), argc, argv);
    std::printf("shell2d smoke: %d frames, exit code %d\n", g_DemoFrames, result);
    return (result == 0 && g_DemoFrames == g_DemoFrameLimit) ? 0 : 1;
}
