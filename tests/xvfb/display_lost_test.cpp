// A program whose X server goes away under it (a logout, a remote display
// dropped, the server ended), in a window and in full screen, with and
// without a window manager: it ends promptly, with a failure status and one
// line on stderr, and its record stays as it was, with nothing written beside it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>

#include "x_program.h"
#include "x_server.h"

namespace {

namespace fs = std::filesystem;

const xvfb::Program kGribbet{"gribbet", GRIBBET_PROGRAM, GRIBBET_RUN_DIR, "gribbet", "high_score.txt"};
// brumbly is always full screen.
const xvfb::Program kBrumbly{"brumbly", BRUMBLY_PROGRAM, BRUMBLY_RUN_DIR, "BRUMBLY", "data/playdata.dat"};

// Every file in the folder with its contents.
std::map<std::string, std::string> FilesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = FileContents(entry.path());
    }
    return files;
}

// Runs the program (switched to full screen through its Screen menu when
// asked) and ends its server under it.
void LoseTheDisplay(const xvfb::Program& program, bool withManager, bool menuSwitch) {
    const std::unique_ptr<xvfb::XServer> x = xvfb::OwnServer(withManager);
    if (x == nullptr) return;
    ProgramRun run(program.executable, program.runFolder);
    // A record of its own, which nothing in this run has reason to change.
    std::string record(200, '\0');
    for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<char>('0' + i % 10);
    if (std::string(program.record) == "high_score.txt") record = "4321\n";
    std::ofstream(run.Folder() / program.record, std::ios::binary) << record;

    ASSERT_TRUE(xvfb::StartOn(&run, x.get(), program.title)) << "no window";
    if (menuSwitch) {
        ASSERT_TRUE(xvfb::SwitchToFullScreen(x.get(), program.title)) << "the switch to full screen did not happen";
    }
    if (std::string(program.name) == "brumbly") {
        ASSERT_TRUE(xvfb::WaitFor([&] { return xvfb::CoversScreen(x.get(), program.title); }, 10000));
    }
    xvfb::WaitFor([] { return false; }, 300);  // a few frames
    const auto before = FilesIn(run.Folder());

    x->End();
    int status = 0;
    ASSERT_TRUE(run.EndsWithin(10000, &status)) << "still running 10 s after its display went";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "wait status " << status;
    std::istringstream said(run.Said());
    std::string line, last;
    int lost = 0;
    while (std::getline(said, line)) {
        last = line;
        lost += line.find("was lost") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lost, 1) << run.Said();
    EXPECT_NE(last.find("was lost"), std::string::npos) << run.Said();
    EXPECT_EQ(FileContents(run.Folder() / program.record), record);
    EXPECT_EQ(FilesIn(run.Folder()), before);
}

class DisplayLost : public testing::TestWithParam<std::tuple<xvfb::Program, bool>> {};

TEST_P(DisplayLost, TheProgramEndsAtOnceWithAFailureAndItsRecordIntact) {
    const auto& [program, withManager] = GetParam();
    LoseTheDisplay(program, withManager, false);
}

INSTANTIATE_TEST_SUITE_P(Programs, DisplayLost, testing::Combine(testing::Values(kGribbet, kBrumbly), testing::Bool()),
                         xvfb::CaseName);

// A 2D program switched to full screen through its Screen menu.
class DisplayLostInFullScreen : public testing::TestWithParam<std::tuple<xvfb::Program, bool>> {};

TEST_P(DisplayLostInFullScreen, TheProgramEndsAtOnceWithAFailureAndItsRecordIntact) {
    const auto& [program, withManager] = GetParam();
    LoseTheDisplay(program, withManager, true);
}

INSTANTIATE_TEST_SUITE_P(Programs, DisplayLostInFullScreen,
                         testing::Combine(testing::Values(kGribbet), testing::Bool()), xvfb::CaseName);

}  // namespace
