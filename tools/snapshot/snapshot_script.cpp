// Reading the snapshot tool's input script and its list of frames.
#include "snapshot_script.h"

#include <cstdlib>
#include <sstream>

#include "platform/input.h"

namespace {

// Turns the script text into events and the frame list into numbers, refusing input at the first
// malformed line or entry. Both parsers check frame numbers with PositiveNumber, while pointer
// positions go through WholeNumber, which lets 0 pass. Results are appended to the caller's
// vectors, so entries read before a failure stay there.
bool KeyByName(const std::string& name, std::uint8_t* vk) {
    struct Named {
        const char* name;
        std::uint8_t vk;
    };
    static const Named names[] = {{"left", plat::VK_LEFT},
                                  {"right", plat::VK_RIGHT},
                                  {"up", plat::VK_UP},
                                  {"down", plat::VK_DOWN},
                                  {"space", plat::VK_SPACE},
                                  {"enter", plat::VK_RETURN},
                                  {"escape", plat::VK_ESCAPE},
                                  {"alt", plat::VK_MENU},
                                  {"z", 'Z'},
                                  {"x", 'X'},
                                  {"c", 'C'}};
    for (const Named& n : names) {
        if (name == n.name) {
            *vk = n.vk;
            return true;
        }
    }
    if (name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) {
        char* end = nullptr;
        const unsigned long v = std::strtoul(name.c_str() + 2, &end, 16);
        // The whole rest must be hex digits and fit a byte above 0: 0x41 gives 65, while 0x100
        // (256) and 0x4g are refused.
        if (*end == '\0' && v > 0 && v < 256) {
            *vk = static_cast<std::uint8_t>(v);
            return true;
        }
    }
    return false;
}

bool WholeNumber(const std::string& text, int* out) {
    // Nine digits at most, 999999999, keeps atoi within a 32-bit int.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    *out = std::atoi(text.c_str());
    return true;
}

bool PositiveNumber(const std::string& text, int* out) { return WholeNumber(text, out) && *out > 0; }

}  // namespace

bool ParseScript(const std::string& text, std::vector<ScriptEvent>* events, std::string* error) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string frame, key, state, extra;
        words >> frame;
        if (frame.empty() || frame[0] == '#') continue;
        // Catches a fifth word: "10 pointer 5 6 7" leaves 7 here and is refused.
        std::string more;
        words >> key >> state >> extra >> more;
        ScriptEvent e;
        bool ok = PositiveNumber(frame, &e.frame) && more.empty();
        if (ok && key == "pointer") {
            e.kind = ScriptEvent::Kind::Pointer;
            ok = WholeNumber(state, &e.x) && WholeNumber(extra, &e.y);
        } else {
            // A key line has three words, so a fourth in extra makes it bad.
            ok = ok && KeyByName(key, &e.key) && (state == "down" || state == "up") && extra.empty();
            e.down = state == "down";
        }
        if (!ok) {
            *error = line;
            return false;
        }
        events->push_back(e);
    }
    return true;
}

bool ParseFrameList(const std::string& text, std::vector<int>* frames) {
    std::istringstream in(text);
    std::string item;
    // An empty entry, as in "10,,60", fails the number check, but a comma at the very end yields
    // no further entry, so "10," gives just 10.
    while (std::getline(in, item, ',')) {
        int n = 0;
        if (!PositiveNumber(item, &n)) return false;
        frames->push_back(n);
    }
    return !frames->empty();
}
