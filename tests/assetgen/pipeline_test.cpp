// The build-time pipeline: the files that arcade_game_data put in a program's
// data folder, the sheet that arcade_embed_sheet compiled in, and (where the
// sound slots are built) the generated sounds played through them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "assetgen/bmp.h"
#include "assetgen/files.h"
#include "assetgen/wav.h"
#include "platform/headless.h"
#include "sound_slots.h"

extern const unsigned char TESTSHEET[];
extern const std::size_t TESTSHEET_size;

namespace {

using namespace assetgen;

const std::string DATA = ASSETGEN_DATA_DIR;

TEST(Pipeline, EmbeddedSheetIsTheGeneratorsPicture) {
    std::vector<std::uint8_t> bytes(TESTSHEET, TESTSHEET + TESTSHEET_size);
    BmpInfo info;
    std::string error;
    auto sheet = DecodeBmp8(bytes, &info, &error);
    ASSERT_TRUE(sheet) << error;
    EXPECT_EQ(sheet->Width(), 16);
    EXPECT_EQ(sheet->Height(), 8);
    EXPECT_EQ(info.xPixelsPerMetre, 7872);
    EXPECT_EQ(sheet->Get(0, 0), 0);
    EXPECT_EQ(sheet->Get(3, 5), 1);
    EXPECT_EQ(sheet->Get(15, 7), 1);
    EXPECT_EQ(sheet->Colours()[1], Hex(0x204080));
    // The same generator also wrote the copy in the data folder.
    auto onDisk = ReadFileBytes(DATA + "/tiles.bmp", &error);
    ASSERT_TRUE(onDisk) << error;
    EXPECT_EQ(*onDisk, bytes);
}

TEST(Pipeline, DataFolderHoldsEveryGeneratedFile) {
    std::string error;
    auto atlas = ReadBmp24(DATA + "/atlas.bmp", nullptr, &error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_EQ(atlas->Get(0, 0), Hex(0xC08040));
    EXPECT_EQ(atlas->Get(7, 3), KEY_GREEN);

    auto wavBytes = ReadFileBytes(DATA + "/beep.wav", &error);
    ASSERT_TRUE(wavBytes) << error;
    auto wav = DecodeWav(*wavBytes, &error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->sampleRate, 22050);
    EXPECT_EQ(wav->channels, 1);
    EXPECT_GT(*std::max_element(wav->samples.begin(), wav->samples.end()), 10000);

    // A source that names its own extension keeps it, case and all.
    auto knock = ReadFileBytes(DATA + "/knock.WAV", &error);
    ASSERT_TRUE(knock) << error;
    EXPECT_TRUE(DecodeWav(*knock, &error)) << error;
    EXPECT_FALSE(ReadFileBytes(DATA + "/knock.wav", &error));

    auto mid = ReadFileBytes(DATA + "/tune.mid", &error);
    ASSERT_TRUE(mid) << error;
    ASSERT_GT(mid->size(), 14u);
    EXPECT_EQ(std::string(mid->begin(), mid->begin() + 4), "MThd");
    EXPECT_EQ((*mid)[11], 3);  // conductor + two tracks
}

namespace hl = plat::headless;

bool Audible(const std::vector<std::int16_t>& s) {
    return std::any_of(s.begin(), s.end(), [](std::int16_t v) { return v > 500 || v < -500; });
}

class GeneratedSounds : public ::testing::Test {
protected:
    void SetUp() override {
        hl::Reset();
        ASSERT_TRUE(getcwd(oldDir_, sizeof oldDir_));
        ASSERT_EQ(chdir((DATA + "/..").c_str()), 0);  // the program's working directory
        ASSERT_TRUE(InitDirectMusic(nullptr));
    }
    void TearDown() override {
        ReleaseDirectMusic();
        EXPECT_EQ(chdir(oldDir_), 0);
        hl::Reset();
    }
    char oldDir_[4096] = {};
};

TEST_F(GeneratedSounds, LoadThroughTheSlotsAndSound) {
    LoadSoundSlot("data/beep.wav", 0, false, false);
    LoadSoundSlot("data/tune.mid", 1, true, true);
    LoadSoundSlot("data/knock.WAV", 2, false, false);
    EXPECT_TRUE(hl::MessageBoxes().empty()) << hl::MessageBoxes().front().text;
    ASSERT_NE(g_SoundSlots[0]->m_pSegment, nullptr);
    ASSERT_NE(g_SoundSlots[1]->m_pSegment, nullptr);
    ASSERT_NE(g_SoundSlots[2]->m_pSegment, nullptr);

    EXPECT_FALSE(Audible(hl::MixAudio(2000)));
    PlaySoundSlot(0);
    EXPECT_TRUE(Audible(hl::MixAudio(4000)));
    hl::MixAudio(10000);  // the beep (0.18 s) is over
    EXPECT_FALSE(Audible(hl::MixAudio(2000)));

    PlaySoundSlot(1);
    EXPECT_TRUE(Audible(hl::MixAudio(22050)));
    // The tune loops: still playing after its two bars (1.6 s at 150 bpm).
    hl::MixAudio(60000);
    EXPECT_TRUE(Audible(hl::MixAudio(22050)));
}

}  // namespace
