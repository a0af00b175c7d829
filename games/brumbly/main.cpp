// The brumbly program: its game handed to its own shell.
#include "program.h"

int main(int argc, char** argv) { return BrumblyMain(BrumblyProgram(), argc, argv); }
