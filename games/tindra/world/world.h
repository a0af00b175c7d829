// tindra's world without its window: the stage, the heroine and her rope,
// the enemies, effects and items, the stored runs, and the game reset and
// stage start around them. Game state lives in plain globals; every random
// draw comes from plat::rand() in a fixed order.
#pragma once

#include "effects.h"
#include "game_state.h"
#include "objects.h"
#include "player.h"
#include "replay.h"
#include "rope.h"
#include "stage.h"
