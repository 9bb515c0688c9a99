#pragma once

#include "core/ui/Layout/LayoutBuildSettings.h"

#include <engine/Object.h>
#include <engine/Task.h>
#include <engine/ui/DrivenRectTransformTracker.h>
#include <engine/ui/LayoutInterfaces.h>
#include <engine/ui/RectOffset.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIBehaviour.h>

#include <vector>

namespace Engine
{
class CancellationToken;
}

namespace QF::Core::UI::Components::Layout::Group
{

// Base of the own layout groups: collects the children that take part, reports the sizes the subclass
// computes and places children anchored at the group's top-left corner (y negative downward).
//
// Which hooks mark the layout dirty is decided by LayoutBuildSettings; a changed property always marks it.
// Asked to mark itself while the canvas is rebuilding layout (when the engine refuses new marks), the group
// marks its rect one frame later instead.
class UILayoutGroup : public Engine::UI::UIBehaviour,
                      public Engine::UI::ILayoutElement,
                      public Engine::UI::ILayoutGroup
{
public:
    using RectChildren = std::vector<Engine::Handle<Engine::UI::RectTransform>>;

    Layout::LayoutBuildSettings LayoutBuildSettings;

    const Engine::UI::RectOffset& padding() const { return m_Padding; }
    void SetPadding(const Engine::UI::RectOffset& _value) { SetProperty(m_Padding, _value); }
    Engine::UI::eTextAnchor childAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(Engine::UI::eTextAnchor _value) { SetProperty(m_ChildAlignment, _value); }

    // Collects the children taking part: active rects, unless every layout ignorer on them asks to be
    // ignored.
    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return GetTotalMinSize(0); }
    float preferredWidth() const override { return GetTotalPreferredSize(0); }
    float flexibleWidth() const override { return GetTotalFlexibleSize(0); }
    float minHeight() const override { return GetTotalMinSize(1); }
    float preferredHeight() const override { return GetTotalPreferredSize(1); }
    float flexibleHeight() const override { return GetTotalFlexibleSize(1); }
    int layoutPriority() const override { return 0; }

    const RectChildren& rectChildren() const { return m_RectChildren; }

    float GetTotalMinSize(int _axis) const;
    float GetTotalPreferredSize(int _axis) const;
    float GetTotalFlexibleSize(int _axis) const;

    // Marks the own rect for a layout rebuild (one frame later while the canvas rebuilds layout); nothing
    // while the group is not active.
    void SetDirty();
    // No parent, or a parent without a layout group: only then does the group's own resize dirty it.
    bool isRootLayoutGroup() const;

protected:
    UILayoutGroup() = default;
    // Copies the settings; the children list and the driven record start empty.
    UILayoutGroup(const UILayoutGroup& _other);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnRectResized() override;
    void OnAnimationApplied() override;
    void OnChildrenChanged() override;

    // Stores the value and marks the layout dirty when it differs.
    template <class T> void SetProperty(T& _current, const T& _value)
    {
        if (_current == _value)
            return;
        _current = _value;
        SetDirty();
    }

    // Padding start (left or top) plus the surplus of the own size over the required space, scaled by the
    // child alignment on the axis.
    float GetStartOffset(int _axis, float _requiredSpaceWithoutPadding) const;
    // 0, 0.5 or 1: the column (axis 0) or row (axis 1) of the child alignment.
    float GetAlignmentOnAxis(int _axis) const;
    void SetLayoutInputForAxis(float _totalMin, float _totalPreferred, float _totalFlexible, int _axis);

    // Anchors the child at the group's top-left corner and places it at `_pos` from that corner along the
    // axis (keeping its size, or setting it to `_size`). A missing child is skipped.
    void SetChildAlongAxis(Engine::UI::RectTransform* _child, int _axis, float _pos);
    void SetChildAlongAxis(Engine::UI::RectTransform* _child, int _axis, float _pos, float _size);
    void SetChildAlongAxisWithScale(Engine::UI::RectTransform* _child, int _axis, float _pos,
                                    float _scaleFactor);
    void SetChildAlongAxisWithScale(Engine::UI::RectTransform* _child, int _axis, float _pos, float _size,
                                    float _scaleFactor);

    // The children of the last collection that still exist, in sibling order.
    std::vector<Engine::UI::RectTransform*> LiveRectChildren() const;
    // The own rect's width (axis 0) or height (axis 1).
    float OwnSize(int _axis) const;
    // Horizontal padding (axis 0) or vertical padding (axis 1).
    float PaddingOnAxis(int _axis) const;
    // Left (axis 0) or top (axis 1) padding.
    float PaddingStart(int _axis) const;

    Engine::UI::RectOffset m_Padding;
    Engine::UI::eTextAnchor m_ChildAlignment = Engine::UI::eTextAnchor::UpperLeft;
    Engine::UI::DrivenRectTransformTracker m_Tracker;
    RectChildren m_RectChildren;

private:
    Engine::Task<void> DelayedSetDirty(Engine::Handle<Engine::UI::RectTransform> _rect,
                                       Engine::CancellationToken _token);
    // Records what the group drives on the child: its anchors, its position on the axis and maybe its size.
    void Drive(Engine::UI::RectTransform& _child, int _axis, bool _withSize);
    void PlaceChild(Engine::UI::RectTransform& _child, int _axis, float _pos, float _size,
                    float _scaleFactor);

    Engine::Vector2 m_TotalMinSize;
    Engine::Vector2 m_TotalPreferredSize;
    Engine::Vector2 m_TotalFlexibleSize;
};

} // namespace QF::Core::UI::Components::Layout::Group
