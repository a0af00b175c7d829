// The SDL output: with SDL's dummy driver the device's thread mixes while the
// main thread plays and stops; without any usable driver the service says so
// once and carries on without sound.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/audio.h"
#include "sound_fixtures.h"

namespace {

using namespace sound_fixtures;

struct Service {
    std::unique_ptr<plat::Performance> performance;
    std::unique_ptr<plat::Loader> loader;
    std::unique_ptr<plat::Segment> song, effect;
};

// Sets the service up with a song and an effect from dir; every step must succeed.
void Start(Service& s, const TempDir& dir) {
    ASSERT_TRUE(plat::AudioInitialize());
    s.performance = plat::CreatePerformance();
    ASSERT_TRUE(s.performance && s.performance->InitAudio(nullptr, 64));
    s.loader = plat::CreateLoader();
    ASSERT_TRUE(s.loader && s.loader->SetSearchDirectory(dir.path().string()));
    s.song = s.loader->LoadSegmentFromFile("song.mid");
    s.effect = s.loader->LoadSegmentFromFile("hit.wav");
    ASSERT_TRUE(s.song && s.effect);
    ASSERT_TRUE(s.song->SetStandardMidiFile() && s.song->Download(s.performance.get()));
    ASSERT_TRUE(s.song->SetRepeats(plat::REPEAT_INFINITE));
    ASSERT_TRUE(s.effect->Download(s.performance.get()));
}

void Stop(Service& s) {
    s.song.reset();
    s.effect.reset();
    s.performance.reset();
    plat::AudioUninitialize();
}

class AudioSdl : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("song.mid", DenseSong(1));
        dir.Write("hit.wav", Wav(Ramp(4000)));
    }
    TempDir dir;
};

TEST_F(AudioSdl, PlaysAndStopsWhileTheDeviceMixes) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing::internal::CaptureStderr();
    Service s;
    Start(s, dir);
    for (int round = 0; round < 20; ++round) {
        EXPECT_TRUE(s.performance->PlaySegment(s.song.get(), false));
        for (int i = 0; i < 5; ++i) EXPECT_TRUE(s.performance->PlaySegment(s.effect.get(), true));
        SDL_Delay(5);  // lets the device's thread mix in between; nothing depends on how much
        EXPECT_TRUE(s.performance->SetMasterVolume(round % 2 ? plat::VOLUME_FULL : plat::VOLUME_SILENT));
        EXPECT_TRUE(s.performance->StopSegment(s.effect.get()));
        if (round % 4 == 3) {
            EXPECT_TRUE(s.performance->Stop());
        }
    }
    Stop(s);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(AudioSdl, WithoutADeviceTheServiceSaysSoOnceAndGoesOn) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    testing::internal::CaptureStderr();
    Service s;
    Start(s, dir);
    auto second = plat::CreatePerformance();
    ASSERT_TRUE(second && second->InitAudio(nullptr, 64));
    EXPECT_TRUE(s.performance->PlaySegment(s.song.get(), false));
    EXPECT_TRUE(second->PlaySegment(s.effect.get(), true));
    EXPECT_TRUE(s.performance->Stop());
    second.reset();
    Stop(s);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no sound device"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
