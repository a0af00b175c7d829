// A program's snapshot executable: its main starts the tool with the program
// as the program's own main starts it, by handing the program's struct to its
// shell's entry (both declared in the program's header), and with the runner
// of the program's kind, which the executable links. Compiled once for each
// program; the rest of the tool is compiled once for all.
#include "snapshot_job.h"
#include ARCADE_SNAPSHOT_HEADER

namespace {

int RunProgram(int argc, char** argv) { return ARCADE_SNAPSHOT_SHELL(ARCADE_SNAPSHOT_GAME(), argc, argv); }

}  // namespace

int main(int argc, char** argv) { return SnapshotMain(ARCADE_SNAPSHOT_PROGRAM, RunProgram, RunSnapshot, argc, argv); }
