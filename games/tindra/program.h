// The tindra program as its shell runs it: the game's frame and its resources.
#pragma once

#include "shell.h"

const TindraGame& TindraProgram();
