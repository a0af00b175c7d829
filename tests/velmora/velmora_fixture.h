// Shared fixture of the velmora tests: a fresh game on the recording device in
// a scratch working directory, key helpers, and readers of the recorded draws.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "game.h"
#include "key_flags.h"
#include "platform/headless.h"
#include "platform/headless_video3d.h"
#include "platform/input.h"

// One glyph as drawn: its number and the world transform's scale and place.
struct DrawnGlyph {
    int glyph;
    float x, y, z, size;
};

// One draw of a model's buffer with the world translation it was drawn at.
struct ModelDraw {
    std::uint32_t startVertex;
    float x, y, z, scaleX;
};

class VelmoraTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Holds exactly these keys (virtual-key codes) from now on.
    static void Hold(std::initializer_list<std::uint8_t> keys);
    // One arrow step as the play frame runs it: input, then SteerPlayer.
    static void Steer(std::initializer_list<std::uint8_t> keys);
    // Starts moving in a direction from the title's start position.
    static void StartPlay();
    // Lays a string through the points (a node at each), colour c, leaving
    // every segment live and neither current nor previous.
    static void LayString(std::initializer_list<std::pair<float, float>> points, int colour);
    // Runs UpdateEffects until no segment is shrinking (at most n frames).
    static void SettleEffects(int n = 200);
    static int ActivePopups(const char* text);
    static int ActiveNodes();

    static std::vector<DrawnGlyph> DrawnGlyphs();
    static std::vector<ModelDraw> DrawsOf(const PolygonModel& model);
    static std::vector<ModelDraw> DrawsOfCubes();
    static std::string TextOf(const std::vector<DrawnGlyph>& glyphs);

    std::filesystem::path oldDir_;
    std::filesystem::path scratch_;
};

std::uint64_t HashGameState();
