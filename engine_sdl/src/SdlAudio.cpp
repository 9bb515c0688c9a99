/*
 * Plays mono float samples through SDL_mixer on a fixed set of channels, one of them reserved for
 * music. AddSound keeps the source samples by key; Play turns them into 16-bit stereo at the
 * wanted pitch, caches that copy and starts it on a channel. A channel's loudness is the volume
 * asked for times its group's gain, or zero while muted, and is worked out again when a gain or
 * the mute changes. Sources, gains and the mute outlast Close, while the converted copies do not.
 */
#include "engine_sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>

namespace Engine
{
namespace
{

// Channels 0 … kEffectChannels-1 play effects (the oldest is cut when all are busy); the last one plays
// the music.
constexpr int kEffectChannels = 15;
constexpr int kChannels = kEffectChannels + 1;
constexpr int kMusicChannel = kEffectChannels;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;
// A pitch is kept as a resampled copy per hundredth.
constexpr float kPitchSteps = 100.0f;

// The group's numeric value serves both as the SDL_mixer group tag and as the index into
// groupGain, so the values must stay within that array.
constexpr int GroupTag(eAudioGroup _group)
{
    return static_cast<int>(_group);
}

// 16-bit stereo frames of mono samples, read `_pitch` times as fast (linear interpolation).
std::vector<std::int16_t> ToStereo16(const std::vector<float>& _samples, float _pitch)
{
    // The floor keeps a zero or negative pitch from dividing by zero or reading backwards.
    const double step = std::max(0.01, static_cast<double>(_pitch));
    // 100 samples at pitch 2 give 50 frames, at pitch 0.5 they give 200. Pitch 1 gives one frame
    // per sample, so sources are taken to be at the rate passed to Open.
    const auto frames = static_cast<std::size_t>(static_cast<double>(_samples.size()) / step);
    std::vector<std::int16_t> out(frames * kOutputChannels);
    for (std::size_t i = 0; i < frames; ++i)
    {
        const double position = static_cast<double>(i) * step;
        const auto index = static_cast<std::size_t>(position);
        const double fraction = position - static_cast<double>(index);
        const float a = _samples[index];
        // Past the last sample the interpolation runs towards silence.
        const float b = index + 1 < _samples.size() ? _samples[index + 1] : 0.0f;
        const double value = std::clamp(a + (b - a) * fraction, -1.0, 1.0);
        const auto sample = static_cast<std::int16_t>(std::lround(value * 32767.0));
        out[i * 2] = sample;
        out[i * 2 + 1] = sample;
    }
    return out;
}

// A chunk over memory it does not own (the PCM kept beside it).
struct Sound
{
    std::vector<std::int16_t> pcm;
    Mix_Chunk* chunk = nullptr;

    explicit Sound(std::vector<std::int16_t> _pcm) : pcm(std::move(_pcm))
    {
        // An empty buffer leaves chunk null, which Play treats as nothing to play.
        if (!pcm.empty())
            chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()),
                                      static_cast<Uint32>(pcm.size() * sizeof(std::int16_t)));
    }
    // The chunk is freed before pcm is destroyed. Mix_FreeChunk stops a channel still playing it
    // and leaves the borrowed samples alone.
    ~Sound()
    {
        if (chunk != nullptr)
            Mix_FreeChunk(chunk);
    }
    // A copy would free the same chunk twice.
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
};

} // namespace

struct SdlAudio::Impl
{
    bool open = false;
    bool muted = false;
    std::array<float, 2> groupGain = {1.0f, 1.0f};
    // The volume each channel's current sound was asked for, before the group gain.
    std::array<float, kChannels> channelVolume{};
    std::map<std::string, std::vector<float>, std::less<>> samples;
    // By key and pitch step; the pitch 1 copy is made with the sound.
    std::map<std::pair<std::string, int>, std::unique_ptr<Sound>, std::less<>> sounds;

    static eAudioGroup GroupOf(int _channel)
    {
        return _channel == kMusicChannel ? eAudioGroup::Music : eAudioGroup::Effects;
    }

    // Volume 0.5 with group gain 0.5 gives 0.25, which is 32 of MIX_MAX_VOLUME's 128.
    void ApplyVolume(int _channel)
    {
        const float gain = muted ? 0.0f : groupGain[GroupTag(GroupOf(_channel))];
        const float volume = std::clamp(channelVolume[_channel] * gain, 0.0f, 1.0f);
        Mix_Volume(_channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    }

    // Finds the converted copy for this key and pitch, or makes it on first use. Returns null for
    // an unknown key or empty samples. The map keeps ownership of the chunk, which lasts until
    // AddSound replaces the key or Close clears the map.
    Mix_Chunk* Chunk(std::string_view _key, float _pitch)
    {
        // Pitches that round to the same hundredth share a copy: 1.004 and 1.0 both give step 100.
        const int step = static_cast<int>(std::lround(_pitch * kPitchSteps));
        const auto key = std::pair<std::string, int>(std::string(_key), step);
        if (const auto found = sounds.find(key); found != sounds.end())
            return found->second->chunk;
        const auto source = samples.find(_key);
        if (source == samples.end() || source->second.empty())
            return nullptr;
        // Resamples at the rounded pitch, so the copy does not depend on which request came first.
        auto sound =
            std::make_unique<Sound>(ToStereo16(source->second, static_cast<float>(step) / kPitchSteps));
        Mix_Chunk* chunk = sound->chunk;
        sounds.emplace(key, std::move(sound));
        return chunk;
    }
};

SdlAudio::SdlAudio() : m_Impl(std::make_unique<Impl>()) {}

SdlAudio::~SdlAudio()
{
    Close();
}

bool SdlAudio::Open(int _sampleRate, std::string& _error)
{
    // A second Open changes nothing, even with another sample rate.
    if (m_Impl->open)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        _error = SDL_GetError();
        return false;
    }
    // No format changes allowed: SDL converts, so the chunks are always in this format.
    if (Mix_OpenAudioDevice(_sampleRate, AUDIO_S16SYS, kOutputChannels, kChunkFrames, nullptr, 0) != 0)
    {
        _error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    Mix_GroupChannels(0, kEffectChannels - 1, GroupTag(eAudioGroup::Effects));
    Mix_GroupChannel(kMusicChannel, GroupTag(eAudioGroup::Music));
    m_Impl->open = true;
    return true;
}

void SdlAudio::Close()
{
    if (!m_Impl->open)
        return;
    // Playback stops before the sample memory goes, and the chunks are freed while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    m_Impl->sounds.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_Impl->open = false;
}

bool SdlAudio::IsOpen() const
{
    return m_Impl->open;
}

std::string SdlAudio::driverName() const
{
    const char* name = m_Impl->open ? SDL_GetCurrentAudioDriver() : nullptr;
    return name != nullptr ? name : "";
}

void SdlAudio::AddSound(std::string_view _key, const std::vector<float>& _samples)
{
    // Drops the copies at every pitch, so the next Play converts the new samples.
    std::erase_if(m_Impl->sounds, [&](const auto& _entry) { return _entry.first.first == _key; });
    m_Impl->samples.insert_or_assign(std::string(_key), _samples);
}

void SdlAudio::Play(eAudioGroup _group, std::string_view _key, float _volume, float _pitch, bool _loop)
{
    // While muted, a one-shot sound is dropped, but a loop still starts at volume zero so that it
    // is heard once the mute ends.
    if (!m_Impl->open || (m_Impl->muted && !_loop))
        return;
    Mix_Chunk* chunk = m_Impl->Chunk(_key, _pitch);
    if (chunk == nullptr)
        return;
    int channel = kMusicChannel;
    if (_group == eAudioGroup::Music)
        Mix_HaltChannel(kMusicChannel);
    else
    {
        // Takes a free effects channel, or else the one that has played longest; starting the new
        // sound there cuts the old one.
        channel = Mix_GroupAvailable(GroupTag(eAudioGroup::Effects));
        if (channel < 0)
            channel = Mix_GroupOldest(GroupTag(eAudioGroup::Effects));
        if (channel < 0)
            return;
    }
    // The requested volume is kept without the gain, so a later gain change can be applied from it
    // without building up on earlier ones.
    m_Impl->channelVolume[channel] = std::clamp(_volume, 0.0f, 1.0f);
    // Set before the sound starts, so that it does not begin at the volume of the channel's
    // previous sound.
    m_Impl->ApplyVolume(channel);
    Mix_PlayChannel(channel, chunk, _loop ? -1 : 0);
}

void SdlAudio::Stop(eAudioGroup _group)
{
    if (m_Impl->open)
        Mix_HaltGroup(GroupTag(_group));
}

void SdlAudio::SetGroupGain(eAudioGroup _group, float _gain)
{
    // Stored even while closed; Play applies it to sounds started after Open.
    m_Impl->groupGain[GroupTag(_group)] = std::clamp(_gain, 0.0f, 1.0f);
    if (!m_Impl->open)
        return;
    for (int channel = 0; channel < kChannels; ++channel)
        if (Impl::GroupOf(channel) == _group)
            m_Impl->ApplyVolume(channel);
}

void SdlAudio::SetMuted(bool _muted)
{
    m_Impl->muted = _muted;
    if (!m_Impl->open)
        return;
    for (int channel = 0; channel < kChannels; ++channel)
        m_Impl->ApplyVolume(channel);
}

} // namespace Engine
