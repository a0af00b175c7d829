// The whole program of the 3D shell behind one entry, as its main runs it.
#include "platform/core.h"
#include "shell3d.h"

int Shell3DMain(int argc, char** argv) {
    plat::Instance* instance = plat::StartProgram(VelmoraResources(), argc, argv);
    return WinMain(instance, nullptr, "", plat::SHOW_DEFAULT);
}
