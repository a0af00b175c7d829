// A headless window whose procedure records every message it receives.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/core.h"
#include "platform/headless.h"
#include "platform/input.h"

// Records each message that reaches a test window and drives the loop that delivers them. SetUp
// resets the headless platform and the shared log, starts a program and registers the window
// class; Create then makes windows of that class, whose procedure appends to the log. Tests read
// the log directly or through MessagesSeen, or call RunLoop to pump messages until the quit
// message arrives.
struct Received {
    plat::Window* window;
    std::uint32_t message;
    plat::WParam wParam;
    plat::LParam lParam;
};

class WindowFixture : public ::testing::Test {
protected:
    // Static because Proc is a plain function pointer without a fixture object; SetUp therefore
    // has to empty it for each test.
    static inline std::vector<Received> s_received;
    static inline bool s_passToDefault = true;

    static plat::LResult Proc(plat::Window* w, std::uint32_t m, plat::WParam wp, plat::LParam lp) {
        s_received.push_back({w, m, wp, lp});
        // Posted before s_passToDefault is looked at, so destroying a window ends RunLoop with 7
        // in either mode.
        if (m == plat::MSG_DESTROY) plat::PostQuitMessage(7);
        return s_passToDefault ? plat::DefWindowProc(w, m, wp, lp) : 0;
    }

    void SetUp() override {
        plat::headless::Reset();
        s_received.clear();
        s_passToDefault = true;
        instance_ = plat::StartProgram(resources_, 0, nullptr);
        plat::WindowClass cls;
        cls.className = "test";
        cls.proc = &Proc;
        cls.menu = menu_;
        ASSERT_TRUE(plat::RegisterClass(instance_, cls));
    }

    plat::Window* Create(std::uint32_t style = plat::STYLE_OVERLAPPEDWINDOW, int w = 640, int h = 480) {
        return plat::CreateWindow("test", "Test", style, 100, 50, w, h, instance_);
    }

    std::vector<std::uint32_t> MessagesSeen() const {
        std::vector<std::uint32_t> seen;
        for (const Received& r : s_received) seen.push_back(r.message);
        return seen;
    }

    // Runs the peek loop the shells use until the quit message; returns its exit code.
    int RunLoop(int maxIdle = 1000) {
        plat::Message msg;
        // Counts only the peeks that find the queue empty; handling a message does not use up
        // maxIdle.
        for (int idle = 0; idle < maxIdle;) {
            if (plat::PeekMessage(&msg, false)) {
                if (plat::GetMessage(&msg) == 0) return static_cast<int>(msg.wParam);
                plat::TranslateMessage(msg);
                plat::DispatchMessage(msg);
            } else {
                ++idle;
            }
        }
        ADD_FAILURE() << "loop did not end";
        return -1;
    }

    plat::ProgramResources resources_;
    const plat::Menu* menu_ = nullptr;
    plat::Instance* instance_ = nullptr;
};
