// One of the programs, started as a player starts it: its own executable in a
// scratch copy of its run folder, with SDL's silent audio driver.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class ProgramRun {
public:
    // Copies runFolder to a scratch folder, where the program will run.
    ProgramRun(std::string executable, const std::filesystem::path& runFolder);
    ~ProgramRun();  // ends the program if it still runs, and removes the scratch files
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // The program's working folder (the copy), before or after it runs.
    const std::filesystem::path& Folder() const { return folder_; }
    // Starts the executable in the folder, its stderr going to a file beside
    // the folder, with SDL's dummy audio driver, no leak check (the software
    // GL driver's own, as in the smoke tests) and each variable of
    // `environment` set (unset where its value is empty). It ends when this
    // process does. False when it cannot be started.
    bool Launch(const std::vector<std::pair<std::string, std::string>>& environment);
    // Sends the running program a signal.
    void Signal(int signal);
    // Waits up to ms for the program to end; its wait status when it did.
    // Otherwise it is killed, and false is returned.
    bool EndsWithin(int ms, int* status);
    // What it has written to stderr so far.
    std::string Said() const;

private:
    std::string executable_;
    std::filesystem::path scratch_, folder_, said_;
    pid_t pid_ = -1;
};

// The whole of a file's bytes (none when it cannot be read).
std::string FileContents(const std::filesystem::path& file);
