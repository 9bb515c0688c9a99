#pragma once

#include "core/singletons/SingletonManager.h"

#include <engine/Object.h>

#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}

namespace Engine::UI
{
class RectTransform;
class Text;
} // namespace Engine::UI

namespace QF::UI::Core::Components::Element
{
class UIElement;
}

namespace QF::Game::Managers
{

// The windows of "SceneUI" that count as open windows, the one-line information text over the game, and the
// top layer under which flying particles are drawn above every window. Lives in "SceneUI" (its lists name
// objects there) and is rebuilt with it.
class UIManager : public Core::Managers::SingletonManager<UIManager>
{
public:
    using UIElement = ::QF::UI::Core::Components::Element::UIElement;

    // Scene settings.
    std::vector<Engine::Handle<UIElement>> popupList;
    std::vector<Engine::Handle<UIElement>> screenList;
    // A full-screen rectangle drawn above every window.
    Engine::Handle<Engine::UI::RectTransform> topLayerTransform;
    Engine::Handle<Engine::UI::Text> m_InfoText;
    Engine::Handle<Engine::GameObject> m_PlaneTouchTutorial;

    const std::vector<Engine::Handle<UIElement>>& PopupList() const { return popupList; }
    const std::vector<Engine::Handle<UIElement>>& ScreenList() const { return screenList; }

    // True while a listed popup, then screen, is Shown and not among the exceptions.
    bool IsAnyScreenVisible(const std::vector<const UIElement*>& _exceptions = {}) const;
    // Sets the information text and switches its object on.
    void SetInfoText(const std::string& _info);
};

} // namespace QF::Game::Managers
