/*
 * Carries the player's stored settings to the audio mixers, the haptics and the log switch. Both
 * volume setters go through SetVolume for the mixer and then write the value into the player
 * settings, so start-up and later changes take the same path. Switches are stored first and then
 * applied or announced.
 */
#include "core/managers/SettingsManager.h"

#include "core/utilities/Logger.h"

#include <DB_GameSettings.h>
#include <DB_PlayerSettings.h>
#include <engine/Log.h>
#include <engine/Scheduler.h>
#include <engine/fx/Haptics.h>
#include <platform/audio/AudioMixerGroup.h>

#include <fmt/format.h>

namespace QF::Core::Managers
{

using Utilities::Logger;

Engine::Task<void> SettingsManager::DOInitialization()
{
    co_await Engine::Scheduler::NextFrame();
    Logger::Log(LOG_KEY, "Initialized");
    ApplyDebugSwitch();
    const DB_PlayerSettings::Ptr settings = DB_PlayerSettings::E_Default();
    SetEffectsVolume(settings->EffectsVolume());
    SetMusicVolume(settings->MusicVolume());
    // The stored haptic switch holds from the start, not only once the player toggles it again.
    ApplySettings();
}

void SettingsManager::SetEffectsVolume(float _volume)
{
    SetVolume(AudioMixerEffects, kEffectsVolumeParameter, _volume);
    DB_PlayerSettings::E_Default()->SetEffectsVolume(_volume);
}

void SettingsManager::SetMusicVolume(float _volume)
{
    SetVolume(AudioMixerMusic, kMusicVolumeParameter, _volume);
    DB_PlayerSettings::E_Default()->SetMusicVolume(_volume);
}

void SettingsManager::SetVolume(const std::shared_ptr<Platform::AudioMixerGroup>& _group,
                                std::string_view _parameter, float _volume) const
{
    // An unset group is skipped silently, while a missing mixer or a refused parameter gives a
    // warning; the callers store the volume in all these cases.
    if (!_group)
        return;
    Platform::AudioMixer* mixer = _group->audioMixer();
    if (mixer == nullptr || !mixer->SetFloat(_parameter, _volume))
        Logger::LogWarning(LOG_KEY, fmt::format("The mixer of group \"{0}\" does not expose \"{1}\".",
                                                _group->name(), _parameter));
}

void SettingsManager::OnAppFocus(bool _focused)
{
    // The group is tested before its mixer is asked for, so either may be absent.
    for (const auto& group : {AudioMixerEffects, AudioMixerMusic})
        if (Platform::AudioMixer* mixer = group ? group->audioMixer() : nullptr)
            mixer->SetMuted(!_focused);
}

void SettingsManager::ToggleHaptic(bool _isOn)
{
    // ApplySettings reads the switch back from the player settings, so applying before storing
    // would use the old value.
    DB_PlayerSettings::E_Default()->SetIsHapticOn(_isOn);
    ApplySettings();
}

void SettingsManager::ToggleEnvironment(bool _isOn)
{
    // Stored before the event, so a listener that reads the settings finds the new value.
    DB_PlayerSettings::E_Default()->SetIsEnvironmentOn(_isOn);
    if (!onEnvironmentSettingsChanged.Empty())
        onEnvironmentSettingsChanged.Invoke(_isOn);
}

void SettingsManager::ApplySettings()
{
    Engine::Haptics::SetHapticsEnabled(DB_PlayerSettings::E_Default()->IsHapticOn());
    Engine::Debug::SetEnabled(DB_GameSettings::E_Default()->IsLoggingEnabled());
}

} // namespace QF::Core::Managers
