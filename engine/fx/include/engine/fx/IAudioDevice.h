#pragma once

#include <string_view>

namespace Engine
{

// The mixer's channel groups: short effects, and the looping music.
enum class eAudioGroup
{
    Effects,
    Music,
};

// The sound card: plays the sounds it was given by key, in channel groups with a gain each.
class IAudioDevice
{
public:
    virtual ~IAudioDevice() = default;
    // `_volume` 0..1 on top of the group's gain, `_pitch` 1 = as made. A looping sound plays until its group
    // is stopped; an unknown key plays nothing.
    virtual void Play(eAudioGroup _group, std::string_view _key, float _volume, float _pitch, bool _loop) = 0;
    virtual void Stop(eAudioGroup _group) = 0;
    // Linear gain 0..1, applied at once to what the group is playing.
    virtual void SetGroupGain(eAudioGroup _group, float _gain) = 0;
    // Muted, everything plays silent (and new one-shots are dropped); unmuted, the group gains hold again.
    virtual void SetMuted(bool _muted) = 0;
};

} // namespace Engine
