/*
 * Checks that the settings manager stores each player setting and passes it on to where it takes
 * effect: volumes to the audio mixer, the haptic switch to the engine, the environment switch to
 * its subscribers. The fixture builds a scene with the manager and gives it two mixer groups over
 * one shared mixer. The tests then call a setter or the start-up step and compare the settings row
 * with the mixer, the engine switches, the log and the recorded audio calls.
 */
#include "support/CaseName.h"
#include "support/ManagerSceneTest.h"

#include "core/managers/SettingsManager.h"

#include <DB_GameSettings.h>
#include <DB_PlayerSettings.h>
#include <engine/Log.h>
#include <engine/fx/Haptics.h>
#include <platform/audio/AudioMixer.h>
#include <platform/audio/AudioMixerGroup.h>
#include <platform/core/ServiceRecorder.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using QF::Core::Managers::SettingsManager;

class SettingsManagerTest : public ManagerSceneTest
{
protected:
    void SetUp() override
    {
        ManagerSceneTest::SetUp();
        // Both parameters start at 0, so a different value in a later check has come through the
        // manager.
        m_Mixer = std::make_shared<Platform::AudioMixer>(
            "Master",
            std::vector<std::pair<std::string, float>>{{"EffectsVolume", 0.0f}, {"MusicVolume", 0.0f}});
        Build("SettingsScene",
              [] { Engine::GameObject::Create("Settings")->AddComponent<SettingsManager>(); });
        ASSERT_NE(SettingsManager::Instance(), nullptr);
        // The groups are assigned only after the scene is built, so a test has to start the
        // initialisation step itself once they are in place.
        Manager().AudioMixerEffects = std::make_shared<Platform::AudioMixerGroup>("Effects", m_Mixer);
        Manager().AudioMixerMusic = std::make_shared<Platform::AudioMixerGroup>("Music", m_Mixer);
    }
    void TearDown() override
    {
        // ToggleHaptic and start-up change these global switches, which would otherwise carry over
        // into the next test.
        Engine::Debug::SetEnabled(true);
        Engine::Haptics::Reset();
        ManagerSceneTest::TearDown();
    }

    static SettingsManager& Manager() { return *SettingsManager::Instance(); }
    static DB_PlayerSettings& Settings() { return *DB_PlayerSettings::E_Default(); }
    // Looks for a part of a warning line, so the caller need not give the text around it.
    bool Warned(const std::string& _text) const
    {
        for (const auto& [type, line] : m_Log.Lines)
            if (type == Engine::LogType::Warning && line.find(_text) != std::string::npos)
                return true;
        return false;
    }

    // Behind both groups, so a test can read the effect of either through it. A test that replaces
    // the mixer must also make its group anew.
    std::shared_ptr<Platform::AudioMixer> m_Mixer;
};

// One volume change: what reaches the mixer and what is stored.
struct VolumeCase
{
    const char* Name;
    bool Music; // else effects
    // False leaves the manager with a null group: the volume must still be stored, but nothing may
    // reach the mixer.
    bool GroupSet;
    bool ParameterExposed = true;
    float Stored;               // the column before the change
    float Volume;               // the slider's new value
    std::optional<float> Mixer; // the parameter afterwards; none when the mixer lacks it
};

using TestSupport::PrintTo;

class SettingsVolumeTest : public SettingsManagerTest, public ::testing::WithParamInterface<VolumeCase>
{
};

TEST_P(SettingsVolumeTest, VolumeGoesToTheMixerUnchangedAndIsStored)
{
    const VolumeCase& c = GetParam();
    const char* parameter = c.Music ? "MusicVolume" : "EffectsVolume";
    // The swap has to come before the group is made from the mixer below; otherwise the change
    // would go to the first mixer, which does have the parameter.
    if (!c.ParameterExposed)
        m_Mixer =
            std::make_shared<Platform::AudioMixer>("Master", std::vector<std::pair<std::string, float>>{});
    std::shared_ptr<Platform::AudioMixerGroup> group =
        c.GroupSet ? std::make_shared<Platform::AudioMixerGroup>("Group", m_Mixer) : nullptr;
    (c.Music ? Manager().AudioMixerMusic : Manager().AudioMixerEffects) = group;
    // Written straight to the settings row, not through the manager, so the mixer keeps its
    // starting 0. The stored value differs from the new one in each row of the table, so the check
    // afterwards shows a real change.
    c.Music ? Settings().SetMusicVolume(c.Stored) : Settings().SetEffectsVolume(c.Stored);
    // Drops earlier records, so the count below belongs to this one change.
    Platform::ServiceRecorder::Clear();

    c.Music ? Manager().SetMusicVolume(c.Volume) : Manager().SetEffectsVolume(c.Volume);

    EXPECT_FLOAT_EQ(c.Music ? Settings().MusicVolume() : Settings().EffectsVolume(), c.Volume);
    // A parameter that the mixer lacks compares as an empty optional. With the music group
    // missing, the stored value goes from -6 to -80 while the mixer still reads 0.
    EXPECT_EQ(m_Mixer->GetFloat(parameter), c.Mixer);
    // The audio call is recorded whenever there is a group, even if its mixer lacks the parameter.
    EXPECT_EQ(Platform::ServiceRecorder::Records("audio").size(), c.GroupSet ? 1u : 0u);
    // The warning must appear for a group whose mixer lacks the parameter and must be absent in
    // the other rows, including those without a group.
    EXPECT_EQ(Warned(fmt::format("does not expose \"{0}\"", parameter)), c.GroupSet && !c.ParameterExposed);
}

// In MusicBackToZero the mixer reads 0 before and after, so the change shows in the stored value
// leaving -35.5 and in the one audio record.
INSTANTIATE_TEST_SUITE_P(Volumes, SettingsVolumeTest,
                         ::testing::Values(VolumeCase{.Name = "EffectsSliderFromZeroToMinus20",
                                                      .Music = false,
                                                      .GroupSet = true,
                                                      .Stored = 0.0f,
                                                      .Volume = -20.0f,
                                                      .Mixer = -20.0f},
                                           VolumeCase{.Name = "MusicBackToZero",
                                                      .Music = true,
                                                      .GroupSet = true,
                                                      .Stored = -35.5f,
                                                      .Volume = 0.0f,
                                                      .Mixer = 0.0f},
                                           VolumeCase{.Name = "MissingEffectsGroupStillStores",
                                                      .Music = false,
                                                      .GroupSet = false,
                                                      .Stored = 0.0f,
                                                      .Volume = -20.0f,
                                                      .Mixer = 0.0f},
                                           VolumeCase{.Name = "MissingMusicGroupStillStores",
                                                      .Music = true,
                                                      .GroupSet = false,
                                                      .Stored = -6.0f,
                                                      .Volume = -80.0f,
                                                      .Mixer = 0.0f},
                                           VolumeCase{.Name = "MixerWithoutTheParameter",
                                                      .Music = false,
                                                      .GroupSet = true,
                                                      .ParameterExposed = false,
                                                      .Stored = 0.0f,
                                                      .Volume = -20.0f,
                                                      .Mixer = std::nullopt}),
                         TestSupport::CaseName());

TEST_F(SettingsManagerTest, StartUpStepAppliesTheStoredVolumesAndSwitchesAfterAFrame)
{
    // The values go into the row directly, so the mixer does not have them until the step applies
    // them.
    Settings().SetEffectsVolume(-12.0f);
    Settings().SetMusicVolume(-30.0f);
    Settings().SetIsHapticOn(false);
    Engine::Task<void> step = Manager().DOInitialization();
    EXPECT_FALSE(step.IsDone()) << "the step waits one frame first";
    EXPECT_EQ(m_Mixer->GetFloat("EffectsVolume"), 0.0f);
    RunFrame();
    ASSERT_TRUE(step.IsDone());
    EXPECT_EQ(m_Mixer->GetFloat("EffectsVolume"), -12.0f);
    EXPECT_EQ(m_Mixer->GetFloat("MusicVolume"), -30.0f);
    EXPECT_FALSE(Engine::Haptics::HapticsEnabled());
    bool logged = false;
    // The flag stays true once a line has matched, whatever lines follow.
    for (const auto& line : m_Log.Lines)
        logged = logged || line.second.find("[Settings Manager] Initialized") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(SettingsManagerTest, HapticToggleStoresAndAppliesTheHapticAndLogSwitches)
{
    struct Case
    {
        bool IsOn;
        bool IsLoggingEnabled;
    };
    // The four pairs cover each combination of the switches, so one that merely followed the other
    // would be caught. Going from the second pair to the third, haptics turn off while logging
    // stays off.
    for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}, Case{true, true}})
    {
        SCOPED_TRACE(fmt::format("haptic {0}, logging {1}", c.IsOn, c.IsLoggingEnabled));
        // ToggleHaptic also applies the logging switch from the game settings, so that has to be
        // set before the call.
        DB_GameSettings::E_Default()->SetIsLoggingEnabled(c.IsLoggingEnabled);
        Manager().ToggleHaptic(c.IsOn);
        EXPECT_EQ(Settings().IsHapticOn(), c.IsOn);
        EXPECT_EQ(Engine::Haptics::HapticsEnabled(), c.IsOn);
        EXPECT_EQ(Engine::Debug::IsEnabled(), c.IsLoggingEnabled);
    }
}

TEST_F(SettingsManagerTest, EnvironmentToggleStoresThenTellsEverySubscriber)
{
    // Raising the event with nobody connected must work, and the value must be stored all the
    // same.
    Manager().ToggleEnvironment(false); // no subscriber yet
    EXPECT_FALSE(Settings().IsEnvironmentOn());

    std::vector<std::pair<int, bool>> heard;
    Engine::Connections subscriptions;
    subscriptions += Manager().onEnvironmentSettingsChanged.Connect(
        [&](bool _on)
        {
            // A subscriber may read the row instead of the argument, so both have to agree by the
            // time it is called.
            EXPECT_EQ(Settings().IsEnvironmentOn(), _on) << "stored before the event";
            heard.emplace_back(1, _on);
        });
    subscriptions +=
        Manager().onEnvironmentSettingsChanged.Connect([&](bool _on) { heard.emplace_back(2, _on); });
    Manager().ToggleEnvironment(true);
    Manager().ToggleEnvironment(false);
    // Subscribers are called in the order they connected, and the first change reaches both before
    // the second one starts. The toggle made before they connected is not delivered to them later.
    EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {1, false}, {2, false}}));
}

} // namespace
