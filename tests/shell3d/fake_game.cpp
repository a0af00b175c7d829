#include "fake_game.h"

#include <algorithm>

#include "platform/headless_video3d.h"
#include "shell3d.h"

FakeGame g_FakeGame;

namespace {
int ResetsSoFar() {
    int n = 0;
    for (const auto& r : plat::headless::Calls3D()) n += r.kind == plat::headless::Call3D::Reset ? 1 : 0;
    return n;
}
}  // namespace

int FakeGame::Count(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

void StartUp() {
    g_FakeGame.events.push_back("startup");
    SetRenderStates();
}
void GameFrame() {
    g_FakeGame.events.push_back("frame");
    if (g_FakeGame.onFrame) g_FakeGame.onFrame();
}
int GameOnDeviceLost() {
    g_FakeGame.events.push_back("lost");
    g_FakeGame.resetsAtHook.push_back(ResetsSoFar());
    return g_FakeGame.lostResult;
}
int GameOnDeviceReset() {
    g_FakeGame.events.push_back("reset");
    g_FakeGame.resetsAtHook.push_back(ResetsSoFar());
    SetRenderStates();
    return g_FakeGame.resetResult;
}
