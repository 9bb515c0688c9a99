/*
 * Checks that a scroller moves its image's UV rectangle by speed times scaled game time while the
 * width and height stay as they were set.
 */
#include "game/ui/UIScroller.h"

#include "support/EngineFixture.h"

#include <engine/ui/RawImage.h>
#include <engine/ui/RectTransform.h>

#include <gtest/gtest.h>

namespace
{

using Engine::UI::Rect;
using QF::Game::UI::UIScroller;

class UIScrollerTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Engine::GameObject& object = Engine::UI::RectTransform::CreateObject("Clouds").gameObject();
        image = object.AddComponent<Engine::UI::RawImage>();
        image->SetUvRect({0, 0, 2, 3});
        scroller = object.AddComponent<UIScroller>();
        scroller->_image = image;
        // Speeds in UV units per second; the opposite signs show that each axis moves by its own
        // value.
        scroller->_x = 0.5f;
        scroller->_y = -0.25f;
    }

    Engine::UI::RawImage* image = nullptr;
    UIScroller* scroller = nullptr;
};

TEST_F(UIScrollerTest, TheTextureSlidesBySpeedTimesGameTimeKeepingItsSize)
{
    Step(60); // one second
    const Rect uv = image->uvRect();
    EXPECT_NEAR(uv.x, 0.5f, 1e-4f);
    EXPECT_NEAR(uv.y, -0.25f, 1e-4f);
    EXPECT_EQ(uv.width, 2.0f);
    EXPECT_EQ(uv.height, 3.0f);

    // Half speed game time: another second moves it half as far; a paused game not at all.
    Engine::Time::SetTimeScale(0.5f);
    // Adds 0.5 × 0.5 × 1 second = 0.25 to the earlier 0.5, which gives 0.75.
    Step(60);
    EXPECT_NEAR(image->uvRect().x, 0.75f, 1e-4f);
    Engine::Time::SetTimeScale(0.0f);
    // With a time scale of 0 the steps add nothing.
    Step(60);
    EXPECT_NEAR(image->uvRect().x, 0.75f, 1e-4f);
}

} // namespace
