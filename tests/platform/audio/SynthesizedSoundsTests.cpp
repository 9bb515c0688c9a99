/*
 * Renders sounds straight to float samples and measures them instead of playing them. The key list
 * drives both the parameterised suite and the length check, so a key added to it is held to the
 * loudness, range, edge and duration limits without a change here. The last test covers input for
 * which rendering must give an empty result.
 */
#include <platform/audio/SynthesizedSounds.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace
{

using Platform::SynthesizedSounds;

class SynthesizedSound : public ::testing::TestWithParam<std::string_view>
{
};

// Every key renders a sound one can hear, never past full scale, and the same samples every time.
TEST_P(SynthesizedSound, IsAudibleWithinFullScaleAndTheSameEveryTime)
{
    const std::vector<float> samples = SynthesizedSounds::Render(GetParam());
    ASSERT_FALSE(samples.empty());
    float peak = 0.0f;
    double energy = 0.0;
    for (const float sample : samples)
    {
        ASSERT_TRUE(std::isfinite(sample));
        ASSERT_GE(sample, -1.0f);
        ASSERT_LE(sample, 1.0f);
        peak = std::max(peak, std::abs(sample));
        // Squares are summed in double, since a long sound adds many tiny terms that a float total
        // would round away.
        energy += static_cast<double>(sample) * sample;
    }
    const double rms = std::sqrt(energy / static_cast<double>(samples.size()));
    // One loud click would meet the peak limit alone; the RMS limit also asks for energy over the
    // whole length.
    EXPECT_GT(peak, 0.1f);
    EXPECT_GT(rms, 0.01);
    // Starts and ends near silence, so no sound clicks on and off (and the music loop joins).
    EXPECT_LT(std::abs(samples.front()), 0.05f);
    EXPECT_LT(std::abs(samples.back()), 0.05f);

    const std::vector<float> again = SynthesizedSounds::Render(GetParam());
    // Equal sizes must be established first, because memcmp reads samples.size() floats from both
    // buffers.
    ASSERT_EQ(again.size(), samples.size());
    EXPECT_EQ(std::memcmp(again.data(), samples.data(), samples.size() * sizeof(float)), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, SynthesizedSound, ::testing::ValuesIn(SynthesizedSounds::Keys()),
                         [](const auto& _info) { return std::string(_info.param); });

TEST(SynthesizedSounds, EffectsAreShortAndTheMusicIsFourBarsAtEightyBeats)
{
    constexpr int kRate = SynthesizedSounds::kSampleRate;
    for (const std::string_view key : SynthesizedSounds::Keys())
    {
        const double seconds = static_cast<double>(SynthesizedSounds::Render(key).size()) / kRate;
        if (key == Platform::SoundKeys::kMusic)
            EXPECT_DOUBLE_EQ(seconds, 12.0) << "16 beats of 0.75 s";
        else
            EXPECT_LE(seconds, 1.0) << key;
    }
    // 12 s at 22050 samples per second is 264600 samples.
    EXPECT_EQ(SynthesizedSounds::Render(Platform::SoundKeys::kMusic, 22050).size(), 12u * 22050u)
        << "rendered at the rate asked for";
}

TEST(SynthesizedSounds, AnUnknownKeyOrAnUnusableRateRendersNothing)
{
    EXPECT_TRUE(SynthesizedSounds::Render("Fanfare").empty());
    EXPECT_TRUE(SynthesizedSounds::Render("click").empty()) << "keys are exact";
    // A known key is used here, so only the rate can be the reason for the empty result.
    EXPECT_TRUE(SynthesizedSounds::Render(Platform::SoundKeys::kClick, 0).empty());
    EXPECT_TRUE(SynthesizedSounds::Render(Platform::SoundKeys::kClick, -44100).empty());
}

} // namespace
