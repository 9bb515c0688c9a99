#pragma once

#include "core/ui/OptimizedScrollRect/IOptimizedScrollRectDataSource.h"

#include <engine/Event.h>
#include <engine/Object.h>
#include <engine/ui/ScrollRect.h>

#include <cstdint>
#include <memory>

namespace QF::Core::UI::Components::OptimizedScrollView
{

class ScrollSystem;

// The game's scroll view: the stock scroll view's mechanics, plus, once a list owner hands it a data source,
// a scroll system that shows a list or grid of any length with a small pool of recycled cells. Without a data
// source it is a plain scroll view.
//
// Recycling is active from the end of the system's first initialisation routine (a frame after Initialize).
// Each change notification of the view hands the content's movement to the system; the shift the system gave
// the content is added to a drag's start, so the content stays under the finger. The system and its pool
// survive disable and enable.
class UIOptimizedScrollRect : public Engine::UI::ScrollRect
{
public:
    enum class eDirectionType : std::int32_t
    {
        Vertical = 0,
        Horizontal = 1, // no recycling: a plain scroll view
    };

    // Cells per row of a grid, never below this.
    static constexpr std::int32_t kMinSegments = 2;

    UIOptimizedScrollRect();
    // A clone keeps the settings, not the data source, the system or the pool.
    UIOptimizedScrollRect(const UIOptimizedScrollRect& _other);
    ~UIOptimizedScrollRect() override;

    // Scene settings.
    DataSourceRef DataSource;
    // One cell per row, or Segments cells per row.
    bool IsGrid = false;
    // The cell template; it carries the cell's IOptimizedScrollRectItem component.
    Engine::Handle<Engine::UI::RectTransform> PrototypeItem;
    eDirectionType Direction = eDirectionType::Vertical;

    std::int32_t Segments() const { return segments; }
    // Stores max(value, 2).
    void SetSegments(std::int32_t _value);

    // The list owner's entry: stores the source and initialises.
    void Initialize(IOptimizedScrollRectDataSource* _dataSource);
    // Builds a scroll system for a vertical direction and starts its routine (a routine of this component: an
    // inactive view builds no pool, and the engine warns); a horizontal direction logs an error and leaves a
    // plain scroll view on that axis.
    void Initialize();
    // Rebuilds the pool from item 0 for the system's source (or a new one), with the content at its top.
    // Nothing before the first Initialize.
    void ReloadData();
    void ReloadData(IOptimizedScrollRectDataSource* _dataSource);

    // Listener of onValueChanged while recycling is active; the argument is not used.
    void OnValueChangedListener(Engine::Vector2 _normalizedPosition);

    // The running system, or nullptr before Initialize (and for a horizontal direction).
    ScrollSystem* GetScrollSystem() const { return scrollSystem.get(); }

protected:
    // Vertical only, whatever the scene says; Initialize sets both axes from Direction.
    void OnStarted() override;

private:
    // (Re)starts the system's routine; when it completes, the listener is subscribed.
    void StartInitRoutine();

    std::int32_t segments = kMinSegments;
    std::unique_ptr<ScrollSystem> scrollSystem;
    // The content's anchored position at the last recycling check.
    Engine::Vector2 prevAnchoredPos;
    std::uint64_t m_InitRoutine = 0;
    // Lives with the system, not with an enabled period: recycling survives disable and enable.
    Engine::Connection m_ValueChangedConnection;
};

} // namespace QF::Core::UI::Components::OptimizedScrollView
