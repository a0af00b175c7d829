// The key state kept from key events, and the key messages they become.
#include <cstring>

#include "common/core_internal.h"

namespace plat::detail {
namespace {
std::uint8_t g_Keys[256] = {};
bool g_PressedSinceRead[256] = {};  // went down since the program last read the keys
bool g_LoopKeys[256] = {};          // pressed in a modal loop and not yet released
int g_CursorCount = 0;
bool g_NoCursor = false;  // SetCursor(nullptr) was the last shape set
}  // namespace

std::uint8_t* KeyState() { return g_Keys; }

void SetKeyDown(std::uint8_t vk, bool down) {
    g_Keys[vk] = down ? 0x80 : 0x00;
    if (down) g_PressedSinceRead[vk] = true;
}

// Mended: KEPT-AND-MENDED.md [platform-short-press]
void ReadKeyState(std::uint8_t keys[256]) {
    for (int vk = 0; vk < 256; ++vk) keys[vk] = g_PressedSinceRead[vk] ? 0x80 : g_Keys[vk];
    std::memset(g_PressedSinceRead, 0, sizeof g_PressedSinceRead);
}

void ClearKeys() {
    std::memset(g_Keys, 0, sizeof g_Keys);
    std::memset(g_PressedSinceRead, 0, sizeof g_PressedSinceRead);
    std::memset(g_LoopKeys, 0, sizeof g_LoopKeys);
}

// Mended: KEPT-AND-MENDED.md [platform-loop-key]
void LoopKeyEvent(std::uint8_t vk, bool down) {
    g_LoopKeys[vk] = down;
    SetKeyDown(vk, false);
    g_PressedSinceRead[vk] = false;
}

void KeyEvent(Window* target, std::uint8_t vk, bool down, bool repeat) {
    if (g_LoopKeys[vk]) {
        // Mended: KEPT-AND-MENDED.md [platform-loop-key]
        // A modal loop's key, still held: its repeats and its release are
        // not the program's. A fresh press (its release went unseen) is.
        if (down && repeat) return;
        g_LoopKeys[vk] = false;
        if (!down) return;
    }
    SetKeyDown(vk, down);
    bool alt = (g_Keys[VK_MENU] & 0x80) != 0 || vk == VK_MENU;
    bool control = (g_Keys[VK_CONTROL] & 0x80) != 0;
    bool system = (alt && !control) || vk == 0x79;  // F10 is a system key too
    std::uint32_t message = down ? (system ? MSG_SYSKEYDOWN : MSG_KEYDOWN) : (system ? MSG_SYSKEYUP : MSG_KEYUP);
    if (target == nullptr || !IsWindow(target)) return;
    // Mended: KEPT-AND-MENDED.md [platform-chord-modifiers]
    Message msg{target, message, vk, 0};
    msg.keyModifiers = static_cast<std::uint8_t>(((g_Keys[VK_SHIFT] & 0x80) != 0 ? KEYMOD_SHIFT : 0) |
                                                 (control ? KEYMOD_CONTROL : 0) | (alt ? KEYMOD_ALT : 0));
    QueueMessage(msg);
}

int AdjustCursorCount(bool show) { return show ? ++g_CursorCount : --g_CursorCount; }
int CursorShowCount() { return g_CursorCount; }
void ResetCursorCount() {
    g_CursorCount = 0;
    g_NoCursor = false;
}
void SetNoCursor(bool none) { g_NoCursor = none; }
bool NoCursor() { return g_NoCursor; }

}  // namespace plat::detail
