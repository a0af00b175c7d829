// The window class of a shell's main window.
#include "window_class.h"

void RegisterShellWindowClass(plat::Instance* instance, const char* className, plat::WindowProc proc,
                              bool blackBackground) {
    plat::WindowClass cls;
    cls.className = className;
    cls.proc = proc;
    cls.menu = plat::GetResources(instance).menu;
    cls.blackBackground = blackBackground;
    plat::RegisterClass(instance, cls);  // the result is not examined
}
