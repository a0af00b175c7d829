// The sound-slot module, built once per program variant: loading rules, which
// performance plays what, stopping, muting, and the box that each failing
// step shows.
#include "sound_slots.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "sound_fixtures.h"

namespace {

using namespace sound_fixtures;
namespace hl = plat::headless;
using S = hl::AudioStep;

// The two lengths differ so that a test can tell the sounds apart by when they end or wrap: after
// 1000 frames the loop is back at its start, while the hit still has 2000 to go.
constexpr std::size_t LOOP_FRAMES = 1000;
constexpr std::size_t HIT_FRAMES = 3000;

// An empty buffer counts as silent too, so the callers mix a positive number of frames before they
// ask.
bool Silent(const std::vector<std::int16_t>& s) {
    return std::all_of(s.begin(), s.end(), [](std::int16_t v) { return v == 0; });
}

// Collects the texts of the recorded boxes in order and checks caption and owner on the way, so a
// test that compares texts checks those as well. The checks are EXPECT because ASSERT cannot be
// used in a function that returns a value.
std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const hl::BoxRecord& b : hl::MessageBoxes()) {
        EXPECT_EQ(b.caption, "Error");
        EXPECT_FALSE(b.owned);
        texts.push_back(b.text);
    }
    return texts;
}

using Texts = std::vector<std::string>;

// Each test gets its own folder with four sound files and runs inside it. Sound set-up is left to
// Start, so that a test can first load too early, take away the sound font or make a step fail.
class SoundSlots : public ::testing::Test {
protected:
    void SetUp() override {
        hl::Reset();
        dir.Write("data/loop.wav", Wav(Ramp(LOOP_FRAMES)));
        dir.Write("data/hit.wav", Wav(Ramp(HIT_FRAMES)));
        dir.Write("data/song.mid", Midi({{0, 300, 0, 60}, {0, 300, 1, 67}}, 96, {0, 48}));
        dir.Write("data/over.mid", Jingle());
        // The tests name sounds relative to the current folder, so the folder is entered before
        // any set-up, and the old one is kept for TearDown.
        ASSERT_TRUE(getcwd(oldDir, sizeof oldDir));
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
    }
    void TearDown() override {
        // This also runs after tests that have already released or whose set-up failed, so
        // ReleaseDirectMusic has to cope with being called twice and with a half-finished set-up.
        ReleaseDirectMusic();
        plat::headless::SetSoundFont(nullptr);
        // The member dir is destroyed only after TearDown, so by then the process no longer stands
        // in its folder.
        EXPECT_EQ(chdir(oldDir), 0);
        hl::Reset();
    }
    // Set-up must succeed without a box, so that the boxes a test compares later come from its own
    // steps. A failed assertion here leaves only this function, not the calling test.
    void Start() {
        ASSERT_TRUE(InitDirectMusic(nullptr));
        ASSERT_TRUE(BoxTexts().empty());
    }

    TempDir dir;
    char oldDir[4096] = {};
};

TEST_F(SoundSlots, OnlySlotsZeroToTwentyNineLoad) {
    Start();
    // -1 and 30 lie just outside the range, 0 and 29 are its ends.
    struct Case {
        int slot;
        bool loads;
    } cases[] = {{-1, false}, {30, false}, {0, true}, {29, true}};
    // The answer is true for refused slots as well, so only the slot table shows what was loaded.
    for (const Case& c : cases) EXPECT_TRUE(LoadSoundSlot("data/hit.wav", c.slot, false, false));
    for (const Case& c : cases) {
        // The refused numbers are not looked up, since they would index outside the table.
        if (c.loads) {
            EXPECT_NE(g_SoundSlots[c.slot], nullptr) << c.slot;
        }
    }
    // Exactly two slots are taken, so a refused load did not end up in some other slot either.
    EXPECT_EQ(std::count(std::begin(g_SoundSlots), std::end(g_SoundSlots), nullptr), SOUND_SLOT_COUNT - 2);
    EXPECT_TRUE(BoxTexts().empty());
}

// An early load answers true but is dropped, not put off: the slot is still empty after set-up.
TEST_F(SoundSlots, LoadingBeforeSetUpIsIgnored) {
    EXPECT_TRUE(LoadSoundSlot("data/hit.wav", 1, false, false));
    EXPECT_EQ(g_SoundSlots[1], nullptr);
    Start();
    EXPECT_EQ(g_SoundSlots[1], nullptr);
}

TEST_F(SoundSlots, ASlotKeepsItsFirstSound) {
    Start();
    // Static, because the slot keeps this pointer and is released only in TearDown, after the
    // test's locals are gone.
    static const char first[] = "data/hit.wav";
    LoadSoundSlot(first, 3, false, false);
    LoadSoundSlot("data/over.mid", 3, true, true);
    ASSERT_NE(g_SoundSlots[3], nullptr);
    EXPECT_EQ(g_SoundSlots[3]->m_fileName, first);  // the caller's text itself
    EXPECT_FALSE(g_SoundSlots[3]->m_isMidi);
    PlaySoundSlot(3);
    // Mixing exactly the hit's length plays it to its end. The last sample is then the right
    // channel of frame 2999, and no voice is left.
    const auto out = hl::MixAudio(HIT_FRAMES);
    EXPECT_EQ(out.back(), RampRight(HIT_FRAMES - 1));
    EXPECT_EQ(hl::PlayingVoices(), 0);
}

TEST_F(SoundSlots, EmptyOrOutOfRangeSlotsDoNothing) {
    Start();
    // -1 and 30 are out of range; 5 is a valid slot that nothing was loaded into.
    for (int slot : {-1, 5, 30}) {
        PlaySoundSlot(slot);
#if SOUND_HAS_STOP_SLOT
        StopSoundSlot(slot);
#endif
    }
    EXPECT_EQ(hl::PlayingVoices(), 0);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(SoundSlots, MusicAndEffectsShareTheOnePerformanceUnlessThereAreTwo) {
    Start();
    LoadSoundSlot("data/loop.wav", 0, false, true);
    LoadSoundSlot("data/song.mid", 1, true, true);
#if SOUND_TWO_PERFORMANCES
    EXPECT_EQ(g_SoundSlots[0]->m_pPerformance, g_pPerformanceSE);
    EXPECT_EQ(g_SoundSlots[1]->m_pPerformance, g_pPerformance);
#endif
    PlaySoundSlot(0);
    PlaySoundSlot(1);  // a looping song replaces the primary of its performance
    EXPECT_EQ(hl::PlayingVoices(), SOUND_TWO_PERFORMANCES ? 2 : 1);
}

TEST_F(SoundSlots, OnlyLoopingSoundsPlayAsPrimary) {
    Start();
    LoadSoundSlot("data/song.mid", 0, true, true);
    LoadSoundSlot("data/over.mid", 1, true, false);
    LoadSoundSlot("data/hit.wav", 2, false, false);
    PlaySoundSlot(0);
    PlaySoundSlot(1);  // a game-over tune sounds over the song
    PlaySoundSlot(1);
    PlaySoundSlot(2);
    PlaySoundSlot(2);
    // One voice for the song plus two each for the tune and the hit, as sounds that don't loop add
    // a voice at every play.
    EXPECT_EQ(hl::PlayingVoices(), 5);
    // The new primary takes the place of the old one, so the count stays at 1 + 2 + 2.
    PlaySoundSlot(0);  // the song starts over, the others play on
    EXPECT_EQ(hl::PlayingVoices(), 5);
}

#if SOUND_HAS_STOP_ALL
TEST_F(SoundSlots, StopAllSoundsStopsEveryPerformance) {
    Start();
    LoadSoundSlot("data/loop.wav", 0, false, true);
    LoadSoundSlot("data/song.mid", 1, true, true);
    LoadSoundSlot("data/hit.wav", 2, false, false);
    for (int slot : {0, 1, 2, 2}) PlaySoundSlot(slot);
    // With one performance the song has replaced the loop, which leaves the song and two hits;
    // with two, the loop plays on beside them.
    ASSERT_EQ(hl::PlayingVoices(), SOUND_TWO_PERFORMANCES ? 4 : 3);
    StopAllSounds();
    EXPECT_EQ(hl::PlayingVoices(), 0);
    EXPECT_TRUE(Silent(hl::MixAudio(512)));
}
#endif

#if SOUND_HAS_STOP_SLOT
TEST_F(SoundSlots, StopSoundSlotStopsEveryInstanceOfThatSlotOnly) {
    Start();
    LoadSoundSlot("data/loop.wav", 0, false, true);
    LoadSoundSlot("data/hit.wav", 1, false, false);
    for (int slot : {0, 1, 1}) PlaySoundSlot(slot);
    StopSoundSlot(1);
    EXPECT_EQ(hl::PlayingVoices(), 1);
    StopSoundSlot(0);
    EXPECT_EQ(hl::PlayingVoices(), 0);
}
#endif

#if SOUND_HAS_MUTE
TEST_F(SoundSlots, MutedSoundsAreSilentButKeepRunning) {
    Start();
    LoadSoundSlot("data/loop.wav", 0, false, true);
    LoadSoundSlot("data/hit.wav", 1, false, false);
    PlaySoundSlot(0);
    hl::MixAudio(100);
    MuteSound();
    PlaySoundSlot(1);  // started while muted
    EXPECT_TRUE(Silent(hl::MixAudio(200)));
    EXPECT_EQ(hl::PlayingVoices(), 2);
    UnmuteSound();
    // The loop has run 100 frames before the mute and 200 during it, the hit 200 since its start.
    // The first frame heard is therefore loop frame 300 plus hit frame 200. Samples alternate left
    // and right, so the left one of frame k is at 2 * k.
    const auto out = hl::MixAudio(10);
    for (std::size_t k = 0; k < 10; ++k)
        EXPECT_EQ(out[2 * k], RampLeft((300 + k) % LOOP_FRAMES) + RampLeft(200 + k)) << k;
}
#endif

TEST_F(SoundSlots, EachFailingSetUpStepShowsItsBoxAndEndsTheProgram) {
    struct Case {
        S step;
        // The step fails from this call on: 1 fails at once, 2 lets the first call through.
        int fromCall;
        const char* text;
    };
    std::vector<Case> cases = {
        {S::Initialize, 1, "COMの初期化に失敗"},
        {S::CreatePerformance, 1, "パフォーマンスの作成に失敗"},
        {S::InitAudio, 1, "パフォーマンスの初期化に失敗"},
        {S::DefaultAudioPath, 1, "デフォルト・オーディオパスの取得に失敗"},
        {S::CreateLoader, 1, "ローダーの作成に失敗"},
        {S::CurrentDirectory, 1, "ローダーの初期化（検索パスをカレント・ディレクトリに設定）に失敗"},
        {S::SearchDirectory, 1, "ローダーに検索パスを設定に失敗"},
    };
#if SOUND_TWO_PERFORMANCES
    // The effects performance fails where the music one got through.
    cases.push_back({S::CreatePerformance, 2, "パフォーマンスの作成に失敗"});
    cases.push_back({S::InitAudio, 2, "パフォーマンスの初期化に失敗"});
    cases.push_back({S::DefaultAudioPath, 2, "デフォルト・オーディオパスの取得に失敗"});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each round needs a clean platform, or the step and the box of the round before would
        // count in this one.
        hl::Reset();
        hl::FailAudioStep(c.step, c.fromCall);
        EXPECT_FALSE(InitDirectMusic(nullptr));
        // The list must hold this one text, so set-up stops at the first failing step and shows no
        // further box.
        EXPECT_EQ(BoxTexts(), Texts{c.text});
        ReleaseDirectMusic();
    }
}

// Makes folders, each in the last, and enters them one relative step at a
// time (a name has at most 255 bytes, and a path of 4096 bytes or more cannot
// be named at once), until the current folder's path, from `from` bytes, has
// `length` bytes. Their names, outermost first.
std::vector<std::string> EnterFoldersUpTo(std::size_t from, std::size_t length) {
    // Nothing is made when `from` already reaches `length`; the list is then empty.
    std::vector<std::string> names;
    for (std::size_t size = from; size < length;) {
        // One byte goes to the slash before the name. From 60 to 259 bytes the room is 198, and a
        // single name of 198 bytes gives 60 + 1 + 198 = 259.
        const std::size_t room = length - size - 1;
        names.push_back(std::string(std::min<std::size_t>(room < 202 ? room : 100, 200), 'f'));
        if (mkdir(names.back().c_str(), 0700) != 0 || chdir(names.back().c_str()) != 0) {
            ADD_FAILURE() << "cannot make and enter a folder at " << size << " bytes";
            break;
        }
        size += 1 + names.back().size();
    }
    return names;
}

// Empties the current folder of its data folder and leaves and removes the
// folders that EnterFoldersUpTo made, innermost first.
void LeaveAndRemoveFolders(const std::vector<std::string>& names) {
    std::error_code error;
    // Removed by its relative name, as the full path may be too long to use. It has to go first,
    // because rmdir takes only empty folders.
    std::filesystem::remove_all("data", error);
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        // A folder is removed from its parent, so each round steps up before it names the folder
        // it just left.
        EXPECT_EQ(chdir(".."), 0);
        EXPECT_EQ(rmdir(name->c_str()), 0) << *name;
    }
}

// The search folder is the current folder at set-up, however long its path
// (one of 260 bytes or more ended every program at start-up), and a sound
// named from it loads and plays: one of 4096 bytes or more, which cannot be
// named whole, too (sounds named from a folder of about 4080 bytes failed).
TEST_F(SoundSlots, AFolderOfAnyPathLengthIsTheSearchFolder) {
    // The lengths lie on both sides of 260 and of 4096 bytes, with some well away from either.
    for (const std::size_t length : {259u, 260u, 1000u, 4000u, 4090u, 4096u, 6000u}) {
        SCOPED_TRACE(length);
        const std::vector<std::string> names = EnterFoldersUpTo(dir.path().string().size(), length);
        std::string folder;
        ASSERT_TRUE(plat::GetCurrentDirectory(&folder));
        EXPECT_EQ(folder.size(), length);
        std::filesystem::create_directory("data");
        // The sounds are copied here because the names are looked up from the folder that is
        // current at Start, no longer from the fixture's own.
        std::filesystem::copy_file(dir.path() / "data/hit.wav", "data/hit.wav");
        std::filesystem::copy_file(dir.path() / "data/over.mid", "data/over.mid");
        hl::Reset();
        Start();
        LoadSoundSlot("data/hit.wav", 0, false, false);
        LoadSoundSlot("data/over.mid", 1, true, false);
        EXPECT_TRUE(BoxTexts().empty());
        PlaySoundSlot(0);
        EXPECT_FALSE(Silent(hl::MixAudio(64)));
        ReleaseDirectMusic();
        LeaveAndRemoveFolders(names);
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
    }
}

TEST_F(SoundSlots, EachFailingLoadStepShowsItsBoxAndTheGameGoesOn) {
    struct Case {
        S step;
        const char* file;
        bool isMidi, isLoop;
        const char* text;
        // 0 where the failed step keeps the sound from playing, 1 where it still plays.
        int voicesAfterPlay;
    } cases[] = {
        {S::LoadSegment, "data/hit.wav", false, false, "セグメント作成（ファイルをロード）に失敗", 0},
        {S::GetLength, "data/hit.wav", false, false, "セグメントの長さを取得に失敗", 1},
        {S::SetMidiParam, "data/over.mid", true, false, "スタンダードMIDIファイルの場合は、パラメータを設定するに失敗",
         0},
        {S::Download, "data/hit.wav", false, false, "バンドのダウンロードに失敗", 0},
        {S::SetRepeats, "data/loop.wav", false, true, "ループ設定に失敗", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        hl::Reset();
        Start();
        // Set only after Start, so that set-up runs undisturbed and the load alone meets the
        // failure.
        hl::FailAudioStep(c.step);
        LoadSoundSlot(c.file, 7, c.isMidi, c.isLoop);
        EXPECT_EQ(BoxTexts(), Texts{c.text});
        ASSERT_NE(g_SoundSlots[7], nullptr);  // occupied whatever happened
        PlaySoundSlot(7);
        EXPECT_EQ(hl::PlayingVoices(), c.voicesAfterPlay);
        ReleaseDirectMusic();
    }
}

TEST_F(SoundSlots, LoopWhoseRepeatsFailedPlaysOnce) {
    Start();
    hl::FailAudioStep(S::SetRepeats);
    LoadSoundSlot("data/loop.wav", 0, false, true);
    PlaySoundSlot(0);
    // One pass of the loop is 1000 frames; a sound that repeated would still have its voice after
    // them.
    hl::MixAudio(LOOP_FRAMES);
    EXPECT_EQ(hl::PlayingVoices(), 0);
}

TEST_F(SoundSlots, MissingFileShowsOneBoxAndLeavesItsSlotSilentAndTaken) {
    Start();
    LoadSoundSlot("data/none.wav", 4, false, false);
    // Slot 4 counts as taken although its file was missing, so this load is ignored without a box,
    // while the same file loads into slot 5.
    LoadSoundSlot("data/hit.wav", 4, false, false);
    LoadSoundSlot("data/hit.wav", 5, false, false);
    EXPECT_EQ(BoxTexts(), Texts{"セグメント作成（ファイルをロード）に失敗"});
    ASSERT_NE(g_SoundSlots[4], nullptr);
    EXPECT_EQ(g_SoundSlots[4]->m_pSegment, nullptr);
    PlaySoundSlot(4);
    EXPECT_EQ(hl::PlayingVoices(), 0);
    PlaySoundSlot(5);
    EXPECT_FALSE(Silent(hl::MixAudio(64)));
}

TEST_F(SoundSlots, WithoutTheSoundFontMusicIsSilentAndEffectsPlay) {
    plat::headless::SetSoundFont("/nonexistent/font.sf2");
    Start();
    LoadSoundSlot("data/song.mid", 0, true, true);
    LoadSoundSlot("data/over.mid", 1, true, false);
    LoadSoundSlot("data/hit.wav", 2, false, false);
    // One box for each of the two MIDI files; the wave file needs no font and gives the single
    // voice below.
    EXPECT_EQ(BoxTexts(), (Texts{"バンドのダウンロードに失敗", "バンドのダウンロードに失敗"}));
    for (int slot : {0, 1, 2}) PlaySoundSlot(slot);
    EXPECT_EQ(hl::PlayingVoices(), 1);
}

TEST_F(SoundSlots, ReleaseGoesOnPastFailedCloseDowns) {
    Start();
    LoadSoundSlot("data/loop.wav", 0, false, true);
    LoadSoundSlot("data/song.mid", 1, true, true);
    PlaySoundSlot(0);
    PlaySoundSlot(1);
    // The failure lasts for later calls too, so with two performances both close-downs fail, and
    // each shows a box naming its own.
    hl::FailAudioStep(S::CloseDown);
    ReleaseDirectMusic();
#if SOUND_TWO_PERFORMANCES
    EXPECT_EQ(BoxTexts(), (Texts{"パフォーマンスを開放g_pPerformance->CloseDown()に失敗",
                                 "パフォーマンスを開放g_pPerformanceSE->CloseDown()に失敗"}));
    EXPECT_EQ(g_pPerformanceSE, nullptr);
#else
    EXPECT_EQ(BoxTexts(), Texts{"パフォーマンスを開放g_pPerformance->CloseDown()に失敗"});
#endif
    EXPECT_EQ(g_pPerformance, nullptr);
    EXPECT_EQ(g_pLoader, nullptr);
    EXPECT_EQ(g_pAudioPath, nullptr);
    // Every slot is empty again, even though closing down failed before.
    EXPECT_EQ(std::count(std::begin(g_SoundSlots), std::end(g_SoundSlots), nullptr), SOUND_SLOT_COUNT);
    EXPECT_EQ(hl::PlayingVoices(), 0);
}

}  // namespace
