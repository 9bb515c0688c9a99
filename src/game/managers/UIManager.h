#pragma once

#include "core/singletons/SingletonManager.h"

#include <engine/Cancellation.h>
#include <engine/Object.h>
#include <engine/RoutineSlot.h>
#include <engine/Task.h>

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
    // Switched with the text (its plate); may be empty.
    Engine::Handle<Engine::GameObject> m_InfoTextContainer;
    Engine::Handle<Engine::GameObject> m_PlaneTouchTutorial;

    // How long the information text stays up after the last SetInfoText (seconds of game time).
    static constexpr float kInfoTextSeconds = 2.5f;

    const std::vector<Engine::Handle<UIElement>>& PopupList() const { return popupList; }
    const std::vector<Engine::Handle<UIElement>>& ScreenList() const { return screenList; }

    // True while a listed popup, then screen, is Shown and not among the exceptions.
    bool IsAnyScreenVisible(const std::vector<const UIElement*>& _exceptions = {}) const;
    // Sets the information text and switches its object on, for kInfoTextSeconds from this call.
    void SetInfoText(const std::string& _info);

private:
    Engine::Task<void> DOHideInfoText(Engine::CancellationToken _token);
    void SetInfoTextShown(bool _shown) const;

    Engine::RoutineSlot m_InfoTextTimer;
};

} // namespace QF::Game::Managers
