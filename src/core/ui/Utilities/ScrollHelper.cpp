/*
 * Holds a scroll view at its top while a window opens and moves its content on request. Enabling
 * the helper may disable the view through ScrollToTop and connects two completion signals to
 * OnAnimationComplete, which enables it again. The positioning methods only write the content's
 * anchored position and leave the lock alone.
 */
#include "core/ui/Utilities/ScrollHelper.h"

#include "core/ui/Element/UIElement.h"

#include <engine/GameObject.h>
#include <engine/Log.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/ScrollRect.h>

namespace QF::Core::UI::Utilities
{
namespace
{

using QF::UI::Core::Components::Element::UIElement;

// The UI element whose show animation `_player` is: on the player's object or above.
UIElement* OwningWindow(const Engine::FeedbackPlayer& _player)
{
    // Matches on the player itself, not on the nearest UI element, so elements in between that
    // have another FbToggle are passed over. Null means that no element up to the root uses this
    // player.
    for (const Engine::GameObject* object = &_player.gameObject(); object != nullptr;
         object = object->parent())
        for (UIElement* element : object->GetComponents<UIElement>())
            if (element->FbToggle.Get() == &_player)
                return element;
    return nullptr;
}

} // namespace

Engine::UI::ScrollRect* ScrollHelper::scrollRect() const
{
    return m_ScrollRect.Get();
}

void ScrollHelper::OnCreated()
{
    m_ScrollRect = GetComponent<Engine::UI::ScrollRect>();
}

void ScrollHelper::OnEnabled()
{
    Engine::FeedbackPlayer* player = animationPlayer.Get();
    // Leaves before ScrollToTop: with no player there would be no signal to unlock the view.
    if (player == nullptr)
        return;
    if (ScrollTopOnEnable)
        ScrollToTop();
    // Either signal may come first or both may come; OnAnimationComplete just sets the view
    // enabled, so a second call asks for the same state.
    m_Connections += player->Events.OnComplete.Connect([this] { OnAnimationComplete(); });
    if (UIElement* window = OwningWindow(*player))
        m_Connections += window->ActionShowComplete.Connect([this] { OnAnimationComplete(); });
}

void ScrollHelper::ScrollToTop()
{
    Engine::UI::ScrollRect* view = scrollRect();
    if (view == nullptr)
        return;
    view->SetEnabled(false);
    // Only y is reset; a horizontal offset is kept.
    if (Engine::UI::RectTransform* content = view->content())
        content->SetAnchoredPosition({content->anchoredPosition().x, 0});
}

void ScrollHelper::OnAnimationComplete()
{
    if (Engine::UI::ScrollRect* view = scrollRect())
        view->SetEnabled(true);
}

void ScrollHelper::ScrollToTargetObject(Engine::UI::RectTransform* _targetObject)
{
    Engine::UI::ScrollRect* view = scrollRect();
    Engine::UI::RectTransform* content = view != nullptr ? view->content() : nullptr;
    const Engine::UI::RectTransform* reference = scrollTargetReference.Get();
    // A missing reference point is wiring as broken as a missing target.
    if (content == nullptr || _targetObject == nullptr || reference == nullptr)
    {
        Engine::Debug::LogError("Scroll Rect, Content, or Target Object is not assigned!");
        return;
    }
    // Both points are taken in the content's own space, so their difference is the distance to
    // move. Example with unscaled content at y 0: target y -300 and reference y -50 differ by
    // -250, so the content goes to y 250 and the target rises to where the reference is.
    const Engine::Vector2 target = content->InverseTransformPoint(_targetObject->transform().position());
    const Engine::Vector2 point = content->InverseTransformPoint(reference->transform().position());
    const Engine::Vector2 position = content->anchoredPosition();
    content->SetAnchoredPosition({position.x - (target.x - point.x), position.y - (target.y - point.y)});
    Engine::Debug::Log("Scrolled to target object: " + _targetObject->gameObject().name);
}

void ScrollHelper::SetPosition(Engine::Vector2 _pos)
{
    Engine::UI::ScrollRect* view = scrollRect();
    if (Engine::UI::RectTransform* content = view != nullptr ? view->content() : nullptr)
        content->SetAnchoredPosition(_pos);
}

} // namespace QF::Core::UI::Utilities
