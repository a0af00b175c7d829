// A fresh game for the rules' tests: a temporary working folder with its
// "data" folder, every pool and value as a new process has them, and the
// game's set-up done (the splash is on). Frames run through the game's own
// frame steps without drawing (game_driver.h).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "vector_math.h"

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new process in the same folder, without a record file.
    static void Restart();
    // n frames with the pointer at (x, y) and the left button.
    static void Frames(int n, int x = 400, int y = 400, bool left = false);
    static void Key(std::uint8_t vk, bool down);
    // Straight into a round of a new game (two spare lives), no wipe.
    static void EnterRound(int round);
    // Frames until the transition's state changes or it ends; the frames run.
    static int RunTransitionState(int limit = 2000);
    // The hero placed at p at rest.
    static void PutHero(const Vec3& p);
    // The first active actor of a kind, or 0.
    static int FirstActor(int kind);

    std::filesystem::path folder_, previous_;
};
