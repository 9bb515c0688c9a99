#pragma once

#include <engine/Math.h>

#include <array>

namespace Engine::UI
{
class RectTransform;
}

namespace QF::Core::UI::Components::OptimizedScrollView
{

// World-space edges of a rect, as the recycling reads them.
class UIExtension
{
public:
    UIExtension() = delete;

    // Bottom-left, top-left, top-right, bottom-right; a value, so reading corners never allocates.
    static std::array<Engine::Vector3, 4> GetCorners(const Engine::UI::RectTransform& _rect);
    // The top-left corner's y.
    static float MaxY(const Engine::UI::RectTransform& _rect);
    // The bottom-left corner's y.
    static float MinY(const Engine::UI::RectTransform& _rect);
    // The top-right corner's x.
    static float MaxX(const Engine::UI::RectTransform& _rect);
    // The bottom-left corner's x.
    static float MinX(const Engine::UI::RectTransform& _rect);
};

} // namespace QF::Core::UI::Components::OptimizedScrollView
