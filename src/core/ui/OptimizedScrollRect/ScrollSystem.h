#pragma once

#include "core/ui/OptimizedScrollRect/IOptimizedScrollRectDataSource.h"

#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Task.h>

#include <cstdint>
#include <functional>

namespace Engine::UI
{
class RectTransform;
}

namespace QF::Core::UI::Components::OptimizedScrollView
{

// The recycling behind a scroll view: a pool of cells made from a prototype, carried from one end of the view
// to the other as the content moves, each re-bound to its new item by the data source.
class ScrollSystem
{
public:
    using InitializedCallback = std::function<void()>;

    virtual ~ScrollSystem() = default;
    ScrollSystem(const ScrollSystem&) = delete;
    ScrollSystem& operator=(const ScrollSystem&) = delete;

    DataSourceRef DataSource;
    Engine::Handle<Engine::UI::RectTransform> Viewport;
    Engine::Handle<Engine::UI::RectTransform> Content;
    Engine::Handle<Engine::UI::RectTransform> PrototypeCell;
    bool IsGrid = false;
    // The pool covers at least this many view heights.
    float MinPoolCoverage = 1.5f;
    // The pool holds at least this many cells (fewer only when there are fewer items).
    std::int32_t MinPoolSize = 10;
    // The share of the view height added above and below the view before a cell counts as gone.
    float RecyclingThreshold = 0.2f;

    // Builds the pool, a frame after it starts; runs `_onInitialized` when the pool is ready. Started as a
    // routine of the scroll view, which owns it.
    virtual Engine::Task<void> InitRoutine(InitializedCallback _onInitialized) = 0;
    // `_direction` is the content's movement since the last call; the result is the shift the recycling gave
    // the content, which a drag in progress adds to its start.
    virtual Engine::Vector2 OnValueChangedListener(Engine::Vector2 _direction) = 0;

protected:
    ScrollSystem() = default;
};

} // namespace QF::Core::UI::Components::OptimizedScrollView
