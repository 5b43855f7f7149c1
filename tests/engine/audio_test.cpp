/*
 * Checks sound playback at two levels. Voices are handles from Audio, and their clips move on as
 * Audio::Update is given time, so lengths and limits are tested without waiting. The device test
 * plays on mixer channels and watches the memory held by decoded samples.
 */
#include "engine/audio/audio.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "engine/assets/data_files.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "support/stage_test.h"

namespace {

using AudioTest = StageTest;

TEST_F(AudioTest, AVoiceLastsAsLongAsItsClipUnlessItLoopsOrIsPaused) {
    const float length = AudioClip::Find("chest_open")->seconds;
    Voice once = Audio::Play("chest_open", {});
    Voice loop = Audio::Play("chest_open", {.loop = true});
    // While paused, updates move no voice on: twice the length goes by and once still has its
    // whole clip left.
    Audio::SetPaused(true);
    Audio::Update(2 * length);
    Audio::SetPaused(false);
    Audio::Update(0.9f * length);
    EXPECT_TRUE(once.isPlaying());
    Audio::Update(0.2f * length);
    EXPECT_FALSE(once.isPlaying());

    loop.SetVolume(0.25f);
    EXPECT_EQ(loop.volume(), 0.25f);
    loop.Stop();
    EXPECT_FALSE(loop.isPlaying());
}

TEST_F(AudioTest, BeyondTheCapsTheOldestEffectGivesWayAndItsHandleIsHarmless) {
    const Voice loop = Audio::Play("chest_open", {.loop = true});
    std::vector<Voice> voices;
    // This is one more than the cap, so the first handle's voice has given way, and stopping
    // through that handle must not end its successor. The loop does not count here: the effects
    // alone fill the cap.
    for (int i = 0; i <= Audio::MAX_VOICES_OF_ONE_CLIP; ++i) voices.push_back(Audio::Play("chest_open", {}));
    voices.front().Stop();
    EXPECT_EQ(std::ranges::count_if(voices, &Voice::isPlaying), Audio::MAX_VOICES_OF_ONE_CLIP);
    EXPECT_TRUE(voices.back().isPlaying());

    for (const std::string& name : DataFiles::List("audio", ".wav")) voices.push_back(Audio::Play(name, {}));
    // The loop does take one of MAX_VOICES, which leaves one less for effects.
    EXPECT_EQ(std::ranges::count_if(voices, &Voice::isPlaying), Audio::MAX_VOICES - 1);
    EXPECT_TRUE(loop.isPlaying() && voices.back().isPlaying());
}

TEST(AudioDeviceTest, KeepsItsEffectsDecodedWithinBoundsAndNeverDropsOneThatPlays) {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::unique_ptr<AudioDevice> device = AudioDevice::Open(4);
    if (!device) GTEST_SKIP() << "no sound device";

    const AudioClip& longest = *AudioClip::Find("awaken");
    device->Start(1, longest, true, 1);
    for (const std::string& name : DataFiles::List("audio", ".wav")) {
        device->Start(0, *AudioClip::Find(name), false, 1);
        device->Stop(0);
        EXPECT_LE(device->decodedBytes(), AudioDevice::DECODED_BYTES) << name;
    }
    // Freeing its samples would have stopped it.
    EXPECT_TRUE(Mix_Playing(1));
}

}  // namespace
