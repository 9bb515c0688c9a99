/*
 * Reads single edges of a rect out of its four world-space corners, so rects with different
 * anchors, pivots or parents can be compared directly. Each edge is taken from one corner, which
 * gives the true extreme only while the rect is not rotated.
 */
#include "core/ui/OptimizedScrollRect/UIExtension.h"

#include <engine/ui/RectTransform.h>

namespace QF::Core::UI::Components::OptimizedScrollView
{
namespace
{

constexpr int kBottomLeft = 0;
constexpr int kTopLeft = 1;
constexpr int kTopRight = 2;

} // namespace

std::array<Engine::Vector3, 4> UIExtension::GetCorners(const Engine::UI::RectTransform& _rect)
{
    return _rect.GetWorldCorners();
}

float UIExtension::MaxY(const Engine::UI::RectTransform& _rect)
{
    return GetCorners(_rect)[kTopLeft].y;
}

float UIExtension::MinY(const Engine::UI::RectTransform& _rect)
{
    return GetCorners(_rect)[kBottomLeft].y;
}

float UIExtension::MaxX(const Engine::UI::RectTransform& _rect)
{
    return GetCorners(_rect)[kTopRight].x;
}

float UIExtension::MinX(const Engine::UI::RectTransform& _rect)
{
    return GetCorners(_rect)[kBottomLeft].x;
}

} // namespace QF::Core::UI::Components::OptimizedScrollView
