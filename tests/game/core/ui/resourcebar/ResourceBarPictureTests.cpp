// Headless pictures of a burst of coins flying from a button to the Cash bar while the bar counts up, written
// to the build tree's screenshots folder (with the SDL backend only).
#if defined(HOTEL_SCREENSHOT_DIR)

#include "game/core/ui/WidgetTestScene.h"
#include "support/Screenshot.h"

#include "core/ui/ResourceBar/UIResourceBar.h"
#include "game/kit/CompositeWidgets.h"
#include "game/kit/Widgets.h"

#include <engine/fx/UIParticleEffect.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Text.h>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

namespace
{

using Db::BigInteger;
using QF::UI::Core::Components::ResourceBar::UIResourceBar;
namespace Kit = QF::Game::Kit;
namespace Style = QF::Game::Kit::Style;

// The coins land as the count-up of 0.5 s ends.
constexpr float kBurstSeconds = 0.55f;

class ResourceBarPictureTest : public WidgetTestScene
{
protected:
    void SetUp() override
    {
        WidgetTestScene::SetUp();
        TestScreenshot::UseRealFonts();
        BuildWidgets(
            [](Node _canvas)
            {
                Kit::ResourceBar(_canvas.Child("CashBar").At({0.5f, 1}, {420, 120}, {0, -120}), "Cash");
                Kit::Button(_canvas.Child("Collect").At({0.5f, 0}, {420, 150}, {0, 360}), "Collect",
                            Style::kPrimary);
            });
    }
    void TearDown() override
    {
        TestScreenshot::UseDefaultFonts();
        WidgetTestScene::TearDown();
    }
};

TEST_F(ResourceBarPictureTest, ABurstFliesFromTheButtonToTheCashBarThatCountsUp)
{
    UIResourceBar& bar = *TapDriver::FindObject("CashBar")->GetComponent<UIResourceBar>();
    Balance("Cash").AddBalance(BigInteger(1000), "Test", TapDriver::FindObject("Collect"), kBurstSeconds);
    ASSERT_EQ(bar.SpawnedParticleEffects().size(), 1u);
    const Engine::UIParticleEffect& burst = *bar.SpawnedParticleEffects().front();

    // Frames of 1/60 s; the count-up has run one frame more than the frames waited (it starts in the add):
    // 0 s → 1/30 of 0.5 s, 0.1 s → 7/30, 0.25 s → 16/30, 0.5 s → all of it. Thousandths of 1,000, truncated.
    struct Shot
    {
        int frames;
        const char* name;
        const char* shown;
    };
    int waited = 0;
    for (const Shot& shot :
         {Shot{0, "0s", "33"}, Shot{6, "0.1s", "233"}, Shot{15, "0.25s", "533"}, Shot{30, "0.5s", "1K"}})
    {
        TapDriver::Wait(shot.frames - waited);
        waited = shot.frames;
        EXPECT_EQ(bar.textValue->text(), shot.shown) << shot.name;
        EXPECT_EQ(burst.ParticleCount(), burst.BurstCount) << "every coin still flies at " << shot.name;
        // The frame of the add was drawn before it: draw what it changed.
        Engine::UI::Canvas::ForceUpdateCanvases();
        std::string error;
        const auto pixels =
            TestScreenshot::Write(fmt::format("resource-bar-burst-{0}.png", shot.name), error);
        ASSERT_TRUE(pixels) << error;
    }
}

} // namespace

#endif
