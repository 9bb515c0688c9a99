// A headless picture of a grid, written to the build tree's screenshots folder (with the SDL backend only).
#if defined(HOTEL_SCREENSHOT_DIR)

#include "support/LayoutTest.h"

#include "core/ui/Layout/Group/UILayoutGroupGrid.h"
#include "core/ui/Layout/UIContentSizeFitter.h"

#include "../PictureTestSupport.h"

#include <engine/ui/CanvasScaler.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include <string>

namespace
{

using Engine::Rgba8;
using Engine::Vector2;
using Engine::UI::Color;
using Engine::UI::Image;
using Engine::UI::RectTransform;
using PictureTest::Fonts;
using PictureTest::Hex;
using QF::Core::UI::Components::Layout::UIContentSizeFitter;
using QF::Core::UI::Components::Layout::Group::UILayoutGroupGrid;

constexpr Color kPanel = Hex(0xFFF6E8);
constexpr Color kLabel = Hex(0x3A2E22);
// Room, Suite, Restaurant, Bar, Cafe, Gym, Solarium.
constexpr Color kCells[] = {Hex(0x6FA8DC), Hex(0x3D6FB0), Hex(0xF6A04D), Hex(0xA86BD1),
                            Hex(0xC58B5A), Hex(0x5CB85C), Hex(0xF7D54A)};

// The 540 × 960 phone screen: the 1080 × 1920 canvas at half size.
class GridPictureTest : public LayoutTest
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        Engine::Screen::SetSize(540, 960);
        Engine::UI::SetFontMetrics(&Fonts());
        canvas->AddComponent<Engine::UI::CanvasScaler>();
    }
    void TearDown() override
    {
        LayoutTest::TearDown();
        Engine::UI::SetFontMetrics(nullptr);
    }
};

TEST_F(GridPictureTest, SevenCellsInThreeColumns)
{
    // A cream panel sized by its fitter to a grid of 3 columns of 240 × 240 cells, padding 40, spacing 24:
    // 40 + 3 × 240 + 2 × 24 + 40 = 848 units square, 424 px on screen, centred at (270, 480).
    auto& panel = MakeRect("Panel", {100, 100});
    auto* background = panel.gameObject().AddComponent<Image>();
    background->SetSprite("ui/panel");
    background->SetType(Engine::UI::eImageType::Sliced);
    background->SetColor(kPanel);
    auto* grid = panel.gameObject().AddComponent<UILayoutGroupGrid>();
    grid->SetPadding({40, 40, 40, 40});
    grid->SetCellSize({240, 240});
    grid->SetSpacing({24, 24});
    grid->SetConstraint(UILayoutGroupGrid::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    grid->SetChildAlignment(Engine::UI::eTextAnchor::UpperCenter);
    auto* fitter = panel.gameObject().AddComponent<UIContentSizeFitter>();
    fitter->SetHorizontalFit(UIContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(UIContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 7; ++i)
    {
        auto& cell = MakeRect("Cell" + std::to_string(i + 1), {10, 10}, &panel.gameObject());
        auto* image = cell.gameObject().AddComponent<Image>();
        image->SetSprite("ui/panel");
        image->SetType(Engine::UI::eImageType::Sliced);
        image->SetColor(kCells[i]);
        auto& label = MakeRect("Label", {0, 0}, &cell.gameObject());
        label.SetAnchors({0, 0}, {1, 1});
        auto* text = label.gameObject().AddComponent<Engine::UI::Text>();
        text->SetText(std::to_string(i + 1));
        text->SetFont(Engine::TtfFontLibrary::kBoldFont);
        text->SetFontSize(64);
        text->SetColor(kLabel);
        text->SetAlignment(Engine::UI::eTextAnchor::MiddleCenter);
        text->SetRaycastTarget(false);
    }
    Step(3);
    ASSERT_EQ(panel.rect().size(), Vector2(848, 848));

    Engine::RgbaImage pixels;
    ASSERT_NO_FATAL_FAILURE(PictureTest::RenderAndSave("layout-grid-7-cells.png", pixels));

    // Cell (column c, row r) is 120 px square with its top-left at (78 + 132 c, 672 − 132 r), bottom-left
    // origin. Sample 40 px right of and above each centre, clear of the number.
    auto at = [&](int _x, int _y) { return pixels.At(_x, pixels.height - 1 - _y); };
    for (int i = 0; i < 7; ++i)
    {
        const int column = i % 3;
        const int row = i / 3;
        const int x = 78 + 132 * column + 60 + 40;
        const int y = 672 - 132 * row - 60 + 40;
        EXPECT_EQ(at(x, y), Rgba8::From(kCells[i])) << "cell " << i + 1 << " at " << x << "," << y;
    }
    // The two empty places of the last row and the gap between the first two cells show the panel.
    EXPECT_EQ(at(270, 348), Rgba8::From(kPanel));
    EXPECT_EQ(at(402, 348), Rgba8::From(kPanel));
    EXPECT_EQ(at(204, 612), Rgba8::From(kPanel));
}

} // namespace

#endif
