/*
 * Starts the game, opens the settings popup and works its controls mostly by taps, then checks
 * that each change arrives in the stored settings and in the part that acts on it: the mixer, the
 * sound device, the haptics or the cloud save. StartGame has to precede Open, and values a test
 * stores beforehand are picked up when the popup shows. Several tests change the stored settings
 * behind the popup and open it again to see them applied. Dialogs, browser pages and store
 * requests are read back from the service recorder.
 */
#include "game/core/startup/StartUpTest.h"
#include "support/RecordingAudioDevice.h"
#include "support/TapDriver.h"

#include "core/managers/SettingsManager.h"
#include "core/ui/Button/UIButton.h"
#include "core/ui/Slider/UISlider.h"
#include "core/ui/Toggle/UIToggle.h"
#include "game/ui/popups/UIPopupSettings.h"
#include "game/ui/screens/UIScreenLoading.h"

#include <DB_PlayerSettings.h>
#include <engine/FrameLoop.h>
#include <engine/GameObject.h>
#include <engine/fx/Audio.h>
#include <engine/fx/Haptics.h>
#include <platform/audio/AudioMixer.h>
#include <platform/audio/AudioMixerGroup.h>
#include <platform/core/ServiceRecorder.h>
#include <platform/core/ServiceSettings.h>
#include <platform/dialog/AlertDialog.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace
{

using QF::Core::Managers::SettingsManager;
using QF::Game::UI::Popups::Settings::UIPopupSettings;

// The game started (cloud save as asked) and the settings popup opened through its instance; every control
// is then pressed by taps.
class SettingsPopupTest : public StartUpTest
{
protected:
    // The haptics state and the audio device are global, so they are put back before the base
    // tears down. The recording card is a local of its test, and its pointer must not be carried
    // into the next one.
    void TearDown() override
    {
        Engine::Haptics::Reset();
        Engine::Audio::SetDevice(nullptr);
        StartUpTest::TearDown();
    }

    void StartGame(bool _cloudSave)
    {
        LaunchToInitialized(false, _cloudSave);
        ASSERT_EQ(Game().GameState, eGameState::Game);
    }
    void Open()
    {
        Popup().Show(true);
        m_Tap.WaitSeconds(0.7); // the show and the close button's delay
        ASSERT_TRUE(Popup().IsVisible());
    }
    // The remove-account question is answered with these buttons, in order.
    static void ScriptAnswers(const std::vector<std::string>& _answers)
    {
        // The script is written before the reset, so that the dialog starts afresh with these
        // answers.
        Platform::ServiceSettings::SetSection("dialog", {{"script", _answers}});
        Platform::AlertDialog::Reset();
    }
    static UIPopupSettings& Popup() { return *UIPopupSettings::Instance(); }
    static DB_PlayerSettings& Stored() { return *DB_PlayerSettings::E_Default(); }
    // Reads through the mixer of the effects group. The slider test asks it for "MusicVolume" too,
    // which works because both parameters are exposed on that mixer.
    static std::optional<float> Mixer(const std::string& _parameter)
    {
        return SettingsManager::Instance()->AudioMixerEffects->audioMixer()->GetFloat(_parameter);
    }
    static bool Shown(const QF::UI::Core::Components::Button::UIButton& _button)
    {
        return _button.gameObject().activeSelf();
    }
    // Copies the fields of the matching records in the order they were recorded, so a test can
    // check order as well as count.
    static std::vector<nlohmann::json> ServiceEvents(const std::string& _service, const std::string& _event)
    {
        std::vector<nlohmann::json> found;
        for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records(_service))
            if (record.Event == _event)
                found.push_back(record.Fields);
        return found;
    }

    TapDriver m_Tap;
};

TEST_F(SettingsPopupTest, SlidersReachTheMixerAndTheStoredVolumesInDecibels)
{
    StartGame(false);
    // Stored before the popup opens, because showing it is what fills the sliders.
    Stored().SetEffectsVolume(-20.0f);
    Stored().SetMusicVolume(-80.0f);
    Open();
    EXPECT_FLOAT_EQ(Popup().sliderEffectsVolume->value(), -20.0f) << "filled from the stored volume";
    EXPECT_FLOAT_EQ(Popup().sliderMusicVolume->value(), -80.0f);
    EXPECT_FLOAT_EQ(Popup().sliderEffectsVolume->minValue(), -80.0f);
    EXPECT_FLOAT_EQ(Popup().sliderEffectsVolume->maxValue(), 0.0f);

    // The middle of each track is half way, -40 dB (within a few pixels of the 1080 px canvas at 540 px).
    ASSERT_TRUE(m_Tap.TapObject("SliderEffectsVolume"));
    ASSERT_TRUE(m_Tap.TapObject("SliderMusicVolume"));
    const float effects = Popup().sliderEffectsVolume->value();
    const float music = Popup().sliderMusicVolume->value();
    EXPECT_NEAR(effects, -40.0f, 1.0f);
    EXPECT_NEAR(music, -40.0f, 1.0f);
    // The tolerance above is for where the tap lands. From there on the stored and mixer values
    // must equal the slider's value exactly.
    EXPECT_EQ(Stored().EffectsVolume(), effects);
    EXPECT_EQ(Stored().MusicVolume(), music);
    EXPECT_EQ(Mixer("EffectsVolume"), effects);
    EXPECT_EQ(Mixer("MusicVolume"), music);
}

// A mixer set apart from the settings (another sound path, a device that reset it) gets the stored volumes
// back at every opening of the popup, whether or not they differ from the sliders.
TEST_F(SettingsPopupTest, EachOpeningAppliesTheStoredVolumesToTheMixerAgain)
{
    StartGame(false);
    Stored().SetEffectsVolume(-20.0f);
    Stored().SetMusicVolume(-35.0f);
    auto* effects = SettingsManager::Instance()->AudioMixerEffects->audioMixer();
    auto* music = SettingsManager::Instance()->AudioMixerMusic->audioMixer();
    // At the second opening the sliders already stand at the stored volumes and do not move. The
    // mixer must still be corrected, so the update cannot hang on a slider's change event.
    for (int opening = 0; opening < 2; ++opening)
    {
        // Both values differ from the stored ones, so the checks below fail if the opening leaves
        // the mixer alone.
        ASSERT_TRUE(effects->SetFloat("EffectsVolume", -80.0f));
        ASSERT_TRUE(music->SetFloat("MusicVolume", 0.0f));
        Open();
        EXPECT_EQ(Mixer("EffectsVolume"), -20.0f) << "opening " << opening + 1;
        EXPECT_EQ(music->GetFloat("MusicVolume"), -35.0f) << "opening " << opening + 1;
        EXPECT_EQ(Stored().EffectsVolume(), -20.0f);
        // Closed without its animation, so the next pass starts from a hidden popup and goes
        // through a full show.
        Popup().Hide(false);
    }
}

// With a sound card: the music starts with the game, a slider's volume is the group's gain at once, a press
// clicks through the effects, and losing the focus mutes everything until it comes back.
TEST_F(SettingsPopupTest, TheSoundCardHearsTheMusicTheSlidersThePressesAndTheFocus)
{
    using Engine::eAudioGroup;
    TestSupport::RecordingAudioDevice card;
    // Set before the game starts, so that the card hears the music begin and receives the start-up
    // volumes.
    Engine::Audio::SetDevice(&card);
    StartGame(false);
    EXPECT_EQ(card.Keys(eAudioGroup::Music), std::vector<std::string>{"Music"})
        << "started at game state Game";
    // Guards the call to back() on the next line, which is undefined on an empty vector.
    ASSERT_FALSE(card.played.empty());
    EXPECT_TRUE(card.played.back().loop);
    EXPECT_FLOAT_EQ(card.gain.at(eAudioGroup::Effects),
                    Platform::AudioMixer::DecibelsToGain(Stored().EffectsVolume()))
        << "the stored volume applied at start-up";

    Open();
    ASSERT_TRUE(m_Tap.TapObject("SliderEffectsVolume"));
    const float effects = Popup().sliderEffectsVolume->value();
    ASSERT_NEAR(effects, -40.0f, 1.0f);
    // −40 dB is a hundredth; ±1 dB of slider is 0.0089 … 0.0112.
    EXPECT_NEAR(card.gain.at(eAudioGroup::Effects), 0.01f, 0.0013f);
    EXPECT_FLOAT_EQ(card.gain.at(eAudioGroup::Effects), Platform::AudioMixer::DecibelsToGain(effects));
    EXPECT_FLOAT_EQ(card.gain.at(eAudioGroup::Music),
                    Platform::AudioMixer::DecibelsToGain(Stored().MusicVolume()));
    // By the decibel formula -80 dB would still be a gain of 0.0001. The bottom of the range is
    // treated as exact silence, so the check is for 0.
    Popup().sliderMusicVolume->SetValue(-80.0f);
    EXPECT_EQ(card.gain.at(eAudioGroup::Music), 0.0f) << "the bottom of the slider is silence";

    // Leaves the click of the Close tap as the only expected effect. The last check also counts
    // from here: music started again after this point would be found.
    card.played.clear();
    ASSERT_TRUE(m_Tap.TapObject("Close"));
    m_Tap.Wait(1);
    EXPECT_EQ(card.Keys(eAudioGroup::Effects), std::vector<std::string>{"Click"});

    Engine::FrameLoop::SendFocus(false);
    EXPECT_TRUE(card.muted);
    Engine::FrameLoop::SendFocus(true);
    EXPECT_FALSE(card.muted);
    // Gives music that was wrongly restarted by the returning focus time to appear in the list.
    m_Tap.WaitSeconds(1.0);
    EXPECT_TRUE(card.Keys(eAudioGroup::Music).empty()) << "started once: it plays on, never started again";
}

TEST_F(SettingsPopupTest, TogglesStoreTheSwitchesAndAShowReappliesAStoredOneThatDiffers)
{
    StartGame(false);
    int environmentEvents = 0;
    Engine::Connections subscriptions;
    // Counts the change events, so that the checks below notice a missing event as well as a
    // doubled one.
    subscriptions +=
        SettingsManager::Instance()->onEnvironmentSettingsChanged.Connect([&](bool) { ++environmentEvents; });
    Open();
    // The tap flips the toggle, so it has to start on for the tap to switch it off.
    ASSERT_TRUE(Popup().toggleHaptic->isOn());
    ASSERT_TRUE(m_Tap.TapObject("ToggleHaptic"));
    ASSERT_TRUE(m_Tap.TapObject("ToggleEnvironment"));
    EXPECT_FALSE(Stored().IsHapticOn());
    EXPECT_FALSE(Engine::Haptics::HapticsEnabled());
    EXPECT_FALSE(Stored().IsEnvironmentOn());
    EXPECT_EQ(environmentEvents, 1);

    // Stored back on behind the popup's back (a cloud restore, the debugger): the next show applies it.
    ASSERT_TRUE(m_Tap.TapObject("Close"));
    m_Tap.WaitSeconds(0.3);
    // Writing to the stored settings does not go through the settings manager, so the haptics stay
    // off until the popup is shown again.
    Stored().SetIsHapticOn(true);
    Stored().SetIsEnvironmentOn(true);
    Open();
    EXPECT_TRUE(Popup().toggleHaptic->isOn());
    EXPECT_TRUE(Engine::Haptics::HapticsEnabled()) << "applied through the settings manager";
    EXPECT_TRUE(Popup().toggleEnvironment->isOn());
    // The reopening adds exactly one event to the one from the tap. Setting the toggle and
    // applying the setting must not each raise their own.
    EXPECT_EQ(environmentEvents, 2);
    EXPECT_TRUE(Stored().IsEnvironmentOn());
}

TEST_F(SettingsPopupTest, OutsideGameTheCloudButtonsStayAsTheyWere)
{
    StartGame(false);
    Open();
    EXPECT_TRUE(Shown(*Popup().btnEnableCloudSave));
    EXPECT_FALSE(Shown(*Popup().btnDisableCloudSave));
    Popup().Hide(false);

    // The stored switch now disagrees with the buttons. Outside the Game state a show leaves them
    // as they were, and the opening after the state returns to Game swaps them.
    Stored().SetCloudSaveEnabled(true);
    Game().GameState = eGameState::Initializing; // a chapter change
    Open();
    EXPECT_TRUE(Shown(*Popup().btnEnableCloudSave));
    EXPECT_FALSE(Shown(*Popup().btnDisableCloudSave));
    Popup().Hide(false);

    Game().GameState = eGameState::Game;
    Open();
    EXPECT_FALSE(Shown(*Popup().btnEnableCloudSave));
    EXPECT_TRUE(Shown(*Popup().btnDisableCloudSave));
}

TEST_F(SettingsPopupTest, AnsweringNoClosesThePopupAtOnceAndKeepsCloudSave)
{
    // Cloud save has to be on from the start, because the disable button is shown only then.
    StartGame(true);
    ScriptAnswers({"No"});
    Open();
    ASSERT_TRUE(m_Tap.TapObject("BtnDisableCloudSave"));
    m_Tap.Wait(2); // the answer comes on a later frame
    const auto asked = ServiceEvents("dialog", "show");
    ASSERT_EQ(asked.size(), 1u);
    // The whole record is compared, including the order of the buttons, so a change of wording or
    // an added field fails here.
    EXPECT_EQ(asked[0], (nlohmann::json{{"title", "Remove Account"},
                                        {"message", "Are you sure you want to remove your account?"},
                                        {"style", "Default"},
                                        {"buttons", {"Yes", "No"}}}));
    // Two frames after the tap is too soon for a hide animation to have ended.
    EXPECT_EQ(Popup().VisibilityState(), UIPopupSettings::eVisibility::Hidden) << "without its animation";
    EXPECT_TRUE(Stored().CloudSaveEnabled());
    EXPECT_TRUE(NamedEvents("user_disable_cloud_save").empty());
}

TEST_F(SettingsPopupTest, AnsweringYesRemovesTheCloudSaveAndShowsTheEnableButton)
{
    StartGame(true);
    ScriptAnswers({"Yes"});
    Open();
    ASSERT_TRUE(m_Tap.TapObject("BtnDisableCloudSave"));
    m_Tap.Wait(2); // the answer comes on a later frame
    EXPECT_FALSE(Stored().CloudSaveEnabled());
    // Unlike the answer No, which closes the popup, Yes leaves it open and swaps the two buttons.
    EXPECT_TRUE(Popup().IsVisible());
    EXPECT_TRUE(Shown(*Popup().btnEnableCloudSave));
    EXPECT_FALSE(Shown(*Popup().btnDisableCloudSave));
    const auto reports = NamedEvents("user_disable_cloud_save");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].value("source", ""), "UIPopupSettings");
}

TEST_F(SettingsPopupTest, SwitchingOnReportsAtTheTapAndShowsTheDisableButtonOnceEnabled)
{
    StartGame(false);
    Open();
    ASSERT_TRUE(m_Tap.TapObject("BtnEnableCloudSave"));
    // Read straight after the tap, with no further waiting, so a report sent on completion would
    // be missing.
    const auto reports = NamedEvents("user_enable_cloud_save");
    ASSERT_EQ(reports.size(), 1u) << "sent at the tap, before enabling has completed";
    EXPECT_EQ(reports[0].value("source", ""), "UIPopupSettings");
    EXPECT_TRUE(Shown(*Popup().btnEnableCloudSave)) << "not enabled yet";

    // Both conditions are needed: the loading screen may also be hidden before the enabling has
    // begun, and the stored switch alone does not say that the screen has gone.
    ASSERT_TRUE(RunUntil(
        [] {
            return !QF::Game::UI::Screens::UIScreenLoading::Instance()->IsVisible() &&
                   Stored().CloudSaveEnabled();
        },
        600));
    m_Tap.Wait(2);
    EXPECT_FALSE(Shown(*Popup().btnEnableCloudSave));
    EXPECT_TRUE(Shown(*Popup().btnDisableCloudSave));
}

TEST_F(SettingsPopupTest, PagesOpenInTheBrowserAndRestoreAsksTheStore)
{
    StartGame(false);
    Open();
    // Cleared after the opening, so that only what the three taps cause is compared.
    Platform::ServiceRecorder::Clear();
    ASSERT_TRUE(m_Tap.TapObject("BtnPrivacyPolicy"));
    ASSERT_TRUE(m_Tap.TapObject("BtnTermsOfService"));
    ASSERT_TRUE(m_Tap.TapObject("BtnRestorePurchases"));
    std::vector<std::string> pages;
    for (const auto& fields : ServiceEvents("browser", "open"))
        pages.push_back(fields.value("url", ""));
    // Comparing the full list checks the order of the pages and that each opened once.
    EXPECT_EQ(pages, (std::vector<std::string>{"https://example.com/privacy", "https://example.com/terms"}));
    // Checks that the store was asked once; the outcome of the restore is not part of this test.
    EXPECT_EQ(ServiceEvents("store", "restore").size(), 1u);
}

} // namespace
