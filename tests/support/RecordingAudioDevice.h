/*
 * Stands in for the sound output in tests: calls made through Engine::IAudioDevice end up in
 * public members that a test reads directly. Plays and stops pile up in call order, while gains
 * and the mute flag keep just the latest value. SoundsPlayed takes another route and reads
 * Engine::Audio's own history, not this device.
 */
#pragma once

#include <engine/fx/Audio.h>
#include <engine/fx/IAudioDevice.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport
{

// A sound card that remembers what it was told.
class RecordingAudioDevice final : public Engine::IAudioDevice
{
public:
    struct Played
    {
        Engine::eAudioGroup group;
        std::string key;
        float volume;
        bool loop;
        // Volumes compare exactly, so an expected entry needs the very same float.
        bool operator==(const Played&) const = default;
    };

    void Play(Engine::eAudioGroup _group, std::string_view _key, float _volume, float /*_pitch*/,
              bool _loop) override
    {
        // The key is copied into a string because the record outlives the call; the pitch is not
        // kept.
        played.push_back({_group, std::string(_key), _volume, _loop});
    }
    void Stop(Engine::eAudioGroup _group) override { stopped.push_back(_group); }
    void SetGroupGain(Engine::eAudioGroup _group, float _gain) override { gain[_group] = _gain; }
    void SetMuted(bool _muted) override { muted = _muted; }

    // The keys played in `_group`, in order.
    std::vector<std::string> Keys(Engine::eAudioGroup _group) const
    {
        std::vector<std::string> keys;
        for (const Played& play : played)
            if (play.group == _group)
                keys.push_back(play.key);
        return keys;
    }

    std::vector<Played> played;
    std::vector<Engine::eAudioGroup> stopped;
    std::map<Engine::eAudioGroup, float> gain;
    bool muted = false;
};

// The clips the effects have played since Engine::Audio::ClearHistory, in order.
inline std::vector<std::string> SoundsPlayed()
{
    std::vector<std::string> clips;
    for (const Engine::AudioCall& call : Engine::Audio::History())
        clips.push_back(call.Clip);
    return clips;
}

} // namespace TestSupport
