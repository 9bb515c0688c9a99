/*
 * Combines the canvas groups that apply to an object by walking from it towards the root. Alpha is
 * a product over the groups, while the two flags are true unless some group turns them off. A
 * property change, or a group being enabled or disabled, is announced to the subtree below, since
 * results are computed on demand and not stored in the objects.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace Engine::UI
{
namespace
{

// Visits the enabled groups from `_object` up to the first that ignores its parents; stops when `_visit`
// returns false.
template <class Fn> void ForEachGroup(const GameObject& _object, Fn&& _visit)
{
    for (const GameObject* go = &_object; go != nullptr; go = go->parent())
    {
        bool last = false;
        for (const CanvasGroup* group : go->GetComponents<CanvasGroup>())
        {
            if (!group->enabled())
                continue;
            if (!_visit(*group))
                return;
            // Noted here but tested after the loop, so the other groups on the same object still
            // count before the walk ends.
            last = last || group->ignoreParentGroups();
        }
        if (last)
            return;
    }
}

} // namespace

float CanvasGroup::GetAlpha(const GameObject& _object)
{
    float alpha = 1.0f;
    ForEachGroup(_object,
                 [&](const CanvasGroup& _g)
                 {
                     // Two nested groups at 0.5 give 0.25.
                     alpha *= _g.alpha();
                     return true;
                 });
    return alpha;
}

bool CanvasGroup::IsInteractable(const GameObject& _object)
{
    bool result = true;
    // The lambda assigns and returns the flag, so the first false both becomes the result and ends
    // the walk. With no groups the result stays true.
    ForEachGroup(_object, [&](const CanvasGroup& _g) { return result = _g.interactable(); });
    return result;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& _object)
{
    bool result = true;
    ForEachGroup(_object, [&](const CanvasGroup& _g) { return result = _g.blocksRaycasts(); });
    return result;
}

void CanvasGroup::Changed()
{
    SendCanvasGroupChanged(gameObject());
}

void CanvasGroup::SetAlpha(float _alpha)
{
    Set(m_Alpha, _alpha);
}
void CanvasGroup::SetInteractable(bool _interactable)
{
    Set(m_Interactable, _interactable);
}
void CanvasGroup::SetBlocksRaycasts(bool _blocks)
{
    Set(m_BlocksRaycasts, _blocks);
}
void CanvasGroup::SetIgnoreParentGroups(bool _ignore)
{
    Set(m_IgnoreParentGroups, _ignore);
}

void CanvasGroup::OnEnabled()
{
    Changed();
}
void CanvasGroup::OnDisabled()
{
    Changed();
}

} // namespace Engine::UI
