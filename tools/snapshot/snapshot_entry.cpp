// How the snapshot tool starts its program: as the program's main does, by
// handing the program's struct to its shell's entry, both declared in the
// program's header.
#include "snapshot_job.h"
#include ARCADE_SNAPSHOT_HEADER

int RunProgram(int argc, char** argv) { return ARCADE_SNAPSHOT_SHELL(ARCADE_SNAPSHOT_GAME(), argc, argv); }
