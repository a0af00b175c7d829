// The kappelo program: its game handed to the 2D shell.
#include "kappelo.h"

int main(int argc, char** argv) { return Shell2DMain(KappeloGame(), argc, argv); }
