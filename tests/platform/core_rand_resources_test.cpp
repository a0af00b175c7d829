// The core's random generator (its values for known seeds), the program's
// resources (strings, bitmaps by name and icons from pixel art), and what a
// started program makes of a connection whose other end has gone.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/headless.h"

namespace {

TEST(Rand, FirstValuesOfSeedOneAndDefault) {
    plat::headless::Reset();  // the generator starts as if seeded with 1
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int value : expected) EXPECT_EQ(plat::rand(), value);
    plat::srand(1);
    for (int value : expected) EXPECT_EQ(plat::rand(), value);
}

TEST(Rand, SeedTwelveThousandThreeHundredFortyFive) {
    plat::srand(12345);
    const int expected[] = {7584, 19164, 25795, 22125, 5828};
    for (int value : expected) EXPECT_EQ(plat::rand(), value);
}

const plat::StringEntry kStrings[] = {{103, "Title text"}, {109, "ﾌｧｲﾙ"}};
const unsigned char kSheet[] = {1, 2, 3};

plat::Instance* Start() {
    plat::ProgramResources resources;
    resources.strings.assign(std::begin(kStrings), std::end(kStrings));
    resources.bitmaps.push_back({"GAMEBMP", kSheet, sizeof kSheet});
    return plat::StartProgram(resources, 0, nullptr);
}

TEST(Resources, LoadStringCopiesTruncatesAndTerminates) {
    plat::Instance* instance = Start();
    EXPECT_EQ(plat::CurrentInstance(), instance);
    char buf[100];
    EXPECT_EQ(plat::LoadString(instance, 103, buf, sizeof buf), 10);
    EXPECT_STREQ(buf, "Title text");
    EXPECT_EQ(plat::LoadString(instance, 109, buf, sizeof buf), static_cast<int>(std::strlen("ﾌｧｲﾙ")));
    EXPECT_STREQ(buf, "ﾌｧｲﾙ");
    char small[6];
    EXPECT_EQ(plat::LoadString(instance, 103, small, sizeof small), 5);
    EXPECT_STREQ(small, "Title");
    std::strcpy(buf, "old");
    EXPECT_EQ(plat::LoadString(instance, 999, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
}

// A started program that writes to a connection whose other end has gone (the
// display's, when its X server ends between the connection's poll and its
// write) sees the write fail, so the connection's own error handler can end
// it with its line; the broken pipe's signal no longer ends it silently.
TEST(Resources, AStartedProgramSeesAWriteToAGoneConnectionFail) {
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Start();
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) _exit(3);
        close(ends[1]);
        const char request[4] = {'w', 0, 1, 0};
        _exit(write(ends[0], request, sizeof request) < 0 && errno == EPIPE ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
}

TEST(Resources, FindBitmapByName) {
    plat::Instance* instance = Start();
    const plat::BinaryResource* sheet = plat::FindBitmapResource(instance, "GAMEBMP");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->data, kSheet);
    EXPECT_EQ(sheet->size, sizeof kSheet);
    EXPECT_EQ(plat::FindBitmapResource(instance, "OTHER"), nullptr);
    EXPECT_EQ(plat::FindBitmapResource(nullptr, "GAMEBMP"), nullptr);
}

// Icon art: legend colours become RGBA bytes; every other character, and a
// row cut short, is transparent.
TEST(Resources, IconFromPixelArt) {
    std::vector<std::string> art(plat::ICON_SIZE, std::string(plat::ICON_SIZE, '.'));
    art[0][0] = 'r';
    art[0][1] = 'g';
    art[5][31] = 'r';
    art[7].resize(1);  // a row cut short after its first pixel
    art[7][0] = 'r';
    const char* rows[plat::ICON_SIZE];
    for (int i = 0; i < plat::ICON_SIZE; ++i) rows[i] = art[static_cast<std::size_t>(i)].c_str();
    const plat::IconColour legend[] = {{'r', 0xFF102030}, {'g', 0x80405060}};
    const plat::IconImage rgba = plat::BuildIcon(rows, legend, 2);
    auto pixel = [&](int x, int y) {
        const unsigned char* p = rgba.data() + (y * plat::ICON_SIZE + x) * 4;
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(0, 0), (std::vector<int>{0x10, 0x20, 0x30, 0xFF}));
    EXPECT_EQ(pixel(1, 0), (std::vector<int>{0x40, 0x50, 0x60, 0x80}));
    EXPECT_EQ(pixel(31, 5), (std::vector<int>{0x10, 0x20, 0x30, 0xFF}));
    EXPECT_EQ(pixel(0, 7), (std::vector<int>{0x10, 0x20, 0x30, 0xFF}));
    EXPECT_EQ(pixel(1, 7), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(pixel(2, 0), (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
