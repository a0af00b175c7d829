#include "shell2d.h"

int main(int argc, char** argv) { return Shell2DMain(argc, argv); }
