// The gribbet program: its game handed to the 2D shell.
#include "gribbet.h"

int main(int argc, char** argv) { return Shell2DMain(GribbetGame(), argc, argv); }
