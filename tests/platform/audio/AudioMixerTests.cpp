#include <platform/audio/AudioMixer.h>
#include <platform/audio/AudioMixerGroup.h>
#include <platform/core/ServiceRecorder.h>

#include <engine/Log.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace
{

class AudioMixerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::ServiceRecorder::Clear();
        Engine::Debug::SetEchoToStderr(false);
    }
    void TearDown() override { Engine::Debug::SetEchoToStderr(true); }
};

TEST_F(AudioMixerTest, OnlyExposedParametersCanBeSetAndEverySetIsRecorded)
{
    auto mixer = std::make_shared<Platform::AudioMixer>(
        "Master",
        std::vector<std::pair<std::string, float>>{{"EffectsVolume", 0.0f}, {"MusicVolume", -6.0f}});
    const Platform::AudioMixerGroup effects("Effects", mixer);
    const Platform::AudioMixerGroup music("Music", mixer);
    ASSERT_EQ(effects.audioMixer(), music.audioMixer());

    EXPECT_TRUE(effects.audioMixer()->SetFloat("EffectsVolume", -20.0f));
    EXPECT_EQ(mixer->GetFloat("EffectsVolume"), -20.0f);
    EXPECT_EQ(mixer->GetFloat("MusicVolume"), -6.0f);

    EXPECT_FALSE(mixer->SetFloat("effectsvolume", -3.0f)) << "names are exact";
    EXPECT_FALSE(mixer->GetFloat("effectsvolume").has_value());
    EXPECT_EQ(mixer->GetFloat("EffectsVolume"), -20.0f);

    const auto records = Platform::ServiceRecorder::Records("audio");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(
        records[0].Fields,
        (nlohmann::json{
            {"mixer", "Master"}, {"parameter", "EffectsVolume"}, {"value", -20.0f}, {"exposed", true}}));
    EXPECT_FALSE(records[1].Fields.at("exposed").get<bool>());
}

} // namespace
