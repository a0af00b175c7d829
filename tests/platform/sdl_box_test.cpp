// Message boxes and dialogs of the window backend, drawn with the overlay
// under SDL's offscreen driver: a box before the program has a window gets a
// small window of its own with the caption as its title; a box over the
// program's window makes the menu font hold its Japanese text; a quit request
// ends a box and every box after it. The tests run in this order.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core.h"
#include "sdl/sdl_ui.h"
#include "sdl/sdl_window.h"

namespace {

const plat::Menu kMenu{{{"File(&F)", {{105, "Exit(&X)"}}}}};
const char kLoadFailed[] = "セグメント作成（ファイルをロード）に失敗";
const char kLoopFailed[] = "ループ設定に失敗";

std::vector<std::string> g_ShownTitles;

int WatchShown(void*, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SHOWN) {
        if (SDL_Window* window = SDL_GetWindowFromID(event->window.windowID)) {
            g_ShownTitles.push_back(SDL_GetWindowTitle(window));
        }
    }
    return 0;
}

void PushKey(SDL_Keycode key) {
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

plat::LResult Proc(plat::Window* w, std::uint32_t m, plat::WParam wp, plat::LParam lp) {
    return plat::DefWindowProc(w, m, wp, lp);
}

std::vector<std::uintptr_t> g_Commands;
bool AboutProc(plat::Dialog* dialog, std::uint32_t msg, plat::WParam wParam, plat::LParam) {
    if (msg != plat::MSG_COMMAND) return msg == plat::MSG_INITDIALOG;
    g_Commands.push_back(plat::LowWord(wParam));
    plat::EndDialog(dialog, plat::LowWord(wParam));
    return true;
}

class SdlBox : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        plat::ProgramResources resources;
        resources.menu = &kMenu;
        instance_ = plat::StartProgram(resources, 0, nullptr);
        ASSERT_TRUE(plat::RegisterClass(instance_, plat::WindowClass{"boxes", &Proc, &kMenu, true}));
    }
    static plat::Window* OpenWindow() {
        plat::Window* window = plat::CreateWindow("boxes", "boxes", plat::STYLE_OVERLAPPEDWINDOW | plat::STYLE_VISIBLE,
                                                  0, 0, 320, 240, instance_);
        if (window != nullptr && plat::sdl::MakeCurrent(window)) plat::sdl::FinishFrame(window);  // menu bar drawn
        return window;
    }
    static inline plat::Instance* instance_ = nullptr;
    static inline plat::Window* window_ = nullptr;
};

TEST_F(SdlBox, BeforeAnyWindowTheBoxHasAWindowOfItsOwn) {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_AddEventWatch(WatchShown, nullptr);
    PushKey(SDLK_RETURN);
    EXPECT_EQ(plat::MessageBox(nullptr, kLoadFailed, "Error", plat::MB_OK), plat::ID_OK);
    SDL_DelEventWatch(WatchShown, nullptr);
    if (g_ShownTitles.empty()) GTEST_SKIP() << "no OpenGL 3.3 core context here";
    EXPECT_EQ(g_ShownTitles, (std::vector<std::string>{"Error"}));
}

TEST_F(SdlBox, BoxOverTheWindowShowsItsJapaneseText) {
    window_ = OpenWindow();
    ASSERT_NE(window_, nullptr);
    if (!plat::sdl::MakeCurrent(window_)) GTEST_SKIP() << "no OpenGL 3.3 core context here";
    // The menu font holds the program's own texts only, until a box needs more.
    EXPECT_TRUE(plat::sdl::detail::UiShows("File(F) Exit(X)"));
    EXPECT_FALSE(plat::sdl::detail::UiShows(kLoopFailed));
    PushKey(SDLK_RETURN);
    EXPECT_EQ(plat::MessageBox(nullptr, kLoopFailed, "Error", plat::MB_OK), plat::ID_OK);
    EXPECT_TRUE(plat::sdl::detail::UiShows(kLoopFailed));
    EXPECT_TRUE(plat::sdl::detail::UiShows("Error"));

    const plat::DialogTemplate about{"ﾊﾞｰｼﾞｮﾝ情報", {"boxes 1.0"}};
    g_Commands.clear();
    PushKey(SDLK_ESCAPE);
    EXPECT_EQ(plat::DialogBox(instance_, about, window_, &AboutProc), plat::ID_CANCEL);
    EXPECT_TRUE(plat::sdl::detail::UiShows("ﾊﾞｰｼﾞｮﾝ情報"));
}

TEST_F(SdlBox, QuitRequestEndsTheBoxAndEveryBoxAfterIt) {
    if (window_ == nullptr || !plat::sdl::MakeCurrent(window_)) GTEST_SKIP() << "no window with OpenGL here";
    SDL_Event quit;
    SDL_zero(quit);
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(plat::MessageBox(window_, "one", "Error", plat::MB_OK), plat::ID_OK);
    // The close reaches the window as it would during play...
    plat::Message msg;
    bool closed = false;
    while (plat::PeekMessage(&msg, true)) closed = closed || (msg.message == plat::MSG_CLOSE && msg.window == window_);
    EXPECT_TRUE(closed);
    // ...and a box asked for afterwards ends at once, cancelled, with nothing to press.
    const plat::DialogTemplate about{"about", {"boxes 1.0"}};
    g_Commands.clear();
    EXPECT_EQ(plat::DialogBox(instance_, about, window_, &AboutProc), plat::ID_CANCEL);
    EXPECT_EQ(g_Commands, (std::vector<std::uintptr_t>{plat::ID_CANCEL}));
    EXPECT_EQ(plat::MessageBox(window_, "two", "Error", plat::MB_OK), plat::ID_OK);
}

}  // namespace
