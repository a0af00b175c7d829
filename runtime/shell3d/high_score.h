// The two-value record file "high_score.txt" in the current directory: the
// record score and the record panel count, each written as "%d ".
#pragma once

// A missing file gives 0 and 0; a value that cannot be read (or lies outside
// the range of int) leaves its variable unchanged.
void ReadHighScore(int* recordScore, int* recordPanels);
// Writes both values whole (record_text.h): through a temporary file renamed
// over the old one, or in place where the folder takes no new file. A record
// that cannot be saved sends a line to the debugger output.
void WriteHighScore(int recordScore, int recordPanels);
