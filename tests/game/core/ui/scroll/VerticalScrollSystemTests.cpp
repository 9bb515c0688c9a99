// The cell pool and its recycling, driven directly: the content is moved by hand and the system told of each
// move, as the scroll view does after every change.
#include "RecyclingTestSupport.h"

#include <engine/ui/LayoutRebuilder.h>

#include <memory>
#include <numeric>

namespace RecyclingTest
{
namespace
{

class VerticalScrollSystemTest : public RecyclingFixture
{
protected:
    // The pool as the scroll view builds it: the system's routine, one frame.
    VerticalScrollSystem& Build(int _items, bool _isGrid = false, int _columns = 1)
    {
        source = std::make_unique<TestSource>(_items);
        system = std::make_unique<VerticalScrollSystem>(prototype, viewport, content, source.get(), _isGrid,
                                                        _columns);
        auto* owner = list->AddComponent<RoutineOwner>();
        owner->StartRoutine(system->InitRoutine([this] { ++initialized; }));
        EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));
        EXPECT_TRUE(system->ItemPool().empty()) << "the pool is built a frame later";
        Step();
        EXPECT_EQ(initialized, 1);
        return *system;
    }

    // Moves the content up by `_dy` (down when negative) and hands the move to the system.
    Vector2 Move(float _dy)
    {
        content->SetAnchoredPosition(content->anchoredPosition() + Vector2{0, _dy});
        return system->OnValueChangedListener({0, _dy});
    }

    float ContentY() const { return content->anchoredPosition().y; }

    std::vector<int> ShownItems() const
    {
        std::vector<int> items;
        for (RectTransform* cell : Cells(*system))
            items.push_back(ItemOf(*cell));
        return items;
    }

    static std::vector<int> Range(int _first, int _count)
    {
        std::vector<int> values(static_cast<std::size_t>(_count));
        std::iota(values.begin(), values.end(), _first);
        return values;
    }

    std::unique_ptr<TestSource> source;
    std::unique_ptr<VerticalScrollSystem> system;
    int initialized = 0;
};

// 100 items, a view 1000 high, cells 100 high, spacing 0: 1.5 view heights need 15 cells.
TEST_F(VerticalScrollSystemTest, AHundredItemsGiveFifteenCellsHoldingTheFirstFifteen)
{
    MakeListContent(0);
    VerticalScrollSystem& pool = Build(100);

    ASSERT_EQ(pool.ItemPool().size(), 15u);
    EXPECT_EQ(source->bound, Range(0, 15));
    EXPECT_EQ(ShownItems(), Range(0, 15));
    const auto cells = Cells(pool);
    for (int i = 0; i < 15; ++i)
        EXPECT_FLOAT_EQ(Top(*cells[i]), kViewTop - 100.0f * static_cast<float>(i)) << "cell " << i;
    EXPECT_EQ(content->sizeDelta().y, 1500.0f);
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(pool.CurrentItemCount(), 15);
    EXPECT_EQ(pool.TopMostCellIndex(), 0);
    EXPECT_EQ(pool.BottomMostCellIndex(), 14);
    EXPECT_EQ(pool.RecyclableViewBounds().min().y, kViewBottom - 200.0f);
    EXPECT_EQ(pool.RecyclableViewBounds().max().y, kViewTop + 200.0f);
    EXPECT_EQ(LiveCellCount(), 15);
    EXPECT_FALSE(prototype->gameObject().activeSelf()) << "a prototype in the scene is hidden again";
}

TEST_F(VerticalScrollSystemTest, TheFirstCarryBindsItemFifteenAndShiftsEverythingBack)
{
    MakeListContent(0);
    VerticalScrollSystem& pool = Build(100);
    const auto cells = Cells(pool);

    // Cell 0 ends exactly 200 above the view: not yet gone.
    EXPECT_EQ(Move(300), Vector2(0, 0));
    EXPECT_EQ(source->bound.size(), 15u);

    EXPECT_EQ(Move(1), Vector2(0, -100));
    EXPECT_EQ(source->bound.back(), 15);
    EXPECT_EQ(ItemOf(*cells[0]), 15);
    EXPECT_EQ(pool.CurrentItemCount(), 16);
    EXPECT_EQ(pool.TopMostCellIndex(), 1);
    EXPECT_EQ(pool.BottomMostCellIndex(), 0);
    // Every cell up by 100, the content down by 100: cell i still at 1701 − 100 i, cell 0 below cell 14.
    EXPECT_FLOAT_EQ(ContentY(), 201.0f);
    EXPECT_FLOAT_EQ(cells[0]->anchoredPosition().y, -1400.0f);
    for (int i = 1; i < 15; ++i)
        EXPECT_FLOAT_EQ(Top(*cells[i]), 1701.0f - 100.0f * static_cast<float>(i)) << "cell " << i;
    EXPECT_FLOAT_EQ(Top(*cells[0]), 201.0f);
}

TEST_F(VerticalScrollSystemTest, MovingBackStopsWithItemZeroInTheTopCell)
{
    MakeListContent(0);
    VerticalScrollSystem& pool = Build(100);
    const auto cells = Cells(pool);
    ASSERT_EQ(Move(301), Vector2(0, -100));

    // Cell 0 (item 15) is far below the bounds and so is cell 14, but only cell 0 comes back: item 0 on top.
    EXPECT_EQ(Move(-600), Vector2(0, 100));
    EXPECT_EQ(ItemOf(*cells[0]), 0);
    EXPECT_EQ(ShownItems(), Range(0, 15));
    EXPECT_EQ(pool.CurrentItemCount(), 15);
    EXPECT_EQ(pool.TopMostCellIndex(), 0);
    EXPECT_EQ(pool.BottomMostCellIndex(), 14);
    EXPECT_FLOAT_EQ(ContentY(), -299.0f);
    EXPECT_FLOAT_EQ(Top(*cells[0]), 1101.0f);
    EXPECT_FLOAT_EQ(Top(*cells[1]), 1001.0f);

    EXPECT_EQ(Move(-500), Vector2(0, 0));
    EXPECT_EQ(source->bound.size(), 17u);
}

TEST_F(VerticalScrollSystemTest, RecyclingStopsAtTheLastItem)
{
    MakeListContent(0);
    VerticalScrollSystem& pool = Build(100);
    for (int step = 0; step < 200; ++step)
    {
        const Vector2 shift = Move(150);
        ASSERT_EQ(shift.x, 0.0f);
        ASSERT_EQ(std::fmod(shift.y, 100.0f), 0.0f) << "whole cells only";
    }
    // Every item bound once, in order, and never one past the end.
    EXPECT_EQ(source->bound, Range(0, 100));
    EXPECT_EQ(pool.CurrentItemCount(), 100);
    RectTransform& last = *pool.ItemPool()[static_cast<std::size_t>(pool.BottomMostCellIndex())];
    EXPECT_EQ(ItemOf(last), 99);
    auto shown = ShownItems();
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, Range(85, 15));
    // The content ends with the last cell, so the scroll view's edge applies from here.
    EXPECT_FLOAT_EQ(UIExtension::MinY(*content), UIExtension::MinY(last));
    EXPECT_EQ(LiveCellCount(), 15);
}

TEST_F(VerticalScrollSystemTest, APrototypeOutsideAnySceneIsLeftActive)
{
    MakeListContent(0);
    Engine::GameObject& original = *Engine::GameObject::CreateTemplate("Row");
    prototype = original.AddComponent<RectTransform>();
    prototype->SetSizeDelta({500, 100});
    original.AddComponent<TestCell>();
    VerticalScrollSystem& pool = Build(100);
    ASSERT_EQ(pool.ItemPool().size(), 15u);
    EXPECT_TRUE(original.activeSelf());
    EXPECT_NE(pool.ItemPool()[0]->gameObject().scene(), nullptr);
    EXPECT_TRUE(pool.ItemPool()[0]->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(Top(*pool.ItemPool()[14]), kViewTop - 1400.0f);
}

TEST_F(VerticalScrollSystemTest, FiveItemsAreAllInThePoolAndNeverCarried)
{
    MakeListContent(0);
    VerticalScrollSystem& pool = Build(5);
    EXPECT_EQ(pool.ItemPool().size(), 5u);
    EXPECT_EQ(content->sizeDelta().y, 500.0f);
    for (const float dy : {700.0f, -1400.0f, 2000.0f, -3000.0f})
        EXPECT_EQ(Move(dy), Vector2(0, 0)) << dy;
    EXPECT_EQ(source->bound, Range(0, 5));
}

TEST_F(VerticalScrollSystemTest, AnEmptySourceGivesAnEmptyPool)
{
    MakeListContent(24);
    VerticalScrollSystem& pool = Build(0);
    EXPECT_TRUE(pool.ItemPool().empty());
    EXPECT_EQ(LiveCellCount(), 0);
    // No rows, no room: not minus one spacing.
    EXPECT_EQ(content->sizeDelta().y, 0.0f);
    EXPECT_EQ(Move(300), Vector2(0, 0));
    EXPECT_EQ(Move(-600), Vector2(0, 0));
    EXPECT_TRUE(source->bound.empty());
}

// A list with spacing: the pitch is cell height plus spacing, and the shift is whole pitches.
TEST_F(VerticalScrollSystemTest, SpacingIsPartOfThePitch)
{
    MakeListContent(20);
    VerticalScrollSystem& pool = Build(100);
    // 15 cells of 100 cover 1500; the content holds them with 14 gaps.
    ASSERT_EQ(pool.ItemPool().size(), 15u);
    EXPECT_EQ(content->sizeDelta().y, 15 * 100.0f + 14 * 20.0f);
    const auto cells = Cells(pool);
    EXPECT_FLOAT_EQ(Top(*cells[1]), kViewTop - 120.0f);
    // Up by 480 the last cell's top is only at the bounds' bottom (1400 − 14 × 120 + 480 = 200): nothing is
    // carried although cells 0 and 1 are gone above, since nothing runs short below.
    EXPECT_EQ(Move(480), Vector2(0, 0));
    // 20 more: cells 0 and 1 both end more than 200 above the view: two carried, two pitches.
    EXPECT_EQ(Move(20), Vector2(0, -240));
    EXPECT_EQ(ItemOf(*cells[0]), 15);
    EXPECT_EQ(ItemOf(*cells[1]), 16);
    EXPECT_FLOAT_EQ(Top(*cells[0]), Top(*cells[14]) - 120.0f);
    EXPECT_FLOAT_EQ(Top(*cells[1]), Top(*cells[0]) - 120.0f);
    // Nothing moved on screen: cell 2 is where the move put it.
    EXPECT_FLOAT_EQ(Top(*cells[2]), kViewTop - 240.0f + 500.0f);
}

// A grid of 3 columns of 190 × 250 cells, spacing (15, 10): pitch 205 across, 260 down; 6 rows cover 1.5
// views.
class GridScrollSystemTest : public VerticalScrollSystemTest
{
protected:
    static constexpr Vector2 kCell{190, 250};
    static constexpr Vector2 kSpacing{15, 10};

    VerticalScrollSystem& BuildGrid(int _items)
    {
        MakeGridContent(3, kCell, kSpacing);
        return Build(_items, true, 3);
    }
    Vector2 Anchored(int _cell) const
    {
        return system->ItemPool()[static_cast<std::size_t>(_cell)]->anchoredPosition();
    }
};

TEST_F(GridScrollSystemTest, TheGridPoolFillsWholeRows)
{
    VerticalScrollSystem& pool = BuildGrid(100);
    ASSERT_EQ(pool.ItemPool().size(), 18u);
    EXPECT_EQ(pool.ItemWidth(), 190.0f);
    EXPECT_EQ(pool.ItemHeight(), 250.0f);
    EXPECT_EQ(pool.Spacing(), kSpacing);
    EXPECT_EQ(content->sizeDelta().y, 6 * 250.0f + 5 * 10.0f);
    EXPECT_EQ(pool.TopMostCellColumn(), 0);
    EXPECT_EQ(pool.BottomMostCellColumn(), 2);
    // Laid out by the grid in creation order: cell 7 is row 2, column 1.
    EXPECT_EQ(Anchored(7), Vector2(205, -520));
}

TEST_F(GridScrollSystemTest, AFullRowCarriedShiftsOneRowAndKeepsTheHeight)
{
    VerticalScrollSystem& pool = BuildGrid(100);
    // Row 0 ends 200 above the view once the content rose by more than 450.
    EXPECT_EQ(Move(450), Vector2(0, 0));
    EXPECT_EQ(Move(1), Vector2(0, -260));
    EXPECT_EQ(content->sizeDelta().y, 1550.0f);
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_EQ(ItemOf(*pool.ItemPool()[static_cast<std::size_t>(c)]), 18 + c);
        EXPECT_EQ(Anchored(c), Vector2(205.0f * static_cast<float>(c), -1300)) << "cell " << c;
    }
    EXPECT_EQ(Anchored(15), Vector2(0, -1040));
    EXPECT_FLOAT_EQ(ContentY(), 191.0f);
    EXPECT_EQ(pool.TopMostCellIndex(), 3);
    EXPECT_EQ(pool.BottomMostCellIndex(), 2);

    // And back: the same row returns to the top with items 0 to 2.
    EXPECT_EQ(Move(-600), Vector2(0, 260));
    EXPECT_EQ(content->sizeDelta().y, 1550.0f);
    EXPECT_EQ(ShownItems(), Range(0, 18));
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(Anchored(c), Vector2(205.0f * static_cast<float>(c), 0)) << "cell " << c;
}

// 20 items: after items 18 and 19 the data ends mid-row, so cells are carried one at a time and the counters
// wrap per cell: a row is gained at the bottom while row 0 still holds a cell, so nothing shifts.
TEST_F(GridScrollSystemTest, ThePartRowAtTheEndIsCarriedCellByCell)
{
    VerticalScrollSystem& pool = BuildGrid(20);
    EXPECT_EQ(Move(451), Vector2(0, 0));
    EXPECT_EQ(source->bound.size(), 20u);
    EXPECT_EQ(ItemOf(*pool.ItemPool()[0]), 18);
    EXPECT_EQ(ItemOf(*pool.ItemPool()[1]), 19);
    EXPECT_EQ(ItemOf(*pool.ItemPool()[2]), 2);
    EXPECT_EQ(Anchored(0), Vector2(0, -1560));
    EXPECT_EQ(Anchored(1), Vector2(205, -1560));
    EXPECT_EQ(Anchored(2), Vector2(410, 0));
    EXPECT_EQ(content->sizeDelta().y, 1550.0f + 260.0f);
    EXPECT_EQ(pool.TopMostCellIndex(), 2);
    EXPECT_EQ(pool.TopMostCellColumn(), 2);
    EXPECT_EQ(pool.BottomMostCellIndex(), 1);
    EXPECT_EQ(pool.BottomMostCellColumn(), 1);

    // Back down: both return to row 0 beside item 2 and the extra row goes.
    EXPECT_EQ(Move(-600), Vector2(0, 0));
    EXPECT_EQ(ShownItems(), Range(0, 18));
    EXPECT_EQ(Anchored(0), Vector2(0, 0));
    EXPECT_EQ(Anchored(1), Vector2(205, 0));
    EXPECT_EQ(content->sizeDelta().y, 1550.0f);
    EXPECT_EQ(pool.TopMostCellColumn(), 0);
    EXPECT_EQ(pool.BottomMostCellColumn(), 2);
}

// The content's layout group would put the cells back in creation order; it stays off while the pool lives,
// whether the content's height changed (a grid's extra row) or a cell asked for a rebuild.
TEST_F(GridScrollSystemTest, ALayoutRebuildLeavesCarriedCellsWhereTheyAre)
{
    BuildGrid(20);
    ASSERT_EQ(Move(451), Vector2(0, 0));
    Engine::UI::LayoutRebuilder::MarkLayoutForRebuild(*system->ItemPool()[5]);
    Step(2);
    EXPECT_EQ(Anchored(0), Vector2(0, -1560));
    EXPECT_EQ(Anchored(1), Vector2(205, -1560));
    EXPECT_EQ(Anchored(2), Vector2(410, 0));
}

TEST_F(VerticalScrollSystemTest, ALayoutRebuildLeavesCarriedListCellsWhereTheyAre)
{
    MakeListContent(0);
    VerticalScrollSystem& pool = Build(100);
    ASSERT_EQ(Move(301), Vector2(0, -100));
    Engine::UI::LayoutRebuilder::MarkLayoutForRebuild(*content);
    Step(2);
    EXPECT_FLOAT_EQ(pool.ItemPool()[0]->anchoredPosition().y, -1400.0f);
    EXPECT_FLOAT_EQ(pool.ItemPool()[1]->anchoredPosition().y, 0.0f);
}

} // namespace
} // namespace RecyclingTest
