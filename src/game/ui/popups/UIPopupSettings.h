#pragma once

#include "core/ui/Popup/UIPopup.h"

#include <engine/Object.h>

#include <string_view>

namespace QF::UI::Core::Components::Slider
{
class UISlider;
}
namespace QF::UI::Core::Components::Toggle
{
class UIToggle;
}

namespace QF::Game::UI::Popups::Settings
{

// The settings window: the two volumes (in the mixer's unit, dB from -80 to 0), the haptic and environment
// switches, the privacy-policy and terms pages, restoring purchases, and switching cloud save on or off
// (removing the player's cloud save when off). Every change goes through the settings, purchase and cloud
// save managers; the popup keeps no state of its own and reads the settings afresh at each show.
class UIPopupSettings : public ::QF::UI::Core::Components::Popup::UIPopup<UIPopupSettings>
{
public:
    using UIButton = ::QF::UI::Core::Components::Button::UIButton;

    // Placeholders until the owner gives the real pages.
    static constexpr std::string_view PRIVACY_POLICY_URL = "https://example.com/privacy";
    static constexpr std::string_view TERMS_OF_SERVICE_URL = "https://example.com/terms";
    static constexpr std::string_view kAnalyticsSource = "UIPopupSettings";
    // The stored volumes' range (the mixer parameters' unit).
    static constexpr float kMinVolume = -80.0f;
    static constexpr float kMaxVolume = 0.0f;

    static constexpr std::string_view kRemoveAccountTitle = "Remove Account";
    static constexpr std::string_view kRemoveAccountMessage = "Are you sure you want to remove your account?";
    static constexpr std::string_view kYes = "Yes";
    static constexpr std::string_view kNo = "No";

    // Scene settings.
    Engine::Handle<::QF::UI::Core::Components::Slider::UISlider> sliderEffectsVolume;
    Engine::Handle<::QF::UI::Core::Components::Slider::UISlider> sliderMusicVolume;
    Engine::Handle<::QF::UI::Core::Components::Toggle::UIToggle> toggleHaptic;
    Engine::Handle<::QF::UI::Core::Components::Toggle::UIToggle> toggleEnvironment;
    Engine::Handle<UIButton> btnEnableCloudSave;
    Engine::Handle<UIButton> btnDisableCloudSave;
    // Plain buttons bound to their handlers.
    Engine::Handle<UIButton> btnPrivacyPolicy;
    Engine::Handle<UIButton> btnTermsOfService;
    Engine::Handle<UIButton> btnRestorePurchases;

    // Fills the controls from the player settings.
    void Initialize() override;
    void OnShowStart() override;

    void OnSliderEffectsVolume();
    void OnSliderMusicVolume();
    void OnToggleHaptic(bool _isOn);
    void OnToggleEnvironment(bool _isOn);
    void OnClickButtonPrivacyPolicy();
    void OnClickButtonTermsOfService();
    void OnClickRestorePurchases();
    // Either cloud-save button: asks before removing the cloud save, or starts switching it on.
    void OnClickCloudSaveBtn();

    // While the game plays: the enable button exactly when cloud save is off, the disable one when it is on;
    // in any other game state both stay as they are.
    void UpdateCloudSaveBtn();

    // The remove-account question is out and not answered yet (a further tap asks nothing).
    bool IsAskingToRemove() const { return m_IsAskingToRemove; }

protected:
    void OnEnabled() override;

private:
    void OnRemoveAccountAnswer(int _button);

    bool m_IsAskingToRemove = false;
};

} // namespace QF::Game::UI::Popups::Settings
