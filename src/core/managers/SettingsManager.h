#pragma once

#include "core/singletons/SingletonManager.h"

#include <engine/Event.h>

#include <memory>
#include <string_view>

namespace Platform
{
class AudioMixerGroup;
} // namespace Platform

namespace QF::Core::Managers
{

// Applies the player's settings (the two volumes through their mixer groups, the haptic switch, the
// environment switch) and the game settings' log switch; prepares the debug console on its own object.
// The groups' mixers are muted while the application has no focus.
class SettingsManager : public SingletonManager<SettingsManager>
{
public:
    static constexpr std::string_view LOG_KEY = "Settings Manager";
    static constexpr std::string_view kEffectsVolumeParameter = "EffectsVolume";
    static constexpr std::string_view kMusicVolumeParameter = "MusicVolume";

    // Mixer groups of sound effects and music (scene data); either may be empty.
    std::shared_ptr<Platform::AudioMixerGroup> AudioMixerEffects;
    std::shared_ptr<Platform::AudioMixerGroup> AudioMixerMusic;
    // Raised with the new environment switch.
    Engine::Event<bool> onEnvironmentSettingsChanged;

    // Finds the debug console on this object, sets it up and binds the commands once. The server is not
    // started here: the settings step starts it, and only when the game settings enable debugging.
    void SetupDebugger();
    // Waits one frame, logs, starts the console with its overlay (debugging on) or destroys it (off), then
    // applies the stored volumes and the haptic and log switches.
    Engine::Task<void> DOInitialization() override;

    // The volume, in the mixer parameter's unit, goes to the group's mixer unchanged (when the group is set)
    // and into the player settings. Nothing is saved here.
    void SetEffectsVolume(float _volume);
    void SetMusicVolume(float _volume);
    // Stores the haptic switch, then applies the settings.
    void ToggleHaptic(bool _isOn);
    // Stores the environment switch, then raises onEnvironmentSettingsChanged.
    void ToggleEnvironment(bool _isOn);
    // The haptic switch from the player settings, the engine log switch from the game settings.
    void ApplySettings();

protected:
    void OnAppFocus(bool _focused) override;

private:
    // The console half of the settings step.
    void ApplyDebugSwitch();
    void SetVolume(const std::shared_ptr<Platform::AudioMixerGroup>& _group, std::string_view _parameter,
                   float _volume) const;

    bool m_CommandsBound = false;
};

} // namespace QF::Core::Managers
