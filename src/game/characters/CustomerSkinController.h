#pragma once

#include <engine/Component.h>
#include <engine/Object.h>

#include <vector>

namespace Engine
{
class GameObject;
}

namespace QF::Game::Components::Characters::Customers
{

// The guest's look: one of its bodies and one of its hair styles shown, drawn from the shared generator.
class CustomerSkinController : public Engine::Component
{
public:
    using Items = std::vector<Engine::Handle<Engine::GameObject>>;

    // Scene data: the alternatives of the guest's model.
    Items bodyTypes;
    Items hairStyles;

    // Shows entry k of `_items`, k uniform in [0, n), and hides the others; nothing for an empty list.
    static void SetRandomActive(const Items& _items);
    // SetRandomActive(bodyTypes), then SetRandomActive(hairStyles).
    void SetRandomAppearance();

protected:
    void OnCloned(const Engine::CloneMap& _map) override;
};

} // namespace QF::Game::Components::Characters::Customers
