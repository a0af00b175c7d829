// Run-length input text <-> input bytes.
#include <cctype>
#include <sstream>

#include "replay.h"
#include "tindra_sim.h"

namespace tindra_sim {
namespace {

// Turns typed key runs into one input byte per frame and back. A single table of letters and bits
// serves both directions: parsing ORs the bits of a word together and repeats the byte by its
// count, while formatting folds equal neighbouring bytes into one pair. The table's order is also
// the order in which keys are printed, and a bit without an entry there is lost in the text.
struct KeyLetter {
    char letter;
    std::uint8_t bit;
};
constexpr KeyLetter kKeys[] = {
    {'L', INPUT_BIT_LEFT}, {'U', INPUT_BIT_UP},   {'R', INPUT_BIT_RIGHT}, {'D', INPUT_BIT_DOWN},
    {'J', INPUT_BIT_JUMP}, {'X', INPUT_BIT_ROPE}, {'E', INPUT_BIT_ENTER},
};

// Case and repeats do not matter: "rj" and "RJR" both give the right and jump bits.
bool ParseKeys(const std::string& word, std::uint8_t* byte) {
    *byte = 0;
    if (word == "-") return true;
    for (char c : word) {
        bool known = false;
        for (const KeyLetter& k : kKeys) {
            if (std::toupper(static_cast<unsigned char>(c)) == k.letter) {
                *byte |= k.bit;
                known = true;
            }
        }
        if (!known) return false;
    }
    return true;
}

}  // namespace

std::string KeysOf(std::uint8_t byte) {
    std::string keys;
    for (const KeyLetter& k : kKeys)
        if (byte & k.bit) keys += k.letter;
    return keys.empty() ? "-" : keys;
}

bool ParseRun(const std::string& text, InputRun* run, std::string* error) {
    run->clear();
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        // Without a '#', find returns npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        for (char& c : line)
            if (c == ',') c = ' ';
        std::istringstream words(line);
        std::string countWord, keysWord;
        while (words >> countWord) {
            const bool numeric = !countWord.empty() && countWord.find_first_not_of("0123456789") == std::string::npos;
            std::uint8_t byte = 0;
            // The six-digit limit keeps stoul from throwing on overflow. A count and its keys must
            // share a line, since each line has its own stream. On failure run keeps the pairs
            // read so far.
            if (!numeric || countWord.size() > 6 || !(words >> keysWord) || !ParseKeys(keysWord, &byte)) {
                *error = "line " + std::to_string(lineNo) + ": expected a frame count and keys (L U R D J X E or -)";
                return false;
            }
            run->insert(run->end(), std::stoul(countWord), byte);
        }
    }
    return true;
}

std::string FormatRun(const InputRun& run) {
    std::string text;
    for (std::size_t i = 0; i < run.size();) {
        std::size_t j = i;
        while (j < run.size() && run[j] == run[i]) ++j;
        text += std::to_string(j - i) + " " + KeysOf(run[i]) + "\n";
        i = j;
    }
    return text;
}

}  // namespace tindra_sim
