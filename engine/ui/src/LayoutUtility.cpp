/*
 * Answers how large a rect wants to be by asking the active layout elements on its object. The
 * three size queries choose a width or height getter for the axis and leave the choice between
 * competing elements to `GetLayoutProperty`.
 */
#include "engine/ui/LayoutUtility.h"

#include "ActiveComponents.h"

#include "engine/ui/LayoutInterfaces.h"

#include <algorithm>
#include <climits>

namespace Engine::UI
{

// The highest priority wins, and the largest value wins among equals. With 50 at priority 0, then
// 30 and 40 at priority 1, the result is 40.
float LayoutUtility::GetLayoutProperty(const RectTransform& _rect,
                                       const std::function<float(const ILayoutElement&)>& _property,
                                       float _default, const ILayoutElement** _source)
{
    float value = _default;
    int bestPriority = INT_MIN;
    const ILayoutElement* source = nullptr;
    for (const ILayoutElement* element : Detail::ActiveComponents<ILayoutElement>(_rect.gameObject()))
    {
        const int priority = element->layoutPriority();
        if (priority < bestPriority)
            continue;
        const float v = _property(*element);
        // A negative value means the element has no opinion. It is skipped before `bestPriority`
        // is raised, so lower priorities still count.
        if (v < 0)
            continue;
        if (priority > bestPriority || v > value)
        {
            value = v;
            source = element;
        }
        bestPriority = priority;
    }
    // Null here means that no element supplied the value and the default was returned.
    if (_source != nullptr)
        *_source = source;
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform& _rect, eAxis _axis)
{
    return _axis == eAxis::Horizontal
               ? GetLayoutProperty(
                     _rect, [](const ILayoutElement& _e) { return _e.minWidth(); }, 0)
               : GetLayoutProperty(
                     _rect, [](const ILayoutElement& _e) { return _e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& _rect, eAxis _axis)
{
    const float preferred =
        _axis == eAxis::Horizontal
            ? GetLayoutProperty(
                  _rect, [](const ILayoutElement& _e) { return _e.preferredWidth(); }, 0)
            : GetLayoutProperty(
                  _rect, [](const ILayoutElement& _e) { return _e.preferredHeight(); }, 0);
    // Never below the minimum: a minimum of 100 with a preferred size of 80 gives 100.
    return std::max(GetMinSize(_rect, _axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& _rect, eAxis _axis)
{
    return _axis == eAxis::Horizontal
               ? GetLayoutProperty(
                     _rect, [](const ILayoutElement& _e) { return _e.flexibleWidth(); }, 0)
               : GetLayoutProperty(
                     _rect, [](const ILayoutElement& _e) { return _e.flexibleHeight(); }, 0);
}

} // namespace Engine::UI
