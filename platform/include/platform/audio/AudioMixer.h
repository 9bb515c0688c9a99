#pragma once

#include <engine/fx/IAudioDevice.h>
#include <engine/fx/IAudioOutput.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform
{

// A mixer with exposed float parameters, set by name in the parameter's own unit (volumes in dB), and two
// channel groups (effects, music) whose gain follows a volume parameter each. It is where the effects send
// their sounds: every set and every play is recorded (channel Services, service "audio") and reaches the
// sound card (Engine::Audio::Device()) when there is one; headless there is none, and recording is all.
class AudioMixer final : public Engine::IAudioOutput
{
public:
    // Volumes at or below this are silent; 0 dB is full gain.
    static constexpr float kMinDecibels = -80.0f;
    static constexpr float kMaxDecibels = 0.0f;

    // The exposed parameters with their start values.
    AudioMixer(std::string _name, std::vector<std::pair<std::string, float>> _exposed);
    // Stops being the effects' output when it still is.
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // dB (clamped to kMinDecibels..kMaxDecibels) to a linear gain 0..1: 10^(dB/20), and 0 at kMinDecibels.
    static float DecibelsToGain(float _decibels);

    const std::string& name() const { return m_Name; }

    // False, changing nothing, when no parameter of that name is exposed. A group's volume parameter
    // reaches its gain at once.
    bool SetFloat(std::string_view _parameter, float _value);
    // Nothing when no parameter of that name is exposed.
    std::optional<float> GetFloat(std::string_view _parameter) const;

    // The group's gain follows the exposed parameter `_parameter` (dB); a group without one plays at 1.
    void RouteGroup(Engine::eAudioGroup _group, std::string _parameter);
    float GroupGain(Engine::eAudioGroup _group) const;

    // Effects through the effects group; music through the music group, looping.
    void PlayOneShot(std::string_view _clip, float _volume, float _pitch) override;
    void PlayMusic(std::string_view _clip, float _volume) override;
    void StopMusic() override;
    // Silent while muted (the window has lost focus); the gains hold again when unmuted.
    void SetMuted(bool _muted);
    bool IsMuted() const { return m_Muted; }

private:
    // The sound card, brought up to date with the gains and the mute first when it is new to this mixer.
    Engine::IAudioDevice* Device();
    void Play(Engine::eAudioGroup _group, std::string_view _clip, float _volume, float _pitch, bool _loop);

    std::string m_Name;
    std::map<std::string, float, std::less<>> m_Parameters;
    std::map<Engine::eAudioGroup, std::string> m_GroupParameters;
    bool m_Muted = false;
    Engine::IAudioDevice* m_SyncedDevice = nullptr;
};

} // namespace Platform
