// The program's frame on the recording device: a fresh program state before
// its first frame, blank atlases so that every sprite draws, keys held on the
// headless keyboard, and readers that name the sprites a frame drew.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "replay_fixture.h"

// A sprite of the table as one frame drew it: in screen pixels (2D) or as a
// quad in the world at the world matrix's translation and x scale (3D).
struct DrawnSprite {
    int id;
    float x, y, z;  // 2D: the picture's top-left corner; 3D: the drawing point
    float scale;    // 2D: width drawn / width; 3D: the world matrix's x scale
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Holds exactly these keys (virtual-key codes) from now on.
    static void Hold(std::initializer_list<std::uint8_t> keys);
    // Holds the keys of one input byte of a stored run.
    static void HoldRunByte(std::uint8_t bits);
    // One frame of the program as the shell runs it; the calls it made are
    // the only ones recorded afterwards.
    static void Frame();
    static void Frames(int n);
    // Runs frames until `done` holds, at most n; the number run, or -1.
    static int FramesUntil(const std::function<bool()>& done, int n);
    // From the load scene to the stage select, which then shows its first frame.
    static void LoadToSelect();

    std::unique_ptr<WorkFolder> folder_;
};

std::vector<DrawnSprite> Drawn2D();
std::vector<DrawnSprite> Drawn3D();
// Sprites of one id among those drawn.
std::vector<DrawnSprite> Only(const std::vector<DrawnSprite>& drawn, int id);
// The texts drawn with the font and their rectangles.
struct DrawnText {
    std::string text;
    float left, top, right, bottom;
};
std::vector<DrawnText> DrawnTexts();
