// Keyboard accelerators: a key message matching an entry of the table becomes
// MSG_COMMAND (high word 1) sent to the window.
#include "common/core_internal.h"

namespace plat {
namespace {

// The character a key gives on the keyboard layout the programs were made for;
// 0 for keys that type nothing the accelerator tables use.
int CharacterOf(std::uint8_t vk, bool shift) {
    if (vk >= 'A' && vk <= 'Z') return shift ? vk : vk - 'A' + 'a';
    if (vk >= '0' && vk <= '9' && !shift) return vk;
    if (vk == VK_OEM_2) return shift ? '?' : '/';
    if (vk == VK_SPACE) return ' ';
    return 0;
}

bool Matches(const Accelerator& entry, std::uint8_t vk, bool shift, bool control, bool alt) {
    if ((entry.flags & ACCEL_VIRTKEY) != 0) {
        return entry.key == vk && shift == ((entry.flags & ACCEL_SHIFT) != 0) &&
               control == ((entry.flags & ACCEL_CONTROL) != 0) && alt == ((entry.flags & ACCEL_ALT) != 0);
    }
    // Character entries: Shift is part of the character; Alt must match.
    int ch = CharacterOf(vk, shift);
    return ch != 0 && entry.key == ch && alt == ((entry.flags & ACCEL_ALT) != 0) && !control;
}

}  // namespace

bool TranslateAccelerator(Window* window, const AcceleratorTable* table, const Message& msg) {
    if (table == nullptr || !IsWindow(window)) return false;
    if (msg.message != MSG_KEYDOWN && msg.message != MSG_SYSKEYDOWN) return false;
    std::uint8_t vk = static_cast<std::uint8_t>(msg.wParam & 0xFF);
    // The modifiers held when the key came, not now: by the time its message
    // is read, a quick chord may be let go already.
    // Mended: KEPT-AND-MENDED.md [platform-chord-modifiers]
    bool shift = (msg.keyModifiers & KEYMOD_SHIFT) != 0, control = (msg.keyModifiers & KEYMOD_CONTROL) != 0,
         alt = (msg.keyModifiers & KEYMOD_ALT) != 0;
    for (const Accelerator& entry : table->entries) {
        if (!Matches(entry, vk, shift, control, alt)) continue;
        SendMessage(window, MSG_COMMAND, static_cast<WParam>(MakeLParam(entry.command, 1)), 0);
        return true;
    }
    return false;
}

}  // namespace plat
