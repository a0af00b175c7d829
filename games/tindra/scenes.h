// The game's frame and its six scenes (load, play, stage select, splash,
// game over, ending) around the world of world.h, and the drawing of every
// picture: each scene update draws one frame through RenderView with its own
// drawing function. The heroine's drawing runs the miss and clear sequences.
#pragma once

#include "world.h"

// ---------------------------------------------------------------- scenes (scenes.cpp)
// One frame: input, the current scene's update, the scene frame counter.
void GameFrame();
// The load scene's one-time set-up: sound slots, sprite table, replay file.
void LoadGameData();
void UpdateLoadScene();
void UpdatePlayScene();
void UpdateSelectScene();
void UpdateSplashScene();
void UpdateGameOverScene();
void UpdateEndingScene();
// One frame of the miss and clear sequences; true while the heroine is
// still to be drawn in this frame.
bool StepMissSequence();
bool StepClearSequence();

// ---------------------------------------------------------------- the view (stage_view.cpp)
// One displayed frame around `draw`: clear, camera, projection, the window
// of visible cells, the drawing, present (and a reset when that fails).
void RenderView(void (*draw)());
void DrawSky();
// Which cube stands at cell (i, j): 1 on the ring around the stage and for
// blocks, 2 bouncy, 3 grate, 0 none.
int GetCubeModelAt(int i, int j);
// Cube 0 becomes cube 1's shape scaled by s.
void BumpCubeModel(float scale);
// The faces of cube m at the current world matrix, each hidden where a
// neighbour cube covers it.
void DrawCubeFaces(int m, int i, int j);

// ---------------------------------------------------------------- the play scene (play_draw.cpp)
void DrawPlayScene();
void DrawDecorations();
void DrawBlocks();
void DrawTileSprites();
void DrawRope();
void DrawItems();
void DrawObjects();
void DrawEffects();
void DrawPlayer();
void DrawRopeHook();
void DrawTufts();
void DrawBlockFrames();
void DrawMapOverlay();
void DrawHud();
// The drawing angle of a rope piece for the direction (dx, dy) in stage
// coordinates: 0 along +x, turning with the world's y up; 0 for no direction.
float RopeAngle(float dx, float dy);
// The heroine's sprite for her state in this frame (the sequences aside).
int ChoosePlayerSprite();

// ---------------------------------------------------------------- the other scenes (scene_draw.cpp)
void DrawSelectScene();
void DrawSplashScene();
void DrawGameOverScene();
void DrawEndingScene();
