// The number reader and the saving of both record files.
#include "record_text.h"

#include <climits>

#include "platform/core.h"
#include "platform/files.h"

namespace {

constexpr const char* kSaveFailed = "データファイルのオープンに失敗しました。保存を中止しました。\n";

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

// Kept on purpose: KEPT-AND-MENDED.md [runtime-record-number]
RecordNumber ReadRecordNumber(std::FILE* file, int* value) {
    int c = std::fgetc(file);
    while (IsSpace(c)) c = std::fgetc(file);
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = std::fgetc(file);
    }
    if (!IsDigit(c)) return RecordNumber::NoNumber;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long number = 0;
    bool inRange = true;
    for (; IsDigit(c); c = std::fgetc(file)) {
        if (inRange) {
            number = number * 10 + (c - '0');
            if (number > limit) inRange = false;
        }
    }
    if (c != EOF) std::ungetc(c, file);
    // Mended: KEPT-AND-MENDED.md [runtime-record-number-range]
    if (!inRange) return RecordNumber::OutOfRange;
    *value = static_cast<int>(negative ? -number : number);
    return RecordNumber::Value;
}

// Mended: KEPT-AND-MENDED.md [runtime-record-save-reported]
void SaveRecordText(const char* fileName, const std::string& text) {
    // A number is read through every digit that follows: a text that ends in
    // one would read on into an old digit right after it while a shorter
    // record is rewritten in place.
    // Mended: KEPT-AND-MENDED.md [runtime-record-no-torn-number]
    const bool closed = !text.empty() && !IsDigit(static_cast<unsigned char>(text.back()));
    if (!plat::SaveRecordFile(fileName, text, closed ? plat::RecordTail::Ignored : plat::RecordTail::ReadOn))
        plat::OutputDebugString(kSaveFailed);
}
