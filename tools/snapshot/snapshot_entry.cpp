// How the snapshot tool starts its program: through the shared shell with the
// Game2D or Game3D that the program's library gives, or through an entry of
// the program's own (a program with its own shell).
#include "snapshot_job.h"

#if defined(ARCADE_SNAPSHOT_GAME2D)
#include "shell2d.h"
const Game2D& ARCADE_SNAPSHOT_GAME2D();
int RunProgram(int argc, char** argv) { return Shell2DMain(ARCADE_SNAPSHOT_GAME2D(), argc, argv); }
#elif defined(ARCADE_SNAPSHOT_GAME3D)
#include "shell3d.h"
const Game3D& ARCADE_SNAPSHOT_GAME3D();
int RunProgram(int argc, char** argv) { return Shell3DMain(ARCADE_SNAPSHOT_GAME3D(), argc, argv); }
#else
int ARCADE_SNAPSHOT_ENTRY(int argc, char** argv);
int RunProgram(int argc, char** argv) { return ARCADE_SNAPSHOT_ENTRY(argc, argv); }
#endif
