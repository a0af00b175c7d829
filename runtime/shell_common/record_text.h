// What both "high_score.txt" record files share (two values for the 3D shell,
// one for the 2D programs): reading a number as the C library's "%d" reads
// it, and saving the text whole with the one message for a record that could
// not be saved.
#pragma once

#include <cstdio>
#include <string>

enum class RecordNumber {
    Value,       // a number in the range of int, stored
    OutOfRange,  // a number beyond int, read past but not stored
    NoNumber,    // no number here (nothing is read past the offending character)
};

// Reads one decimal integer the way "%d" does: leading white space, an
// optional sign, digits. Stores it only when it is a Value.
RecordNumber ReadRecordNumber(std::FILE* file, int* value);

// Saves the text as the whole record file (platform/files.h); rewritten in
// place, a text ending in a digit is not written over a longer old record
// that has a digit right after it (which would be read on into until the cut).
// When it could not be saved, at whichever step, the debugger output gets
// "データファイルのオープンに失敗しました。保存を中止しました。\n"; nothing is
// shown to the player and the game goes on.
void SaveRecordText(const char* fileName, const std::string& text);
