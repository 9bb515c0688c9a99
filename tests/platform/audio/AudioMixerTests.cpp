/*
 * Follows volumes and sounds through the mixer: decibel parameters become linear gains on a
 * device, and plays, stops and mutes reach both the device and the recorder. A recording device
 * takes the place of the sound card and keeps what it receives. Device and mixer may appear in
 * either order, and the tests cover both. Engine::Audio holds the current device and output
 * globally, so the fixture resets it before and after each test.
 */
#include "support/CaseName.h"
#include "support/RecordingAudioDevice.h"

#include <platform/audio/AudioMixer.h>
#include <platform/audio/AudioMixerGroup.h>
#include <platform/core/ServiceRecorder.h>

#include <engine/Log.h>
#include <engine/fx/Audio.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using Engine::eAudioGroup;

using RecordingDevice = TestSupport::RecordingAudioDevice;

class AudioMixerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::ServiceRecorder::Clear();
        Engine::Audio::Reset();
        Engine::Debug::SetEchoToStderr(false);
    }
    void TearDown() override
    {
        // A device registered by a test is a local of its body and already destroyed here, so its
        // pointer must not stay behind for the next test.
        Engine::Audio::Reset();
        Engine::Debug::SetEchoToStderr(true);
    }

    // The game's mixer: both volumes exposed at 0 dB, each routed to its group.
    static std::unique_ptr<Platform::AudioMixer> GameMixer()
    {
        auto mixer = std::make_unique<Platform::AudioMixer>(
            "Master",
            std::vector<std::pair<std::string, float>>{{"EffectsVolume", 0.0f}, {"MusicVolume", 0.0f}});
        mixer->RouteGroup(eAudioGroup::Effects, "EffectsVolume");
        mixer->RouteGroup(eAudioGroup::Music, "MusicVolume");
        return mixer;
    }
    // Keeps the order of recording, so an index into the result follows the order of the calls.
    static std::vector<nlohmann::json> Recorded(const std::string& _event)
    {
        std::vector<nlohmann::json> found;
        for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records("audio"))
            if (record.Event == _event)
                found.push_back(record.Fields);
        return found;
    }
};

TEST_F(AudioMixerTest, OnlyExposedParametersCanBeSetAndEverySetIsRecorded)
{
    auto mixer = std::make_shared<Platform::AudioMixer>(
        "Master",
        std::vector<std::pair<std::string, float>>{{"EffectsVolume", 0.0f}, {"MusicVolume", -6.0f}});
    // Both groups share one mixer, so a value set through a group can be read from the mixer
    // directly.
    const Platform::AudioMixerGroup effects("Effects", mixer);
    const Platform::AudioMixerGroup music("Music", mixer);
    ASSERT_EQ(effects.audioMixer(), music.audioMixer());

    EXPECT_TRUE(effects.audioMixer()->SetFloat("EffectsVolume", -20.0f));
    // GetFloat returns an optional; an empty one equals no number, so this also proves that the
    // parameter exists.
    EXPECT_EQ(mixer->GetFloat("EffectsVolume"), -20.0f);
    EXPECT_EQ(mixer->GetFloat("MusicVolume"), -6.0f);

    EXPECT_FALSE(mixer->SetFloat("effectsvolume", -3.0f)) << "names are exact";
    EXPECT_FALSE(mixer->GetFloat("effectsvolume").has_value());
    EXPECT_EQ(mixer->GetFloat("EffectsVolume"), -20.0f);

    const auto records = Platform::ServiceRecorder::Records("audio");
    // One record per SetFloat, the refused one included; reading values adds none.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(
        records[0].Fields,
        (nlohmann::json{
            {"mixer", "Master"}, {"parameter", "EffectsVolume"}, {"value", -20.0f}, {"exposed", true}}));
    EXPECT_FALSE(records[1].Fields.at("exposed").get<bool>());
}

struct GainCase
{
    const char* name;
    float decibels;
    float gain;
};

using TestSupport::PrintTo;

// 10^(dB/20) by hand: −6 dB ≈ 0.501, −20 dB = 0.1, −40 dB = 0.01; −80 dB and below is silent.
constexpr GainCase kGainCases[] = {
    {"FullAtZero", 0.0f, 1.0f},
    {"HalfAtMinusSix", -6.0f, 0.50119f},
    {"TenthAtMinusTwenty", -20.0f, 0.1f},
    {"HundredthAtMinusForty", -40.0f, 0.01f},
    {"JustAboveTheFloor", -79.0f, 0.000112f},
    {"SilentAtMinusEighty", -80.0f, 0.0f},
    {"BelowTheRangeIsSilent", -120.0f, 0.0f},
    {"AboveTheRangeIsFull", 12.0f, 1.0f},
    {"NotANumberIsSilent", std::numeric_limits<float>::quiet_NaN(), 0.0f},
};

class DecibelsToGain : public ::testing::TestWithParam<GainCase>
{
};

TEST_P(DecibelsToGain, MapsTheVolumeToALinearGain)
{
    const GainCase& c = GetParam();
    // The margin is a thousandth of the expected gain plus a small fixed part. At 0.1 it is about
    // 0.0001; for the silent cases just the fixed 0.0000001 remains, so silence has to be
    // practically zero.
    EXPECT_NEAR(Platform::AudioMixer::DecibelsToGain(c.decibels), c.gain, c.gain * 1e-3f + 1e-7f);
}

INSTANTIATE_TEST_SUITE_P(Cases, DecibelsToGain, ::testing::ValuesIn(kGainCases), TestSupport::CaseName());

TEST_F(AudioMixerTest, AVolumeSetReachesItsGroupsGainOnTheSoundCardAtOnce)
{
    RecordingDevice device;
    Engine::Audio::SetDevice(&device);
    auto mixer = GameMixer();
    // No volume has been set yet, so this entry exists only because the mixer passes on its gains
    // without waiting for a SetFloat.
    EXPECT_EQ(device.gain.at(eAudioGroup::Effects), 1.0f) << "in step from the start";

    ASSERT_TRUE(mixer->SetFloat("EffectsVolume", -6.0f));
    // -6 dB gives 10^(-0.3), about 0.501.
    EXPECT_NEAR(mixer->GroupGain(eAudioGroup::Effects), 0.501f, 1e-3f);
    EXPECT_NEAR(device.gain.at(eAudioGroup::Effects), 0.501f, 1e-3f);
    EXPECT_EQ(device.gain.at(eAudioGroup::Music), 1.0f) << "the other group keeps its gain";

    ASSERT_TRUE(mixer->SetFloat("MusicVolume", -80.0f));
    // Compared exactly: -80 dB is cut to zero, where the formula alone would give 0.0001.
    EXPECT_EQ(device.gain.at(eAudioGroup::Music), 0.0f);
    EXPECT_NEAR(device.gain.at(eAudioGroup::Effects), 0.501f, 1e-3f);
}

TEST_F(AudioMixerTest, ACardOpenedLaterIsBroughtUpToDateBeforeItsFirstSound)
{
    auto mixer = GameMixer();
    // There is no device yet, so the mixer has to remember both this volume and the mute.
    mixer->SetFloat("EffectsVolume", -20.0f);
    mixer->SetMuted(true);
    RecordingDevice device;
    Engine::Audio::SetDevice(&device);
    // The gains are checked after this play, by which time the whole state must have arrived: 0.1
    // for the effects at -20 dB, the untouched music gain and the mute.
    mixer->PlayOneShot("Click", 1.0f, 1.0f);
    EXPECT_NEAR(device.gain.at(eAudioGroup::Effects), 0.1f, 1e-4f);
    EXPECT_EQ(device.gain.at(eAudioGroup::Music), 1.0f);
    EXPECT_TRUE(device.muted);
}

TEST_F(AudioMixerTest, EffectsAndMusicGoThroughTheirGroupsAndEveryPlayIsRecorded)
{
    auto mixer = GameMixer();
    // From here on the Engine::Audio calls go through this mixer, which the caller still owns.
    Engine::Audio::SetOutput(mixer.get());
    Engine::Audio::PlayOneShot("Coins", 0.5f); // no card yet: recorded only
    RecordingDevice device;
    Engine::Audio::SetDevice(&device);
    Engine::Audio::PlayOneShot("Click", 0.6f);
    Engine::Audio::PlayMusic("Music");
    Engine::Audio::StopMusic();

    // Coins was played before the device existed and is not replayed later. Music arrives at full
    // volume and looped.
    EXPECT_EQ(device.played,
              (std::vector<RecordingDevice::Played>{{eAudioGroup::Effects, "Click", 0.6f, false},
                                                    {eAudioGroup::Music, "Music", 1.0f, true}}));
    EXPECT_EQ(device.stopped, std::vector<eAudioGroup>{eAudioGroup::Music});
    const auto plays = Recorded("play");
    // One more than the device received, because Coins is recorded as well.
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0], (nlohmann::json{{"mixer", "Master"},
                                        {"group", "Effects"},
                                        {"clip", "Coins"},
                                        {"volume", 0.5f},
                                        {"pitch", 1.0f},
                                        {"loop", false}}));
    EXPECT_EQ(plays[2].at("group"), "Music");
    EXPECT_TRUE(plays[2].at("loop").get<bool>());
    EXPECT_EQ(Recorded("stop").size(), 1u);

    // The engine was given a plain pointer, so the mixer has to withdraw itself when it is
    // destroyed; otherwise the next play would use a dead object.
    mixer.reset();
    EXPECT_EQ(Engine::Audio::Output(), nullptr) << "a mixer gone is no longer the effects' output";
    Engine::Audio::PlayOneShot("Click");
    // Still the two earlier sounds: without an output, the last Click does not reach the device.
    EXPECT_EQ(device.played.size(), 2u);
}

TEST_F(AudioMixerTest, MutingReachesTheCardOnceAndIsRecorded)
{
    RecordingDevice device;
    Engine::Audio::SetDevice(&device);
    auto mixer = GameMixer();
    mixer->SetMuted(true);
    mixer->SetMuted(true);
    EXPECT_TRUE(device.muted);
    mixer->SetMuted(false);
    EXPECT_FALSE(device.muted);
    const auto mutes = Recorded("mute");
    // Three calls but two changes of state, recorded as true and then false.
    ASSERT_EQ(mutes.size(), 2u) << "a repeated mute changes nothing";
    EXPECT_TRUE(mutes[0].at("muted").get<bool>());
    EXPECT_FALSE(mutes[1].at("muted").get<bool>());
}

} // namespace
