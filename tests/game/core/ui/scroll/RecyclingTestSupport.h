#pragma once

#include "support/EventsTestSupport.h"

#include "core/ui/Layout/Group/UILayoutGroupGrid.h"
#include "core/ui/Layout/Group/UILayoutGroupVertical.h"
#include "core/ui/OptimizedScrollRect/IOptimizedScrollRectDataSource.h"
#include "core/ui/OptimizedScrollRect/IOptimizedScrollRectItem.h"
#include "core/ui/OptimizedScrollRect/UIExtension.h"
#include "core/ui/OptimizedScrollRect/UIOptimizedScrollRect.h"
#include "core/ui/OptimizedScrollRect/VerticalScrollSystem.h"

#include <engine/Component.h>
#include <engine/GameObject.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectMask2D.h>
#include <engine/ui/RectTransform.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace RecyclingTest
{

using Engine::Vector2;
using Engine::UI::RectTransform;
using QF::Core::UI::Components::Layout::Group::UILayoutGroupGrid;
using QF::Core::UI::Components::Layout::Group::UILayoutGroupVertical;
using QF::Core::UI::Components::OptimizedScrollView::IOptimizedScrollRectDataSource;
using QF::Core::UI::Components::OptimizedScrollView::IOptimizedScrollRectItem;
using QF::Core::UI::Components::OptimizedScrollView::UIExtension;
using QF::Core::UI::Components::OptimizedScrollView::UIOptimizedScrollRect;
using QF::Core::UI::Components::OptimizedScrollView::VerticalScrollSystem;

// A cell's item component: remembers the item it shows.
class TestCell final : public Engine::Component, public IOptimizedScrollRectItem
{
public:
    int index = -1;
};

// A list owner of `count` items that records every binding.
class TestSource final : public IOptimizedScrollRectDataSource
{
public:
    explicit TestSource(int _count) : count(_count) {}

    std::int32_t GetItemCount() override { return count; }
    void SetItem(IOptimizedScrollRectItem& _item, int _index) override
    {
        auto& cell = dynamic_cast<TestCell&>(_item);
        cell.index = _index;
        bound.push_back(_index);
    }

    int count;
    std::vector<int> bound;
};

// Something to own a routine in tests that drive a scroll system without a scroll view.
class RoutineOwner final : public Engine::Component
{
};

// The reference screen (1080×1920, one canvas unit per pixel) with an event system. The view is 600×1000 with
// its bottom-left corner at (40, 400): top 1400, bottom 400, so the recycling bounds run from 200 to 1600.
// The content is top-anchored in the view and carries the layout group; the prototype cell (an inactive first
// child of the content, 500×100 unless given) carries a TestCell.
class RecyclingFixture : public EventsTest::EventsFixture
{
protected:
    static constexpr float kViewTop = 1400.0f;
    static constexpr float kViewBottom = 400.0f;
    static constexpr float kViewHeight = kViewTop - kViewBottom;
    static constexpr Vector2 kInView{340.0f, 500.0f};

    void SetUp() override
    {
        EventsFixture::SetUp();
        Engine::Screen::SetSize(1080, 1920);
        Engine::UI::Canvas::ForceUpdateCanvases();
        list = &MakeImage("List", canvas, 40, kViewBottom, 600, kViewHeight);
        viewport = &RectTransform::CreateObject("Viewport", list);
        viewport->SetAnchors({0, 0}, {1, 1});
        viewport->SetSizeDelta({0, 0});
        viewport->gameObject().AddComponent<Engine::UI::RectMask2D>();
        content = &RectTransform::CreateObject("Content", &viewport->gameObject());
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
    }

    void TearDown() override
    {
        EventsFixture::TearDown();
        Engine::Screen::SetSize(540, 960);
    }

    // A list: a column of cells with `_spacing` between them, each keeping its own size.
    void MakeListContent(float _spacing, Vector2 _cellSize = {500, 100})
    {
        auto* group = content->gameObject().AddComponent<UILayoutGroupVertical>();
        group->SetSpacing(_spacing);
        group->SetChildControlWidth(false);
        group->SetChildControlHeight(false);
        group->SetChildForceExpandWidth(false);
        group->SetChildForceExpandHeight(false);
        group->SetChildAlignment(Engine::UI::eTextAnchor::UpperCenter);
        MakePrototype(_cellSize);
    }

    // A grid of `_columns` fixed columns from the upper-left corner, as wide as the view.
    void MakeGridContent(int _columns, Vector2 _cellSize, Vector2 _spacing)
    {
        auto* grid = content->gameObject().AddComponent<UILayoutGroupGrid>();
        grid->SetCellSize(_cellSize);
        grid->SetSpacing(_spacing);
        grid->SetConstraint(UILayoutGroupGrid::Constraint::FixedColumnCount);
        grid->SetConstraintCount(_columns);
        MakePrototype(_cellSize);
    }

    void MakePrototype(Vector2 _size)
    {
        prototype = &RectTransform::CreateObject("Prototype", &content->gameObject());
        prototype->SetSizeDelta(_size);
        prototype->gameObject().AddComponent<TestCell>();
        prototype->gameObject().AddComponent<Engine::UI::Image>()->SetRaycastTarget(false);
        prototype->gameObject().SetActive(false);
    }

    // The recycling scroll view on the list, not yet initialised.
    UIOptimizedScrollRect& MakeScrollView(bool _isGrid = false, int _segments = 2)
    {
        auto* view = list->AddComponent<UIOptimizedScrollRect>();
        view->SetContent(content);
        view->SetViewport(viewport);
        view->PrototypeItem = prototype;
        view->IsGrid = _isGrid;
        view->SetSegments(_segments);
        return *view;
    }

    // The pool's cells, as live rects.
    static std::vector<RectTransform*> Cells(const VerticalScrollSystem& _system)
    {
        std::vector<RectTransform*> cells;
        for (const auto& cell : _system.ItemPool())
            cells.push_back(cell.Get());
        return cells;
    }
    static int ItemOf(const RectTransform& _cell)
    {
        return _cell.gameObject().GetComponent<TestCell>()->index;
    }
    static float Top(const RectTransform& _rect) { return UIExtension::MaxY(_rect); }

    // Objects named "Cell" under the content (live ones only).
    int LiveCellCount() const
    {
        return static_cast<int>(
            std::count_if(content->gameObject().children().begin(), content->gameObject().children().end(),
                          [](const auto& _child) { return _child->IsAlive() && _child->name == "Cell"; }));
    }

    // Where item 0's top would be on screen, from the cells (each cell shows item i at top0 − i × pitch): one
    // value when every cell shows the item that belongs where it is.
    static float ItemZeroTop(const VerticalScrollSystem& _system, float _pitch)
    {
        std::vector<float> tops;
        for (RectTransform* cell : Cells(_system))
            tops.push_back(Top(*cell) + static_cast<float>(ItemOf(*cell)) * _pitch);
        const auto [low, high] = std::minmax_element(tops.begin(), tops.end());
        EXPECT_LT(*high - *low, 0.01f) << "cells disagree on where their items belong";
        return *low;
    }

    Engine::GameObject* list = nullptr;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    RectTransform* prototype = nullptr;
};

} // namespace RecyclingTest
