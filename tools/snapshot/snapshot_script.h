// The input script of the snapshot tool: lines "FRAME KEY down|up", where KEY
// is left, right, up, down, space, enter, z, x, c, escape, alt or a virtual-key
// code in hex (0x41); or "FRAME pointer X Y": the pointer moves to client
// pixel X, Y. Blank lines and lines starting with '#' are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScriptEvent {
    enum class Kind { Key, Pointer };
    Kind kind = Kind::Key;
    int frame = 0;         // applied just before this frame runs (1 = the first)
    std::uint8_t key = 0;  // Key: virtual-key code
    bool down = false;     // Key
    int x = 0, y = 0;      // Pointer
};

// Parses the script; on a bad line returns false with the line in error.
bool ParseScript(const std::string& text, std::vector<ScriptEvent>* events, std::string* error);
// A list of frame numbers "10,60,300"; false when an entry is not a positive number.
bool ParseFrameList(const std::string& text, std::vector<int>* frames);
