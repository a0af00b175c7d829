// The window class of a shell's main window: the shell's window procedure,
// the program's menu 109 from its resources and the background. Both shells
// register theirs this way; the 2D shell's background is black, the 3D
// shell's the window colour.
#pragma once

#include "platform/core.h"

void RegisterShellWindowClass(plat::Instance* instance, const char* className, plat::WindowProc proc,
                              bool blackBackground);
