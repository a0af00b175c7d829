// The velmora program: the shell's entry with the game linked behind it.
#include "platform/core.h"
#include "shell3d.h"

int main(int argc, char** argv) {
    plat::Instance* instance = plat::StartProgram(VelmoraResources(), argc, argv);
    return WinMain(instance, nullptr, "", plat::SHOW_DEFAULT);
}
