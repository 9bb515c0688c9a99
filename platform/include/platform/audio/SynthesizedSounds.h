#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace Platform
{

// The keys of the game's sounds (what a sound step names).
namespace SoundKeys
{
inline constexpr std::string_view kClick = "Click";
inline constexpr std::string_view kCoins = "Coins";
inline constexpr std::string_view kPurchase = "Purchase";
inline constexpr std::string_view kLevelUp = "LevelUp";
inline constexpr std::string_view kChestOpen = "ChestOpen";
inline constexpr std::string_view kTip = "Tip";
inline constexpr std::string_view kError = "Error";
// The calm music loop: four bars that join end to start.
inline constexpr std::string_view kMusic = "Music";
} // namespace SoundKeys

// The game's sounds, made in code (no sound files): short effects and one music loop, each rendered by key
// as mono samples in [-1, 1]. The same key and rate always give the same samples.
class SynthesizedSounds
{
public:
    static constexpr int kSampleRate = 44100;

    // Every key, effects first, the music last.
    static std::span<const std::string_view> Keys();
    // Empty for an unknown key or a rate below 8000 Hz.
    static std::vector<float> Render(std::string_view _key, int _sampleRate = kSampleRate);
};

} // namespace Platform
