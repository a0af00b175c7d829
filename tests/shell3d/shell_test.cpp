// The 3D shell on the headless backend, running a fake game: start-up and its failures, the
// idle step's frame, lost-device and resize resets bracketed by the game's
// hooks, the screen-mode switch and the window's commands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "about_box.h"
#include "fake_game.h"
#include "platform/headless.h"
#include "platform/headless_video3d.h"
#include "platform/input.h"
#include "shell3d.h"

namespace {

namespace hl = plat::headless;

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        hl::Reset();
        ResetShellGlobals();
        g_FakeGame = FakeGame{};
        g_pGame3D = &FakeGame3D();
        instance_ = plat::StartProgram(FakeResources(), 0, nullptr);
    }
    void TearDown() override {
        hl::SetIdleHook(nullptr);
        ReleaseLeftovers();
    }
    // A failed start-up leaves what it created, as the program does.
    static void ReleaseLeftovers() {
        if (g_pd3dDevice != nullptr) g_pd3dDevice->Release();
        if (g_pD3D != nullptr) g_pD3D->Release();
        g_pd3dDevice = nullptr;
        g_pD3D = nullptr;
    }

    // Runs the program; the script sees the number of the idle step about to run (1, 2, ...).
    int Run(std::function<void(int)> script) {
        int idle = 0;
        hl::SetIdleHook([&idle, script] {
            ++idle;
            if (idle > 200) {  // a stuck script ends the run
                hl::SetKey(plat::VK_ESCAPE, true);
                return;
            }
            script(idle);
        });
        return WinMain(instance_, nullptr, "", plat::SHOW_DEFAULT);
    }
    static void Press(std::uint8_t vk) {
        hl::SetKey(vk, true);
        hl::SetKey(vk, false);
    }
    // The modifiers stay held until the next idle step, when the key message
    // has been taken; ReleaseKeys() then lets go of them.
    static void PressWith(std::uint8_t modifier, std::uint8_t vk) {
        hl::SetKey(modifier, true, false);
        Press(vk);
    }
    static void ReleaseKeys() { hl::ReleaseAllKeys(); }
    static std::vector<hl::Record3D> Resets() {
        std::vector<hl::Record3D> resets;
        for (const auto& r : hl::Calls3D())
            if (r.kind == hl::Call3D::Reset) resets.push_back(r);
        return resets;
    }
    // Every reset came between the two hooks: lost sees n resets, reset sees n + 1.
    static void ExpectBracketed() {
        const auto& seen = g_FakeGame.resetsAtHook;
        ASSERT_EQ(seen.size() % 2, 0u);
        for (std::size_t i = 0; i < seen.size(); i += 2) {
            EXPECT_EQ(seen[i], static_cast<int>(i / 2)) << "hook pair " << i / 2;
            EXPECT_EQ(seen[i + 1], static_cast<int>(i / 2) + 1) << "hook pair " << i / 2;
        }
        EXPECT_EQ(seen.size() / 2, Resets().size());
    }

    plat::Instance* instance_ = nullptr;
};

TEST_F(ShellTest, StartsUpDrawsOneFrameEachIdleStepAndEndsOnEscape) {
    int framesAtIdle3 = -1;
    plat::Rect client;
    const int exitCode = Run([&](int idle) {
        if (idle == 3) {
            framesAtIdle3 = g_FakeGame.Count("frame");
            plat::GetClientRect(hl::MainWindow(), &client);
        }
        if (idle == 5) hl::SetKey(plat::VK_ESCAPE, true);
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_STREQ(g_TitleText, "Shelltest");
    EXPECT_STREQ(g_ClassName, "Shelltest");
    ASSERT_GE(g_FakeGame.events.size(), 3u);
    EXPECT_EQ(g_FakeGame.events[0], "startup");
    // The window's size reports ask for one reset to the final client size at the first idle step.
    EXPECT_EQ(g_FakeGame.events[1], "lost");
    EXPECT_EQ(g_FakeGame.events[2], "reset");
    EXPECT_EQ(framesAtIdle3, 2);
    EXPECT_EQ(g_FakeGame.Count("frame"), 5);
    const auto resets = Resets();
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets[0].a, static_cast<std::uint32_t>(client.right));
    EXPECT_EQ(resets[0].b, static_cast<std::uint32_t>(client.bottom));
    ExpectBracketed();
    // Each frame: clear to dark blue, scene, present.
    for (const auto& r : hl::Calls3D()) {
        if (r.kind != hl::Call3D::Clear) continue;
        EXPECT_EQ(r.b, 0x00000080u);
        EXPECT_EQ(r.a, plat::D3DCLEAR_TARGET | plat::D3DCLEAR_ZBUFFER | plat::D3DCLEAR_STENCIL);
        EXPECT_EQ(r.f[0], 1.0f);
    }
    EXPECT_EQ(g_pd3dDevice, nullptr);
    EXPECT_EQ(g_pD3D, nullptr);
}

TEST_F(ShellTest, SetUpFailuresEndTheProgramBeforeSound) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* caption;  // null: silent
        const char* text;
    };
    const Case cases[] = {
        {"streams", [] { hl::Caps3D().MaxStreams = 2; }, "failed!", "caps.MaxStreams < 3"},
        {"primitives", [] { hl::Caps3D().MaxPrimitiveCount = 0xFFFE; }, "failed!", "caps.MaxPrimitiveCount < 0xFFFF"},
        {"indices", [] { hl::Caps3D().MaxVertexIndex = 0xFFFE; }, "failed!", "caps.MaxVertexIndex < 0xFFFF"},
        {"device", [] { hl::FailCreateDevice(2); }, "ERROR", "ﾃﾞﾊﾞｲｽの作成に失敗しました"},
        {"service", [] { hl::FailDirect3DCreate(true); }, nullptr, nullptr},
        {"caps", [] { hl::FailGetDeviceCaps(true); }, nullptr, nullptr},
        {"formats", [] { hl::FailCheckDeviceType(true); }, nullptr, nullptr},
        {"viewport", [] { hl::FailSetViewport(true); }, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        ReleaseLeftovers();
        SetUp();
        // Were the sound module set up, its first step would fail with a box of its own.
        hl::FailAudioStep(hl::AudioStep::Initialize);
        c.arrange();
        EXPECT_EQ(Run([](int) {}), EXIT_FAILURE) << c.what;
        EXPECT_EQ(g_FakeGame.Count("startup"), 0) << c.what;
        if (c.caption == nullptr) {
            EXPECT_TRUE(hl::MessageBoxes().empty()) << c.what;
        } else {
            ASSERT_EQ(hl::MessageBoxes().size(), 1u) << c.what;
            EXPECT_EQ(hl::MessageBoxes()[0].caption, c.caption);
            EXPECT_EQ(hl::MessageBoxes()[0].text, c.text);
        }
    }
}

TEST_F(ShellTest, SoftwareProcessingServesWhenHardwareFails) {
    hl::FailCreateDevice(1);
    EXPECT_EQ(Run([](int idle) {
                  if (idle == 2) hl::SetKey(plat::VK_ESCAPE, true);
              }),
              0);
    EXPECT_EQ(g_FakeGame.Count("startup"), 1);
    EXPECT_TRUE(hl::MessageBoxes().empty());
}

TEST_F(ShellTest, NoGameFrameWhileTheDeviceIsLostAndOneResetAfter) {
    int framesWhenLost = -1, framesBeforeRestore = -1;
    Run([&](int idle) {
        if (idle == 3) {
            hl::LoseDevice3D();
            framesWhenLost = g_FakeGame.Count("frame");
        }
        if (idle == 9) {
            framesBeforeRestore = g_FakeGame.Count("frame");
            hl::RestoreDevice3D();
        }
        if (idle == 12) hl::SetKey(plat::VK_ESCAPE, true);
    });
    // Idle step 3 draws a frame whose present fails; 4 to 8 only ask the device.
    EXPECT_EQ(framesBeforeRestore, framesWhenLost + 1);
    // Step 9 resets (no frame); 10, 11 and 12 draw.
    EXPECT_EQ(g_FakeGame.Count("frame"), framesBeforeRestore + 3);
    EXPECT_EQ(Resets().size(), 2u);  // the start-up resize and the restore
    EXPECT_EQ(g_FakeGame.Count("lost"), 2);
    ExpectBracketed();
}

TEST_F(ShellTest, FailedResetIsTriedAgainAtTheNextIdleStep) {
    Run([&](int idle) {
        if (idle == 3) hl::LoseDevice3D();
        if (idle == 4) {
            hl::RestoreDevice3D();
            hl::FailReset(1);
        }
        if (idle == 8) hl::SetKey(plat::VK_ESCAPE, true);
    });
    const auto resets = Resets();
    ASSERT_EQ(resets.size(), 3u);
    EXPECT_EQ(resets[1].result, plat::E_FAIL);
    EXPECT_EQ(resets[2].result, plat::S_OK);
    // The failed reset stopped before the game's reset hook.
    EXPECT_EQ(g_FakeGame.Count("lost"), 3);
    EXPECT_EQ(g_FakeGame.Count("reset"), 2);
}

TEST_F(ShellTest, WindowedResizeResetsOnceToTheNewClientSizeAndMinimisingDoesNot) {
    std::size_t resetsAfterMinimise = 0;
    Run([&](int idle) {
        if (idle == 3) plat::SetWindowPos(hl::MainWindow(), plat::ZOrder::Unchanged, 10, 10, 1000, 720, 0);
        if (idle == 5) plat::ShowWindow(hl::MainWindow(), plat::SHOW_MINIMIZED);
        if (idle == 7) {
            resetsAfterMinimise = Resets().size();
            plat::ShowWindow(hl::MainWindow(), plat::SHOW_NORMAL);
        }
        if (idle == 9) hl::SetKey(plat::VK_ESCAPE, true);
    });
    const auto resets = Resets();
    ASSERT_EQ(resets.size(), 3u);
    EXPECT_EQ(resetsAfterMinimise, 2u);
    EXPECT_EQ(resets[1].a, 1000u);
    EXPECT_EQ(resets[1].b, 700u);  // less the menu bar
    EXPECT_EQ(resets[2].a, 1000u);
    EXPECT_EQ(g_WindowWidth, 1000);
    ExpectBracketed();
    // The game's states come back after every reset.
    std::uint32_t lighting = 1;
    EXPECT_EQ(hl::CurrentDevice3D(), nullptr);  // released at the end
    for (const auto& r : hl::Calls3D())
        if (r.kind == hl::Call3D::SetRenderState && r.a == plat::D3DRS_LIGHTING) lighting = r.b;
    EXPECT_EQ(lighting, 0u);
}

TEST_F(ShellTest, ResizeWhileTheDeviceIsLostWaitsForTheRestore) {
    int framesAtResize = -1, framesAtRestore = -1;
    Run([&](int idle) {
        if (idle == 3) hl::LoseDevice3D();
        if (idle == 4) {
            framesAtResize = g_FakeGame.Count("frame");
            plat::SetWindowPos(hl::MainWindow(), plat::ZOrder::Unchanged, 10, 10, 1000, 720, 0);
        }
        if (idle == 6) {
            framesAtRestore = g_FakeGame.Count("frame");
            hl::RestoreDevice3D();
        }
        if (idle == 8) hl::SetKey(plat::VK_ESCAPE, true);
    });
    // The resize's reset is refused while lost: its lost hook ran, its reset hook did not.
    const auto resets = Resets();
    ASSERT_EQ(resets.size(), 3u);
    EXPECT_EQ(resets[1].result, plat::D3DERR_DEVICELOST);
    EXPECT_EQ(resets[2].result, plat::S_OK);
    EXPECT_EQ(resets[2].a, 1000u);
    EXPECT_EQ(resets[2].b, 700u);
    EXPECT_EQ(g_FakeGame.Count("lost"), 3);
    EXPECT_EQ(g_FakeGame.Count("reset"), 2);
    // No frame from the lost present until the reset; the step that resets draws none either.
    EXPECT_EQ(framesAtRestore, framesAtResize);
    EXPECT_EQ(g_FakeGame.Count("frame"), framesAtRestore + 2);
}

TEST_F(ShellTest, CtrlSTwiceRestoresRectangleMenuAndCursor) {
    plat::Rect before, full, clientBefore;
    const plat::Menu* menuInFull = reinterpret_cast<const plat::Menu*>(1);
    int cursorInFull = 99;
    bool windowedInFull = true;
    std::size_t resetsInFull = 0;
    Run([&](int idle) {
        if (idle == 3) {
            plat::GetWindowRect(hl::MainWindow(), &before);
            plat::GetClientRect(hl::MainWindow(), &clientBefore);
            PressWith(plat::VK_CONTROL, 'S');
        }
        if (idle == 4 || idle == 7) ReleaseKeys();
        if (idle == 6) {
            plat::GetWindowRect(hl::MainWindow(), &full);
            menuInFull = plat::GetMenu(hl::MainWindow());
            cursorInFull = hl::CursorCount();
            windowedInFull = g_d3dpp.Windowed;
            resetsInFull = Resets().size();
            PressWith(plat::VK_CONTROL, 'S');
        }
        if (idle == 9) hl::SetKey(plat::VK_ESCAPE, true);
    });
    EXPECT_FALSE(windowedInFull);
    EXPECT_EQ(menuInFull, nullptr);
    EXPECT_EQ(cursorInFull, -1);
    EXPECT_EQ(full, (plat::Rect{0, 0, before.right - before.left, before.bottom - before.top}));
    // Going full screen reset once at 640 x 480; the size report it caused reset nothing.
    ASSERT_GE(resetsInFull, 2u);
    EXPECT_EQ(Resets()[1].a, 640u);
    EXPECT_EQ(Resets()[1].b, 480u);
    EXPECT_EQ(Resets()[1].c, 0u);
    EXPECT_EQ(resetsInFull, 2u);

    // Back to a window: a reset at the client size of the moment (0 x 0 asked), then,
    // after the rectangle and the menu are back, one to the restored client size.
    const auto resets = Resets();
    ASSERT_EQ(resets.size(), 4u);
    EXPECT_EQ(resets[2].c, 1u);
    EXPECT_EQ(resets[2].a, static_cast<std::uint32_t>(full.right - full.left));
    EXPECT_EQ(resets[3].a, static_cast<std::uint32_t>(clientBefore.right));
    EXPECT_EQ(resets[3].b, static_cast<std::uint32_t>(clientBefore.bottom));
    EXPECT_TRUE(g_d3dpp.Windowed);
    EXPECT_EQ(g_WindowRect, before);
    EXPECT_EQ(hl::CursorCount(), 0);
    EXPECT_EQ(g_hMenu, FakeResources().menu);
    ExpectBracketed();
}

TEST_F(ShellTest, CommandsAndKeys) {
    // Alt+'/' and Alt+'?' open the about box; the exit item ends with 0.
    const int exitCode = Run([&](int idle) {
        if (idle == 2) PressWith(plat::VK_MENU, plat::VK_OEM_2);
        if (idle == 3) {
            ReleaseKeys();
            hl::SetKey(plat::VK_SHIFT, true, false);
            PressWith(plat::VK_MENU, plat::VK_OEM_2);
        }
        if (idle == 4) {
            ReleaseKeys();
            hl::ChooseMenuItem(IDM_EXIT);
        }
    });
    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(hl::Dialogs().size(), 2u);
    EXPECT_EQ(hl::Dialogs()[0].caption, "ﾊﾞｰｼﾞｮﾝ情報");
    EXPECT_EQ(g_FakeGame.Count("frame"), 4);
}

TEST_F(ShellTest, AboutBoxClosesWithItsButton) {
    EXPECT_EQ(plat::DialogBox(instance_, *FakeResources().aboutBox, nullptr, AboutDlgProc), plat::ID_OK);
    EXPECT_FALSE(AboutDlgProc(nullptr, plat::MSG_PAINT, 0, 0));
    EXPECT_FALSE(AboutDlgProc(nullptr, plat::MSG_COMMAND, 3, 0));
}

}  // namespace
