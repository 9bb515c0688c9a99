// A headless picture of a recycled 100-item list in mid-scroll, written to the build tree's screenshots
// folder (with the SDL backend only).
#if defined(HOTEL_SCREENSHOT_DIR)

#include "support/EventsTestSupport.h"

#include "core/ui/Layout/Group/UILayoutGroupVertical.h"
#include "core/ui/OptimizedScrollRect/IOptimizedScrollRectDataSource.h"
#include "core/ui/OptimizedScrollRect/IOptimizedScrollRectItem.h"
#include "core/ui/OptimizedScrollRect/UIOptimizedScrollRect.h"
#include "core/ui/OptimizedScrollRect/VerticalScrollSystem.h"

#include "../PictureTestSupport.h"

#include <engine/fx/FeedbackStep.h>
#include <engine/ui/CanvasScaler.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectMask2D.h>
#include <engine/ui/Text.h>

#include <fmt/format.h>

#include <string>

namespace
{

using Engine::Rgba8;
using Engine::Vector2;
using Engine::UI::Color;
using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::Text;
using PictureTest::Fonts;
using PictureTest::Hex;
using QF::Core::UI::Components::Layout::Group::UILayoutGroupVertical;
using QF::Core::UI::Components::OptimizedScrollView::IOptimizedScrollRectDataSource;
using QF::Core::UI::Components::OptimizedScrollView::IOptimizedScrollRectItem;
using QF::Core::UI::Components::OptimizedScrollView::UIOptimizedScrollRect;
using QF::Core::UI::Components::OptimizedScrollView::VerticalScrollSystem;

// Also the colour that the pixel checks expect in the gaps between rows.
constexpr Color kPanel = Hex(0xFFF6E8);
constexpr Color kBorder = Hex(0xE0C9A6);
constexpr Color kHeader = Hex(0x2F6FB2);
constexpr Color kTextOnLight = Hex(0x3A2E22);
constexpr Color kWhite = Hex(0xFFFFFF);

struct StationType
{
    const char* name;
    Color color;
};

// Rows take their type by item index modulo the table's length, and the pixel checks work out the
// expected chip colour the same way. The colours all differ, so a row that shows its neighbour's
// item fails.
constexpr StationType kStations[] = {
    {"Room", Hex(0x6FA8DC)},     {"Suite", Hex(0x3D6FB0)},  {"Restaurant", Hex(0xF6A04D)},
    {"Bar", Hex(0xA86BD1)},      {"Cafe", Hex(0xC58B5A)},   {"Gym", Hex(0x5CB85C)},
    {"Solarium", Hex(0xF7D54A)}, {"Cinema", Hex(0x4B4B6B)}, {"Sauna", Hex(0xD9826B)},
    {"Yoga", Hex(0x8FD1B5)},     {"Arcade", Hex(0xE86AA6)}, {"Reception", Hex(0x2F6FB2)},
};
constexpr int kStationCount = sizeof(kStations) / sizeof(kStations[0]);

// Canvas units (the 1080 × 1920 reference, drawn at half size on the 540 × 960 screen).
constexpr float kViewLeft = 100;
// Top edge of the list, with y counted upward; the view reaches down to 1510 - 1260 = 250.
constexpr float kViewTop = 1510;
constexpr float kViewWidth = 880;
constexpr float kViewHeight = 1260;
constexpr float kRowHeight = 132;
constexpr float kRowSpacing = 24;
// Distance from one row's top to the next, 156 units; the scroll distance and the sampled
// positions are both built on it.
constexpr float kPitch = kRowHeight + kRowSpacing;
constexpr float kChip = 80;
// Used left of the chip, between chip and labels, and right of the labels.
constexpr float kRowPadding = 24;

// One guest row: a station chip, the guest's name and the station type on the right.
class GuestRow final : public Engine::Component, public IOptimizedScrollRectItem
{
public:
    Engine::Handle<Image> chip;
    Engine::Handle<Text> guest;
    Engine::Handle<Text> station;

protected:
    // A copied row's handles would still point at the template's children. Remapping leads them to
    // the copy's own chip and labels, so that binding a row changes that row; a further handle
    // field needs its own line here.
    void OnCloned(const Engine::CloneMap& _map) override
    {
        Engine::RemapHandle(chip, _map);
        Engine::RemapHandle(guest, _map);
        Engine::RemapHandle(station, _map);
    }
};

class GuestList final : public IOptimizedScrollRectDataSource
{
public:
    std::int32_t GetItemCount() override { return 100; }
    // A row is reused for different items, so chip colour and both texts are set on each binding.
    // The cast throws if the cell carries no GuestRow.
    void SetItem(IOptimizedScrollRectItem& _item, int _index) override
    {
        auto& row = dynamic_cast<GuestRow&>(_item);
        const StationType& type = kStations[_index % kStationCount];
        row.chip->SetColor(type.color);
        // Names count from 1: item 37 reads "Guest 38".
        row.guest->SetText(fmt::format("Guest {0}", _index + 1));
        row.station->SetText(type.name);
    }
};

// Stretches the label over its whole parent, so the alignment alone decides where the text sits.
Text& MakeText(const std::string& _name, Engine::GameObject& _parent, float _size, Color _color,
               Engine::UI::eTextAnchor _alignment)
{
    RectTransform& rect = RectTransform::CreateObject(_name, &_parent);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto* text = rect.gameObject().AddComponent<Text>();
    text->SetFontSize(static_cast<int>(_size));
    text->SetColor(_color);
    text->SetAlignment(_alignment);
    text->SetRaycastTarget(false);
    return *text;
}

// Leaves the raycast setting alone; callers whose panel should not catch the pointer switch it off
// on the returned image.
Image& MakePanel(RectTransform& _rect, Color _color)
{
    auto* image = _rect.gameObject().AddComponent<Image>();
    image->SetSprite("ui/panel");
    image->SetType(Engine::UI::eImageType::Sliced);
    image->SetColor(_color);
    return *image;
}

// Sets up a canvas on which layout is written in 1080 × 1920 units while the screen has half as
// many pixels each way.
class ScrollPictureTest : public EventsTest::EventsFixture
{
protected:
    void SetUp() override
    {
        EventsFixture::SetUp();
        // This setting is global and outlives the fixture, so TearDown has to reset it.
        Engine::UI::SetFontMetrics(&Fonts());
        canvas->AddComponent<Engine::UI::CanvasScaler>();
    }
    void TearDown() override
    {
        // The scene is torn down before the metrics are cleared, so its texts do not lose them
        // while they still exist.
        EventsFixture::TearDown();
        Engine::UI::SetFontMetrics(nullptr);
    }

    // Canvas units from the bottom-left corner, as EventsFixture places screen pixels.
    RectTransform& Place(const std::string& _name, Engine::GameObject* _parent, float _x, float _y, float _w,
                         float _h)
    {
        return MakeRect(_name, _parent, _x, _y, _w, _h);
    }

    // The row template: a white row with a border-coloured frame look, a chip and two labels.
    RectTransform& MakeRowPrototype(Engine::GameObject& _content)
    {
        RectTransform& row = RectTransform::CreateObject("GuestRow", &_content);
        row.SetSizeDelta({kViewWidth, kRowHeight});
        MakePanel(row, kWhite).SetRaycastTarget(false);
        auto* cell = row.gameObject().AddComponent<GuestRow>();
        RectTransform& chip = RectTransform::CreateObject("Chip", &row.gameObject());
        // Anchor and pivot are both at the left middle, so the chip's centre is 24 + 40 = 64 units
        // from the row's left edge, where the test samples it.
        chip.SetAnchors({0, 0.5f}, {0, 0.5f});
        chip.SetPivot({0, 0.5f});
        chip.SetSizeDelta({kChip, kChip});
        chip.SetAnchoredPosition({kRowPadding, 0});
        cell->chip = &MakePanel(chip, kWhite);
        cell->chip->SetRaycastTarget(false);
        RectTransform& labels = RectTransform::CreateObject("Labels", &row.gameObject());
        labels.SetAnchors({0, 0}, {1, 1});
        // Keeps the labels clear of the chip: the width is 880 - 152 = 728, and the shift of 52
        // below makes them run from 128 (24 + 80 + 24) to 856, which is 24 short of the right
        // edge.
        labels.SetSizeDelta({-(2 * kRowPadding + kChip + kRowPadding), 0});
        labels.SetAnchoredPosition({(kChip + kRowPadding) / 2, 0});
        cell->guest =
            &MakeText("Guest", labels.gameObject(), 44, kTextOnLight, Engine::UI::eTextAnchor::MiddleLeft);
        cell->station =
            &MakeText("Station", labels.gameObject(), 34, kTextOnLight, Engine::UI::eTextAnchor::MiddleRight);
        // The template stays inactive, so it takes no place in the column as a row of its own.
        row.gameObject().SetActive(false);
        return row;
    }
};

TEST_F(ScrollPictureTest, AHundredGuestsInMidScroll)
{
    // A cream window with a blue header over a list view inset by 40 on every side.
    RectTransform& window = Place("Window", canvas, 60, 210, 960, 1500);
    MakePanel(window, kPanel);
    // Positions are relative to the window, so the header covers 1550 to 1710 on the canvas and
    // contains the point at 1600 sampled last.
    RectTransform& header = Place("Header", &window.gameObject(), 0, 1340, 960, 160);
    MakePanel(header, kHeader).SetRaycastTarget(false);
    Text& title = MakeText("Title", header.gameObject(), 64, kWhite, Engine::UI::eTextAnchor::MiddleCenter);
    title.SetFont(Engine::TtfFontLibrary::kBoldFont);
    title.SetText("Guests");
    // Lies at (96, 246) on the canvas, which leaves a border of 4 units showing on each side of
    // the list.
    RectTransform& frame = Place("ListFrame", &window.gameObject(), 36, 36, kViewWidth + 8, kViewHeight + 8);
    MakePanel(frame, kBorder);
    RectTransform& list = Place("List", canvas, kViewLeft, kViewTop - kViewHeight, kViewWidth, kViewHeight);
    MakePanel(list, kPanel);
    RectTransform& viewport = RectTransform::CreateObject("Viewport", &list.gameObject());
    viewport.SetAnchors({0, 0}, {1, 1});
    viewport.SetSizeDelta({0, 0});
    viewport.gameObject().AddComponent<Engine::UI::RectMask2D>();
    RectTransform& content = RectTransform::CreateObject("Content", &viewport.gameObject());
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto* column = content.gameObject().AddComponent<UILayoutGroupVertical>();
    column->SetSpacing(kRowSpacing);
    // Rows keep the template's size and are not stretched to fill the column; otherwise the pitch
    // would not be the 156 units that the checks assume.
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandWidth(false);
    column->SetChildForceExpandHeight(false);
    column->SetChildAlignment(Engine::UI::eTextAnchor::UpperCenter);

    auto* view = list.gameObject().AddComponent<UIOptimizedScrollRect>();
    view->SetContent(&content);
    view->SetViewport(&viewport);
    view->PrototypeItem = &MakeRowPrototype(content.gameObject());
    // One wheel notch moves half a pitch, 78 units, so an odd number of notches stops in the
    // middle of a row.
    view->SetScrollSensitivity(kPitch / 2);
    GuestList guests;
    // The view gets a pointer to the local list, which therefore has to stay alive while rows are
    // being bound.
    view->Initialize(&guests);
    Step();

    // 75 half-rows down through the event system: guest 38 (item 37) half cut off at the top.
    input->MouseMove({270, 480});
    // The pointer rests at the middle of the screen, over the list. Each notch gets a step of its
    // own, and together they scroll 75 × 78 = 5850 units, or 37.5 rows.
    for (int notch = 0; notch < 75; ++notch)
    {
        input->Wheel({0, -1});
        EventsTest::FakeInput::Step();
    }
    Step(2);
    const auto* system = dynamic_cast<const VerticalScrollSystem*>(view->GetScrollSystem());
    ASSERT_NE(system, nullptr);
    // 1.5 × 1260 = 1890 units take 15 rows of 132 to cover, with the spacing left out of the sum.
    // These few rows serve all 100 items.
    EXPECT_EQ(system->ItemPool().size(), 15u) << "1.5 views of 132-high rows";

    Engine::RgbaImage pixels;
    // Stops the test if rendering fails, since the checks below read from pixels.
    ASSERT_NO_FATAL_FAILURE(PictureTest::RenderAndSave("scroll-list-mid-scroll.png", pixels));

    // Item i's top is at 1510 + 75 × 78 − 156 i canvas units; its chip's centre 66 below that and 64 in from
    // the view's left. Rows 38 to 44 are wholly in view; pixels are half the canvas units.
    auto at = [&](float _x, float _y)
    { return pixels.At(static_cast<int>(_x / 2), pixels.height - 1 - static_cast<int>(_y / 2)); };
    // Item 37 spans 1588 to 1456 and is cut by the view's top at 1510; item 45 would reach down to
    // 208, below the bottom at 250. The items between them can be sampled whole.
    for (int item = 38; item <= 44; ++item)
    {
        // For item 38 this is 1510 + 5850 - 5928 = 1432.
        const float top = kViewTop + 75 * kPitch / 2 - kPitch * static_cast<float>(item);
        // For item 38 the point is (164, 1366) on the canvas, which is pixel column 82 and 683
        // pixels up from the bottom; the helper flips y because image rows count from the top.
        EXPECT_EQ(at(kViewLeft + kRowPadding + kChip / 2, top - kRowHeight / 2),
                  Rgba8::From(kStations[item % kStationCount].color))
            << "item " << item;
        // The gap between this row and the next shows the list's cream.
        EXPECT_EQ(at(kViewLeft + kViewWidth / 2, top - kRowHeight - kRowSpacing / 2), Rgba8::From(kPanel))
            << "below item " << item;
    }
    // Nothing drawn above the view: the header's blue just above the list frame.
    EXPECT_EQ(at(540, 1600), Rgba8::From(kHeader));
}

} // namespace

#endif
