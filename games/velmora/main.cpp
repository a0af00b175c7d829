// The velmora program: its game handed to the 3D shell.
#include "game.h"

int main(int argc, char** argv) { return Shell3DMain(VelmoraGame(), argc, argv); }
