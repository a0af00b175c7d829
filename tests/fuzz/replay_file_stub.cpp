// The replay-file reader alone: the heroine's block and the key flags it
// reads, without the rest of the game.
#include "key_flags.h"
#include "player.h"

PlayerState g_Player;

int GetInputFlag(int) { return 0; }
