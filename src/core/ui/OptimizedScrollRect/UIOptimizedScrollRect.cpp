/*
 * Ties the scroll view to a recycling system. Initialize builds the system and starts its routine;
 * when that routine completes, the change listener is connected, and from then on it passes the
 * content's movement to the system and takes back the shift the system applied. A null
 * scrollSystem means nothing recycles, and ReloadData then does nothing.
 */
#include "core/ui/OptimizedScrollRect/UIOptimizedScrollRect.h"

#include "core/ui/OptimizedScrollRect/VerticalScrollSystem.h"

#include <engine/GameObject.h>
#include <engine/Log.h>
#include <engine/ui/RectTransform.h>

#include <fmt/format.h>

#include <algorithm>

namespace QF::Core::UI::Components::OptimizedScrollView
{

UIOptimizedScrollRect::UIOptimizedScrollRect() = default;

// The routine id and the connection also start empty, so a clone recycles nothing until its own
// Initialize.
UIOptimizedScrollRect::UIOptimizedScrollRect(const UIOptimizedScrollRect& _other)
    : ScrollRect(_other), IsGrid(_other.IsGrid), PrototypeItem(_other.PrototypeItem),
      Direction(_other.Direction), segments(_other.segments)
{
}

// Defined here because unique_ptr needs the complete ScrollSystem type to delete it, and the
// header only declares that class.
UIOptimizedScrollRect::~UIOptimizedScrollRect() = default;

void UIOptimizedScrollRect::SetSegments(std::int32_t _value)
{
    // A value of 1 is stored as 2. A running system keeps the column count it was built with; the
    // new value applies from the next Initialize.
    segments = std::max(_value, kMinSegments);
}

void UIOptimizedScrollRect::OnStarted()
{
    ScrollRect::OnStarted();
    SetHorizontal(false);
    SetVertical(true);
}

void UIOptimizedScrollRect::Initialize(IOptimizedScrollRectDataSource* _dataSource)
{
    DataSource = _dataSource;
    Initialize();
}

void UIOptimizedScrollRect::Initialize()
{
    Engine::UI::RectTransform* target = content();
    const bool vertical = Direction == eDirectionType::Vertical;
    if (!vertical)
    {
        // Only vertical lists recycle; a horizontal view must not be left with a half-built system.
        Engine::Debug::LogError(fmt::format("UIOptimizedScrollRect {0}: a horizontal direction has no "
                                            "recycling; it stays a plain scroll view.",
                                            gameObject().name));
        // The routine works on the system's members, so it is stopped before the system is
        // destroyed.
        StopRoutine(m_InitRoutine);
        m_ValueChangedConnection.Disconnect();
        scrollSystem.reset();
    }
    else if (target == nullptr || !PrototypeItem)
    {
        Engine::Debug::LogError(fmt::format(
            "UIOptimizedScrollRect {0} has no content or no prototype item; it stays a plain scroll view.",
            gameObject().name));
        return;
    }
    else
    {
        // The view actually used: the viewport, or the scroll view's own rect when it has none.
        scrollSystem = std::make_unique<VerticalScrollSystem>(PrototypeItem.Get(), &viewRect(), target,
                                                              DataSource, IsGrid, segments);
    }
    SetVertical(vertical);
    SetHorizontal(!vertical);
    prevAnchoredPos = target != nullptr ? target->anchoredPosition() : Engine::Vector2{};
    if (scrollSystem == nullptr)
        return;
    m_ValueChangedConnection.Disconnect();
    StartInitRoutine();
}

void UIOptimizedScrollRect::ReloadData()
{
    ReloadData(DataSource.Get());
}

void UIOptimizedScrollRect::ReloadData(IOptimizedScrollRectDataSource* _dataSource)
{
    if (scrollSystem == nullptr)
        return;
    // Leftover inertia would carry the content away from the top position the routine gives it.
    StopMovement();
    // The listener stays off until the new pool is complete, so scrolling in between cannot
    // recycle cells that are being replaced.
    m_ValueChangedConnection.Disconnect();
    scrollSystem->DataSource = _dataSource;
    StartInitRoutine();
    Engine::UI::RectTransform* target = content();
    prevAnchoredPos = target != nullptr ? target->anchoredPosition() : Engine::Vector2{};
}

void UIOptimizedScrollRect::StartInitRoutine()
{
    // A routine still waiting from an earlier call would build a second pool over this one.
    StopRoutine(m_InitRoutine);
    // The routine waits a frame before it calls back, so the id is stored here before the callback
    // clears it. If the routine gives up early, the callback never runs and the listener stays
    // unconnected.
    m_InitRoutine = StartRoutine(scrollSystem->InitRoutine(
        [this]
        {
            m_InitRoutine = 0;
            m_ValueChangedConnection = onValueChanged().Connect([this](Engine::Vector2 _position)
                                                                { OnValueChangedListener(_position); });
        }));
}

void UIOptimizedScrollRect::OnValueChangedListener(Engine::Vector2 /*_normalizedPosition*/)
{
    Engine::UI::RectTransform* target = content();
    if (scrollSystem == nullptr || target == nullptr)
        return;
    // Movement since the last check: from y 100 to y 340 gives 240, a scroll towards later items.
    const Engine::Vector2 direction = target->anchoredPosition() - prevAnchoredPos;
    const Engine::Vector2 correction = scrollSystem->OnValueChangedListener(direction);
    SetContentStartPosition(contentStartPosition() + correction);
    // Read again after the pass, because the system may have moved the content. If it shifted 340
    // back by 330, the baseline is 10, and the shift is not mistaken for a scroll next time.
    prevAnchoredPos = target->anchoredPosition();
}

} // namespace QF::Core::UI::Components::OptimizedScrollView
