// Reading pictures, the sheet's palette and colour key, and where the sheet comes from.
#include "platform/headless.h"
#include "platform/headless_video2d.h"
#include "test_support.h"

namespace {

// Checks how the bytes of a bitmap become a picture, a palette and a transparent key. The first
// tests hand bytes built by MakeBmp straight to plat::ReadBmp; the SheetTest ones place them in
// g_ProgramSheet or in the file GAMEBMP, run StartVideo and inspect the sheet surface and palette
// that result. Ramp and DefaultEntry supply the expected colours, which Same compares. Tests that
// start the video repeatedly release it and reset the headless platform in between.
std::vector<plat::PaletteEntry> Ramp(int n) {
    std::vector<plat::PaletteEntry> pal(256);
    // Red and blue differ in every entry filled here, so a swap of the two always shows: entry 1
    // is (3, 101, 249) with flags 1. Red wraps past 255, so entry 86 has red 2.
    for (int i = 0; i < n; ++i)
        pal[static_cast<std::size_t>(i)] =
            plat::PaletteEntry{static_cast<std::uint8_t>(i * 3), static_cast<std::uint8_t>(100 + i),
                               static_cast<std::uint8_t>(250 - i), static_cast<std::uint8_t>(i & 1)};
    return pal;
}

plat::PaletteEntry DefaultEntry(int i) {
    return plat::PaletteEntry{static_cast<std::uint8_t>(((i >> 5) & 7) * 255 / 7),
                              static_cast<std::uint8_t>(((i >> 2) & 7) * 255 / 7),
                              static_cast<std::uint8_t>((i & 3) * 255 / 3), 0};
}

bool Same(const plat::PaletteEntry& a, const plat::PaletteEntry& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.flags == b.flags;
}

TEST(ReadBmpTest, ReadsTheFormsPictureToolsWrite) {
    // A width of 5 leaves the rows short of a multiple of four bytes at each depth tried, so the
    // stored rows carry padding that must not end up in the pixels.
    const std::vector<std::uint8_t> px = {1, 2, 3, 0, 3, 2, 1, 0, 1, 1, 2, 2, 3, 3, 0, 0, 1, 0, 1, 0};  // 5x4
    const auto pal = Ramp(4);
    struct Case {
        const char* what;
        BmpOptions options;
    } const cases[] = {
        {"8 bits bottom-up", {}},
        {"8 bits top-down", {.topDown = true}},
        {"4 bits", {.colorsUsed = 16, .tableEntries = 16, .bits = 4}},
        {"2 colours", {.colorsUsed = 0, .tableEntries = 2, .bits = 1}},
        {"108-byte header", {.infoSize = 108}},
        {"124-byte header", {.infoSize = 124}},
        {"resource form", {.fileHeader = false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto pixels = px;
        // One bit holds only the indices 0 and 1, so the picture is reduced to its lowest bits
        // first: 3 becomes 1 and 2 becomes 0.
        if (c.options.bits == 1)
            for (auto& p : pixels) p &= 1;
        const auto bytes = MakeBmp(5, 4, pixels, pal, c.options);
        plat::Bitmap bmp;
        ASSERT_TRUE(plat::ReadBmp(bytes.data(), bytes.size(), &bmp));
        EXPECT_EQ(bmp.width, 5);
        EXPECT_EQ(bmp.height, 4);
        EXPECT_EQ(bmp.pixels, pixels);
        // The smallest table in the cases has two colours. Entry 1 has three different channels
        // and flags 1, so the next check covers channel order and the fourth byte as well.
        ASSERT_GE(bmp.colors.size(), 2u);
        EXPECT_TRUE(Same(bmp.colors[1], pal[1]));
    }
}

TEST(ReadBmpTest, RefusesWhatItCannotTrust) {
    // Four one-byte pixels fill a row without padding, so dropping the last byte of the file cuts
    // off a real pixel.
    const std::vector<std::uint8_t> px(16, 1);
    const auto good = MakeBmp(4, 4, px, Ramp(4));
    // Changes one byte of a valid file, so that a refusal can be put down to that field alone.
    // Byte 13 is the high byte of the pixel offset, so 0x7F there points about two thousand
    // million bytes in.
    auto patched = [&](std::size_t at, std::uint8_t value) {
        auto b = good;
        b[at] = value;
        return b;
    };
    // Writes a whole field, lowest byte first as the format stores it: 20 becomes 20, 0, 0, 0.
    // That offset lies past the 14-byte file header but inside the header that follows it.
    auto patched32 = [&](std::size_t at, std::uint32_t value) {
        auto b = good;
        for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
        return b;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } const cases[] = {
        {"truncated pixels", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"truncated header", std::vector<std::uint8_t>(good.begin(), good.begin() + 30)},
        {"24 bits", patched(28, 24)},
        {"run-length compressed", patched(30, 1)},
        {"zero width", patched(18, 0)},
        {"header size 12", patched(14, 12)},
        {"header size 200", patched(14, 200)},
        {"pixel offset past the end", patched(13, 0x7F)},
        {"pixel offset inside the header", patched32(10, 20)},
        {"nothing", {}},
    };
    for (const Case& c : cases) {
        plat::Bitmap bmp;
        // The last case passes a size of 0, for which data() may be null, so the size has to be
        // checked before a byte is read.
        EXPECT_FALSE(plat::ReadBmp(c.bytes.data(), c.bytes.size(), &bmp)) << c.what;
    }
}

class SheetTest : public Shell2DTest {};

TEST_F(SheetTest, ResourceThenFileThenFailure) {
    // A different picture in the working folder: the resource still wins.
    std::vector<std::uint8_t> filePixels(64 * 64, 9);
    // Pixel 0 differs from the rest because it becomes the sheet's colour key, checked below as 4;
    // pixel 1 stays 9 and shows that the file's picture was loaded.
    filePixels[0] = 4;
    WriteFile("GAMEBMP", MakeBmp(64, 64, filePixels, Ramp(16)));
    ASSERT_TRUE(StartVideo());
    EXPECT_EQ(g_pDDSSheet->Width(), kSheetWidth);
    EXPECT_EQ(g_pDDSSheet->Pixels()[1], TestSheetPixels()[1]);
    ReleaseDirectDraw();
    plat::headless::Reset();

    // No resource: the file.
    g_ProgramSheet.clear();
    ASSERT_TRUE(StartVideo());
    EXPECT_EQ(g_pDDSSheet->Width(), 64);
    EXPECT_EQ(g_pDDSSheet->Pixels()[1], 9);
    plat::ColorKey key;
    ASSERT_EQ(g_pDDSSheet->GetColorKey(plat::CKEY_SRCBLT, &key), plat::V_OK);
    EXPECT_EQ(key.low, 4u);
    ReleaseDirectDraw();
    plat::headless::Reset();

    // Neither: the set-up fails, without a message box.
    std::filesystem::remove("GAMEBMP");
    EXPECT_FALSE(StartVideo());
    EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

TEST_F(SheetTest, HelpersReportOnTheDebuggerOutput) {
    // A resource too short to hold a header: the default palette, and the file serves the picture.
    g_ProgramSheet.assign(10, 0);
    std::vector<std::uint8_t> filePixels(16 * 16, 9);
    WriteFile("GAMEBMP", MakeBmp(16, 16, filePixels, Ramp(16)));
    ASSERT_TRUE(StartVideo());
    plat::PaletteEntry entry;
    g_pDDPalette->GetEntries(200, 1, &entry);
    EXPECT_TRUE(Same(entry, DefaultEntry(200)));
    // The picture cannot be had again after a loss.
    std::filesystem::remove("GAMEBMP");
    plat::headless::LoseDisplay();
    // Presenting notices the loss and tries to restore the sheet. The resource is too short and
    // the file is gone, so there is no source left to reload from.
    PresentBackBuffer(g_hWnd);
    // The whole output is compared, so an extra, missing or reordered message fails the test too.
    EXPECT_EQ(plat::headless::DebugOutput(), (std::vector<std::string>{"lock resource failed\n", "handle is null\n"}));
}

TEST_F(SheetTest, KeyIsTheTopLeftPixel) {
    ASSERT_TRUE(StartVideo());
    plat::ColorKey key;
    ASSERT_EQ(g_pDDSSheet->GetColorKey(plat::CKEY_SRCBLT, &key), plat::V_OK);
    EXPECT_EQ(key.low, kSheetKey);
    // Equal ends make the key a single index rather than a range.
    EXPECT_EQ(key.high, kSheetKey);
    // A colour given: the nearest palette entry, and (0, 0) is left as it was.
    EXPECT_EQ(MatchSurfaceColor(g_pDDSSheet, plat::MakeRgb(10, 30, 245)), 10u);
    EXPECT_EQ(g_pDDSSheet->Pixels()[0], kSheetKey);
    // CLR_INVALID asks for no particular colour, so the result is the index already at the top
    // left.
    EXPECT_EQ(MatchSurfaceColor(g_pDDSSheet, plat::CLR_INVALID), kSheetKey);
}

TEST_F(SheetTest, PaletteFromTheResourceKeepsTheDefaultBeyondItsColourCount) {
    const auto pal = Ramp(16);
    g_ProgramSheet = MakeBmp(16, 16, std::vector<std::uint8_t>(256, 1), pal, {.colorsUsed = 16, .tableEntries = 16});
    ASSERT_TRUE(StartVideo());
    plat::PaletteEntry got[256];
    ASSERT_EQ(g_pDDPalette->GetEntries(0, 256, got), plat::V_OK);
    for (int i = 0; i < 16; ++i) {
        plat::PaletteEntry want = pal[static_cast<std::size_t>(i)];
        // Ramp gives its odd entries flags 1, but a palette taken from the resource reports 0 for
        // all of them.
        want.flags = 0;
        EXPECT_TRUE(Same(got[i], want)) << i;
    }
    for (int i = 16; i < 256; ++i) EXPECT_TRUE(Same(got[i], DefaultEntry(i))) << i;
}

TEST_F(SheetTest, DefaultPaletteWithoutResourceOrFile) {
    g_ProgramSheet.clear();
    StartVideo();  // fails at the sheet; the palette exists
    ASSERT_NE(g_pDDPalette, nullptr);
    plat::PaletteEntry got[256];
    g_pDDPalette->GetEntries(0, 256, got);
    for (int i = 0; i < 256; ++i) ASSERT_TRUE(Same(got[i], DefaultEntry(i))) << i;
    // Two entries are spelled out so that the test does not rest on the formula in DefaultEntry
    // alone.
    EXPECT_TRUE(Same(got[255], (plat::PaletteEntry{255, 255, 255, 0})));
    EXPECT_TRUE(Same(got[0x1D], (plat::PaletteEntry{0, 255, 85, 0})));
}

TEST_F(SheetTest, PaletteFromAFileSwapsTheCountedEntriesWhereverTheTableStarts) {
    const auto pal = Ramp(256);
    struct Case {
        const char* what;
        BmpOptions options;
        int swapped;  // entries read as red, green, blue; the rest keep the file's byte order
    } const cases[] = {
        {"40-byte header, 4 colours", {.colorsUsed = 4}, 4},        {"40-byte header, all colours", {}, 256},
        {"108-byte header", {.infoSize = 108, .colorsUsed = 8}, 8}, {"124-byte header", {.infoSize = 124}, 256},
        {"colour count above 256", {.colorsUsed = 300}, 256},
    };
    // The resource wins over the file, so it is emptied to make the palette come from GAMEBMP.
    g_ProgramSheet.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::headless::Reset();
        WriteFile("GAMEBMP", MakeBmp(8, 8, std::vector<std::uint8_t>(64, 1), pal, c.options));
        ASSERT_TRUE(StartVideo());
        plat::PaletteEntry got[256];
        g_pDDPalette->GetEntries(0, 256, got);
        for (int i = 0; i < 256; ++i) {
            const plat::PaletteEntry& p = pal[static_cast<std::size_t>(i)];
            // The file stores blue before red, and only the counted entries are put right. With 4
            // colours counted, entry 3 is expected as (9, 103, 247), but entry 5, which is (15,
            // 105, 245) in Ramp, as (245, 105, 15). Flags are kept here, unlike in the resource
            // case.
            const plat::PaletteEntry want = i < c.swapped ? p : plat::PaletteEntry{p.blue, p.green, p.red, p.flags};
            ASSERT_TRUE(Same(got[i], want)) << i;
        }
        ReleaseDirectDraw();
    }
}

}  // namespace
