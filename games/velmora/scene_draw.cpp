// The camera and light, and the drawing of a play or game-over frame: the
// board, panels, arrow, countdown digit, string, particles, texts and HUD.
// The view follows the arrow over a board that wraps, so every object is drawn
// once for each of its nine wrap copies that lies in the visible square.
#include <cmath>
#include <cstdio>

#include "game.h"

// Draws the scene around a camera that never moves: board objects have the arrow's position
// subtracted, so the arrow stays at the origin and the board slides under it. DrawGameScene sets
// the render states, then draws the cells and the objects on them, and the HUD near the end.
// Models are placed through SetWorld, after IsOnScreen has picked the visible copies of wrapped
// objects. Drawing also advances game values (panel timers, the wobble, the spin of cut signs), so
// the scene must be drawn just once per frame.
Camera g_Camera;

namespace {

constexpr float kBoard = static_cast<float>(BOARD_SIZE);

void SetWorld(const D3DXMATRIX& world) {
    g_Camera.world = world;
    g_pd3dDevice->SetTransform(plat::D3DTS_WORLD, &g_Camera.world);
}

// scaling (sx, sy, sz) x translation (tx, ty, tz)
D3DXMATRIX ScaleThenMove(float sx, float sy, float sz, float tx, float ty, float tz) {
    D3DXMATRIX s, t, out;
    plat::D3DXMatrixScaling(&s, sx, sy, sz);
    plat::D3DXMatrixTranslation(&t, tx, ty, tz);
    // D3DX matrices act from left to right, so the scaling leaves the translation alone. With
    // scale 0.5 and move 3, a corner at 0.5 lands at 3.25; the other order would give 1.75.
    plat::D3DXMatrixMultiply(&out, &s, &t);
    return out;
}

}  // namespace

void Camera::SetLight() {
    plat::D3DLIGHT9 light{};
    light.Type = plat::D3DLIGHT_DIRECTIONAL;
    light.Diffuse = plat::D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 0.0f};
    // Only the device's light gets the unit-length direction. lightDirection stays as it was set,
    // and it must be set before this call.
    plat::D3DXVec3Normalize(&light.Direction, &lightDirection);
    g_pd3dDevice->SetLight(0, &light);
    g_pd3dDevice->LightEnable(0, true);
    g_pd3dDevice->SetRenderState(plat::D3DRS_AMBIENT, 0xff106070u);
}

void Camera::SetCamera() {
    eye = Vec3(0.0f, 0.0f, -8.5f);
    target = Vec3(0.0f, 0.0f, 0.0f);
    const Vec3 up(0.0f, 1.0f, 0.0f);
    plat::D3DXMatrixLookAtLH(&view, &eye, &target, &up);
    g_pd3dDevice->SetTransform(plat::D3DTS_VIEW, &view);
    // The angle is 55 degrees. From 8.5 away the view reaches about 4.42 up and 5.90 sideways at z
    // 0, which is inside the 6 that IsOnScreen tests.
    plat::D3DXMatrixPerspectiveFovLH(&projection, 0.9599311f, 4.0f / 3.0f, 0.01f, 100.0f);
    g_pd3dDevice->SetTransform(plat::D3DTS_PROJECTION, &projection);
    plat::D3DXMatrixIdentity(&world);
}

void SetupLightsAndCamera() {
    g_Camera.lightDirection = Vec3(0.5f, 0.5f, 1.0f);
    g_Camera.SetLight();
    g_Camera.SetCamera();
    g_pd3dDevice->SetRenderState(plat::D3DRS_ZENABLE, plat::D3DZB_TRUE);
}

// Takes board coordinates, already moved to a wrap copy. With the arrow at x 11.5, column 0 itself
// ends 10.5 to the left and fails, while its copy at 12 to 13 starts 0.5 to the right and passes.
// Rectangles that only touch the edge are left out.
bool IsOnScreen(float left, float top, float right, float bottom) {
    const Game& g = g_Game;
    return right - g.position.x > -g.halfWidth && left - g.position.x < g.halfWidth &&
           top - g.position.y > -g.halfHeight && bottom - g.position.y < g.halfHeight;
}

void DrawFloorTile(PolygonModel& model, float cx, float cy, float offsetX, float offsetY, int frame, float scale,
                   float z) {
    const Game& g = g_Game;
    SetWorld(ScaleThenMove(scale, scale, 1.0f, cx + offsetX - g.position.x, cy + offsetY - g.position.y, z));
    model.Draw(frame);
}

void DrawCell(int column, int row, float scale) {
    Game& g = g_Game;
    const int colour = g.cells[CellIndex(column, row)];
    const float left = static_cast<float>(column), bottom = static_cast<float>(row);
    const float cx = left + 0.5f, cy = bottom + 0.5f;
    // The two shades alternate like a chessboard. Because the board size is even, the pattern also
    // runs on across the wrap: column 11 and the copy of column 0 next to it differ.
    const int floorFrame = (column + row) % 2 == 1 ? 4 : 0;
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox) {
            const float dx = static_cast<float>(ox) * kBoard, dy = static_cast<float>(oy) * kBoard;
            if (!IsOnScreen(left + dx, bottom + 1.0f + dy, left + 1.0f + dx, bottom + dy)) continue;
            DrawFloorTile(g.floorTileModel, cx, cy, dx, dy, floorFrame, 1.0f, 0.0f);
            // The panel lies 0.01 nearer to the camera than its floor tile, so the depth test
            // shows it on top, with the floor visible around it while its scale is below 1.
            if (colour >= 1 && colour <= 3) DrawFloorTile(g.floorTileModel, cx, cy, dx, dy, colour, scale, -0.01f);
        }
}

void DrawArrow() {
    Game& g = g_Game;
    float angle = 0.0f;  // pointing up, also before the first turn
    switch (g.direction) {
        case DIR_LEFT: angle = 1.5707964f; break;
        case DIR_RIGHT: angle = 4.712389f; break;
        case DIR_DOWN: angle = 3.1415927f; break;
        default: break;
    }
    float wobble = 0.0f;
    if (g.wobbleTimer > 0) {
        // The timer is counted down before use, so the last step has t 0 and leaves the arrow
        // level. The swing is at most t * 0.014 radians and so dies away; wobbleSense gives its
        // side.
        g.wobbleTimer -= 1;
        const int t = g.wobbleTimer;
        wobble = std::sin(static_cast<float>(t) * 0.25f) * static_cast<float>(g.wobbleSense * t) * 0.014f;
    }
    D3DXMATRIX rotY, move, rotZ, world;
    plat::D3DXMatrixRotationY(&rotY, wobble);
    plat::D3DXMatrixTranslation(&move, 0.0f, 0.0f, -0.1f);
    plat::D3DXMatrixRotationZ(&rotZ, angle);
    // The wobble comes before the turn, so the arrow rocks about its own length whichever way it
    // points.
    plat::D3DXMatrixMultiply(&world, &rotY, &move);
    plat::D3DXMatrixMultiply(&world, &world, &rotZ);
    SetWorld(world);
    g.arrowModel.Draw(g.colour);

    SetWorld(ScaleThenMove(0.06f, 0.06f, 1.0f, 0.0f, 0.0f, -0.12f));
    g.blinkTileModel.Draw(g.frame % 20 <= 10 ? 5 : 6);
}

void DrawCountdown() {
    Game& g = g_Game;
    // The value is used directly as a glyph number, so anything but a single digit is not drawn.
    // The place is fixed on the screen and does not depend on the arrow.
    if (g.countdown < 0 || g.countdown > 9) return;
    SetWorld(ScaleThenMove(1.5f, 1.5f, 1.0f, 1.9f, -1.9f, -2.0f));
    g.glyphModel.Draw(g.countdown);
}

void DrawNodes() {
    Game& g = g_Game;
    for (int i = 1; i < MAX_NODES; ++i) {
        const StringNode& n = g.nodes[i];
        if (!n.active) continue;
        for (int oy = -1; oy <= 1; ++oy)
            for (int ox = -1; ox <= 1; ++ox) {
                const float dx = static_cast<float>(ox) * kBoard, dy = static_cast<float>(oy) * kBoard;
                if (!IsOnScreen(n.box.left + dx, n.box.top + dy, n.box.right + dx, n.box.bottom + dy)) continue;
                D3DXMATRIX t;
                // The z stored in the node is not used; nodes are drawn at the same depth as the
                // segments.
                plat::D3DXMatrixTranslation(&t, n.position.x + dx - g.position.x, n.position.y + dy - g.position.y,
                                            -0.1f);
                SetWorld(t);
                g.nodeCubes[n.colour & 3].Draw();
            }
    }
}

void DrawSegments() {
    Game& g = g_Game;
    for (int i = 1; i < MAX_SEGMENTS; ++i) {
        StringSegment& s = g.segments[i];
        if (s.state == 0) continue;
        for (int oy = -1; oy <= 1; ++oy)
            for (int ox = -1; ox <= 1; ++ox) {
                const float dx = static_cast<float>(ox) * kBoard, dy = static_cast<float>(oy) * kBoard;
                if (!IsOnScreen(s.box.left + dx, s.box.top + dy, s.box.right + dx, s.box.bottom + dy)) continue;
                // The quad is 0.04 wide and is scaled about the segment's centre. A segment 3 long
                // has scale 3 * 25 + 1 = 76 and is drawn 3.04 long, which is the width of its box.
                SetWorld(ScaleThenMove(s.scaleX, s.scaleY, 1.0f, s.centre.x + dx - g.position.x,
                                       s.centre.y + dy - g.position.y, -0.1f));
                g.segmentQuadModel.Draw(s.colour);
                if (s.state < 2) continue;
                s.spin += 1;
                // The sign grows with the chain: state 2 gives size 1.0, state 3 gives 1.4 and
                // state 5 gives 2.2.
                const float k = static_cast<float>(s.state - 2) * 0.4f + 1.0f;
                D3DXMATRIX scaling, rotation, move, world;
                plat::D3DXMatrixScaling(&scaling, k, k, 1.0f);
                plat::D3DXMatrixRotationZ(&rotation, static_cast<float>(s.spin) * 0.1f);
                plat::D3DXMatrixTranslation(&move, s.end.x + dx - g.position.x, s.end.y + dy - g.position.y, -0.1f);
                // Scaling and turning come before the move, so the sign spins in place at the
                // segment's end, which CutSegment sets to the cut point.
                plat::D3DXMatrixMultiply(&world, &scaling, &rotation);
                plat::D3DXMatrixMultiply(&world, &world, &move);
                SetWorld(world);
                g.cutStarModel.Draw(s.colour);
            }
    }
}

void DrawParticles() {
    Game& g = g_Game;
    for (int i = 1; i < MAX_PARTICLES; ++i) {
        const Particle& p = g.particles[i];
        PolygonModel* model = nullptr;
        switch (p.kind) {
            case PARTICLE_SHARD: model = &g.shardModel; break;
            case PARTICLE_DUST: model = &g.blinkTileModel; break;
            case PARTICLE_STAR: model = &g.starModel; break;
            // This continue belongs to the particle loop, so free slots are skipped before model
            // is used.
            default: continue;
        }
        const float x = p.position.x, y = p.position.y;
        for (int oy = -1; oy <= 1; ++oy)
            for (int ox = -1; ox <= 1; ++ox) {
                const float dx = static_cast<float>(ox) * kBoard, dy = static_cast<float>(oy) * kBoard;
                if (!IsOnScreen(x - 0.4f + dx, y + 0.4f + dy, x + 0.4f + dx, y - 0.4f + dy)) continue;
                D3DXMATRIX world, m;
                // World is built up step by step: size, turns about x, y and z, then the move. The
                // move must be last, or the particle would circle the origin instead of tumbling
                // in place.
                plat::D3DXMatrixScaling(&world, p.size, p.size, p.size);
                plat::D3DXMatrixRotationX(&m, p.angle.x);
                plat::D3DXMatrixMultiply(&world, &world, &m);
                plat::D3DXMatrixRotationY(&m, p.angle.y);
                plat::D3DXMatrixMultiply(&world, &world, &m);
                plat::D3DXMatrixRotationZ(&m, p.angle.z);
                plat::D3DXMatrixMultiply(&world, &world, &m);
                plat::D3DXMatrixTranslation(&m, x + dx - g.position.x, y + dy - g.position.y, p.position.z);
                plat::D3DXMatrixMultiply(&world, &world, &m);
                SetWorld(world);
                model->Draw(p.colour);
            }
    }
}

void DrawTextPopups() {
    const Game& g = g_Game;
    for (int i = 1; i < MAX_POPUPS; ++i) {
        const TextPopup& p = g.popups[i];
        if (p.active) DrawText3D(p.text, p.position.x, p.position.y, p.position.z, p.size, 0.0f);
    }
}

static void DrawHud() {
    const Game& g = g_Game;
    // Text is placed in board coordinates, so the arrow's position is added to keep the HUD still
    // on the screen.
    const float x = g.position.x - 2.8f, py = g.position.y;
    char line[64];
    std::snprintf(line, sizeof line, "SCORE:%7i", g.score);
    DrawText3D(line, x, py + 3.2f, -1.1f, 0.3f, 0.0f);
    std::snprintf(line, sizeof line, "PANEL:%7i", g.panels);
    DrawText3D(line, x, py + 2.9f, -1.1f, 0.3f, 0.0f);
    DrawText3D("RECORD       ", x, py + 2.5f, -1.1f, 0.3f, 0.0f);
    std::snprintf(line, sizeof line, "SCORE:%7i", g.recordScore);
    DrawText3D(line, x, py + 2.2f, -1.1f, 0.3f, 0.0f);
    std::snprintf(line, sizeof line, "PANEL:%7i", g.recordPanels);
    DrawText3D(line, x, py + 1.9f, -1.1f, 0.3f, 0.0f);
}

void DrawGameScene() {
    Game& g = g_Game;
    g_pd3dDevice->SetRenderState(plat::D3DRS_LIGHTING, 0);
    g_pd3dDevice->SetRenderState(plat::D3DRS_SHADEMODE, plat::D3DSHADE_FLAT);
    for (int row = 0; row < BOARD_SIZE; ++row)
        for (int column = 0; column < BOARD_SIZE; ++column) {
            // This moves the cell's panel timer on by one frame as well as returning the scale, so
            // it is called once per cell and not once per wrap copy.
            const float scale = StepPanelTimer(column, row);
            DrawCell(column, row, scale);
        }
    // The arrow disappears in the game-over state, where EndGame's bursts start from its place.
    if (g.state == STATE_PLAY) DrawArrow();
    DrawCountdown();
    DrawNodes();
    DrawSegments();
    DrawParticles();
    DrawTextPopups();
    DrawHud();
    if (g.state == STATE_PLAY && g.frame < 100)
        DrawText3D("GAME START!", g.position.x, g.position.y, -1.1f, 0.5f, 0.0f);
}
