// tindra: the program's game handed to its own shell.
#include "program.h"

int main(int argc, char** argv) { return TindraMain(TindraProgram(), argc, argv); }
