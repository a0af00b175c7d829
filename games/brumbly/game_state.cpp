// The shared game state's storage and the start of a transition.
#include "game_state.h"

// Zero-initialised storage for state shared across the game, with the one routine that arms a
// transition.
int g_FrameCount = 0;

int g_Scene = 0;
int g_SceneFrame = 0;

int g_Round = 0;
int g_Lives = 0;
int g_Score = 0;
int g_TargetsLeft = 0;
int g_bFinePlay = 0;

double g_MouseAngle = 0.0;
double g_WorldAngle = 0.0;
std::uint8_t g_bMouseLeft = 0;
std::uint8_t g_bMouseRight = 0;

std::uint8_t g_bTransitionActive = 0;
int g_TransitionState = 0;
int g_TransitionCounter = 0;
int g_TransitionScene = 0;
int g_TransitionMessage = 0;

void StartTransition(int scene, int message) {
    // The closing state counts up from 0 to an exact value, so a restart must also begin at 0.
    g_TransitionCounter = 0;
    g_TransitionState = TRANS_CLOSING;
    g_bTransitionActive = 1;
    g_TransitionScene = scene;
    g_TransitionMessage = message;
}
