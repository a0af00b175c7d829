// The generated C++ that carries a file inside a program.
#include <gtest/gtest.h>

#include "assetgen/files.h"

namespace {

using namespace assetgen;

// Checks the generated C++ source as text, by searching for the expected declarations and values,
// then the rule for symbol names and the file helpers. The extern declarations matter because a
// const at namespace scope is otherwise private to its own source file in C++.
TEST(Embed, DefinesArrayAndSize) {
    std::string cpp = EmbedCpp({0, 255, 7}, "SHEET");
    EXPECT_NE(cpp.find("extern const unsigned char SHEET[];"), std::string::npos);
    EXPECT_NE(cpp.find("extern const std::size_t SHEET_size;"), std::string::npos);
    EXPECT_NE(cpp.find("0,255,7,"), std::string::npos);
    EXPECT_NE(cpp.find("const std::size_t SHEET_size = 3;"), std::string::npos);
    // An empty file still compiles (one padding byte) and says size 0.
    std::string empty = EmbedCpp({}, "E");
    // Standard C++ has no arrays of length zero, hence the single 0 that the size does not count.
    EXPECT_NE(empty.find("{\n0\n}"), std::string::npos);
    EXPECT_NE(empty.find("E_size = 0;"), std::string::npos);
}

TEST(Embed, SymbolMustBeAnIdentifier) {
    for (const char* good : {"GAMEBMP", "_x1", "a"}) EXPECT_TRUE(IsIdentifier(good)) << good;
    for (const char* bad : {"", "1abc", "a-b", "a b", "x;y"}) EXPECT_FALSE(IsIdentifier(bad)) << bad;
}

TEST(Files, WriteCreatesFoldersAndReplacesWhole) {
    const std::string path = ::testing::TempDir() + "assetgen_files/a/b/data.bin";
    ASSERT_TRUE(WriteFileBytes(path, {1, 2, 3, 4}));
    // The second write is shorter, so bytes left from the first would show up in the read below.
    ASSERT_TRUE(WriteFileBytes(path, {9}));
    auto back = ReadFileBytes(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, (std::vector<std::uint8_t>{9}));
    EXPECT_FALSE(ReadFileBytes(path + ".tmp")) << "temporary file left behind";
    std::string error;
    // On Linux no folder can be created under /proc, so the write has to fail.
    EXPECT_FALSE(WriteFileBytes("/proc/assetgen-cannot-write/x", {1}, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
