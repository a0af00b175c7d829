// The two-value record file "high_score.txt".
#include "high_score.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <string>

#include "platform/core.h"
#include "platform/files.h"

namespace {

const char kFileName[] = "high_score.txt";

enum class Scan { Value, OutOfRange, NoNumber };

// Reads one decimal integer the way "%d" does (leading blanks, optional sign,
// digits). A number beyond the range of int is consumed but not taken.
Scan ScanInt(std::FILE* file, int* out) {
    int ch = std::fgetc(file);
    while (ch != EOF && std::isspace(ch)) ch = std::fgetc(file);
    bool negative = false;
    if (ch == '+' || ch == '-') {
        negative = ch == '-';
        ch = std::fgetc(file);
    }
    if (ch == EOF || !std::isdigit(ch)) return Scan::NoNumber;
    long long value = 0;
    bool overflow = false;
    while (ch != EOF && std::isdigit(ch)) {
        if (!overflow) {
            value = value * 10 + (ch - '0');
            if (value > static_cast<long long>(INT_MAX) + 1) overflow = true;
        }
        ch = std::fgetc(file);
    }
    if (ch != EOF) std::ungetc(ch, file);
    if (negative) value = -value;
    if (overflow || value > INT_MAX || value < INT_MIN) return Scan::OutOfRange;
    *out = static_cast<int>(value);
    return Scan::Value;
}

void ReportWriteFailure() {
    const std::string message = "データファイルのオープンに失敗しました。保存を中止しました。\n";
    plat::OutputDebugString(message.c_str());
}

}  // namespace

void ReadHighScore(int* recordScore, int* recordPanels) {
    std::FILE* file = plat::OpenRecordFile(kFileName);
    if (file == nullptr) {
        *recordScore = 0;
        *recordPanels = 0;
        return;
    }
    int value = 0;
    Scan scan = ScanInt(file, &value);
    if (scan == Scan::Value) *recordScore = value;
    if (scan != Scan::NoNumber && ScanInt(file, &value) == Scan::Value) *recordPanels = value;
    std::fclose(file);
}

void WriteHighScore(int recordScore, int recordPanels) {
    // A file that may not be written keeps its old records.
    if (!plat::CanReplaceFile(kFileName) ||
        plat::ReplaceFile(kFileName, std::to_string(recordScore) + " " + std::to_string(recordPanels) + " ") !=
            plat::ReplaceResult::Ok) {
        ReportWriteFailure();
    }
}
