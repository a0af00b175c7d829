// A real program on the test's X server, and a player's steps with it.
#include "x_program.h"

#include "x_server.h"

namespace xvfb {

void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }

std::string CaseName(const testing::TestParamInfo<std::tuple<Program, bool>>& info) {
    return std::string(std::get<0>(info.param).name) +
           (std::get<1>(info.param) ? "_WithWindowManager" : "_WithoutWindowManager");
}

std::unique_ptr<XServer> OwnServer(bool withManager, int width, int height) {
    std::string why;
    std::unique_ptr<XServer> x = XServer::StartOwn(&why, width, height);
    // Without a request for a manager the bare server is returned at once. A server whose manager
    // fails is ended by its destructor when x goes out of scope.
    if (x != nullptr && (!withManager || x->StartWindowManager(&why))) return x;
    Unavailable(why);
    return nullptr;
}

bool StartOn(ProgramRun* run, XServer* x, const std::string& title) {
    if (!run->Launch({{"DISPLAY", x->Name()}, {"SDL_VIDEODRIVER", ""}})) return false;
    Geometry shown;
    return WaitFor([&] { return x->FindWindow(title, &shown); }, 30000);
}

bool CoversScreen(XServer* x, const std::string& title) {
    Geometry g;
    // Position counts as well as size: a 1024x768 window placed at (0, 20) does not cover a
    // 1024x768 screen.
    return x->FindWindow(title, &g) && g == Geometry{0, 0, x->Width(), x->Height()};
}

bool SwitchToFullScreen(XServer* x, const std::string& title) {
    x->Focus(title);
    // Alt goes down first and comes up last, so "s" is pressed and released while Alt is held.
    for (const char* key : {"Alt_L", "s"}) x->Key(key, true);
    for (const char* key : {"s", "Alt_L"}) x->Key(key, false);
    x->Sync();
    // Enter until the menu, open by then, has chosen its item.
    return WaitFor([&] { return CoversScreen(x, title); }, 10000,
                   [&] {
                       // WaitFor runs this step before each check, so Enter is repeated until the
                       // first check that finds the screen covered.
                       x->Key("Return", true);
                       x->Key("Return", false);
                       x->Sync();
                   });
}

}  // namespace xvfb
