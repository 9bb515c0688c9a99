/*
 * Holds layout sizes as plain stored values that the layout passes read through the ILayoutElement
 * and ILayoutIgnorer getters. Setters go through one helper that calls SetDirty only on a real
 * change, and the enable, disable and parent-change hooks call it too.
 */
#pragma once

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine::UI
{

// Layout sizes set by hand on an object, and the switch that takes it out of its parent's layout.
// Sizes of -1 give no opinion; the default priority 1 outranks the graphics' own sizes (0).
class LayoutElement final : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer
{
public:
    bool ignoreLayout() const override { return m_IgnoreLayout; }
    void SetIgnoreLayout(bool _ignore) { Set(m_IgnoreLayout, _ignore); }
    float minWidth() const override { return m_MinWidth; }
    void SetMinWidth(float _value) { Set(m_MinWidth, _value); }
    float minHeight() const override { return m_MinHeight; }
    void SetMinHeight(float _value) { Set(m_MinHeight, _value); }
    float preferredWidth() const override { return m_PreferredWidth; }
    void SetPreferredWidth(float _value) { Set(m_PreferredWidth, _value); }
    float preferredHeight() const override { return m_PreferredHeight; }
    void SetPreferredHeight(float _value) { Set(m_PreferredHeight, _value); }
    float flexibleWidth() const override { return m_FlexibleWidth; }
    void SetFlexibleWidth(float _value) { Set(m_FlexibleWidth, _value); }
    float flexibleHeight() const override { return m_FlexibleHeight; }
    void SetFlexibleHeight(float _value) { Set(m_FlexibleHeight, _value); }
    int layoutPriority() const override { return m_LayoutPriority; }
    void SetLayoutPriority(int _value) { Set(m_LayoutPriority, _value); }

    // Empty because the sizes are stored rather than derived, so nothing has to be computed before
    // the getters are read.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}

protected:
    void OnEnabled() override { SetDirty(); }
    // Only enabled components take part in layout, so disabling changes the result just as a
    // setter does.
    void OnDisabled() override { SetDirty(); }
    void OnParentChanged() override { SetDirty(); }

private:
    void SetDirty();
    template <class T> void Set(T& _field, T _value)
    {
        // Setting an equal value returns early: on a new element SetMinWidth(-1) does nothing,
        // while SetMinWidth(120) stores 120 and calls SetDirty.
        if (_field == _value)
            return;
        // Stored before SetDirty, so anything reading the getters from there on sees the new
        // value.
        _field = _value;
        SetDirty();
    }

    bool m_IgnoreLayout = false;
    // Zero is a real size here; only a negative value withdraws the opinion.
    float m_MinWidth = -1;
    float m_MinHeight = -1;
    float m_PreferredWidth = -1;
    float m_PreferredHeight = -1;
    float m_FlexibleWidth = -1;
    float m_FlexibleHeight = -1;
    int m_LayoutPriority = 1;
};

} // namespace Engine::UI
