/*
 * Keeps named decibel parameters and turns them into linear gains for the engine's audio groups.
 * Parameters, routes and the mute state live in the mixer, so they can be set while there is no
 * device; Device() passes them on when it first sees one. Parameter changes, playback and mute
 * changes are recorded whether or not a device exists.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/core/ServiceRecorder.h"

#include <engine/fx/Audio.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Platform
{
namespace
{

constexpr std::string_view GroupName(Engine::eAudioGroup _group)
{
    return _group == Engine::eAudioGroup::Music ? "Music" : "Effects";
}

constexpr Engine::eAudioGroup kGroups[] = {Engine::eAudioGroup::Effects, Engine::eAudioGroup::Music};

} // namespace

AudioMixer::AudioMixer(std::string _name, std::vector<std::pair<std::string, float>> _exposed)
    : m_Name(std::move(_name)), m_Parameters(_exposed.begin(), _exposed.end())
{
}

// Clears the output only if it is still this mixer, so destroying an old one does not unhook its
// replacement.
AudioMixer::~AudioMixer()
{
    if (Engine::Audio::Output() == this)
        Engine::Audio::SetOutput(nullptr);
}

// Inside the range 0 dB gives 1 and -20 dB gives 10^-1 = 0.1. NaN and values at or below the
// minimum give silence, and values above the maximum are capped.
float AudioMixer::DecibelsToGain(float _decibels)
{
    if (std::isnan(_decibels) || _decibels <= kMinDecibels)
        return 0.0f;
    return std::pow(10.0f, std::min(_decibels, kMaxDecibels) / 20.0f);
}

// An unknown parameter is recorded with `exposed` false and refused; it is not created.
bool AudioMixer::SetFloat(std::string_view _parameter, float _value)
{
    const auto it = m_Parameters.find(_parameter);
    const bool exposed = it != m_Parameters.end();
    if (exposed)
        it->second = _value;
    ServiceRecorder::Record(
        eServiceChannel::Services, "audio", "set_float",
        {{"mixer", m_Name}, {"parameter", _parameter}, {"value", _value}, {"exposed", exposed}});
    if (!exposed)
        return false;
    // One parameter may drive several groups, so all routes are searched. The new value is already
    // stored, because GroupGain reads it back.
    if (Engine::IAudioDevice* device = Device())
        for (const auto& [group, parameter] : m_GroupParameters)
            if (parameter == _parameter)
                device->SetGroupGain(group, GroupGain(group));
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view _parameter) const
{
    const auto it = m_Parameters.find(_parameter);
    if (it == m_Parameters.end())
        return std::nullopt;
    return it->second;
}

void AudioMixer::RouteGroup(Engine::eAudioGroup _group, std::string _parameter)
{
    m_GroupParameters[_group] = std::move(_parameter);
    if (Engine::IAudioDevice* device = Device())
        device->SetGroupGain(_group, GroupGain(_group));
}

// A group with no route, or routed to a parameter that is not exposed, plays at full gain.
float AudioMixer::GroupGain(Engine::eAudioGroup _group) const
{
    const auto route = m_GroupParameters.find(_group);
    if (route == m_GroupParameters.end())
        return 1.0f;
    const std::optional<float> decibels = GetFloat(route->second);
    return decibels ? DecibelsToGain(*decibels) : 1.0f;
}

void AudioMixer::PlayOneShot(std::string_view _clip, float _volume, float _pitch)
{
    Play(Engine::eAudioGroup::Effects, _clip, _volume, _pitch, false);
}

void AudioMixer::PlayMusic(std::string_view _clip, float _volume)
{
    Play(Engine::eAudioGroup::Music, _clip, _volume, 1.0f, true);
}

void AudioMixer::StopMusic()
{
    ServiceRecorder::Record(eServiceChannel::Services, "audio", "stop",
                            {{"mixer", m_Name}, {"group", GroupName(Engine::eAudioGroup::Music)}});
    if (Engine::IAudioDevice* device = Device())
        device->Stop(Engine::eAudioGroup::Music);
}

void AudioMixer::SetMuted(bool _muted)
{
    if (m_Muted == _muted)
        return;
    // Stored before Device() is called, so a device synced by that call gets the new state.
    m_Muted = _muted;
    ServiceRecorder::Record(eServiceChannel::Services, "audio", "mute",
                            {{"mixer", m_Name}, {"muted", _muted}});
    if (Engine::IAudioDevice* device = Device())
        device->SetMuted(_muted);
}

Engine::IAudioDevice* AudioMixer::Device()
{
    Engine::IAudioDevice* device = Engine::Audio::Device();
    // A device not seen before knows nothing of earlier settings, so it receives the gains of both
    // groups and the mute state before the caller uses it.
    if (device != nullptr && device != m_SyncedDevice)
    {
        m_SyncedDevice = device;
        for (const Engine::eAudioGroup group : kGroups)
            device->SetGroupGain(group, GroupGain(group));
        device->SetMuted(m_Muted);
    }
    return device;
}

void AudioMixer::Play(Engine::eAudioGroup _group, std::string_view _clip, float _volume, float _pitch,
                      bool _loop)
{
    ServiceRecorder::Record(eServiceChannel::Services, "audio", "play",
                            {{"mixer", m_Name},
                             {"group", GroupName(_group)},
                             {"clip", _clip},
                             {"volume", _volume},
                             {"pitch", _pitch},
                             {"loop", _loop}});
    if (Engine::IAudioDevice* device = Device())
        device->Play(_group, _clip, _volume, _pitch, _loop);
}

} // namespace Platform
