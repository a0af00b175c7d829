// A small demo program on the 2D shell: a few sprites from the test sheet
// moving over a cleared screen, a line of glyph text and a frame counter.
// The arrow keys move the first sprite. With a frame limit set, the program
// closes itself after that many frames.
#include "demo_game.h"

#include "key_flags.h"

int g_DemoFrameLimit = 0;
int g_DemoFrames = 0;

namespace {

int g_DemoX = 300;
int g_DemoY = 200;

void DemoInitGameData() {
    for (int i = 0; i < 10; ++i) DefineSprite(i, 2 * i, 4, 1, 1, 0, 0);       // digits 0..9
    for (int i = 0; i < 26; ++i) DefineSprite(20 + i, 2 * i, 6, 1, 1, 0, 0);  // letters
    DefineSprite(100, 0, 10, 4, 4, 16, 16);                                   // a 32x32 ball, centred
    DefineSprite(101, 8, 10, 2, 2, 0, 0);
}

void DemoGameFrame(plat::Window* window) {
    PollInput();
    ++g_DemoFrames;
    if (GetInputFlag(INPUT_LEFT)) g_DemoX -= 4;
    if (GetInputFlag(INPUT_RIGHT)) g_DemoX += 4;
    if (GetInputFlag(INPUT_UP)) g_DemoY -= 4;
    if (GetInputFlag(INPUT_DOWN)) g_DemoY += 4;
    ClearBackBuffer();
    DrawSprite(100, g_DemoX, g_DemoY);
    for (int i = 0; i < 8; ++i) DrawSprite(101, (g_DemoFrames * 3 + i * 80) % 660 - 16, 100 + i * 40);
    DrawSpriteText("SHELL DEMO", 16, 16);
    DrawNumber(500, 16, 6, g_DemoFrames);
    PresentBackBuffer(window);
    if (g_DemoFrames == g_DemoFrameLimit) plat::PostMessage(window, plat::MSG_CLOSE, 0, 0);
}

}  // namespace

const Game2D& DemoGame() {
    static const plat::DialogTemplate aboutBox =
        Shell2DAboutBox("shelldemo Version 1.00", "(C) The shelldemo team. All rights reserved.");
    static const plat::ProgramResources resources =
        Shell2DResources("shelldemo", &aboutBox, TestSheetBmp().data(), TestSheetBmp().size(), nullptr);
    static const Game2D game{DemoInitGameData, DemoGameFrame, &resources};
    return game;
}
