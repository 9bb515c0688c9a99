#pragma once

#include <engine/Component.h>
#include <engine/Math.h>
#include <engine/Object.h>

namespace Engine
{
class FeedbackPlayer;
}

namespace Engine::UI
{
class RectTransform;
class ScrollRect;
} // namespace Engine::UI

namespace QF::Core::UI::Utilities
{

// Works on the stock scroll view of its object: shows the list from the top, locked, until the window's
// opening animation has finished, and scrolls a target into view at a reference point.
//
// The lock ends when animationPlayer completes, and also when the window whose show animation it is (the
// UI element whose FbToggle it is, on its object or above) completes a show: a show that is skipped or
// taken instantly raises no completion of the player.
class ScrollHelper final : public Engine::Component
{
public:
    // Scene settings.
    // The window's opening animation; without one the helper locks nothing.
    Engine::Handle<Engine::FeedbackPlayer> animationPlayer;
    // The point in the view where ScrollToTargetObject puts its target.
    Engine::Handle<Engine::UI::RectTransform> scrollTargetReference;
    bool ScrollTopOnEnable = true;

    // The stock scroll view on the same object, found when the helper is created.
    Engine::UI::ScrollRect* scrollRect() const;

    // Disables the scroll view and puts its content at the top (anchored y 0).
    void ScrollToTop();
    // Enables the scroll view again.
    void OnAnimationComplete();
    // Moves the content so that the target's position lands on scrollTargetReference's.
    void ScrollToTargetObject(Engine::UI::RectTransform* _targetObject);
    void SetPosition(Engine::Vector2 _pos);

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    Engine::Handle<Engine::UI::ScrollRect> m_ScrollRect;
};

} // namespace QF::Core::UI::Utilities
