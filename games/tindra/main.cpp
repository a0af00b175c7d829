// tindra: the program's entry.
#include "shell.h"

int main(int argc, char** argv) { return TindraMain(argc, argv); }
