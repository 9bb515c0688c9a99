// A recycled list of 10,000 rows scrolled by scripted drags through the event system, headless: the frame
// time against the 60 fps budget, the worst frame, and the heap allocations per frame after a warm-up, in the
// scroll view's own frame work (its late frame: movement and recycling), in the list owner's binding of a
// carried row, and in the whole frame. The rows come from a plain list owner, or from a recycling adapter
// over 10,000 models with a views-holder per cell.
#include "core/ui/Layout/Group/UILayoutGroupVertical.h"
#include "core/ui/OptimizedScrollRect/IOptimizedScrollRectDataSource.h"
#include "core/ui/OptimizedScrollRect/IOptimizedScrollRectItem.h"
#include "core/ui/OptimizedScrollRect/RecyclingAdapter.h"
#include "core/ui/OptimizedScrollRect/UIOptimizedScrollRect.h"
#include "core/ui/OptimizedScrollRect/VerticalScrollSystem.h"

#include <engine/FrameLoop.h>
#include <engine/GameObject.h>
#include <engine/Input.h>
#include <engine/fx/FeedbackStep.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/GraphicRaycaster.h>
#include <engine/ui/Image.h>
#include <engine/ui/InputModule.h>
#include <engine/ui/RectMask2D.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <new>
#include <numeric>
#include <vector>

namespace
{

// Counted only while a frame runs inside the measured loop.
bool g_CountAllocations = false;
std::size_t g_Allocations = 0;
// Those made between the two late-frame markers, around the scroll view's late frame.
std::size_t g_ViewAllocations = 0;
std::size_t g_ViewWindowStart = 0;
// Those made by the list owner's binding of a row (inside the late frame).
std::size_t g_BindingAllocations = 0;

} // namespace

// GCC takes the replaced forms below for a malloc/delete mismatch once it inlines them.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

// Every plain form goes through these two, so that the count sees every allocation and every block is
// released by the allocator that made it.
void* operator new(std::size_t _size)
{
    if (g_CountAllocations)
        ++g_Allocations;
    if (void* memory = std::malloc(_size == 0 ? 1 : _size))
        return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t _size)
{
    return operator new(_size);
}
void* operator new(std::size_t _size, const std::nothrow_t&) noexcept
{
    if (g_CountAllocations)
        ++g_Allocations;
    return std::malloc(_size == 0 ? 1 : _size);
}
void* operator new[](std::size_t _size, const std::nothrow_t& _tag) noexcept
{
    return operator new(_size, _tag);
}
void operator delete(void* _memory) noexcept
{
    std::free(_memory);
}
void operator delete[](void* _memory) noexcept
{
    std::free(_memory);
}
void operator delete(void* _memory, std::size_t) noexcept
{
    std::free(_memory);
}
void operator delete[](void* _memory, std::size_t) noexcept
{
    std::free(_memory);
}
void operator delete(void* _memory, const std::nothrow_t&) noexcept
{
    std::free(_memory);
}
void operator delete[](void* _memory, const std::nothrow_t&) noexcept
{
    std::free(_memory);
}

namespace
{

using namespace Engine;
using namespace Engine::UI;
using QF::Core::UI::Components::Layout::Group::UILayoutGroupVertical;
using QF::Core::UI::Components::OptimizedScrollView::BaseItemViewsHolder;
using QF::Core::UI::Components::OptimizedScrollView::IOptimizedScrollRectDataSource;
using QF::Core::UI::Components::OptimizedScrollView::IOptimizedScrollRectItem;
using QF::Core::UI::Components::OptimizedScrollView::ListAdapter;
using QF::Core::UI::Components::OptimizedScrollView::UIOptimizedScrollRect;
using QF::Core::UI::Components::OptimizedScrollView::VerticalScrollSystem;

constexpr int kItems = 10'000;
constexpr float kRowHeight = 132;
constexpr float kSpacing = 24;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr int kWarmUpFrames = 1200;
// A drag inside the list (y 250 to 1510): press, 20 frames of 60 px, release, 30 frames of fling.
constexpr int kDragFrames = 20;
constexpr float kDragStep = 60;
constexpr int kCycleFrames = kDragFrames + 32;

const Color kChipColors[] = {{0.44f, 0.66f, 0.86f, 1}, {0.96f, 0.63f, 0.30f, 1}, {0.36f, 0.72f, 0.36f, 1}};

// Late-frame hooks run in component creation order: one marker made before the scroll view opens the
// window, one made after its cells closes it.
class WindowStart final : public Component
{
protected:
    void OnLateFrame() override { g_ViewWindowStart = g_Allocations; }
};

class WindowEnd final : public Component
{
protected:
    void OnLateFrame() override { g_ViewAllocations += g_Allocations - g_ViewWindowStart; }
};

class Row final : public Component, public IOptimizedScrollRectItem
{
public:
    Handle<Image> chip;
    Handle<Text> label;

protected:
    void OnCloned(const CloneMap& _map) override
    {
        RemapHandle(chip, _map);
        RemapHandle(label, _map);
    }
};

// Shows row `_index` (0-based) in `_row`, counting the binding and its allocations.
void BindRow(Row& _row, int _index, long& _bound)
{
    const std::size_t before = g_Allocations;
    _row.chip->SetColor(kChipColors[_index % 3]);
    // "Guest 10000" fits a short string.
    char buffer[16];
    const auto end = fmt::format_to_n(buffer, sizeof(buffer) - 1, "Guest {0}", _index + 1).out;
    _row.label->SetText(std::string(buffer, end));
    ++_bound;
    g_BindingAllocations += g_Allocations - before;
}

class Rows final : public IOptimizedScrollRectDataSource
{
public:
    std::int32_t GetItemCount() override { return kItems; }
    void SetItem(IOptimizedScrollRectItem& _item, int _index) override
    {
        BindRow(static_cast<Row&>(_item), _index, bound);
    }
    long bound = 0;
};

class RowViews final : public BaseItemViewsHolder
{
public:
    Handle<Row> row;
    void CollectViews() override
    {
        BaseItemViewsHolder::CollectViews();
        row = root->GetComponent<Row>();
    }
};

// The same rows as models of a recycling adapter: model i is row i.
class RowAdapter final : public ListAdapter<int, RowViews>
{
public:
    long bound = 0;

protected:
    void UpdateViewsHolder(RowViews& _holder) override
    {
        BindRow(*_holder.row, Data[_holder.ItemIndex], bound);
    }
};

struct ScrollScene
{
    Rows rows;
    RowAdapter* adapter = nullptr;
    UIOptimizedScrollRect* view = nullptr;
    int hook = 0;
    int frame = 0;
    float direction = 1; // 1: drags move the content up (later items come into view)
    int turns = 0;       // times the drags turned round at an end of the list
    Vector2 finger;

    ScrollScene(bool _dragging, bool _adapter)
    {
        FrameLoop::Reset();
        Screen::SetSize(1080, 1920);
        GameObject::Create("WindowStart")->AddComponent<WindowStart>();
        GameObject* system = GameObject::Create("EventSystem");
        system->AddComponent<EventSystem>();
        system->AddComponent<InputModule>();
        RectTransform& root = RectTransform::CreateObject("Canvas");
        root.gameObject().AddComponent<Canvas>();
        root.gameObject().AddComponent<GraphicRaycaster>();

        RectTransform& list = RectTransform::CreateObject("List", &root.gameObject());
        list.SetAnchors({0, 0}, {0, 0});
        list.SetPivot({0, 0});
        list.SetSizeDelta({880, 1260});
        list.SetAnchoredPosition({100, 250});
        list.gameObject().AddComponent<Image>();
        RectTransform& viewport = RectTransform::CreateObject("Viewport", &list.gameObject());
        viewport.SetAnchors({0, 0}, {1, 1});
        viewport.SetSizeDelta({0, 0});
        viewport.gameObject().AddComponent<RectMask2D>();
        RectTransform& content = RectTransform::CreateObject("Content", &viewport.gameObject());
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({0, 0});
        auto* column = content.gameObject().AddComponent<UILayoutGroupVertical>();
        column->SetSpacing(kSpacing);
        column->SetChildControlWidth(false);
        column->SetChildControlHeight(false);
        column->SetChildForceExpandWidth(false);
        column->SetChildForceExpandHeight(false);

        RectTransform& prototype = RectTransform::CreateObject("Row", &content.gameObject());
        prototype.SetSizeDelta({880, kRowHeight});
        prototype.gameObject().AddComponent<Image>()->SetRaycastTarget(false);
        auto* row = prototype.gameObject().AddComponent<Row>();
        RectTransform& chip = RectTransform::CreateObject("Chip", &prototype.gameObject());
        chip.SetSizeDelta({80, 80});
        chip.SetAnchors({0, 0.5f}, {0, 0.5f});
        chip.SetAnchoredPosition({64, 0});
        row->chip = chip.gameObject().AddComponent<Image>();
        row->chip->SetRaycastTarget(false);
        RectTransform& label = RectTransform::CreateObject("Label", &prototype.gameObject());
        label.SetAnchors({0, 0}, {1, 1});
        label.SetSizeDelta({-160, 0});
        label.SetAnchoredPosition({60, 0});
        row->label = label.gameObject().AddComponent<Text>();
        row->label->SetFontSize(44);
        row->label->SetRaycastTarget(false);
        prototype.gameObject().SetActive(false);

        view = list.gameObject().AddComponent<UIOptimizedScrollRect>();
        view->SetContent(&content);
        view->SetViewport(&viewport);
        view->PrototypeItem = &prototype;
        if (_adapter)
        {
            adapter = list.gameObject().AddComponent<RowAdapter>();
            adapter->ScrollView = view;
            adapter->Parameters.ItemPrefab = &prototype;
            adapter->Parameters.Content = &content;
            adapter->Data.List.resize(kItems);
            std::iota(adapter->Data.List.begin(), adapter->Data.List.end(), 0);
        }
        else
        {
            view->Initialize(&rows);
        }
        if (_dragging)
            hook = FrameLoop::AddHook(eFramePhase::Input, [this] { Script(); });
        FrameLoop::RunFrame(kUnitsPerHeadlessFrame);
        GameObject::Create("WindowEnd")->AddComponent<WindowEnd>();
    }
    ~ScrollScene()
    {
        if (hook != 0)
            FrameLoop::RemoveHook(hook);
        FrameLoop::Reset();
    }
    ScrollScene(const ScrollScene&) = delete;
    long Bound() const { return adapter != nullptr ? adapter->bound : rows.bound; }
    ScrollScene& operator=(const ScrollScene&) = delete;

    const VerticalScrollSystem& System() const
    {
        return static_cast<const VerticalScrollSystem&>(*view->GetScrollSystem());
    }

    // One drag per cycle; at either end of the list the drags turn round.
    void Script()
    {
        if (view->GetScrollSystem() == nullptr)
            return; // an adapter builds the view's pool at its start, after the first frame's input
        const int step = frame++ % kCycleFrames;
        if (step == 0)
        {
            const int shown = System().CurrentItemCount();
            const float was = direction;
            if (shown >= kItems - 100)
                direction = -1;
            else if (shown <= 200)
                direction = 1;
            turns += was != direction ? 1 : 0;
            finger = direction > 0 ? Vector2{540, 280} : Vector2{540, 1480};
            Input::SetTouch({0, finger, {}, eTouchPhase::Began});
        }
        else if (step <= kDragFrames)
        {
            const Vector2 delta{0, direction * kDragStep};
            finger = finger + delta;
            Input::SetTouch({0, finger, delta, eTouchPhase::Moved});
        }
        else if (step == kDragFrames + 1)
        {
            Input::SetTouch({0, finger, {}, eTouchPhase::Ended});
        }
    }
};

void MeasureFrames(benchmark::State& _state, bool _dragging, bool _adapter = false)
{
    ScrollScene scene(_dragging, _adapter);
    for (int i = 0; i < kWarmUpFrames; ++i)
        FrameLoop::RunFrame(kUnitsPerHeadlessFrame);
    const std::size_t pool = scene.System().ItemPool().size();
    const long boundBefore = scene.Bound();
    g_Allocations = 0;
    g_ViewAllocations = 0;
    g_BindingAllocations = 0;
    double worstMs = 0;
    double totalMs = 0;
    for (auto _ : _state)
    {
        const auto start = std::chrono::steady_clock::now();
        g_CountAllocations = true;
        FrameLoop::RunFrame(kUnitsPerHeadlessFrame);
        g_CountAllocations = false;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        worstMs = std::max(worstMs, ms);
        totalMs += ms;
    }
    const auto frames = static_cast<double>(_state.iterations());
    _state.counters["frame_ms"] = totalMs / frames;
    _state.counters["worst_frame_ms"] = worstMs;
    _state.counters["budget_share"] = totalMs / frames / kFrameBudgetMs;
    const auto rowsBound = static_cast<double>(scene.Bound() - boundBefore);
    // The scroll view and its recycling; the owner's binding of each carried row counted apart.
    _state.counters["view_allocs_per_frame"] =
        static_cast<double>(g_ViewAllocations - g_BindingAllocations) / frames;
    _state.counters["allocs_per_bound_row"] =
        rowsBound > 0 ? static_cast<double>(g_BindingAllocations) / rowsBound : 0;
    _state.counters["frame_allocs_per_frame"] = static_cast<double>(g_Allocations) / frames;
    _state.counters["rows_bound_per_frame"] = rowsBound / frames;
    _state.counters["turns_at_an_end"] = scene.turns;
    _state.counters["pool"] = static_cast<double>(pool);
    _state.counters["pool_grew"] = scene.System().ItemPool().size() != pool ? 1 : 0;
}

void BM_ScrollTenThousandRowsByDrags(benchmark::State& _state)
{
    MeasureFrames(_state, true);
}
BENCHMARK(BM_ScrollTenThousandRowsByDrags)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same drags over a recycling adapter's 10,000 models.
void BM_ScrollTenThousandModelsThroughTheAdapter(benchmark::State& _state)
{
    MeasureFrames(_state, true, true);
}
BENCHMARK(BM_ScrollTenThousandModelsThroughTheAdapter)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same scene untouched: what the frame costs and allocates without any scrolling.
void BM_IdleTenThousandRowList(benchmark::State& _state)
{
    MeasureFrames(_state, false);
}
BENCHMARK(BM_IdleTenThousandRowList)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace
