/*
 * Collects layout changes and recalculates each affected tree from its topmost layout group.
 * Marking a rect finds that root and registers one rebuilder for it with the canvas registry,
 * which holds a reference while `Pending` owns the object. `Rebuild` does the work in the layout
 * stage, and `LayoutComplete` then removes the rebuilder from the map and so destroys it.
 * `ForceRebuildLayoutImmediate` skips the queue and starts at exactly the rect it is given.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "ActiveComponents.h"

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

#include <map>
#include <memory>

namespace Engine::UI
{
namespace
{

// Queued rebuilders by root object; one per root.
std::map<std::uint32_t, std::unique_ptr<LayoutRebuilder>>& Pending()
{
    static std::map<std::uint32_t, std::unique_ptr<LayoutRebuilder>> pending;
    return pending;
}

// Handles: a layout call may destroy objects.
std::vector<Handle<RectTransform>> ChildRects(const GameObject& _go)
{
    std::vector<Handle<RectTransform>> children;
    for (const auto& child : _go.children())
        children.emplace_back(child->GetComponent<RectTransform>());
    return children;
}

// Works from the leaves up. It descends only through objects with an active layout group, since
// without one the children's sizes have no bearing on the parent.
template <class Fn> void PerformLayoutCalculation(RectTransform* _rect, Fn&& _action)
{
    if (_rect == nullptr || !_rect->gameObject().activeInHierarchy())
        return;
    const GameObject& go = _rect->gameObject();
    const auto elements = Detail::ActiveComponents<ILayoutElement>(go);
    // Children's sizes feed their group's, so they are calculated first.
    if (Detail::HasActiveComponent<ILayoutGroup>(go))
        for (const auto& child : ChildRects(go))
            PerformLayoutCalculation(child.Get(), _action);
    for (ILayoutElement* element : elements)
        _action(*element);
}

// Works from the top down, because a parent must set its children's sizes before they arrange
// their own content. The descent stops at an object without an active controller.
template <class Fn> void PerformLayoutControl(RectTransform* _rect, Fn&& _action)
{
    if (_rect == nullptr || !_rect->gameObject().activeInHierarchy())
        return;
    const GameObject& go = _rect->gameObject();
    const auto controllers = Detail::ActiveComponents<ILayoutController>(go);
    if (controllers.empty())
        return;
    // Self-controllers first: a group then lays out children inside the size its object fitted itself to.
    for (ILayoutController* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c) != nullptr)
            _action(*c);
    for (ILayoutController* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c) == nullptr)
            _action(*c);
    for (const auto& child : ChildRects(go))
        PerformLayoutControl(child.Get(), _action);
}

void RebuildNow(RectTransform* _root)
{
    // Widths are calculated and applied before heights are calculated, since a height may depend
    // on the final width, as with wrapped text. The order of these four passes must not change.
    PerformLayoutCalculation(_root, [](ILayoutElement& _e) { _e.CalculateLayoutInputHorizontal(); });
    PerformLayoutControl(_root, [](ILayoutController& _c) { _c.SetLayoutHorizontal(); });
    PerformLayoutCalculation(_root, [](ILayoutElement& _e) { _e.CalculateLayoutInputVertical(); });
    PerformLayoutControl(_root, [](ILayoutController& _c) { _c.SetLayoutVertical(); });
}

} // namespace

LayoutRebuilder::LayoutRebuilder(RectTransform& _root) : m_Root(&_root) {}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& _rect)
{
    RectTransform* root = &_rect;
    // Climbs while the parent has an active layout group. For a label in a row group inside a
    // panel group, the panel becomes the root, so changes to several labels share one rebuild.
    for (RectTransform* parent = root->parentRect();
         parent != nullptr && Detail::HasActiveComponent<ILayoutGroup>(parent->gameObject());
         parent = parent->parentRect())
        root = parent;
    // With no group above and no controller on the rect itself, there is nothing to lay out.
    if (root == &_rect && !Detail::HasActiveComponent<ILayoutController>(_rect.gameObject()))
        return;

    auto& pending = Pending();
    const std::uint32_t key = root->gameObject().GetObjectId().Index;
    if (auto it = pending.find(key); it != pending.end())
    {
        // An object index can be taken over by a new object, so a matching key is not enough and
        // the root itself is compared.
        if (it->second->root() == root)
            return;
        CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(*it->second); // its root was destroyed
        pending.erase(it);
    }
    auto rebuilder = std::make_unique<LayoutRebuilder>(*root);
    // Refused while the layout queue runs: the caller marks again in a later frame if it must.
    if (!CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(*rebuilder))
        return;
    // Stored only once registered; a refused rebuilder is destroyed on return. Moving the
    // `unique_ptr` leaves the object at the address the registry knows.
    pending[key] = std::move(rebuilder);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& _rect)
{
    RebuildNow(&_rect);
}

std::size_t LayoutRebuilder::PendingCount()
{
    return Pending().size();
}

void LayoutRebuilder::ClearPending()
{
    // Unregistered before the map is cleared, or the registry would keep references to destroyed
    // rebuilders.
    for (auto& [key, rebuilder] : Pending())
        CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(*rebuilder);
    Pending().clear();
}

void LayoutRebuilder::Rebuild(eCanvasUpdate _stage)
{
    // Other stages are ignored. If the root has been destroyed, the passes get null and return at
    // once.
    if (_stage == eCanvasUpdate::Layout)
        RebuildNow(m_Root.Get());
}

void LayoutRebuilder::LayoutComplete()
{
    auto& pending = Pending();
    // Searched by address, since the root that supplied the key may be gone by now.
    for (auto it = pending.begin(); it != pending.end(); ++it)
        if (it->second.get() == this)
        {
            pending.erase(it); // destroys this; nothing may follow
            return;
        }
}

} // namespace Engine::UI
