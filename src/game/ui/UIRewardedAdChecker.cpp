/*
 * Compares the ad manager's readiness with the overlay's own visibility state each frame and calls
 * Show or Hide only when the two disagree, so nothing is repeated while they match. The Show and
 * Hide overrides pass the change on to the button that OnStarted looked up.
 */
#include "game/ui/UIRewardedAdChecker.h"

#include "core/managers/AdManager.h"
#include "core/ui/Button/UIButton.h"
#include "core/utilities/Logger.h"

#include <engine/Application.h>
#include <engine/GameObject.h>

namespace QF::Game::UI
{

using ::QF::UI::Core::Components::Button::UIButton;

void UIRewardedAdChecker::OnStarted()
{
    UIElement::OnStarted();
    if (Engine::Application::isPlaying())
        button = GetComponentInParent<UIButton>(true);
}

void UIRewardedAdChecker::OnFrame()
{
    if (!Engine::Application::isPlaying())
        return;
    const auto* ads = Core::Managers::AdManager::Instance();
    // A missing ad manager counts as not ready, so the overlay goes up and the button is locked.
    const bool ready = ads != nullptr && ads->IsRewardedAdReady();
    if (!ready && VisibilityState() == eVisibility::Hidden)
        Show(false);
    else if (ready && VisibilityState() == eVisibility::Shown)
        Hide(false);
}

void UIRewardedAdChecker::Show(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks)
{
    UIElement::Show(_actionStart, _actionComplete, _withFeedbacks);
    SetButtonInteractable(false);
}

void UIRewardedAdChecker::Hide(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks)
{
    UIElement::Hide(_actionStart, _actionComplete, _withFeedbacks);
    SetButtonInteractable(true);
}

void UIRewardedAdChecker::SetButtonInteractable(bool _interactable)
{
    if (UIButton* target = button.Get())
    {
        target->SetInteractable(_interactable);
        return;
    }
    // Each later Show or Hide comes through here again, so the flag keeps the warning to one per
    // component.
    if (!m_MissingButtonReported)
    {
        m_MissingButtonReported = true;
        Core::Utilities::Logger::LogWarning(LOG_KEY, gameObject().name + " has no button among its parents.");
    }
}

} // namespace QF::Game::UI
