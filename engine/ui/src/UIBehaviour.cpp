/*
 * Delivers UI notifications to the behaviours on one object or a whole subtree, and supplies an
 * object's RectTransform on demand. Each Send function gathers its targets and leaves the calling
 * to Deliver.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/ui/RectTransform.h"

#include <vector>

namespace Engine::UI
{
namespace
{

// Handles first: a hook may destroy components of the same objects.
template <class Fn> void Deliver(const std::vector<UIBehaviour*>& _behaviours, Fn&& _hook)
{
    const std::vector<Handle<UIBehaviour>> handles(_behaviours.begin(), _behaviours.end());
    // Each target is tested just before its own call, so a behaviour that an earlier hook
    // destroyed or disabled is skipped.
    for (const auto& handle : handles)
        if (UIBehaviour* b = handle.Get(); b != nullptr && b->isActiveAndEnabled())
            _hook(*b);
}

} // namespace

RectTransform& UIBehaviour::rectTransform() const
{
    if (auto* rect = gameObject().GetComponent<RectTransform>())
        return *rect;
    // Callers get a reference, never null, so even this const accessor may add a component.
    return *gameObject().AddComponent<RectTransform>();
}

void UIBehaviour::SendAnimationApplied(GameObject& _object)
{
    Deliver(_object.GetComponents<UIBehaviour>(), [](UIBehaviour& _b) { _b.OnAnimationApplied(); });
}

void UIBehaviour::SendRectResized(GameObject& _object)
{
    Deliver(_object.GetComponents<UIBehaviour>(), [](UIBehaviour& _b) { _b.OnRectResized(); });
}

void UIBehaviour::SendCanvasGroupChanged(GameObject& _root)
{
    Deliver(_root.GetComponentsInChildren<UIBehaviour>(false),
            [](UIBehaviour& _b) { _b.OnCanvasGroupChanged(); });
}

} // namespace Engine::UI
