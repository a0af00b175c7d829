// The one-value record file "high_score.txt": one decimal int as text.
//
// Reading accepts what a "%d" conversion accepts (leading white space, a
// sign, digits; anything after is ignored), except that a number beyond the
// range of int reads as no number. Writing goes to a temporary file in the
// same folder that is renamed over the old one, so the record is never left
// half written; a read-only file or folder is reported and left as it is.
#include <climits>
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "shell2d.h"

namespace {

constexpr const char* kRecordFile = "high_score.txt";
constexpr const char* kOpenFailed = "データファイルのオープンに失敗しました。保存を中止しました。\n";

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Parses like "%d" from a source of characters (next() gives EOF at the end).
template <typename Next>
int ParseNumber(Next next) {
    int c = next();
    while (IsSpace(c)) c = next();
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = next();
    }
    if (c < '0' || c > '9') return 0;  // no number
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long value = 0;
    bool inRange = true;
    for (; c >= '0' && c <= '9'; c = next()) {
        if (inRange) {
            value = value * 10 + (c - '0');
            if (value > limit) inRange = false;
        }
    }
    if (!inRange) return 0;
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

int ParseHighScoreText(const char* text, std::size_t size) {
    std::size_t at = 0;
    return ParseNumber([&]() -> int { return at < size ? static_cast<unsigned char>(text[at++]) : EOF; });
}

int ReadHighScore() {
    std::FILE* f = plat::OpenRecordFile(kRecordFile);
    if (!f) return 0;
    const int value = ParseNumber([f]() -> int { return std::fgetc(f); });
    std::fclose(f);
    return value;
}

void WriteHighScore(int value) {
    if (!plat::CanReplaceFile(kRecordFile) ||
        plat::ReplaceFile(kRecordFile, std::to_string(value)) == plat::ReplaceResult::OpenFailed) {
        plat::OutputDebugString(kOpenFailed);
    }
    // A write that fails after opening goes unreported, as before; the old record stays.
}
