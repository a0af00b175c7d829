// The two-value record file "high_score.txt".
#include "high_score.h"

#include <string>

#include "platform/files.h"
#include "record_text.h"

namespace {
const char kFileName[] = "high_score.txt";
}  // namespace

void ReadHighScore(int* recordScore, int* recordPanels) {
    std::FILE* file = plat::OpenRecordFile(kFileName);
    if (file == nullptr) {
        *recordScore = 0;
        *recordPanels = 0;
        return;
    }
    // A value beyond int is read past, so the next one is still read.
    if (ReadRecordNumber(file, recordScore) != RecordNumber::NoNumber) ReadRecordNumber(file, recordPanels);
    std::fclose(file);
}

void WriteHighScore(int recordScore, int recordPanels) {
    SaveRecordText(kFileName, std::to_string(recordScore) + " " + std::to_string(recordPanels) + " ");
}
