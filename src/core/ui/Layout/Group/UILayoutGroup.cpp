/*
 * Runs the parts of a layout pass that the concrete groups share. The horizontal input step
 * collects the children that take part, subclasses store their totals through
 * SetLayoutInputForAxis, and the placement steps then read those totals and move the children
 * through SetChildAlongAxis. The collected list and the totals live from one step to the next, so
 * the calculation for an axis has to come before its placement. The hooks at enable, resize and
 * similar events do no layout themselves; they ask for a later rebuild.
 */
#include "core/ui/Layout/Group/UILayoutGroup.h"

#include "core/ui/Layout/LayoutAxis.h"

#include <engine/GameObject.h>
#include <engine/Scheduler.h>
#include <engine/ui/CanvasUpdateRegistry.h>
#include <engine/ui/LayoutRebuilder.h>
#include <engine/ui/RectTransform.h>

namespace QF::Core::UI::Components::Layout::Group
{

using Engine::UI::eDrivenProperties;
using Engine::UI::RectTransform;

// The total sizes are not copied either, so a copy has to go through its own calculation steps
// before its totals mean anything.
UILayoutGroup::UILayoutGroup(const UILayoutGroup& _other)
    : UIBehaviour(_other), ILayoutElement(_other), ILayoutGroup(_other),
      LayoutBuildSettings(_other.LayoutBuildSettings), m_Padding(_other.m_Padding),
      m_ChildAlignment(_other.m_ChildAlignment)
{
}

void UILayoutGroup::CalculateLayoutInputHorizontal()
{
    // The list is rebuilt from nothing on each pass, so children that were removed, deactivated or
    // reordered since the last one need no separate handling.
    m_RectChildren.clear();
    for (const auto& child : gameObject().children())
    {
        auto* rect = child->GetComponent<RectTransform>();
        if (rect == nullptr || !child->activeInHierarchy())
            continue;
        const auto ignorers = child->GetComponents<Engine::UI::ILayoutIgnorer>();
        // No ignorer means the child takes part, and otherwise a single ignorer that answers false
        // is enough. With two ignorers answering true and false, the child stays in.
        bool takesPart = ignorers.empty();
        for (const Engine::UI::ILayoutIgnorer* ignorer : ignorers)
            takesPart = takesPart || !ignorer->ignoreLayout();
        if (takesPart)
            m_RectChildren.emplace_back(rect);
    }
    // Drops the record of the previous pass, so a child that has left the list is no longer held
    // as driven. The placement steps add the current children again.
    m_Tracker.Clear();
}

float UILayoutGroup::GetTotalMinSize(int _axis) const
{
    return Along(m_TotalMinSize, _axis);
}

float UILayoutGroup::GetTotalPreferredSize(int _axis) const
{
    return Along(m_TotalPreferredSize, _axis);
}

float UILayoutGroup::GetTotalFlexibleSize(int _axis) const
{
    return Along(m_TotalFlexibleSize, _axis);
}

void UILayoutGroup::SetDirty()
{
    if (!IsActive())
        return;
    // A mark made during a layout rebuild would be refused, so the request waits for the next
    // frame instead of being lost.
    if (Engine::UI::CanvasUpdateRegistry::IsRebuildingLayout())
        StartRoutine(DelayedSetDirty(&rectTransform(), GetDisableCancellationToken()));
    else
        Engine::UI::LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

Engine::Task<void> UILayoutGroup::DelayedSetDirty(Engine::Handle<RectTransform> _rect,
                                                  Engine::CancellationToken _token)
{
    co_await Engine::Scheduler::NextFrame(_token);
    // The rect may be gone after the wait, so the handle is resolved only now and a missing rect
    // ends the routine quietly.
    if (RectTransform* rect = _rect.Get())
        Engine::UI::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

bool UILayoutGroup::isRootLayoutGroup() const
{
    const Engine::GameObject* parent = gameObject().parent();
    return parent == nullptr || parent->GetComponent<Engine::UI::ILayoutGroup>() == nullptr;
}

void UILayoutGroup::OnEnabled()
{
    UIBehaviour::OnEnabled();
    if (LayoutBuildSettings.OnEnabled)
        SetDirty();
}

void UILayoutGroup::OnDisabled()
{
    m_Tracker.Clear();
    // Marks the rect directly because SetDirty returns early for a group that is not active.
    if (LayoutBuildSettings.OnDisabled)
        Engine::UI::LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    UIBehaviour::OnDisabled();
}

void UILayoutGroup::OnRectResized()
{
    UIBehaviour::OnRectResized();
    if (isRootLayoutGroup() && LayoutBuildSettings.OnRectResized)
        SetDirty();
}

void UILayoutGroup::OnAnimationApplied()
{
    if (LayoutBuildSettings.OnAnimationApplied)
        SetDirty();
}

void UILayoutGroup::OnChildrenChanged()
{
    if (LayoutBuildSettings.OnChildrenChanged)
        SetDirty();
}

float UILayoutGroup::GetStartOffset(int _axis, float _requiredSpaceWithoutPadding) const
{
    const float required = _requiredSpaceWithoutPadding + PaddingOnAxis(_axis);
    // A surplus of 80 with left padding 10 and centre alignment starts at 10 + 80 * 0.5 = 50. When
    // the content is larger than the rect the surplus is negative, and centre or end alignment
    // moves the start back before the padding.
    const float surplus = OwnSize(_axis) - required;
    return PaddingStart(_axis) + surplus * GetAlignmentOnAxis(_axis);
}

float UILayoutGroup::GetAlignmentOnAxis(int _axis) const
{
    const int alignment = static_cast<int>(m_ChildAlignment);
    // The anchor values count row by row in threes. Value 5 gives column 5 % 3 = 2, so 1.0, and
    // row 5 / 3 = 1, so 0.5.
    return static_cast<float>(_axis == 0 ? alignment % 3 : alignment / 3) * 0.5f;
}

void UILayoutGroup::SetLayoutInputForAxis(float _totalMin, float _totalPreferred, float _totalFlexible,
                                          int _axis)
{
    SetAlong(m_TotalMinSize, _axis, _totalMin);
    SetAlong(m_TotalPreferredSize, _axis, _totalPreferred);
    SetAlong(m_TotalFlexibleSize, _axis, _totalFlexible);
}

void UILayoutGroup::SetChildAlongAxis(RectTransform* _child, int _axis, float _pos)
{
    SetChildAlongAxisWithScale(_child, _axis, _pos, 1.0f);
}

void UILayoutGroup::SetChildAlongAxis(RectTransform* _child, int _axis, float _pos, float _size)
{
    SetChildAlongAxisWithScale(_child, _axis, _pos, _size, 1.0f);
}

void UILayoutGroup::SetChildAlongAxisWithScale(RectTransform* _child, int _axis, float _pos,
                                               float _scaleFactor)
{
    if (_child == nullptr)
        return;
    Drive(*_child, _axis, false);
    PlaceChild(*_child, _axis, _pos, Along(_child->sizeDelta(), _axis), _scaleFactor);
}

void UILayoutGroup::SetChildAlongAxisWithScale(RectTransform* _child, int _axis, float _pos, float _size,
                                               float _scaleFactor)
{
    if (_child == nullptr)
        return;
    // The size is written before placing, and only on this axis; the other component of sizeDelta
    // keeps its value.
    Drive(*_child, _axis, true);
    Engine::Vector2 sizeDelta = _child->sizeDelta();
    SetAlong(sizeDelta, _axis, _size);
    _child->SetSizeDelta(sizeDelta);
    PlaceChild(*_child, _axis, _pos, _size, _scaleFactor);
}

void UILayoutGroup::Drive(RectTransform& _child, int _axis, bool _withSize)
{
    // All four anchor values are recorded whichever axis is set, since PlaceChild always writes
    // both anchors. Position and size are recorded for the given axis only.
    eDrivenProperties driven =
        eDrivenProperties::AnchorMinX | eDrivenProperties::AnchorMinY | eDrivenProperties::AnchorMaxX |
        eDrivenProperties::AnchorMaxY |
        (_axis == 0 ? eDrivenProperties::AnchoredPositionX : eDrivenProperties::AnchoredPositionY);
    if (_withSize)
        driven = driven | (_axis == 0 ? eDrivenProperties::SizeDeltaX : eDrivenProperties::SizeDeltaY);
    m_Tracker.Add(this, _child, driven);
}

// Both anchors at the group's top-left corner; the child's pivot sits `_pos` in from that corner plus the
// pivot's share of the scaled size.
void UILayoutGroup::PlaceChild(RectTransform& _child, int _axis, float _pos, float _size, float _scaleFactor)
{
    _child.SetAnchors({0, 1}, {0, 1});
    // Starts from the current position so that the coordinate on the other axis survives.
    Engine::Vector2 position = _child.anchoredPosition();
    if (_axis == 0)
        position.x = _pos + _size * _child.pivot().x * _scaleFactor;
    else
        position.y = -_pos - _size * (1.0f - _child.pivot().y) * _scaleFactor;
    _child.SetAnchoredPosition(position);
}

std::vector<RectTransform*> UILayoutGroup::LiveRectChildren() const
{
    std::vector<RectTransform*> children;
    // A child can be destroyed between collection and placement, so each handle is checked again
    // here.
    for (const auto& handle : m_RectChildren)
        if (RectTransform* child = handle.Get())
            children.push_back(child);
    return children;
}

float UILayoutGroup::OwnSize(int _axis) const
{
    return Along(rectTransform().rect().size(), _axis);
}

float UILayoutGroup::PaddingOnAxis(int _axis) const
{
    return static_cast<float>(_axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
}

float UILayoutGroup::PaddingStart(int _axis) const
{
    return static_cast<float>(_axis == 0 ? m_Padding.left : m_Padding.top);
}

} // namespace QF::Core::UI::Components::Layout::Group
