// Fuzz entry: the record-file reader over arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell2d.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int value = ParseHighScoreText(reinterpret_cast<const char*>(data), size);
    // A value other than 0 comes only from text that starts, after white space, with a number.
    if (value != 0) {
        std::size_t i = 0;
        while (i < size && (data[i] == ' ' || (data[i] >= '\t' && data[i] <= '\r'))) ++i;
        if (i < size && (data[i] == '+' || data[i] == '-')) ++i;
        if (i >= size || data[i] < '0' || data[i] > '9') __builtin_trap();
    }
    return 0;
}
