/*
 * Checks that a list adapter keeps recycled cells in step with its data. Tests edit the adapter's
 * Data or let scripted fetches fill it, then read the numbers back from the live cells, sorted
 * from top to bottom. An edit that keeps the item count is visible in the cells within the call,
 * while one that changes it needs frames to pass before the cells are read.
 */
#include "RecyclingTestSupport.h"

#include "core/ui/OptimizedScrollRect/RecyclingAdapter.h"

#include <deque>
#include <vector>

namespace
{

using namespace RecyclingTest;
using QF::Core::UI::Components::OptimizedScrollView::BaseItemViewsHolder;
using QF::Core::UI::Components::OptimizedScrollView::ListAdapter;

// Finds the test cell on its root.
class Holder final : public BaseItemViewsHolder
{
public:
    Engine::Handle<TestCell> cell;
    void CollectViews() override
    {
        BaseItemViewsHolder::CollectViews();
        // Kept so that binding can write to the cell without searching for it; root must be set by
        // this point.
        cell = root->GetComponent<TestCell>();
    }
};

// Writes the model (a number) into the cell; a fetch answers the next of its scripted lists.
class NumberAdapter final : public ListAdapter<int, Holder>
{
public:
    // Each fetch takes one list off the front, so a test must queue at least as many as it
    // triggers; front() on an empty deque is undefined.
    std::deque<std::vector<int>> answers;
    int created = 0;

protected:
    std::vector<int> FetchModels() override
    {
        std::vector<int> next = answers.front();
        answers.pop_front();
        return next;
    }
    std::unique_ptr<Holder> CreateViewsHolder(std::int32_t _itemIndex, RectTransform& _root) override
    {
        ++created;
        return ListAdapter::CreateViewsHolder(_itemIndex, _root);
    }
    // Stores the model's value, not its position, in index, which is where Shown() finds it
    // through ItemOf.
    void UpdateViewsHolder(Holder& _holder) override { _holder.cell->index = Data[_holder.ItemIndex]; }
};

class RecyclingAdapterTest : public RecyclingFixture
{
protected:
    void SetUp() override
    {
        RecyclingFixture::SetUp();
        // Creates the prototype that both the scroll view and the adapter are given below, so it
        // has to come first.
        MakeListContent(10);
        view = &MakeScrollView();
        adapter = list->AddComponent<NumberAdapter>();
        adapter->ScrollView = view;
        adapter->Parameters.ItemPrefab = prototype;
        adapter->Parameters.Content = content;
        Step(2);
    }

    // What the live cells show, top to bottom.
    std::vector<int> Shown() const
    {
        std::vector<RectTransform*> cells = Cells(System());
        // The order of the pool need not match the screen, so cells are sorted by top edge; y
        // grows upward, hence the larger one first.
        std::sort(cells.begin(), cells.end(),
                  [](RectTransform* _a, RectTransform* _b) { return Top(*_a) > Top(*_b); });
        std::vector<int> shown;
        for (RectTransform* cell : cells)
            shown.push_back(ItemOf(*cell));
        return shown;
    }
    const VerticalScrollSystem& System() const
    {
        // Unchecked: it relies on the view being vertical and already having a scroll system.
        return static_cast<const VerticalScrollSystem&>(*view->GetScrollSystem());
    }

    UIOptimizedScrollRect* view = nullptr;
    NumberAdapter* adapter = nullptr;
};

TEST_F(RecyclingAdapterTest, EditsRebindTheCellsInPlaceOrFromANewPoolWhenTheCountChanges)
{
    adapter->Data.List = {10, 20, 30};
    adapter->Data.NotifyListChangedExternally();
    Step(2);
    EXPECT_EQ(Shown(), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(adapter->VisibleItemsCount(), 3);
    EXPECT_EQ(adapter->created, 3);

    adapter->Data.List[1] = 25;
    adapter->Data.NotifyListChangedExternally();
    EXPECT_EQ(Shown(), (std::vector<int>{10, 25, 30})) << "same count: rebound at once";

    // Goes in before the item at index 1, so 15 lands between 10 and 25.
    adapter->Data.InsertItems(1, {15});
    Step(2);
    EXPECT_EQ(Shown(), (std::vector<int>{10, 15, 25, 30}));
    EXPECT_EQ(adapter->VisibleItemsCount(), 4);

    // Starts at index 0 and takes two items, 10 and 15.
    adapter->Data.RemoveItems(0, 2);
    Step(2);
    EXPECT_EQ(Shown(), (std::vector<int>{25, 30}));
    EXPECT_EQ(adapter->VisibleItemsCount(), 2);

    // The count stays at two, so the cells are read without a step.
    adapter->Data.ReplaceItem(1, 99);
    EXPECT_EQ(Shown(), (std::vector<int>{25, 99}));
    adapter->Data.ReplaceItem(5, 1); // outside: nothing
    adapter->Data.RemoveItems(7, 1);
    EXPECT_EQ(adapter->Data.List, (std::vector<int>{25, 99}));

    adapter->Data.ResetItems({});
    // The visible count drops at once, while the cell objects are only checked after the steps
    // below.
    EXPECT_EQ(adapter->VisibleItemsCount(), 0) << "no cell shows an item of an empty list";
    Step(2);
    EXPECT_EQ(LiveCellCount(), 0);
    EXPECT_EQ(adapter->Data.Count(), 0);
}

TEST_F(RecyclingAdapterTest, OfTwoOverlappingFetchesTheLastToFinishWins)
{
    adapter->answers = {{1, 2, 3}, {7, 8}};
    adapter->RetrieveDataAndUpdate();
    // Requested before a frame has passed since the first. The result must be exactly {7, 8}, with
    // nothing of {1, 2, 3} left or appended.
    adapter->RetrieveDataAndUpdate();
    Step(3);
    EXPECT_EQ(adapter->Data.List, (std::vector<int>{7, 8}));
    EXPECT_EQ(Shown(), (std::vector<int>{7, 8}));

    // A fetch into a filled list replaces it.
    adapter->answers = {{4}};
    adapter->RetrieveDataAndUpdate();
    Step(3);
    EXPECT_EQ(Shown(), (std::vector<int>{4}));
}

} // namespace
