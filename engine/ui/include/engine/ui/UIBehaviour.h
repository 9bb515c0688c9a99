#pragma once

#include "engine/Component.h"

namespace Engine::UI
{

class RectTransform;

// Base of every canvas component. Adds the canvas hooks to the engine's component hooks; like those, they
// reach only active and enabled components.
class UIBehaviour : public Component
{
public:
    // The test used before doing canvas work; subclasses may add conditions.
    virtual bool IsActive() const { return isActiveAndEnabled(); }

    // The object's rect transform, added on first use when the object has none.
    RectTransform& rectTransform() const;

    // Raised by an animation system after it wrote properties of `_object`.
    static void SendAnimationApplied(GameObject& _object);

protected:
    UIBehaviour() = default;
    UIBehaviour(const UIBehaviour&) = default;

    // The object's rect changed size (its own fields, an anchor change or a parent resize).
    virtual void OnRectResized() {}
    // A canvas group on this object or above changed one of its properties (or was enabled or disabled).
    virtual void OnCanvasGroupChanged() {}
    virtual void OnAnimationApplied() {}

    // Hook delivery: to the active and enabled canvas components of one object, or of a whole subtree.
    static void SendRectResized(GameObject& _object);
    static void SendCanvasGroupChanged(GameObject& _root);
};

} // namespace Engine::UI
