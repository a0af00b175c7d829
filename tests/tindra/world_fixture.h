// A clean world for each case: a small stage made from text rows with the
// stage decoder, the heroine placed at will, live keys held through the key
// flags, and frames run as the play scene runs them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "world.h"

// Ten by ten cells: the rows given (top first), padded with empty cells.
std::vector<std::string> TenByTen(std::vector<std::string> rows);
// Ten by ten empty cells with one character at (x, y).
std::vector<std::string> TenByTenWith(int x, int y, char c);

class WorldTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // An empty world (no theme) of the rows' size, decoded row by row;
    // gravity 0.98.
    void BuildStage(const std::vector<std::string>& rows);
    // A fresh heroine at (x, y) in a mode, at rest, with the full clock and the stage kept.
    void Place(float x, float y, int mode = PLAYER_AIR);
    // Holds exactly these play inputs (PLAY_LEFT ...) on the live keys.
    void Hold(std::initializer_list<int> flags);
    void Release() { Hold({}); }
    // One unpaused play frame: world step, end of frame, scene counter.
    void Frame();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Runs frames until the heroine stands (mode 2 or 3), at most n; the count run.
    int FramesUntilGround(int n);

    // A slot of the object pool with a type at a position, alive.
    int AddObject(int type, float x, float y, float vx = 0, float vy = 0, int kind = 0);
    int LiveEffects(int kind) const;
};

// Sound slots loaded with long effects, to see which ones a step plays.
class SoundProbe {
public:
    explicit SoundProbe(std::initializer_list<int> slots);
    ~SoundProbe();
    int Playing() const;  // voices that sound now
    void Silence();       // stops them all

private:
    std::filesystem::path dir_;
    std::filesystem::path oldDir_;
};
