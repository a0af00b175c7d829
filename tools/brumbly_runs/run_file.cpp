// Stored runs: frames added run-length, the input of a frame, and the text
// file read and written.
#include "run_file.h"

#include <fstream>
#include <sstream>

// Keeps a run as steps of equal input and moves it to and from text. AddFrame lengthens the last
// step or starts a new one, so frames have to be added in playing order; RunFrames and FrameInput
// count through the steps again. ReadRun takes the four fields per line that WriteRun puts out.
void AddFrame(Run& run, int x, int y, bool left) {
    if (!run.empty() && run.back().x == x && run.back().y == y && run.back().left == left) {
        ++run.back().frames;
        return;
    }
    run.push_back({x, y, left, 1});
}

int RunFrames(const Run& run) {
    int n = 0;
    for (const RunStep& s : run) n += s.frames;
    return n;
}

RunStep FrameInput(const Run& run, int frame) {
    for (const RunStep& s : run) {
        // With steps of 3 and 5 frames, frame 4 is past the first step, becomes 1, and falls in
        // the second.
        if (frame < s.frames) return s;
        frame -= s.frames;
    }
    return run.empty() ? RunStep{} : run.back();
}

bool WriteRun(const std::string& path, const Run& run, const std::string& comment) {
    std::ofstream out(path);
    std::istringstream lines(comment);
    for (std::string line; std::getline(lines, line);) out << "# " << line << '\n';
    out << "# pointer x, pointer y, left button, frames\n";
    for (const RunStep& s : run) out << s.x << ' ' << s.y << ' ' << (s.left ? 1 : 0) << ' ' << s.frames << '\n';
    // Flushed before the state is tested, so a failure in writing buffered text is reported too.
    return static_cast<bool>(out.flush());
}

bool ReadRun(const std::string& path, Run& run, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = path + ": cannot be opened";
        return false;
    }
    // Cleared once the file is open; a malformed line later leaves the steps read before it.
    run.clear();
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        RunStep s;
        int left = 0;
        if (!(fields >> s.x >> s.y >> left >> s.frames) || (left != 0 && left != 1) || s.frames <= 0 || s.x < 0 ||
            s.x >= 800 || s.y < 0 || s.y >= 600) {
            if (error) *error = path + ": line " + std::to_string(number) + " is not \"x y button frames\"";
            return false;
        }
        s.left = left == 1;
        run.push_back(s);
    }
    return true;
}
