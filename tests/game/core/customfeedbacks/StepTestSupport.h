#pragma once

#include "support/CoreTestSupport.h"

#include <engine/Math.h>
#include <engine/Random.h>
#include <engine/fx/FeedbackPlayer.h>

#include <gtest/gtest.h>

#include <string>

namespace StepTests
{

using namespace Engine;
using namespace Engine::UI;

// A clean engine with an overlay canvas (scale 1 on the 1080x1920 screen), a fixed seed, and players that
// their test initialises. Frames are 1/60 s of game time.
class StepTest : public CoreUi::UiTest
{
protected:
    static constexpr int kFramesPerSecond = 60;

    void SetUp() override
    {
        UiTest::SetUp();
        Random::InitState(kSeed);
        m_Canvas = &MakeCanvas();
    }

    GameObject& CanvasObject() const { return m_Canvas->gameObject(); }

    // A player on its own object, initialised by the test.
    static FeedbackPlayer& NewPlayer(const std::string& _name = "Player")
    {
        auto& player = *GameObject::Create(_name)->AddComponent<FeedbackPlayer>();
        player.InitializationMode = eInitializationMode::Script;
        return player;
    }

    static void ExpectNear(Vector3 _actual, Vector3 _expected, float _tolerance, const std::string& _what)
    {
        EXPECT_NEAR(_actual.x, _expected.x, _tolerance) << _what << " x";
        EXPECT_NEAR(_actual.y, _expected.y, _tolerance) << _what << " y";
        EXPECT_NEAR(_actual.z, _expected.z, _tolerance) << _what << " z";
    }

private:
    static constexpr std::uint64_t kSeed = 20240611;
    Canvas* m_Canvas = nullptr;
};

} // namespace StepTests
