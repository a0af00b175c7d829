// The two-value record file "high_score.txt" in the current directory: the
// record score and the record panel count, each written as "%d ".
#pragma once

// A missing file gives 0 and 0; a value that cannot be read (or lies outside
// the range of int) leaves its variable unchanged.
void ReadHighScore(int* recordScore, int* recordPanels);
// Writes both values whole through a temporary file renamed over the old one.
// A file that cannot be written sends a line to the debugger output and
// leaves the old file as it was.
void WriteHighScore(int recordScore, int recordPanels);
