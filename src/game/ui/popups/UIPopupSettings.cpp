/*
 * Copies the stored player settings into the controls at each show and passes every change of a
 * control on to the manager in charge of it. OnEnabled ties the controls to the handlers, and
 * OnShowStart refreshes them through Initialize. The handlers look their manager up at the moment
 * of use and skip the call when there is none. Cloud save is the one branching path: the stored
 * flag decides between switching on at once and asking first, and the later replies come back
 * through handles because the popup may no longer exist.
 */
#include "game/ui/popups/UIPopupSettings.h"

#include "core/managers/AnalyticManager.h"
#include "core/managers/GameManager.h"
#include "core/managers/InAppPurchaseManager.h"
#include "core/managers/SettingsManager.h"
#include "core/ui/Slider/UISlider.h"
#include "core/ui/Toggle/UIToggle.h"
#include "game/managers/CloudSaveManager.h"

#include <DB_PlayerSettings.h>
#include <engine/GameObject.h>
#include <platform/browser/Browser.h>
#include <platform/dialog/AlertDialog.h>

#include <string>

namespace QF::Game::UI::Popups::Settings
{
namespace
{

using Core::Managers::AnalyticManager;
using Core::Managers::GameManager;
using Core::Managers::SettingsManager;
using Managers::CloudSaveManager;

// The position of "Yes" in the button list that OnClickCloudSaveBtn builds, so the two must change
// together. Any other index counts as a refusal.
constexpr int kYesButton = 0;

void SetShown(UIPopupSettings::UIButton* _button, bool _shown)
{
    if (_button != nullptr)
        _button->gameObject().SetActive(_shown);
}

void OpenPage(std::string_view _url)
{
    Platform::Browser::Instance().OpenUrl(_url);
}

} // namespace

void UIPopupSettings::OnShowStart()
{
    // The base goes first, then the controls are refilled, so changes made elsewhere since the
    // last show are picked up.
    UIPopup::OnShowStart();
    Initialize();
}

// Needs the default settings row to exist, as it is read without a check. The controls and the
// managers are each optional.
void UIPopupSettings::Initialize()
{
    const auto settings = DB_PlayerSettings::E_Default();
    // The sliders take the stored volumes, and the stored volumes go to the mixer again.
    if (auto* slider = sliderEffectsVolume.Get())
        slider->SetValueWithoutNotify(settings->EffectsVolume());
    if (auto* slider = sliderMusicVolume.Get())
        slider->SetValueWithoutNotify(settings->MusicVolume());
    // The sliders were set silently, so their handlers did not run and the mixer has to be given
    // the volumes directly.
    if (auto* manager = SettingsManager::Instance())
    {
        manager->SetEffectsVolume(settings->EffectsVolume());
        manager->SetMusicVolume(settings->MusicVolume());
    }
    // A switch that differs is set with its event, so the stored switch is applied again.
    if (auto* toggle = toggleHaptic.Get(); toggle != nullptr && toggle->isOn() != settings->IsHapticOn())
        toggle->SetValue(settings->IsHapticOn(), true, true);
    if (auto* toggle = toggleEnvironment.Get();
        toggle != nullptr && toggle->isOn() != settings->IsEnvironmentOn())
        toggle->SetValue(settings->IsEnvironmentOn(), true, true);
    UpdateCloudSaveBtn();
}

void UIPopupSettings::UpdateCloudSaveBtn()
{
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || game->GameState != GameManager::eGameState::Game)
        return;
    // Both buttons follow this one flag, so one of them is shown and the other hidden, never both
    // at once.
    const bool enabled = DB_PlayerSettings::E_Default()->CloudSaveEnabled();
    SetShown(btnEnableCloudSave.Get(), !enabled);
    SetShown(btnDisableCloudSave.Get(), enabled);
}

void UIPopupSettings::OnSliderEffectsVolume()
{
    // The volume is read from the slider, not taken from the event. The handler is public and can
    // be called without one, so the handle is tested before it is used.
    if (auto* settings = SettingsManager::Instance(); settings != nullptr && sliderEffectsVolume)
        settings->SetEffectsVolume(sliderEffectsVolume->value());
}

void UIPopupSettings::OnSliderMusicVolume()
{
    if (auto* settings = SettingsManager::Instance(); settings != nullptr && sliderMusicVolume)
        settings->SetMusicVolume(sliderMusicVolume->value());
}

void UIPopupSettings::OnToggleHaptic(bool _isOn)
{
    if (auto* settings = SettingsManager::Instance())
        settings->ToggleHaptic(_isOn);
}

void UIPopupSettings::OnToggleEnvironment(bool _isOn)
{
    if (auto* settings = SettingsManager::Instance())
        settings->ToggleEnvironment(_isOn);
}

void UIPopupSettings::OnClickButtonPrivacyPolicy()
{
    OpenPage(PRIVACY_POLICY_URL);
}

void UIPopupSettings::OnClickButtonTermsOfService()
{
    OpenPage(TERMS_OF_SERVICE_URL);
}

void UIPopupSettings::OnClickRestorePurchases()
{
    if (auto* purchases = Core::Managers::InAppPurchaseManager::Instance())
        purchases->RestorePurchases();
}

// Both cloud-save buttons end here, and the stored flag, not the button pressed, picks the action.
// Removing the save needs a confirmation, while switching it on starts right away.
void UIPopupSettings::OnClickCloudSaveBtn()
{
    CloudSaveManager* cloud = CloudSaveManager::Instance();
    if (cloud == nullptr)
        return;
    if (DB_PlayerSettings::E_Default()->CloudSaveEnabled())
    {
        if (m_IsAskingToRemove)
            return;
        // Set before the dialog opens: if the answer came while Show was still running, setting it
        // afterwards would leave the flag on and block every later question.
        m_IsAskingToRemove = true;
        Platform::AlertRequest question;
        question.Title = std::string(kRemoveAccountTitle);
        question.Message = std::string(kRemoveAccountMessage);
        question.Style = Platform::eAlertStyle::Default;
        // The answer is an index into this list, 0 for Yes and 1 for No, so the order is tied to
        // kYesButton.
        question.Buttons = {std::string(kYes), std::string(kNo)};
        // The answer may come after this popup has gone with its scene.
        Platform::AlertDialog::Instance().Show(question,
                                               [self = Engine::Handle<UIPopupSettings>(this)](int _button)
                                               {
                                                   if (UIPopupSettings* popup = self.Get())
                                                       popup->OnRemoveAccountAnswer(_button);
                                               });
        return;
    }
    Engine::Handle<UIPopupSettings> self(this);
    // The routine runs on the cloud save manager, so it does not depend on this popup staying
    // open. The handle lets the completion callback skip the button refresh if the popup has gone.
    cloud->StartRoutine(cloud->DOEnableCloudSave(
        [self]
        {
            if (UIPopupSettings* popup = self.Get())
                popup->UpdateCloudSaveBtn();
        }));
    // Sent at the tap, whether or not the switch-on later completes.
    if (auto* analytics = AnalyticManager::Instance())
        analytics->UserEnableCloudSave(kAnalyticsSource);
}

// Only index 0 removes the cloud save, and the popup then stays open with its buttons refreshed.
// Any other answer leaves cloud save as it is, hides the popup and sends no analytics.
void UIPopupSettings::OnRemoveAccountAnswer(int _button)
{
    // Cleared before the branches so that each outcome allows the question to be asked again.
    m_IsAskingToRemove = false;
    if (_button != kYesButton)
    {
        UpdateCloudSaveBtn();
        Hide({}, {}, false);
        return;
    }
    if (CloudSaveManager* cloud = CloudSaveManager::Instance())
        cloud->DisableCloudSave();
    // Comes after DisableCloudSave because the buttons are chosen from the stored flag as that
    // call leaves it.
    UpdateCloudSaveBtn();
    if (auto* analytics = AnalyticManager::Instance())
        analytics->UserDisableCloudSave(kAnalyticsSource);
}

// Connects the controls that the scene has set and skips the others. The lambdas hold a bare
// `this`, so the connections gathered in m_Connections must not outlive the popup.
void UIPopupSettings::OnEnabled()
{
    UIPopup::OnEnabled();
    if (auto* slider = sliderEffectsVolume.Get())
        m_Connections += slider->onValueChanged().Connect([this](float) { OnSliderEffectsVolume(); });
    if (auto* slider = sliderMusicVolume.Get())
        m_Connections += slider->onValueChanged().Connect([this](float) { OnSliderMusicVolume(); });
    if (auto* toggle = toggleHaptic.Get())
        m_Connections += toggle->onValueChanged.Connect([this](bool _isOn) { OnToggleHaptic(_isOn); });
    if (auto* toggle = toggleEnvironment.Get())
        m_Connections += toggle->onValueChanged.Connect([this](bool _isOn) { OnToggleEnvironment(_isOn); });
    // The two buttons share one handler, which is why it has to consult the stored flag.
    for (auto* button : {btnEnableCloudSave.Get(), btnDisableCloudSave.Get()})
        if (button != nullptr)
            m_Connections += button->OnClickedEvent.Connect([this] { OnClickCloudSaveBtn(); });
    if (auto* button = btnPrivacyPolicy.Get())
        m_Connections += button->OnClickedEvent.Connect([this] { OnClickButtonPrivacyPolicy(); });
    if (auto* button = btnTermsOfService.Get())
        m_Connections += button->OnClickedEvent.Connect([this] { OnClickButtonTermsOfService(); });
    if (auto* button = btnRestorePurchases.Get())
        m_Connections += button->OnClickedEvent.Connect([this] { OnClickRestorePurchases(); });
}

} // namespace QF::Game::UI::Popups::Settings
