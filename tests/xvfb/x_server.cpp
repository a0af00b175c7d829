// Starting Xvfb and openbox as child processes, and the input sent through XTest.
#include "x_server.h"

// clang-format off
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <X11/Xlib.h>  // after the others: Xlib defines macros such as None and Bool
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
// clang-format on

namespace xvfb {
namespace {

#ifdef ARCADE_XVFB_REQUIRED
constexpr bool kRequired = true;  // a CI run: these tests must run
#else
constexpr bool kRequired = false;
#endif

Display* Dpy(void* display) { return static_cast<Display*>(display); }

// Windows come and go while the tree is searched (a window manager's frames):
// errors on our own connection are expected and ignored, the program's go on
// to the handler that was there before.
Display* g_OurDisplay = nullptr;
XErrorHandler g_OtherErrors = nullptr;

// Xlib keeps one error handler for the whole process, so errors are told apart by the connection
// they came in on.
int OnXError(Display* d, XErrorEvent* e) {
    if (d == g_OurDisplay) return 0;
    return g_OtherErrors != nullptr ? g_OtherErrors(d, e) : 0;
}

// Runs the program with its output thrown away; when this process ends, the
// child is told to end too (also when a test crashes), so no server is left
// running. keepFd stays open in the child. -1 when it cannot be started.
int Spawn(const std::vector<const char*>& argv, int keepFd) {
    // Taken before the fork, so the child can tell whether its parent is still the same process.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    // The parent leaves here with the child's pid, or -1 when the fork failed. A program that
    // cannot be executed still gives a pid; callers notice it by the closed pipe or a timeout.
    if (pid != 0) return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl took effect, its death signal will not come; the changed
    // parent pid shows this and the child leaves by itself.
    if (getppid() != parent) _exit(127);
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
    }
    for (int fd = 3; fd < 1024; ++fd) {
        if (fd != keepFd) close(fd);
    }
    // execvp finds the end of the arguments by a null pointer, so each argv passed in must end
    // with nullptr.
    execvp(argv[0], const_cast<char* const*>(argv.data()));
    // _exit skips the exit handlers and stdio buffers copied from the test process, which must not
    // run or be flushed twice.
    _exit(127);
}

// Ends a child and reaps it, blocking until it is gone. The pid is then reset, so a second call
// does nothing.
void Stop(int* pid) {
    // This guard matters: kill takes 0 and -1 as whole groups of processes, not as one child.
    if (*pid <= 0) return;
    kill(*pid, SIGTERM);
    waitpid(*pid, nullptr, 0);
    *pid = -1;
}

// The display number Xvfb writes to the -displayfd pipe once it listens.
bool ReadDisplayNumber(int fd, std::string* number) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    char c = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        // Short polls of 100 ms let the loop look at its deadline even when the server writes
        // nothing.
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        const ssize_t n = read(fd, &c, 1);
        if (n <= 0) return false;  // the server ended
        // The number is complete only at its newline: "12\n" gives "12", while a lone newline
        // counts as a failure.
        if (c == '\n') return !number->empty();
        number->push_back(c);
    }
    return false;
}

bool ManagerRuns(Display* d) {
    // X lets only one client at a time select SubstructureRedirect on the root window, and a
    // window manager must do so. Seeing it in the root's combined masks therefore means that one
    // has taken over.
    XWindowAttributes root{};
    return XGetWindowAttributes(d, DefaultRootWindow(d), &root) != 0 &&
           (root.all_event_masks & SubstructureRedirectMask) != 0;
}

// Searches depth first, a window before its children, and stops at the first match. A window with
// the right title that is not viewable is passed over, but its children are still searched.
bool FindIn(Display* d, ::Window w, const std::string& title, ::Window* found) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) != 0 && name != nullptr) {
        const bool same = title == name;
        XFree(name);
        XWindowAttributes a{};
        if (same && XGetWindowAttributes(d, w, &a) != 0 && a.map_state == IsViewable) {
            *found = w;
            return true;
        }
    }
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // A window that vanished during the search fails here and counts as not found.
    if (XQueryTree(d, w, &root, &parent, &children, &count) == 0) return false;
    bool got = false;
    for (unsigned int i = 0; i < count && !got; ++i) got = FindIn(d, children[i], title, found);
    if (children != nullptr) XFree(children);
    return got;
}

}  // namespace

void Unavailable(const std::string& why) {
    // GTEST_FAIL returns from this function, so the skip below is not reached. Neither macro
    // returns from the caller, which has to do that itself.
    if (kRequired) GTEST_FAIL() << "needed under CI: " << why;
    GTEST_SKIP() << "skipped: " << why;
}

XServer* XServer::ForTest() {
    static std::string why;
    // Started once per process, and a failure is kept too: later calls report the same reason
    // without trying again.
    static const std::unique_ptr<XServer> server = StartOwn(&why);
    if (server != nullptr) return server.get();
    Unavailable(why);
    return nullptr;
}

std::unique_ptr<XServer> XServer::StartOwn(std::string* why, int width, int height) {
    std::unique_ptr<XServer> server(new XServer(width, height));
    // When Start fails partway, destroying the object closes and stops whatever it had already
    // opened.
    if (!server->Start(why)) return nullptr;
    return server;
}

XServer::~XServer() { End(); }

// May be called more than once, as the destructor does after a test's own call: each handle is
// reset once released.
void XServer::End() {
    if (display_ != nullptr) {
        // Another server may have been started since; its connection must stay the one whose
        // errors are ignored.
        if (g_OurDisplay == Dpy(display_)) g_OurDisplay = nullptr;
        XCloseDisplay(Dpy(display_));
        display_ = nullptr;
    }
    Stop(&managerPid_);
    Stop(&serverPid_);
}

bool XServer::Start(std::string* why) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        *why = "no pipe";
        return false;
    }
    // Both pipe ends were made close-on-exec; clearing the flag on the write end alone lets it
    // survive into Xvfb.
    fcntl(fds[1], F_SETFD, 0);  // the server writes its display number here
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width_) + "x" + std::to_string(height_) + "x24";
    serverPid_ = Spawn(
        {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset", nullptr},
        fds[1]);
    // Our copy of the write end must be closed before reading. Otherwise the pipe would not report
    // its end if Xvfb died, and the read would wait out the full 20 s.
    close(fds[1]);
    std::string number;
    const bool listening = serverPid_ > 0 && ReadDisplayNumber(fds[0], &number);
    close(fds[0]);
    if (!listening) {
        *why = "Xvfb could not be started (is the package xvfb installed?)";
        Stop(&serverPid_);
        return false;
    }
    name_ = ":" + number;
    // Set for this process, so children started later inherit it; openbox gets no display argument
    // and finds the server this way.
    setenv("DISPLAY", name_.c_str(), 1);
    display_ = XOpenDisplay(name_.c_str());
    int event = 0, error = 0, major = 0, minor = 0;
    if (display_ == nullptr || !XTestQueryExtension(Dpy(display_), &event, &error, &major, &minor)) {
        *why = "Xvfb on " + name_ + " cannot be reached or has no XTest";
        return false;
    }
    g_OurDisplay = Dpy(display_);
    // Installed only once. A second call would save OnXError as the other handler, and it would
    // then call itself without end.
    if (g_OtherErrors == nullptr) g_OtherErrors = XSetErrorHandler(&OnXError);
    return true;
}

bool XServer::StartWindowManager(std::string* why) {
    if (managerPid_ > 0) return true;
    managerPid_ = Spawn({"openbox", "--sm-disable", nullptr}, -1);
    // A pid proves only that the fork worked; the manager is ready once it has claimed the root
    // window.
    if (managerPid_ > 0 && WaitFor([this] { return ManagerRuns(Dpy(display_)); }, 10000)) return true;
    *why = "openbox could not be started (is the package openbox installed?)";
    Stop(&managerPid_);
    return false;
}

void XServer::StopWindowManager() {
    Stop(&managerPid_);
    // The server drops the dead manager's claim on its own time, so this waits until it is seen to
    // be gone.
    WaitFor([this] { return !ManagerRuns(Dpy(display_)); }, 5000);
}

void XServer::MovePointer(int x, int y) { XTestFakeMotionEvent(Dpy(display_), -1, x, y, CurrentTime); }

void XServer::WarpPointer(int x, int y) {
    Display* d = Dpy(display_);
    // No source window means the move is unconditional, and the root as destination makes x and y
    // screen coordinates.
    XWarpPointer(d, 0, DefaultRootWindow(d), 0, 0, 0, 0, x, y);
}

void XServer::Button(int button, bool down) {
    XTestFakeButtonEvent(Dpy(display_), static_cast<unsigned int>(button), down ? True : False, CurrentTime);
}

void XServer::Key(const char* keysym, bool down) {
    Display* d = Dpy(display_);
    // The name is turned into a physical key, with no modifiers added: "S" presses the same key as
    // "s", and Shift must be sent separately.
    const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(keysym));
    XTestFakeKeyEvent(d, code, down ? True : False, CurrentTime);
}

void XServer::Sync() { XSync(Dpy(display_), False); }

void XServer::SetKeyRepeat(int delayMs, int intervalMs) {
    Display* d = Dpy(display_);
    XAutoRepeatOn(d);
    XkbSetAutoRepeatRate(d, XkbUseCoreKbd, static_cast<unsigned int>(delayMs), static_cast<unsigned int>(intervalMs));
    XSync(d, False);
}

bool XServer::FindWindow(const std::string& title, Geometry* out) {
    Display* d = Dpy(display_);
    ::Window found = 0, child = 0;
    if (!FindIn(d, DefaultRootWindow(d), title, &found)) return false;
    XWindowAttributes a{};
    if (XGetWindowAttributes(d, found, &a) == 0) return false;
    int x = 0, y = 0;
    // The attributes give a position relative to the parent, which may be a manager's frame.
    // Translating the window's own (0, 0) gives its place on the screen: at (1, 20) inside a frame
    // at (100, 80) it is (101, 100).
    XTranslateCoordinates(d, found, DefaultRootWindow(d), 0, 0, &x, &y, &child);
    *out = Geometry{x, y, a.width, a.height};
    return true;
}

void XServer::CloseWindow(const std::string& title) {
    Display* d = Dpy(display_);
    ::Window found = 0;
    if (!FindIn(d, DefaultRootWindow(d), title, &found)) return;
    XEvent e{};
    // This is the standard close request of a window manager: the program receives a message and
    // decides itself what to do, and its connection is not cut.
    e.xclient.type = ClientMessage;
    e.xclient.window = found;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, found, False, NoEventMask, &e);
    XSync(d, False);
}

void XServer::Focus(const std::string& title) {
    Display* d = Dpy(display_);
    ::Window found = 0;
    if (!FindIn(d, DefaultRootWindow(d), title, &found)) return;
    XSetInputFocus(d, found, RevertToParent, CurrentTime);
    XSync(d, False);
}

void XServer::FocusNothing() {
    Display* d = Dpy(display_);
    XSetInputFocus(d, DefaultRootWindow(d), RevertToNone, CurrentTime);
    XSync(d, False);
}

void XServer::PointerAt(int* x, int* y) {
    Display* d = Dpy(display_);
    ::Window root = 0, child = 0;
    int wx = 0, wy = 0;
    unsigned int buttons = 0;
    XQueryPointer(d, DefaultRootWindow(d), &root, &child, x, y, &wx, &wy, &buttons);
}

Colour XServer::Pixel(int x, int y) {
    const std::vector<Colour> pixels = Pixels(Geometry{x, y, 1, 1});
    // No real pixel has a component of -1, so a failed read cannot be mistaken for black.
    return pixels.empty() ? Colour{-1, -1, -1} : pixels[0];
}

std::vector<Colour> XServer::Pixels(const Geometry& area) {
    Display* d = Dpy(display_);
    // Reading the root window includes the windows shown on it. A rectangle reaching off the
    // screen is an X error, which OnXError ignores on this connection, and the image is then null.
    XImage* image = XGetImage(d, DefaultRootWindow(d), area.x, area.y, static_cast<unsigned int>(area.width),
                              static_cast<unsigned int>(area.height), AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    std::vector<Colour> pixels;
    pixels.reserve(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            // For example, 0xFF8000 splits into red 255, green 128 and blue 0.
            const unsigned long pixel = XGetPixel(image, x, y);
            // The server's 24-bit TrueColor visual: 8 bits of red, green and blue.
            pixels.push_back(Colour{static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                                    static_cast<int>(pixel & 0xFF)});
        }
    }
    XDestroyImage(image);
    return pixels;
}

bool WaitFor(const std::function<bool()>& done, int ms, const std::function<void()>& step) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (step) step();
        // Checked before the deadline, so the condition is tested at least once even with ms at 0.
        // A condition that is always false turns the call into a plain delay that keeps running
        // step.
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace xvfb
