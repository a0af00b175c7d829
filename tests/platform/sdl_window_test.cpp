// The SDL backend's window side under SDL's offscreen video driver: sizes,
// the client viewport below the menu bar, and the modal menu and dialog loops
// driven by pushed key events.
#include "sdl/sdl_window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/core.h"
#include "platform/input.h"
#include "sdl/sdl_ui.h"

namespace {

// Drives one real window with SDL events pushed by the tests themselves and checks the messages,
// menu commands, dialog results and key states that follow. The menu and dialog calls run their
// own loops and return only when the user is done, so a test must queue the keys or clicks before
// it makes the call. The tests share window_, created once for the suite; SetUp empties the
// message queue between them, and the close test destroys the window. The letters after & are the
// mnemonics, the numbers the command ids the tests expect.
const plat::Menu kMenu{{{"ﾌｧｲﾙ(&F)", {{105, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"}}}, {"ﾍﾙﾌﾟ(&H)", {{104, "ﾊﾞｰｼﾞｮﾝ情報(&A) ..."}}}}};

std::vector<plat::Message> g_Seen;

plat::LResult Proc(plat::Window* w, std::uint32_t m, plat::WParam wp, plat::LParam lp) {
    g_Seen.push_back({w, m, wp, lp});
    // The quit message is what makes GetMessage return 0 once the window is destroyed;
    // CloseEventEndsTheLoop relies on it.
    if (m == plat::MSG_DESTROY) plat::PostQuitMessage(0);
    return plat::DefWindowProc(w, m, wp, lp);
}

// Only sym is filled in, so the backend has to recognise the key by its keycode; the scancode
// stays 0. No key-up event follows.
void PushKey(SDL_Keycode key, plat::Window* window) {
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(plat::sdl::SdlWindowOf(window));
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

void PushMouse(Uint32 type, int x, int y, plat::Window* window) {
    SDL_Event event;
    SDL_zero(event);
    event.type = type;
    const Uint32 id = SDL_GetWindowID(plat::sdl::SdlWindowOf(window));
    // SDL_Event is a union whose motion and button members are laid out differently, so the fields
    // must be written through the member that belongs to the type. Positions count from the top
    // left of the SDL window, menu bar included.
    if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = id;
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.windowID = id;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

void PushClick(int x, int y, plat::Window* window) {
    // The motion comes first so that the pointer is already over the spot when the button goes
    // down.
    PushMouse(SDL_MOUSEMOTION, x, y, window);
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y, window);
    PushMouse(SDL_MOUSEBUTTONUP, x, y, window);
}

class SdlWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        plat::ProgramResources resources;
        resources.menu = &kMenu;
        instance_ = plat::StartProgram(resources, 0, nullptr);
        plat::WindowClass cls{"sdltest", &Proc, &kMenu, true};
        ASSERT_TRUE(plat::RegisterClass(instance_, cls));
        window_ = plat::CreateWindow("sdltest", "test", plat::STYLE_CAPTION | plat::STYLE_SYSMENU | plat::STYLE_VISIBLE,
                                     10, 10, 640, 500, instance_);
        ASSERT_NE(window_, nullptr);
    }
    void SetUp() override {
        if (!plat::sdl::MakeCurrent(window_)) GTEST_SKIP() << "no OpenGL 3.3 core context here";
        // Messages left by an earlier test would otherwise be the first ones a test takes, and
        // several tests check exactly that first message.
        Drain();
        g_Seen.clear();
    }
    static void Drain() {
        plat::Message msg;
        while (plat::PeekMessage(&msg, true)) plat::DispatchMessage(msg);
    }
    // Leaves a finished red frame in the window, so that a menu or dialog opened afterwards has a
    // picture to lie over.
    static void Present() {
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        plat::sdl::FinishFrame(window_);
    }
    static inline plat::Instance* instance_ = nullptr;
    static inline plat::Window* window_ = nullptr;
};

TEST_F(SdlWindow, ClientAreaLiesBelowTheMenuBar) {
    plat::Rect client;
    ASSERT_TRUE(plat::GetClientRect(window_, &client));
    // The window is 500 high and the client area 480, so the menu bar takes 20 rows and no frame
    // is counted in.
    EXPECT_EQ(client, (plat::Rect{0, 0, 640, 480}));
    int w = 0, h = 0;
    SDL_GetWindowSize(plat::sdl::SdlWindowOf(window_), &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 500);
    plat::sdl::Viewport v = plat::sdl::ClientViewport(window_);
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(plat::sdl::SdlWindowOf(window_), &dw, &dh);
    EXPECT_EQ(v.x, 0);
    // OpenGL's origin is at the bottom left, so a client area below the menu bar starts at 0 and
    // is only shorter than the drawable. With a drawable 1000 high, the height would be 1000 * 480
    // / 500 = 960.
    EXPECT_EQ(v.y, 0);
    EXPECT_EQ(v.width, dw);
    EXPECT_EQ(v.height, dh * 480 / 500);
}

TEST_F(SdlWindow, MenuMnemonicChoosesAnItem) {
    Present();
    PushKey(SDLK_x, window_);  // item "(&X)" of the pop-up opened below
    // F opens the first pop-up and the call stays in the menu's loop until the queued X chooses
    // the item. The command then waits in the queue as a message.
    plat::DefWindowProc(window_, plat::MSG_SYSKEYDOWN, 'F', 0);
    plat::Message msg;
    ASSERT_TRUE(plat::PeekMessage(&msg, true));
    EXPECT_EQ(msg.message, plat::MSG_COMMAND);
    EXPECT_EQ(plat::LowWord(msg.wParam), 105);
}

// A click on a title opens its pop-up; a click on an item chooses it, as
// the keyboard would; a click outside closes the menu; a press on a title,
// dragged to an item and released there, chooses it too.
TEST_F(SdlWindow, MenuItemsAreChosenByMouse) {
    Present();
    const int itemY = plat::detail::MENU_BAR_HEIGHT + 16;  // inside the first row of the pop-up
    struct Case {
        const char* what;
        int popup;
        bool drag;
        int itemX, itemY;
        std::uint32_t command;  // 0: none
    };
    const Case cases[] = {
        {"exit by clicks", 0, false, 30, itemY, 105},
        {"about by clicks", 1, false, 30, itemY, 104},
        {"about by dragging", 1, true, 30, itemY, 104},
        {"click outside", 0, false, 400, 300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A few pixels in from the title's left edge, to land on the title itself; y = 10 lies
        // within the bar. The item's x is counted from the same edge, because the pop-up hangs
        // below its title.
        const int titleX = static_cast<int>(plat::sdl::detail::MenuTitleLeft(c.popup)) + 6;
        const int itemX = static_cast<int>(plat::sdl::detail::MenuTitleLeft(c.popup)) + c.itemX;
        if (c.drag) {
            // The button stays down from the title to the item, so the release alone has to make
            // the choice.
            PushMouse(SDL_MOUSEMOTION, titleX, 10, window_);
            PushMouse(SDL_MOUSEBUTTONDOWN, titleX, 10, window_);
            PushMouse(SDL_MOUSEMOTION, itemX, c.itemY, window_);
            PushMouse(SDL_MOUSEBUTTONUP, itemX, c.itemY, window_);
        } else {
            PushClick(titleX, 10, window_);
            PushClick(itemX, c.itemY, window_);
        }
        std::uint32_t command = 0;
        plat::Message msg;
        // Taking messages is enough to run the menu; nothing is dispatched. The command stays 0 if
        // the menu closes without a choice.
        while (plat::PeekMessage(&msg, true)) {
            if (msg.message == plat::MSG_COMMAND) command = plat::LowWord(msg.wParam);
        }
        EXPECT_EQ(command, c.command);
    }
}

TEST_F(SdlWindow, EscapeLeavesTheMenuWithoutACommand) {
    Present();
    PushKey(SDLK_ESCAPE, window_);
    // One Escape is all that is queued, so it has to close the pop-up and leave the menu loop as
    // well.
    plat::DefWindowProc(window_, plat::MSG_SYSKEYDOWN, 'H', 0);
    plat::Message msg;
    while (plat::PeekMessage(&msg, true)) EXPECT_NE(msg.message, plat::MSG_COMMAND);
}

std::vector<std::uint32_t> g_DialogSeen;
bool AboutProc(plat::Dialog* dialog, std::uint32_t msg, plat::WParam wParam, plat::LParam) {
    g_DialogSeen.push_back(msg);
    if (msg == plat::MSG_COMMAND) {
        // The command id becomes the result of DialogBox: Enter arrives as ID_OK, Escape as
        // ID_CANCEL.
        plat::EndDialog(dialog, plat::LowWord(wParam));
        return true;
    }
    return msg == plat::MSG_INITDIALOG;
}

TEST_F(SdlWindow, DialogEndsWithEnterAndEscape) {
    Present();
    plat::DialogTemplate about{"ﾊﾞｰｼﾞｮﾝ情報", {"test 1.0"}};
    struct Case {
        SDL_Keycode key;
        std::intptr_t result;
    };
    for (Case c : {Case{SDLK_RETURN, plat::ID_OK}, Case{SDLK_ESCAPE, plat::ID_CANCEL}}) {
        g_DialogSeen.clear();
        PushKey(c.key, window_);
        EXPECT_EQ(plat::DialogBox(instance_, about, window_, &AboutProc), c.result);
        // Exactly one command must follow the initialisation; a second one or any other message
        // would make the list longer.
        EXPECT_EQ(g_DialogSeen, (std::vector<std::uint32_t>{plat::MSG_INITDIALOG, plat::MSG_COMMAND}));
    }
}

TEST_F(SdlWindow, KeyEventsBecomeMessagesAndKeyState) {
    struct Case {
        SDL_Keycode key;
        std::uint8_t vk;
    };
    // Letter keycodes are lower case in SDL while the virtual key is the capital, so SDLK_z
    // becomes 'Z'; digits keep their value. Both Enter keys share one virtual key.
    const Case cases[] = {{SDLK_RETURN, plat::VK_RETURN},
                          {SDLK_KP_ENTER, plat::VK_RETURN},
                          {SDLK_LEFT, plat::VK_LEFT},
                          {SDLK_z, 'Z'},
                          {SDLK_5, '5'},
                          {SDLK_SLASH, plat::VK_OEM_2},
                          {SDLK_F1, plat::VK_F1},
                          {SDLK_ESCAPE, plat::VK_ESCAPE}};
    for (const Case& c : cases) {
        PushKey(c.key, window_);
        plat::Message msg;
        ASSERT_TRUE(plat::PeekMessage(&msg, true));
        EXPECT_EQ(msg.message, plat::MSG_KEYDOWN);
        EXPECT_EQ(msg.wParam, c.vk);
        std::uint8_t keys[256];
        ASSERT_TRUE(plat::GetKeyboardState(keys));
        // The high bit marks a key as held down.
        EXPECT_EQ(keys[c.vk], 0x80);
    }
}

// This destroys the window the whole suite shares, so tests that need window_ have to run before
// it.
TEST_F(SdlWindow, CloseEventEndsTheLoop) {
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    plat::Message msg;
    int result = 1;
    // Closing takes several messages, each of which must be dispatched to bring on the next; the
    // limit of ten ends the test if the quit message does not come.
    for (int i = 0; i < 10 && result != 0; ++i) {
        result = plat::GetMessage(&msg);
        if (result != 0) plat::DispatchMessage(msg);
    }
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(plat::IsWindow(window_));
}

}  // namespace
