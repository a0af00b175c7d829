// A stored run of brumbly: the pointer and the left button for every frame
// from the program's start, as run-length text. Each line holds the pointer's
// x and y (screen pixels), the button (0 or 1) and how many frames they last;
// '#' starts a comment line.
#pragma once

#include <string>
#include <vector>

struct RunStep {
    int x = 0, y = 0;
    bool left = false;
    int frames = 0;
    bool operator==(const RunStep&) const = default;
};

using Run = std::vector<RunStep>;

// Appends one frame, joining it to the last step when nothing changed.
void AddFrame(Run& run, int x, int y, bool left);
int RunFrames(const Run& run);
// The input of frame n (0-based); the last step's input after the end.
RunStep FrameInput(const Run& run, int frame);

bool WriteRun(const std::string& path, const Run& run, const std::string& comment);
// False (with a reason) on a missing file or a malformed line.
bool ReadRun(const std::string& path, Run& run, std::string* error);
