#pragma once

#include "core/ui/Element/UIElement.h"

#include <engine/Object.h>

#include <string_view>

namespace QF::UI::Core::Components::Button
{
class UIButton;
}

namespace QF::Game::UI
{

// A grey overlay below a rewarded-ad button: shown, and the button not interactable, while no rewarded ad is
// ready; hidden, and the button interactable again, once one is. Checked every frame. Without a button
// among its parents it says so once and is a plain overlay.
class UIRewardedAdChecker : public ::QF::UI::Core::Components::Element::UIElement
{
public:
    static constexpr std::string_view LOG_KEY = "RewardedAdChecker";

    // The nearest button among its parents, taken before the first frame.
    Engine::Handle<QF::UI::Core::Components::Button::UIButton> button;

    using UIElement::Hide;
    using UIElement::Show;
    void Show(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks) override;
    void Hide(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks) override;

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    void SetButtonInteractable(bool _interactable);

    bool m_MissingButtonReported = false;
};

} // namespace QF::Game::UI
