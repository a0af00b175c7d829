// The world-to-screen view at 0, 90 and 180 degrees, the camera's fraction in
// the rounding, and the two sprite helpers.
#include <cmath>

#include "renderer_fixture.h"
#include "world_view.h"

using plat::headless::Call3D;

namespace {

class ViewTest : public RendererTest {
protected:
    void TearDown() override {
        g_WorldAngle = 0.0;
        g_CameraPos = CameraPosition();
        g_CameraPixel = CameraPixel();
        RendererTest::TearDown();
    }
};

struct ViewCase {
    const char* what;
    double angle, cameraX, cameraY;
    double px, py;  // world point
    double sx, sy;  // its screen point
};

TEST_F(ViewTest, WorldToScreen) {
    const double pi = 3.141592653589793;
    const ViewCase cases[] = {
        {"unturned: trunc(P) - trunc(C)", 0.0, 100.25, 50.75, 130.9, 90.5, 30, 40},
        {"the screen centre's world point, unturned", 0.0, 100.25, 50.75, 500.25, 350.75, 400, 300},
        {"the screen centre's world point, a quarter turn", pi / 2, 100.25, 50.75, 500.25, 350.75, 400, 300},
        {"the screen centre's world point, half a turn", pi, 100.25, 50.75, 500.25, 350.75, 400, 300},
        // 100 px right of the centre's point turns to 100 px below it ...
        {"a quarter turn is clockwise on the screen", pi / 2, 100, 50, 600, 350, 400, 400},
        // ... and to 100 px left of it at half a turn; 50 px below goes above.
        {"half a turn", pi, 100, 50, 600, 400, 300, 250},
        // A negative, fractional camera lands one pixel short on that axis.
        {"negative fractional camera", 0.0, -10.5, 20.0, 389.5, 320.0, 399, 300},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.what);
        g_WorldAngle = c.angle;
        g_CameraPos = CameraPosition{c.cameraX, c.cameraY};
        double x = c.px, y = c.py, angle = 0.25;
        WorldToScreen(x, y, angle);
        EXPECT_EQ(x, c.sx);
        EXPECT_EQ(y, c.sy);
        EXPECT_EQ(angle, 0.25 + c.angle);
    }
}

TEST_F(ViewTest, SpritesTurnWithTheMaze) {
    InitRenderer();
    g_pRenderer->DefineSprite(5, 2, 0, 2, 2, 16.0f, 16.0f, 0);   // 32 x 32
    g_pRenderer->DefineSprite(6, 14, 10, 1, 2, 8.0f, 16.0f, 0);  // 16 x 32
    g_CameraPos = CameraPosition{100, 50};
    g_WorldAngle = 1.5707963267948966;
    // 100 px right of the centre's world point: drawn 100 px below the
    // screen centre, its own quarter turn added to the maze's.
    DrawWorldSprite(6, 600, 350, 1.5707963267948966);
    DrawWorldSpriteEx(5, 500, 350, 0.0, 2.0, 1.0, 255, 255, 255, 128);
    const auto draws = Calls(Call3D::DrawPrimitiveUP);
    ASSERT_EQ(draws.size(), 2u);
    const Box half = BoxOf(draws[0]);  // turned by pi: still 16 wide, 32 tall
    EXPECT_NEAR(half.CentreX(), 400.0f, 0.51f);
    EXPECT_NEAR(half.CentreY(), 400.0f, 0.51f);
    EXPECT_NEAR(half.Width(), 16.0f, 1e-3);
    EXPECT_NEAR(half.Height(), 32.0f, 1e-3);
    const Box wide = BoxOf(draws[1]);  // 64 x 32, turned a quarter: 32 x 64
    EXPECT_NEAR(wide.CentreX(), 400.0f, 0.51f);
    EXPECT_NEAR(wide.CentreY(), 300.0f, 0.51f);
    EXPECT_NEAR(wide.Width(), 32.0f, 1e-3);
    EXPECT_NEAR(wide.Height(), 64.0f, 1e-3);
    EXPECT_EQ(plat::headless::RecordedDiffuse(draws[1], 0), 0x80FFFFFFu);
}

}  // namespace
