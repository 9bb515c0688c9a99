#pragma once

#include <engine/Component.h>
#include <engine/Event.h>

namespace QF::Game
{

// Marks a world object that a tap can select (a floor or a station). It sits on the same scene object as
// the collider the tap's ray hits; what selecting does is bound on the scene object through the two events.
class SelectableObject : public Engine::Component
{
public:
    Engine::Event<> OnSelect;
    Engine::Event<> OnDeselect;

    void Select() { OnSelect.Invoke(); }
    void Deselect() { OnDeselect.Invoke(); }
};

} // namespace QF::Game
