#pragma once

#include "core/singletons/SingletonComponent.h"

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

    enum class eVisibilityState
    {
        Shown = 0,
        Hidden = 1,
    };

    enum class eChoice
    {
        None,  // wait for a click
        Local, // keep the local progress
        Cloud, // take the cloud copy
    };

    // The answer given as soon as the popup is shown (tests and headless runs).
    eChoice ScriptedChoice = eChoice::None;

    eVisibilityState VisibilityState() const { return m_VisibilityState; }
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
    eVisibilityState m_VisibilityState = eVisibilityState::Hidden;
    int m_ShowCount = 0;
};

} // namespace QF::Game::UI::Popups::CloudSave
