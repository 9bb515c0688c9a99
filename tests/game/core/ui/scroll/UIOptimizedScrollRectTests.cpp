// The recycling scroll view through the event system: drags, flings and the wheel across many recycles.
#include "RecyclingTestSupport.h"

#include "support/LogCapture.h"

#include <engine/Input.h>

#include <algorithm>
#include <string>

namespace RecyclingTest
{
namespace
{

using Engine::eTouchPhase;
using EventsTest::FakeInput;

constexpr float kPitch = 100.0f;

// A list of 100 items in cells 100 high, recycling from the frame after Initialize.
class UIOptimizedScrollRectTest : public RecyclingFixture
{
protected:
    void SetUp() override
    {
        RecyclingFixture::SetUp();
        MakeListContent(0);
        view = &MakeScrollView();
    }

    void Initialize()
    {
        view->Initialize(&source);
        Step();
        ASSERT_NE(System(), nullptr);
        ASSERT_EQ(System()->ItemPool().size(), 15u);
    }

    const VerticalScrollSystem* System() const
    {
        return dynamic_cast<const VerticalScrollSystem*>(view->GetScrollSystem());
    }

    void Wheel(float _notches, int _frames)
    {
        input->MouseMove(kInView);
        for (int i = 0; i < _frames; ++i)
        {
            input->Wheel({0, _notches});
            FakeInput::Step();
        }
    }

    // Every cell shows the item that belongs where it is, the view is covered, and the pool kept its size.
    void ExpectAConsistentList(const std::string& _when)
    {
        SCOPED_TRACE(_when);
        ItemZeroTop(*System(), kPitch);
        float top = -1e9f;
        float bottom = 1e9f;
        for (RectTransform* cell : Cells(*System()))
        {
            top = std::max(top, Top(*cell));
            bottom = std::min(bottom, UIExtension::MinY(*cell));
            EXPECT_GE(ItemOf(*cell), 0);
            EXPECT_LT(ItemOf(*cell), source.count);
        }
        EXPECT_GE(top, kViewTop);
        EXPECT_LE(bottom, kViewBottom);
        EXPECT_EQ(LiveCellCount(), 15);
    }

    TestSource source{100};
    UIOptimizedScrollRect* view = nullptr;
};

TEST_F(UIOptimizedScrollRectTest, ADragAcrossRecyclesKeepsTheContentUnderThePointer)
{
    Initialize();
    view->SetInertia(false);
    Vector2 at = kInView;
    input->Touch(0, at, eTouchPhase::Began);
    FakeInput::Step();
    at.y += 20; // the drag begins here
    input->Touch(0, at, eTouchPhase::Moved);
    FakeInput::Step();
    // Item 0's top (1400) sits 880 above the pointer; it must stay so while cells are carried and the content
    // shifted back under the drag.
    const float grip = ItemZeroTop(*System(), kPitch) - at.y;
    ASSERT_FLOAT_EQ(grip, kViewTop - at.y);
    const auto moveBy = [&](float _dy, int _frames)
    {
        for (int frame = 0; frame < _frames; ++frame)
        {
            at.y += _dy;
            input->Touch(0, at, eTouchPhase::Moved);
            FakeInput::Step();
            ASSERT_NEAR(ItemZeroTop(*System(), kPitch) - at.y, grip, 0.01f) << "pointer at " << at.y;
            ASSERT_EQ(LiveCellCount(), 15);
        }
    };
    moveBy(25, 40); // up by 1000: item 10 at the top, ten cells carried
    // Items 0 to 6 end more than 200 above the view: seven carried.
    EXPECT_EQ(System()->CurrentItemCount(), 15 + 7);
    const std::size_t boundGoingUp = source.bound.size();
    EXPECT_GT(boundGoingUp, 15u + 5u);
    moveBy(-25, 40); // and back: item 0 at the top again
    EXPECT_GT(source.bound.size(), boundGoingUp);
    EXPECT_FLOAT_EQ(ItemZeroTop(*System(), kPitch), kViewTop);
    input->Touch(0, at, eTouchPhase::Ended);
    FakeInput::Step();
    ExpectAConsistentList("after the drag");
}

TEST_F(UIOptimizedScrollRectTest, AFlingAcrossRecyclesBindsTheRightItems)
{
    Initialize();
    Vector2 at = kInView;
    input->Touch(0, at, eTouchPhase::Began);
    FakeInput::Step();
    for (int frame = 0; frame < 4; ++frame)
    {
        at.y += frame == 0 ? 20.0f : 120.0f;
        input->Touch(0, at, eTouchPhase::Moved);
        FakeInput::Step();
    }
    input->Touch(0, at, eTouchPhase::Ended);
    FakeInput::Step();
    ASSERT_GT(view->velocity().y, 1000.0f);
    ASSERT_TRUE(UpdateUntil(600, [&] { return view->velocity().y == 0.0f; }));
    // Well past the first pool: many carries, every cell showing what belongs where it is.
    EXPECT_GT(ItemZeroTop(*System(), kPitch), kViewTop + 1500.0f);
    EXPECT_GT(source.bound.size(), 15u + 10u);
    ExpectAConsistentList("after the fling");
}

TEST_F(UIOptimizedScrollRectTest, WheelScrollsRecycleAlsoAfterTheViewWasDisabled)
{
    Initialize();
    view->SetScrollSensitivity(50);
    Wheel(-1, 60); // 3000 units down the list
    EXPECT_FLOAT_EQ(ItemZeroTop(*System(), kPitch), kViewTop + 3000.0f);
    ExpectAConsistentList("after 3000");
    const auto cells = Cells(*System());
    const auto atTheTop = std::find_if(cells.begin(), cells.end(),
                                       [](RectTransform* _cell) { return Top(*_cell) == kViewTop; });
    ASSERT_NE(atTheTop, cells.end());
    EXPECT_EQ(ItemOf(**atTheTop), 30);

    // The pool and its recycling outlive a disable.
    view->SetEnabled(false);
    FakeInput::Step();
    view->SetEnabled(true);
    FakeInput::Step();
    Wheel(-1, 10);
    EXPECT_FLOAT_EQ(ItemZeroTop(*System(), kPitch), kViewTop + 3500.0f);
    ExpectAConsistentList("after 3500");
    Wheel(1, 70);
    EXPECT_FLOAT_EQ(ItemZeroTop(*System(), kPitch), kViewTop);
    ExpectAConsistentList("back at the top");
}

TEST_F(UIOptimizedScrollRectTest, ReloadDataRebuildsFromItemZeroWithTheContentAtTheTop)
{
    Initialize();
    view->SetScrollSensitivity(50);
    Wheel(-1, 40);
    const auto oldCells = System()->ItemPool();

    TestSource other{40};
    view->ReloadData(&other);
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(view->velocity(), Vector2(0, 0));
    Step();
    for (const auto& cell : oldCells)
        EXPECT_FALSE(cell) << "the old pool is destroyed";
    ASSERT_EQ(System()->ItemPool().size(), 15u);
    EXPECT_EQ(other.bound.size(), 15u);
    EXPECT_EQ(ItemOf(*System()->ItemPool()[0]), 0);
    EXPECT_FLOAT_EQ(Top(*System()->ItemPool()[0]), kViewTop);
    EXPECT_FLOAT_EQ(Top(*System()->ItemPool()[14]), kViewTop - 1400.0f);
    EXPECT_EQ(LiveCellCount(), 15);

    // Recycling again, now for the new source.
    Wheel(-1, 12);
    EXPECT_GT(other.bound.size(), 15u);
    EXPECT_FLOAT_EQ(ItemZeroTop(*System(), kPitch), kViewTop + 600.0f);
}

TEST_F(UIOptimizedScrollRectTest, WithoutInitializeItIsAPlainScrollView)
{
    view->ReloadData(&source);
    Step(2);
    EXPECT_EQ(view->GetScrollSystem(), nullptr);
    EXPECT_EQ(LiveCellCount(), 0);
    EXPECT_TRUE(source.bound.empty());
}

// A horizontal direction has no recycling: it logs, and the view stays a plain scroll view on that axis.
TEST_F(UIOptimizedScrollRectTest, AHorizontalDirectionLogsAndStaysAPlainScrollView)
{
    Step(); // started: Initialize sets the axes from here on
    QF::Tests::LogCapture log;
    view->Direction = UIOptimizedScrollRect::eDirectionType::Horizontal;
    view->Initialize(&source);
    Step(2);
    EXPECT_EQ(view->GetScrollSystem(), nullptr);
    EXPECT_TRUE(view->horizontal());
    EXPECT_FALSE(view->vertical());
    EXPECT_EQ(LiveCellCount(), 0);
    view->ReloadData();
    Wheel(-1, 3);
    EXPECT_TRUE(source.bound.empty());
    const bool logged = std::any_of(log.Lines.begin(), log.Lines.end(),
                                    [](const auto& _line) {
                                        return _line.first == Engine::LogType::Error &&
                                               _line.second.find("horizontal") != std::string::npos;
                                    });
    EXPECT_TRUE(logged);
}

TEST_F(UIOptimizedScrollRectTest, TheStartedHookMakesTheViewVerticalOnly)
{
    view->SetHorizontal(true);
    view->SetVertical(false);
    Step();
    EXPECT_FALSE(view->horizontal());
    EXPECT_TRUE(view->vertical());
}

// A grid through the scroll view: Segments columns, at least 2.
class UIOptimizedScrollGridTest : public RecyclingFixture
{
protected:
    TestSource source{100};
};

TEST_F(UIOptimizedScrollGridTest, AGridRecyclesWithItsSegments)
{
    MakeGridContent(3, {190, 250}, {15, 10});
    UIOptimizedScrollRect& view = MakeScrollView(true, 1);
    EXPECT_EQ(view.Segments(), UIOptimizedScrollRect::kMinSegments);
    view.SetSegments(3);
    view.Initialize(&source);
    Step();
    const auto* system = dynamic_cast<const VerticalScrollSystem*>(view.GetScrollSystem());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->Columns(), 3);
    ASSERT_EQ(system->ItemPool().size(), 18u);

    view.SetScrollSensitivity(65);
    input->MouseMove(kInView);
    for (int frame = 0; frame < 40; ++frame) // ten rows of 260
    {
        input->Wheel({0, -1});
        FakeInput::Step();
    }
    // Item i sits in row i / 3 and column i % 3: row 10 (items 30 to 32) at the view's top.
    for (RectTransform* cell : Cells(*system))
    {
        const int item = ItemOf(*cell);
        EXPECT_FLOAT_EQ(Top(*cell), kViewTop - 260.0f * static_cast<float>(item / 3 - 10)) << "item " << item;
        EXPECT_FLOAT_EQ(UIExtension::MinX(*cell), 40.0f + 205.0f * static_cast<float>(item % 3))
            << "item " << item;
    }
    EXPECT_EQ(LiveCellCount(), 18);
    EXPECT_EQ(content->sizeDelta().y, 1550.0f);
}

} // namespace
} // namespace RecyclingTest
