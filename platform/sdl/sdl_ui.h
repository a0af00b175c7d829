// The Dear ImGui overlay of the SDL backend: font, the menu bar, the kept last
// picture, and the frame helpers the modal loops share.
#pragma once

#include <string>
#include <vector>

#include "sdl/sdl_internal.h"

namespace plat::sdl::detail {

// Makes the overlay's font hold every character of the texts (building its
// atlas again when some are missing); outside any overlay frame.
bool ShowableText(const std::vector<std::string>& texts);
// Whether the overlay exists and its font holds every character of the text.
bool UiShows(const char* text);
// Starts an overlay frame on the window (its context current); false without UI.
bool BeginUiFrame(Window* window);
// Draws the overlay and swaps.
void EndUiFrameAndSwap(Window* window);
// The last presented picture as the background of a modal loop's frame.
void DrawLastFrame(Window* window);
// Draws the menu bar with pop-up `selected` highlighted (-1 none); returns the
// pop-up whose title was clicked, or -1.
int DrawMenuBar(Window* window, int selected);
// The left edge (window pixels) of pop-up title i as last drawn.
float MenuTitleLeft(int popup);
// The letter after the '&' of a menu text, upper-cased, or 0.
int MnemonicOf(const std::string& text);

}  // namespace plat::sdl::detail
