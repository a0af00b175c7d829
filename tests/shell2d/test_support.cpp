// The game side of the 2D shell's tests: the hooks behind the game's entries,
// the program's sheet, and the fixture's fresh platform and folder.
#include "test_support.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/headless.h"
#include "platform/headless_video2d.h"

// An empty hook means the entry does nothing more; SetUp() empties both so that no hook leaks into
// the next case.
std::function<void()> g_OnInitGameData;
std::function<void(plat::Window*)> g_OnGameFrame;
int g_GameFrames = 0;
std::vector<std::uint8_t> g_ProgramSheet;

namespace {

// 0 means no limit, because the frame counter is already 1 or more when it is compared.
int g_FrameLimit = 0;

void TestInitGameData() {
    if (g_OnInitGameData) g_OnInitGameData();
}

void TestGameFrame(plat::Window* window) {
    // Counted before the hook runs, so the hook sees the number of its own frame, starting at 1.
    ++g_GameFrames;
    if (g_OnGameFrame) g_OnGameFrame(window);
    // Equality rather than >= posts the close message once, even if more frames follow before it
    // is handled.
    if (g_GameFrames == g_FrameLimit) plat::PostMessage(window, plat::MSG_CLOSE, 0, 0);
}

}  // namespace

const Game2D& TestGame() {
    static const plat::DialogTemplate aboutBox =
        Shell2DAboutBox("shelltest Version 1.00", "(C) The shelltest team. All rights reserved.");
    // Static because the returned game points to these resources after the call ends. They are
    // rebuilt on each call from g_ProgramSheet, so a test that changes the sheet must do so before
    // asking for the game.
    static plat::ProgramResources resources;
    static Game2D game;
    resources = Shell2DResources("shelltest", &aboutBox, g_ProgramSheet.empty() ? nullptr : g_ProgramSheet.data(),
                                 g_ProgramSheet.size(), nullptr);
    game = Game2D{TestInitGameData, TestGameFrame, &resources};
    return game;
}

void Shell2DTest::SetUp() {
    plat::headless::Reset();
    ResetShell2DGlobals();
    g_OnInitGameData = nullptr;
    g_OnGameFrame = nullptr;
    g_GameFrames = 0;
    g_FrameLimit = 0;
    g_ProgramSheet = TestSheetBmp();
    oldDir_ = std::filesystem::current_path();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id, suite and test name keep test processes that run at the same time out of each
    // other's folders.
    std::string name = "shell2d_" + std::to_string(getpid()) + "_" + info->test_suite_name() + "_" + info->name();
    for (char& c : name) {
        // Names of parameterized tests contain '/', which would turn into nested folders.
        if (c == '/' || c == ' ') c = '_';
    }
    dir_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
}

void Shell2DTest::TearDown() {
    // The video objects are released while the platform they came from is still in its running
    // state; only then is it reset.
    ReleaseDirectDraw();
    plat::headless::Reset();
    // The process has to leave the folder before it is deleted. The owner's rights are added back
    // first, since a case may have taken them away and remove_all would then fail.
    std::filesystem::current_path(oldDir_);
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    std::filesystem::remove_all(dir_);
}

bool Shell2DTest::StartVideo() {
    plat::Instance* instance = plat::StartProgram(*TestGame().resources, 0, nullptr);
    // The order follows the dependencies: instance, names, window class, window, and last the
    // video set-up, which needs g_hWnd.
    plat::LoadString(instance, IDS_CLASSNAME, g_ClassName, 100);
    plat::LoadString(instance, IDS_TITLE, g_TitleText, 100);
    RegisterWindowClass(instance);
    if (!CreateMainWindow(instance, plat::SHOW_NORMAL)) return false;
    return InitDirectDraw(g_hWnd);
}

int Shell2DTest::RunProgram(int frames, int maxIdleSteps, std::function<void(std::uint64_t)> script) {
    g_FrameLimit = frames;
    // script and the step limit are captured by value, so the hook does not refer to this call's
    // parameters.
    plat::headless::SetIdleHook([maxIdleSteps, script] {
        const std::uint64_t step = plat::headless::IdleCount();
        if (script) script(step);
        // A fallback for a program that never reaches its frame limit. It fires at one exact step,
        // and only if the window still exists.
        if (step == static_cast<std::uint64_t>(maxIdleSteps) && plat::IsWindow(g_hWnd))
            plat::PostMessage(g_hWnd, plat::MSG_CLOSE, 0, 0);
    });
    return Shell2DMain(TestGame(), 0, nullptr);
}

void Shell2DTest::WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // A relative name lands in the case's own folder, which SetUp() made the current one.
    std::ofstream f(name, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> ExpectedBackBuffer(const std::vector<Stamp>& stamps, plat::Rect clip) {
    static const std::vector<std::uint8_t> sheet = TestSheetPixels();
    std::vector<std::uint8_t> out(640 * 480, 0);
    // Stamps are applied in list order, so a later one covers an earlier one except where its
    // pixel is the key. Source rectangles are not checked and must lie inside the sheet.
    for (const Stamp& s : stamps) {
        for (int sy = s.top; sy < s.bottom; ++sy) {
            for (int sx = s.left; sx < s.right; ++sx) {
                const int dx = s.x + (sx - s.left), dy = s.y + (sy - s.top);
                // Right and bottom are exclusive: a clip from 104 to 200 keeps columns 104 to 199.
                // The buffer test below is separate because a clip may reach beyond 640x480.
                if (dx < clip.left || dx >= clip.right || dy < clip.top || dy >= clip.bottom) continue;
                if (dx < 0 || dx >= 640 || dy < 0 || dy >= 480) continue;
                const std::uint8_t p = sheet[static_cast<std::size_t>(sy) * kSheetWidth + static_cast<std::size_t>(sx)];
                if (p != kSheetKey) out[static_cast<std::size_t>(dy) * 640 + static_cast<std::size_t>(dx)] = p;
            }
        }
    }
    return out;
}

std::vector<std::uint8_t> BackBufferPixels() {
    // Without a back buffer the result is empty, which FirstDifference() reports as differing
    // sizes.
    if (!g_pDDSBack) return {};
    return std::vector<std::uint8_t>(g_pDDSBack->Pixels(), g_pDDSBack->Pixels() + 640 * 480);
}

std::string FirstDifference(const std::vector<std::uint8_t>& got, const std::vector<std::uint8_t>& want, int width) {
    if (got.size() != want.size())
        return "sizes differ: " + std::to_string(got.size()) + " vs " + std::to_string(want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (got[i] != want[i]) {
            std::ostringstream s;
            // The index is turned back into a position: 645 at width 640 is (5, 1). The int casts
            // print numbers instead of characters.
            s << "first difference at (" << i % static_cast<std::size_t>(width) << ", "
              << i / static_cast<std::size_t>(width) << "): got " << int(got[i]) << ", want " << int(want[i]);
            return s.str();
        }
    }
    return "identical";
}
