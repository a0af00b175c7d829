// The keys a bot holds in one frame, and how a change of them reaches the
// keyboard: only the keys that differ from the last frame are pressed or let go.
#pragma once

#include <cstdint>

#include "platform/input.h"

struct BotKeys {
    bool left = false, up = false, right = false, down = false;
    bool z = false, x = false, c = false, enter = false;
    bool operator==(const BotKeys&) const = default;
};

// Calls press(virtual key, down) for every key that differs between two frames.
template <class Press>
void PressChanges(const BotKeys& now, const BotKeys& before, Press press) {
    const struct {
        std::uint8_t vk;
        bool BotKeys::*key;
    } keys[] = {{plat::VK_LEFT, &BotKeys::left},
                {plat::VK_UP, &BotKeys::up},
                {plat::VK_RIGHT, &BotKeys::right},
                {plat::VK_DOWN, &BotKeys::down},
                {'Z', &BotKeys::z},
                {'X', &BotKeys::x},
                {'C', &BotKeys::c},
                {plat::VK_RETURN, &BotKeys::enter}};
    for (const auto& k : keys)
        if (now.*k.key != before.*k.key) press(k.vk, now.*k.key);
}
