#pragma once

#include "core/singletons/SingletonComponent.h"
#include "core/ui/Element/UIElement.h"

#include <functional>
#include <string_view>

namespace QF::Game::UI::Popups::CloudSave
{

// Stand-in until the UI framework is built: no window, only the player's two choices between the local
// progress and the cloud copy.
class UIPopupCloudSave : public Core::Utilities::SingletonComponent<UIPopupCloudSave>
{
public:
    static constexpr std::string_view kTypeName = "QF::Game::UI::Popups::CloudSave::UIPopupCloudSave";

    using eVisibility = ::QF::UI::Core::Components::Element::UIElement::eVisibility;

    enum class eChoice
    {
        None,  // wait for a click
        Local, // keep the local progress
        Cloud, // take the cloud copy
    };

    // The answer given as soon as the popup is shown (tests and headless runs).
    eChoice ScriptedChoice = eChoice::None;

    eVisibility VisibilityState() const { return m_VisibilityState; }
    bool IsVisible() const { return m_VisibilityState == eVisibility::Shown; }
    int ShowCount() const { return m_ShowCount; }

    void Show(const std::function<void()>& _onStart = {}, const std::function<void()>& _onComplete = {},
              bool _animated = true);
    void Hide(bool _animated = true);

    // Uploads the local state over the cloud record and hides the popup at once.
    void OnClickBtnLocal();
    // Starts the restore of the cloud copy on the cloud save manager; the reload that follows hides the
    // popup.
    void OnClickBtnCloud();

private:
    eVisibility m_VisibilityState = eVisibility::Hidden;
    int m_ShowCount = 0;
};

} // namespace QF::Game::UI::Popups::CloudSave
