// A virtual X server (Xvfb) for tests of the window backend on a real X
// server: one per test program, on a free display, with a window manager
// (openbox) on request, and synthetic input sent to it through XTest the way a
// player's devices, a remote desktop or xdotool send it. Xlib stays out of
// this header (its macros clash with other code).
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace xvfb {

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;  // on the screen, the window's inside
    bool operator==(const Geometry&) const = default;
};

// In a test's SetUp, when something the test needs (the X server, a window
// manager) is missing: the test is skipped with the reason, or fails under CI,
// where these tests must run. Either way its body does not run.
void Unavailable(const std::string& why);

// An RGB colour read off the screen.
struct Colour {
    int red = 0, green = 0, blue = 0;
    bool operator==(const Colour&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Colour& c) {
    return out << "rgb(" << c.red << "," << c.green << "," << c.blue << ")";
}

class XServer {
public:
    // The test program's server, started on first use with a 1024x768 screen;
    // DISPLAY names it from then on. In a test's SetUp: when no server can
    // be started the test is skipped with the reason, or fails under CI.
    static XServer* ForTest();
    // A server of the test's own (a screen of width x height), which the
    // test may end; null with the reason when none can be started. DISPLAY
    // names it from then on.
    static std::unique_ptr<XServer> StartOwn(std::string* why, int width = 1024, int height = 768);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // The display's name (":N"), for the programs a test starts on it.
    const std::string& Name() const { return name_; }
    int Width() const { return width_; }  // of its screen
    int Height() const { return height_; }
    // Ends the server (and its window manager) as a logout does: every
    // client's connection is closed under it. Our own connection goes first.
    void End();

    // A window manager on the display, until stopped; false when none starts.
    bool StartWindowManager(std::string* why);
    void StopWindowManager();

    // Pointer and keys. They reach the server in order and have been carried
    // out once Sync returns.
    void MovePointer(int x, int y);  // through XTest, as a device or a remote desktop moves it
    void WarpPointer(int x, int y);  // XWarpPointer, as xdotool moves it
    void Button(int button, bool down);
    void Key(const char* keysym, bool down);  // an X key name: "Return", "Alt_L", "s"
    void Sync();
    // The keyboard's auto-repeat: a held key repeats after `delayMs`, then every `intervalMs`.
    void SetKeyRepeat(int delayMs, int intervalMs);

    // The viewable window whose name is `title` (searched through the whole
    // tree, so also inside a window manager's frame).
    bool FindWindow(const std::string& title, Geometry* out);
    // Asks the window of that name to close, as its close box does.
    void CloseWindow(const std::string& title);
    // Gives the window of that name the keyboard focus.
    void Focus(const std::string& title);
    // Takes the keyboard focus from every window, as a click on another
    // program does.
    void FocusNothing();
    // Where the pointer is on the screen.
    void PointerAt(int* x, int* y);
    // The screen's pixel at (x, y), as shown now.
    Colour Pixel(int x, int y);
    // The screen's pixels in a rectangle, row by row, as shown now.
    std::vector<Colour> Pixels(const Geometry& area);

private:
    XServer(int width, int height) : width_(width), height_(height) {}
    bool Start(std::string* why);
    void* display_ = nullptr;  // our own connection (Display*)
    std::string name_;
    int width_ = 0, height_ = 0;
    int serverPid_ = -1;
    int managerPid_ = -1;
};

// Calls `done` every few milliseconds, after `step`, until it answers true or
// `ms` have passed; whether it did.
bool WaitFor(const std::function<bool()>& done, int ms, const std::function<void()>& step = {});

}  // namespace xvfb
