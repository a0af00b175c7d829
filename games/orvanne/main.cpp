// The orvanne program: its game handed to the 2D shell.
#include "orvanne.h"

int main(int argc, char** argv) { return Shell2DMain(OrvanneGame(), argc, argv); }
