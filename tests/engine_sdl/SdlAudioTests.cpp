/*
 * Checks the audio card without sound hardware by reading back what it played. The fixture sets
 * SDL's environment variables before a card is opened, since the driver is chosen at that point,
 * and clears them afterwards. One helper plays a sound, closes the card and reduces the written
 * file to its peak sample, so gain and mute become plain number checks. The last test replaces the
 * fixture's driver name with an unknown one to take the failure path.
 */
#include "engine_sdl/SdlAudio.h"

#include <platform/audio/SynthesizedSounds.h>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

using Engine::eAudioGroup;

// SDL's "disk" driver writes what the card plays to a file: no audio device is needed.
class SdlAudioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time from writing to the same
        // file.
        m_File = std::filesystem::temp_directory_path() / fmt::format("hotel-audio-{0}.raw", ::getpid());
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", m_File.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        // A missing file is no error here: remove just returns false.
        std::filesystem::remove(m_File);
    }

    // Opens the card with the click, plays it once in a fresh file and gives the file's largest sample.
    int PeakOfAClick(float _effectsGain, bool _muted)
    {
        Engine::SdlAudio card;
        std::string error;
        EXPECT_TRUE(card.Open(Platform::SynthesizedSounds::kSampleRate, error)) << error;
        EXPECT_EQ(card.driverName(), "disk");
        card.AddSound("Click", Platform::SynthesizedSounds::Render(Platform::SoundKeys::kClick));
        card.SetGroupGain(eAudioGroup::Effects, _effectsGain);
        card.SetMuted(_muted);
        card.Play(eAudioGroup::Effects, "Click", 1.0f, 1.0f, false);
        // Playback runs in real time on another thread, so the card needs a while to write its
        // buffers before it is closed.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        card.Close();
        std::ifstream file(m_File, std::ios::binary);
        std::vector<std::int16_t> samples;
        // The read fails at the end of the file, also on a lone last byte, so only whole samples
        // are kept.
        for (std::int16_t sample; file.read(reinterpret_cast<char*>(&sample), sizeof(sample));)
            samples.push_back(sample);
        // Without this check an empty file would give a peak of 0 and pass for silence.
        EXPECT_GT(samples.size(), 1000u) << "the driver wrote its buffers";
        int peak = 0;
        for (const std::int16_t sample : samples)
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        return peak;
    }

    std::filesystem::path m_File;
};

TEST_F(SdlAudioTest, AClickIsHeardAtFullGainAndSilentAtZeroGainOrMuted)
{
    // The click peaks near 0.4 of full scale (about 13000 of 32767).
    EXPECT_GT(PeakOfAClick(1.0f, false), 6000);
    EXPECT_EQ(PeakOfAClick(0.0f, false), 0) << "−80 dB";
    EXPECT_EQ(PeakOfAClick(1.0f, true), 0) << "muted: the one-shot is dropped";
}

TEST_F(SdlAudioTest, WithoutAnAudioDeviceOpenFailsWithAReasonAndPlayingDoesNothing)
{
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Engine::SdlAudio card;
    std::string error;
    EXPECT_FALSE(card.Open(Platform::SynthesizedSounds::kSampleRate, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(card.IsOpen());
    EXPECT_EQ(card.driverName(), "");
    // The card stays closed from here on; these calls pass by returning without a crash.
    card.AddSound("Click", {0.5f, -0.5f});
    card.Play(eAudioGroup::Effects, "Click", 1.0f, 1.0f, false);
    card.SetGroupGain(eAudioGroup::Music, 0.5f);
    card.Close();
}

} // namespace
