// What one snapshot run is asked to do, and the two halves that differ by
// backend: the headless 2D runner and the window-backend 3D runner each
// define RunSnapshot, each in a library of its own; the program's executable
// links one of them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "snapshot_script.h"

// The program's whole run, as its main would start it (snapshot_entry.cpp).
using ProgramRun = int (*)(int argc, char** argv);

struct SnapshotJob {
    std::string program;              // its name: argv[0] and the PNG files' names
    ProgramRun run = nullptr;         // the program's whole run
    int frames = 0;                   // frames to run before the program is closed
    std::filesystem::path out;        // folder for the PNG files, as the lines naming them show it
    int outFolder = -1;               // that folder, open; -1 when it could not be made or opened
    std::set<int> wanted;             // frames to write
    std::vector<ScriptEvent> events;  // keys, each applied just before its frame
    std::uint32_t clock = 0;          // the program's clock at start, in ms; only its sleeps move it
};

struct SnapshotResult {
    int exitCode = 0;      // what the program's entry returned
    std::set<int> saved;   // frames written
    int failures = 0;      // frames that could not be written
    int framesRun = 0;     // frames the program ran
    bool refused = false;  // the job cannot run on this backend, or could not end as asked (the reason is printed)
};

// Runs the program through job.run and writes the wanted frames.
SnapshotResult RunSnapshot(const SnapshotJob& job);
using SnapshotRunner = SnapshotResult (*)(const SnapshotJob& job);

// The tool's main for one program (snapshot_main.cpp): reads the options and
// the script, runs the program with the runner of its kind and reports the
// frames that were not written. Returns the exit code.
int SnapshotMain(const char* program, ProgramRun run, SnapshotRunner runner, int argc, char** argv);

// Writes an RGBA picture (top row first) as OUT/PROGRAM_0010.png and prints
// the path; opaque forces every alpha to 255. False when it cannot be written.
bool SaveFramePng(const SnapshotJob& job, int frame, int width, int height, const std::vector<std::uint8_t>& rgba,
                  bool opaque);
