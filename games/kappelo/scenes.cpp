// The frame entry, the scene switch, boot, title, ready and game over.
#include <cmath>
#include <cstdlib>

#include "kappelo.h"
#include "key_flags.h"
#include "platform/core.h"
#include "shell2d.h"
#include "sound_slots.h"

// Runs kappelo one frame at a time: GameFrame reads input, lets the scene in g_FrameNo update and
// draw, then presents the result. Inside the game scene g_SubState picks the step, and SetFrame is
// the one place here that changes either value. Boot leads to the title, the title to ready, ready
// to play, and Enter on the game-over screen goes back to ready. g_Curtain and g_CurtainPhase time
// the transitions of both the title and the game-over screen.
int g_FrameNo = 0;
std::uint8_t g_SubState = 0;
int g_FrameCount = 0;
int g_SceneFrame = 0;
int g_Curtain = 0;
int g_CurtainPhase = 0;
int g_QueueTimer = 0;
// Shares storage with g_QueueTimer: growing the game-over circle overwrites the timer, and
// NewGame's reset of the timer also zeroes the radius.
int& g_Radius = g_QueueTimer;

int g_Score = 0;
int g_HighScore = 0;
int g_Level = 0;

int g_BoardWidth = 0, g_BoardHeight = 0;
int g_BoardX = 0, g_BoardY = 0;

const char* const kCreditLine = "c   2025 KAPPELO TEAM";

void GameFrame(plat::Window* window) {
    PollInput();
    switch (g_FrameNo & 0xFF) {
        case SCENE_BOOT: BootFrame(); break;
        case SCENE_TITLE: TitleFrame(); break;
        case SCENE_GAME: GameScene(); break;
        default: break;
    }
    PresentBackBuffer(window);
    ++g_FrameCount;
    // Counted after the scene has run, so the first frame of a scene entered through SetFrame sees
    // 1, not 0.
    ++g_SceneFrame;
}

// Only kinds 1, 5 and 6 rebuild the board through NewGame; 7, 8 and 9 keep it. The caller's frame
// still runs to its end, and the new scene first runs on the next one.
void SetFrame(int kind) {
    g_SceneFrame = 0;
    switch (kind & 0xFF) {
        case 1:
            NewGame();
            g_Curtain = 0;
            g_CurtainPhase = 0;
            g_FrameNo = SCENE_TITLE;
            g_SubState = SUB_TITLE;
            break;
        case 5:
        case 6:
            NewGame();
            g_FrameNo = SCENE_GAME;
            g_SubState = SUB_READY;
            break;
        case 7:
            g_FrameNo = SCENE_GAME;
            g_SubState = SUB_PLAY;
            break;
        case 8:
            g_FrameNo = SCENE_GAME;
            g_SubState = SUB_CLEARING;
            break;
        case 9:
            g_Radius = 0;
            g_CurtainPhase = 0;
            g_FrameNo = SCENE_GAME;
            g_SubState = SUB_GAMEOVER;
            break;
        default: break;
    }
}

static void OpenStartArea() {
    for (int x = 2; x <= 8; ++x)
        for (int y = 2; y <= 8; ++y) g_OpenMap[x][y] = 1;
}

// Needs the board size set beforehand, since the cursor starts at its centre: 11 / 2 = 5. The high
// score and the particles are left alone.
void NewGame() {
    g_CursorX = g_LastX = g_BoardWidth / 2;
    g_CursorY = g_LastY = g_BoardHeight / 2;
    g_Level = 0;
    g_QueueTimer = 0;
    g_LevelCounter = 0;
    g_Score = 0;

    for (int x = 0; x < MAP_SIZE; ++x) {
        for (int y = 0; y < MAP_SIZE; ++y) {
            g_BallMap[x][y] = 0;
            g_RunFlags[x][y] = 0;
            g_ClearCountdown[x][y] = 0;
            g_OpenMap[x][y] = 0;
        }
    }
    OpenStartArea();

    for (QueueBall& b : g_Queue) b.state = QB_FREE;
    for (ScorePopup& p : g_Popups) p.state = 0;

    for (int i = 0; i < QUEUE_PLACES; ++i) {
        QueueBall& b = g_Queue[i];
        b.state = QB_QUEUED;
        b.index = i;
        b.step = 0;
        b.x = kWaypointX[i];
        // Starts 320 pixels above the waypoint, which ReadyStep's 8 pixels a frame would cover in
        // 40 frames.
        b.y = kWaypointY[i] - 320;
        b.colour = plat::rand() % 3 + 1;
    }
}

void BootFrame() {
    ClearBackBuffer();
    g_BoardWidth = 11;
    g_BoardHeight = 11;
    g_BoardX = 188;
    g_BoardY = 108;
    g_HighScore = ReadHighScore();
    // Must follow the board size, which NewGame reads. It also moves on to the title, so boot runs
    // once.
    SetFrame(1);
    for (Particle& p : g_Particles) p.kind = PK_FREE;
    for (int i = 0; i < 15; ++i) AddPetal(plat::rand() % 480);
}

// The play screen as the ready step shows it, without the particles.
static void DrawReadyScreen() {
    DrawBackground();
    DrawOpenBorder();
    DrawHud();
    DrawMoveArea();
    DrawBalls();
    DrawCursor();
    DrawSpriteText("GET READY!", 275, 208);
}

int LogoRollLine(int i, int c) { return i < 272 - c ? 192 - c : i - 80; }

// The logo coming up from below: its lowest c lines stand at the bottom of
// the area, and the line above them is drawn stretched up to the top.
static void DrawLogoRoll(int c) {
    for (int i = 0; i < 272; ++i) {
        const int line = LogoRollLine(i, c);
        DrawSheetRect(0, line, 192, line + 1, 232, i);
    }
}

void TitleFrame() {
    if (g_SubState != SUB_TITLE) return;
    UpdateParticles();
    ClearBackBuffer();

    // One step every second frame, so the logo takes about 128 frames to rise and as long to sink.
    if (g_FrameCount % 2 == 0) {
        if (g_CurtainPhase == 0)
            ++g_Curtain;
        else if (g_CurtainPhase == 1)
            --g_Curtain;
    }

    // As g_Curtain falls from 42 to 0, the wipe value climbs from 220 to 241 over the ready
    // screen.
    if (g_CurtainPhase == 1 && g_Curtain <= 42) {
        DrawReadyScreen();
        DrawWipe(241 - g_Curtain / 2, 0, 0, 632, 472);
    }

    bool start = false;
    const int c = g_Curtain;
    if (c <= 0) {
        // The curtain is also 0 at the very start of phase 0, so the phase must be checked too.
        start = g_CurtainPhase == 1;
    } else if (c > 64) {
        DrawSprite(SPR_LOGO, 232, 208);
        if (g_FrameCount % 80 < 40) DrawSpriteText("PUSH ENTER TO START", 235, 280);
        if (GetInputFlag(FLAG_ENTER)) {
            g_CurtainPhase = 1;
            // The curtain keeps counting past 64 while the title waits; without this reset the
            // sinking would begin late.
            g_Curtain = 64;
        }
    } else {
        DrawLogoRoll(c);
    }
    if (start) SetFrame(6);

    DrawSpriteText(kCreditLine, 235, 456);
}

void GameScene() {
    switch (g_SubState) {
        case SUB_READY: ReadyStep(); break;
        case SUB_PLAY: PlayStep(); break;
        case SUB_CLEARING: ClearingStep(); break;
        case SUB_GAMEOVER: GameOverStep(); break;
        default: break;
    }
}

void ReadyStep() {
    bool done = false;
    for (QueueBall& b : g_Queue) {
        if (b.state != QB_QUEUED) continue;
        b.y += 8;
        // One ball reaching 175 ends the step for the whole queue.
        if (b.y >= 175) done = true;
    }
    UpdateParticles();
    ClearBackBuffer();
    DrawReadyScreen();
    if (done) SetFrame(7);
}

// The board line i of the game-over circle, painted with sheet row 208.
static void DrawCircleLine(int i) {
    const int l = 24 * g_CursorY + 12 - i;
    // Lines outside the circle are skipped, which also keeps the square root's argument positive.
    if (std::abs(l) >= g_Radius) return;
    // The chord at height l: radius 20 and l = 12 give 2 * 16 = 32 pixels, so with the cursor in
    // column 5 (centre 132) it starts at 116.
    int w = static_cast<int>(2.0 * std::sqrt(static_cast<double>(g_Radius * g_Radius - l * l)));
    int o = 24 * g_CursorX + 12 - w / 2;
    if (o < 0) {
        w += o;
        o = 0;
    }
    if (o + w > 272) w = 272 - o;
    const int right = 360 + w < 632 ? 360 + w : 632;
    DrawSheetRect(360, 208, right, 209, g_BoardX + o, g_BoardY + i);
}

static void GameOverCircle() {
    g_Radius += 4;
    // On an 11 by 11 board the farthest cell is about 339 pixels away, so every ball has burst
    // before the phase changes.
    if (g_Radius > 400) {
        g_CurtainPhase = 1;
        g_Curtain = 0;
        for (int x = 0; x < MAP_SIZE; ++x)
            for (int y = 0; y < MAP_SIZE; ++y) g_OpenMap[x][y] = 0;
        OpenStartArea();
    }
    for (int y = 0; y < g_BoardHeight; ++y) {
        for (int x = 0; x < g_BoardWidth; ++x) {
            if (g_BallMap[x][y] == 0) continue;
            const int dy = g_CursorY - y, dx = g_CursorX - x;
            // 576 is 24 squared, turning cells into pixels: a diagonal neighbour is 33 away and
            // bursts at radius 36.
            const int dist = static_cast<int>(std::sqrt(static_cast<double>((dy * dy + dx * dx) * 576)));
            if (dist < g_Radius) {
                g_BallMap[x][y] = 0;
                AddBurst(g_BoardX + 24 * x - 4, g_BoardY + 24 * y - 4);
            }
        }
    }
    for (int i = 0; i < 268; ++i) DrawCircleLine(i);
}

// Returns true when Enter starts a new game.
static bool GameOverTexts() {
    if (g_FrameCount % 8 == 0) ++g_Curtain;
    bool restart = false;
    // Enter is ignored until the wipe has run its 22 steps, one every eighth frame.
    if (g_Curtain < 22) {
        DrawWipe(220 + g_Curtain, 180, 104, 452, 368);
    } else if (GetInputFlag(FLAG_ENTER)) {
        restart = true;
    }
    DrawSpriteText("GAME OVER", 275, 188);
    DrawSpriteText("YOUR SCORE IS", 255, 208);
    DrawNumber(275, 228, 8, g_Score);
    if (g_Score > g_HighScore) {
        WriteHighScore(g_Score);
        // Makes the scores equal, so the file is written once and later frames keep the message
        // through the branch below, which a tied score also takes.
        g_HighScore = g_Score;
        DrawSpriteText("ITS HIGH SCORE", 251, 248);
    } else if (g_Score == g_HighScore) {
        DrawSpriteText("ITS HIGH SCORE", 251, 248);
    }
    if (g_Curtain >= 22 && g_FrameCount % 80 <= 40) DrawSpriteText("PUSH ENTER TO RETRY", 225, 268);
    return restart;
}

void GameOverStep() {
    UpdateParticles();
    UpdatePopups();
    ClearBackBuffer();
    DrawBackground();
    DrawOpenBorder();

    bool restart = false;
    if (g_CurtainPhase == 0)
        GameOverCircle();
    else
        restart = GameOverTexts();

    DrawBalls();
    DrawParticles();
    DrawHud();
    // Left until everything is drawn, because NewGame clears the score and the board.
    if (restart) SetFrame(6);
}
