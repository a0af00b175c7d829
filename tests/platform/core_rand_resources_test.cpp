#include <gtest/gtest.h>

#include <cstring>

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

TEST(Resources, FindBitmapByName) {
    plat::Instance* instance = Start();
    const plat::BinaryResource* sheet = plat::FindBitmapResource(instance, "GAMEBMP");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->data, kSheet);
    EXPECT_EQ(sheet->size, sizeof kSheet);
    EXPECT_EQ(plat::FindBitmapResource(instance, "OTHER"), nullptr);
    EXPECT_EQ(plat::FindBitmapResource(nullptr, "GAMEBMP"), nullptr);
}

}  // namespace
