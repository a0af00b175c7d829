// Fuzz entry: the record files' number reader over arbitrary text.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "record_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
    if (file == nullptr) return 0;
    int value = 0;
    const RecordNumber first = ReadRecordNumber(file, &value);
    // A number comes only from text that starts, after white space, with one.
    std::size_t i = 0;
    while (i < size && (data[i] == ' ' || (data[i] >= '\t' && data[i] <= '\r'))) ++i;
    if (i < size && (data[i] == '+' || data[i] == '-')) ++i;
    const bool digitFirst = i < size && data[i] >= '0' && data[i] <= '9';
    if ((first != RecordNumber::NoNumber) != digitFirst) __builtin_trap();
    if (first != RecordNumber::Value && value != 0) __builtin_trap();
    // Reading on never fails after whatever the first read left.
    if (first != RecordNumber::NoNumber) ReadRecordNumber(file, &value);
    std::fclose(file);
    return 0;
}
