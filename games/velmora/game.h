// VELMORA: the game object, its records and the steps of a frame.
//
// The whole game lives in one global object, g_Game. The shell calls StartUp
// once, GameFrame once per drawn frame, and the two device hooks around every
// device reset, all through the Game3D that VelmoraGame() hands it.
// Everything else below is internal to the game and exposed so that tests can
// drive single steps.
#pragma once

#include "high_score.h"
#include "models.h"
#include "platform/d3dmath.h"
#include "shell3d.h"

// ---------------------------------------------------------------- constants
enum GameStateId : int { STATE_PLAY = 0, STATE_GAMEOVER = 1, STATE_TITLE = 2 };
enum Direction : int { DIR_NONE = 0, DIR_LEFT = 1, DIR_UP = 2, DIR_RIGHT = 3, DIR_DOWN = 4 };

constexpr int BOARD_SIZE = 12;
constexpr int CELL_COUNT = BOARD_SIZE * BOARD_SIZE;
constexpr int MAX_NODES = 1000;
constexpr int MAX_SEGMENTS = 1000;
constexpr int MAX_PARTICLES = 1000;
constexpr int MAX_POPUPS = 500;
constexpr int POPUP_TEXT_SIZE = 100;

enum ParticleKind : int { PARTICLE_FREE = 0, PARTICLE_SHARD = 1, PARTICLE_DUST = 2, PARTICLE_STAR = 3 };

using plat::D3DXMATRIX;
using plat::D3DXVECTOR3;
using Vec3 = plat::D3DXVECTOR3;

inline void AddTo(Vec3& a, const Vec3& b) {
    a.x += b.x;
    a.y += b.y;
    a.z += b.z;
}
inline void ScaleBy(Vec3& a, float k) {
    a.x *= k;
    a.y *= k;
    a.z *= k;
}

// A rectangle on the board: y grows upwards, so top >= bottom.
struct Box {
    float left, top, right, bottom;
};

// ---------------------------------------------------------------- records
struct StringNode {
    Vec3 position;  // turn point; z -2.0
    Box box;        // 0.1 around the position
    int active;
    int colour;
    int incoming;  // segment that ends here
    int outgoing;  // segment that starts here
};

struct StringSegment {
    Vec3 start, end;  // the end is never wrapped onto the board
    Vec3 centre;
    Box box;
    float scaleX, scaleY;  // scaling of the 0.04-wide segment quad
    int state;             // 0 free, 1 live, 2 and more: cut and shrinking (chain strength)
    int colour;
    int endNode, startNode;
    int spin;  // angle counter of the spinning cut sign
};

struct Particle {
    int kind;
    Vec3 position;
    Vec3 velocity;
    Vec3 angle;  // radians about x, y, z
    Vec3 spin;   // radians per frame
    float size;
    int colour;
};

struct TextPopup {
    Vec3 position;
    char text[POPUP_TEXT_SIZE];
    int active;
    float size;
    int life;
};

// The game's plain values: all of them zero before the program starts.
struct GameValues {
    int frame;
    int state;
    int width, height;
    float halfWidth, halfHeight;
    int cells[CELL_COUNT];       // panel colour per cell, index row + 12 * column
    int cellTimers[CELL_COUNT];  // > 0 growing, 0 grown (or none), < 0 shrinking
    Vec3 position, prevPosition, velocity;
    int direction;
    int colour;
    int countdown;
    int combo;
    int score, panels;
    int recordPanels, recordScore;
    float speed;
    int wobbleTimer, wobbleSense;
    StringNode nodes[MAX_NODES];
    StringSegment segments[MAX_SEGMENTS];
    Particle particles[MAX_PARTICLES];
    TextPopup popups[MAX_POPUPS];
    int newestNode, framesSinceTurn, currentSegment, previousSegment;
};

class Game : public GameValues {
public:
    Game() = default;
    ~Game() = default;  // the models release their own buffers
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    int OnDeviceLost();
    int OnDeviceReset();

    VoxelModel nodeCubes[4];
    GlyphModel glyphModel;
    PolygonModel arrowModel;
    PolygonModel floorTileModel;
    PolygonModel cutStarModel;
    PolygonModel shardModel;
    PolygonModel segmentQuadModel;
    PolygonModel blinkTileModel;
    PolygonModel starModel;
};

extern Game g_Game;

// The camera and its light; every drawing step fills world before setting it.
struct Camera {
    Vec3 lightDirection;
    D3DXMATRIX view, projection;
    Vec3 eye, target;
    D3DXMATRIX world;
    void SetLight();
    void SetCamera();
};
extern Camera g_Camera;

// ---------------------------------------------------------------- the program (program.cpp)
// What the program hands the 3D shell: the entry points below and its resources.
const Game3D& VelmoraGame();
const plat::ProgramResources& VelmoraResources();

// ---------------------------------------------------------------- frame and states (game_frame.cpp)
void StartUp();
void GameFrame();
int GameOnDeviceLost();   // g_Game.OnDeviceLost()
int GameOnDeviceReset();  // g_Game.OnDeviceReset()
void InitGame();
void ResetToTitle();
void EndGame();
// Puts g_Game back to the state it has when the program starts: every value
// zero and every model released. For running several games in one process.
void ClearGame();

// ---------------------------------------------------------------- arrow and panels (arrow.cpp)
void SteerPlayer();
void PlacePanel(int colour);
bool IsNearPlayer(int column, int row);
int CellIndex(int column, int row);
// One frame of a cell's panel timer; returns the scale to draw the panel at.
float StepPanelTimer(int column, int row);
float SpeedForPanels(int panels);

// ---------------------------------------------------------------- string (string_hits.cpp)
int FindFreeNode();
int FindFreeSegment();
int FindFreeParticle();
int FindFreePopup();
void UpdateNodeBox(StringNode& node);
void UpdateSegmentBox(StringSegment& segment);
Box GetPlayerBox();
Box OffsetBox(const Box& box, float dx, float dy);
bool BoxesOverlap(const Box& a, const Box& b);
bool RelinkNode(int node, int oldSegment, int newSegment);
void AddNodeAndSegment(float x, float y);
void CheckStringHits();

// ---------------------------------------------------------------- effects (effects.cpp)
void UpdateEffects();
void SpawnBurst(const Vec3& position, int colour);
void SpawnDust(const Vec3& position, int colour, float size);
void SpawnBackgroundStars();
void SpawnPopup(const char* text, float x, float y, float z, float size);

// ---------------------------------------------------------------- drawing (scene_draw.cpp, text3d.cpp, models.cpp)
void SetupLightsAndCamera();
void DefineModels();
void DrawGameScene();
bool IsOnScreen(float left, float top, float right, float bottom);
void DrawCell(int column, int row, float scale);
void DrawFloorTile(PolygonModel& model, float cx, float cy, float offsetX, float offsetY, int frame, float scale,
                   float z);
void DrawArrow();
void DrawCountdown();
void DrawNodes();
void DrawSegments();
void DrawParticles();
void DrawTextPopups();
void DrawText3D(const char* text, float x, float y, float z, float size, float angle);
void DrawGlyph3D(int glyph, float x, float y, float z, float size, float angle);
// The glyph number of a character: -1 for a blank, -2 for a character that ends the text.
int GlyphForChar(char c);
extern const char* const g_FontRows[40][7];
extern const char* const g_CreditLine;
