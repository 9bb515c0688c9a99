#pragma once

#include "engine/ui/RectTransform.h"

#include <functional>

namespace Engine::UI
{

class ILayoutElement;

// Layout sizes of an object, combined over its active layout elements: the highest priority with an
// opinion (a value >= 0) wins, equal priorities take the largest value.
class LayoutUtility
{
public:
    // 0 without an opinion.
    static float GetMinSize(const RectTransform& _rect, eAxis _axis);
    // max(min, preferred).
    static float GetPreferredSize(const RectTransform& _rect, eAxis _axis);
    // 0 without an opinion.
    static float GetFlexibleSize(const RectTransform& _rect, eAxis _axis);

    static float GetMinWidth(const RectTransform& _rect) { return GetMinSize(_rect, eAxis::Horizontal); }
    static float GetPreferredWidth(const RectTransform& _rect)
    {
        return GetPreferredSize(_rect, eAxis::Horizontal);
    }
    static float GetFlexibleWidth(const RectTransform& _rect)
    {
        return GetFlexibleSize(_rect, eAxis::Horizontal);
    }
    static float GetMinHeight(const RectTransform& _rect) { return GetMinSize(_rect, eAxis::Vertical); }
    static float GetPreferredHeight(const RectTransform& _rect)
    {
        return GetPreferredSize(_rect, eAxis::Vertical);
    }
    static float GetFlexibleHeight(const RectTransform& _rect)
    {
        return GetFlexibleSize(_rect, eAxis::Vertical);
    }

    // The winning value of one property, or `_default` when no element has an opinion; `_source` (when given)
    // receives the element that supplied it (nullptr for the default).
    static float GetLayoutProperty(const RectTransform& _rect,
                                   const std::function<float(const ILayoutElement&)>& _property,
                                   float _default, const ILayoutElement** _source = nullptr);
};

} // namespace Engine::UI
