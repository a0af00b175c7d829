// The fake game behind the 3D shell: records each call the shell makes and
// answers with the results a test chose.
#include "fake_game.h"

#include <algorithm>

#include "platform/headless_video3d.h"

// One global object carries everything between a test and the hooks: the hooks append to its event
// list and return its chosen results. FakeGame3D hands the shell those hooks and the resources.
// State outlives a single test, so it has to be cleared between tests that compare events.
FakeGame g_FakeGame;

namespace {

// Counts Reset calls in the device's record, so it starts again from zero if that record is
// cleared.
int ResetsSoFar() {
    int n = 0;
    for (const auto& r : plat::headless::Calls3D()) n += r.kind == plat::headless::Call3D::Reset ? 1 : 0;
    return n;
}

void FakeStartUp() {
    g_FakeGame.events.push_back("startup");
    SetRenderStates();
}
void FakeGameFrame() {
    g_FakeGame.events.push_back("frame");
    if (g_FakeGame.onFrame) g_FakeGame.onFrame();
}
int FakeOnDeviceLost() {
    g_FakeGame.events.push_back("lost");
    // Noting the count at each hook shows whether the hook ran before or after the device's Reset.
    g_FakeGame.resetsAtHook.push_back(ResetsSoFar());
    return g_FakeGame.lostResult;
}
int FakeOnDeviceReset() {
    g_FakeGame.events.push_back("reset");
    g_FakeGame.resetsAtHook.push_back(ResetsSoFar());
    // A reset returns render states to their defaults, so they are set again here as at startup.
    SetRenderStates();
    return g_FakeGame.resetResult;
}

const plat::Menu kMenu{{
    {"ﾌｧｲﾙ(&F)", {{IDM_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"}}},
    {"ﾍﾙﾌﾟ(&H)", {{IDM_ABOUT, "ﾊﾞｰｼﾞｮﾝ情報(&A) ..."}}},
}};

const plat::AcceleratorTable kAccelerators{{
    {plat::ACCEL_ALT, '/', IDM_ABOUT},
    {plat::ACCEL_ALT, '?', IDM_ABOUT},
    {plat::ACCEL_VIRTKEY | plat::ACCEL_CONTROL, 'S', IDM_SCREENMODE},
}};

const plat::DialogTemplate kAboutBox{"ﾊﾞｰｼﾞｮﾝ情報", {"Shelltest Version 1.0"}, "OK", plat::ID_OK};

}  // namespace

int FakeGame::Count(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

const plat::ProgramResources& FakeResources() {
    // Built once, on first use. It stores addresses of the constants above, which therefore need
    // static lifetime.
    static const plat::ProgramResources resources = [] {
        plat::ProgramResources r;
        r.strings = {{IDS_APP_TITLE, "Shelltest"}, {IDC_PROGRAM, "Shelltest"}};
        r.menu = &kMenu;
        r.accelerators = &kAccelerators;
        r.aboutBox = &kAboutBox;
        return r;
    }();
    return resources;
}

const Game3D& FakeGame3D() {
    static const Game3D game{FakeStartUp, FakeGameFrame, FakeOnDeviceLost, FakeOnDeviceReset, &FakeResources()};
    return game;
}
