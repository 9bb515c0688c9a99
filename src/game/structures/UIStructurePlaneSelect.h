#pragma once

#include "core/ui/Popup/UIPopup.h"

#include <engine/Component.h>
#include <engine/Object.h>

#include <memory>

class DB_PlaneType;

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Image;
}

namespace QF::Game::Components::Stations::Production
{
class Structure;
}

namespace QF::Game::UI::Gameplay
{

class UIStructurePlaneSelect;

// One worker type of the choice: its icon; a press makes it the structure's EffectPlaneType.
class UIPlaneSelect : public Engine::Component
{
public:
    // Scene data.
    Engine::Handle<Engine::UI::Image> m_PlaneImage;
    // Run time.
    std::shared_ptr<DB_PlaneType> m_PlaneType;
    Engine::Handle<UIStructurePlaneSelect> m_StructurePlaneSelect;

    void Initialize(const std::shared_ptr<DB_PlaneType>& _planeType,
                    UIStructurePlaneSelect& _structurePlaneSelect);
    // The type becomes the structure's; the popup hides at once and the structure's window shows its icon.
    void OnClick();

protected:
    // Bound to the button on the item's object (a clone binds its own).
    void OnEnabled() override;
};

// The worker types a structure's IncreaseSpeed skill can raise: one item per stage of the current chapter
// whose first worker is unlocked, in stage order (a type may come twice). A running skill keeps the type it
// raised.
class UIStructurePlaneSelect : public ::QF::UI::Core::Components::Popup::UIPopup<UIStructurePlaneSelect>
{
public:
    // Scene data: the item the list is made of (an inactive object outside the list) and the list.
    Engine::Handle<UIPlaneSelect> m_UIPlaneSelectPrefab;
    Engine::Handle<Engine::GameObject> m_UIPlaneSelectContainer;
    // Run time: set by the structure's window before it shows the popup.
    Engine::Handle<Components::Stations::Production::Structure> Structure;

    using UIPopup::Show;
    void Show(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks) override;
    void Initialize() override {}
    void SelectPlane(const std::shared_ptr<DB_PlaneType>& _planeType);
    void CreateUIPlanes();
};

} // namespace QF::Game::UI::Gameplay
