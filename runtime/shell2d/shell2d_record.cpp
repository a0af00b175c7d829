// The one-value record file "high_score.txt": one decimal int as text.
//
// Reading accepts what a "%d" conversion accepts (leading white space, a
// sign, digits; anything after is ignored), except that a number beyond the
// range of int reads as no number. Writing saves the file whole (a temporary
// file renamed over the old one, or in place where the folder takes no new
// file); a record that could not be saved is reported on the debugger output.
#include <string>

#include "platform/files.h"
#include "record_text.h"
#include "shell2d.h"

namespace {
constexpr const char* kRecordFile = "high_score.txt";
}  // namespace

int ReadHighScore() {
    int value = 0;
    std::FILE* f = plat::OpenRecordFile(kRecordFile);
    if (!f) return value;
    ReadRecordNumber(f, &value);  // anything but a number in range leaves 0
    std::fclose(f);
    return value;
}

void WriteHighScore(int value) { SaveRecordText(kRecordFile, std::to_string(value)); }
