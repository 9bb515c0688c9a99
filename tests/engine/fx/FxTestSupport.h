#pragma once

#include "support/CoreTestSupport.h"

#include "engine/Random.h"
#include "engine/fx/Audio.h"
#include "engine/fx/CanvasGroupAlphaStep.h"
#include "engine/fx/FeedbackPlayer.h"
#include "engine/fx/Haptics.h"
#include "engine/fx/LocalScaleStep.h"
#include "engine/ui/CanvasGroup.h"

#include <string>
#include <vector>

namespace FxTests
{

using namespace Engine;
using namespace Engine::UI;
using CoreUi::kEps;

// A clean engine and UI with the haptics and audio records cleared and a fixed seed.
class FxTest : public CoreUi::UiTest
{
public:
    // The canvas helpers, for rigs built outside the fixture.
    static Canvas& NewCanvas(const std::string& _name) { return MakeCanvas(_name); }
    // A centred rect of `_size` at `_position`.
    static RectTransform& NewRect(GameObject& _parent, const std::string& _name, Vector2 _size = {100, 100},
                                  Vector2 _position = {0, 0})
    {
        return MakeRect(_parent, _name, {0.5f, 0.5f}, {0.5f, 0.5f}, _size, _position);
    }

protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Haptics::Reset();
        Audio::Reset();
        Random::InitState(kSeed);
        Debug::SetEchoToStderr(false);
    }
    void TearDown() override
    {
        Debug::SetEchoToStderr(true);
        Haptics::Reset();
        Audio::Reset();
        UiTest::TearDown();
    }

    static constexpr std::uint64_t kSeed = 20240611;
};

// A UI object with a canvas group and a feedback player on it.
struct PlayerRig
{
    GameObject* object = nullptr;
    CanvasGroup* group = nullptr;
    FeedbackPlayer* player = nullptr;

    explicit PlayerRig(const std::string& _name = "Window")
    {
        object = &RectTransform::CreateObject(_name).gameObject();
        group = object->AddComponent<CanvasGroup>();
        player = object->AddComponent<FeedbackPlayer>();
    }

    float Alpha() const { return group->alpha(); }
    float Scale() const { return object->transform().localScale.x; }
};

// A window show: alpha 0 → 1 over 0.5 s (30 frames) and, after 0.3 s, scale 0.5 → 1 over 0.2 s, both linear.
// The window rests at alpha 0.3 and scale 2.
struct ShowRig : PlayerRig
{
    CanvasGroupAlphaStep* alpha = nullptr;
    LocalScaleStep* scale = nullptr;

    ShowRig()
    {
        group->SetAlpha(0.3f);
        object->transform().localScale = Vector3{2, 2, 2};
        alpha = &player->AddFeedback<CanvasGroupAlphaStep>();
        alpha->SetFeedbackDuration(0.5f);
        alpha->Curve = Tween::FromEase(eEase::Linear);
        scale = &player->AddFeedback<LocalScaleStep>();
        scale->From = Vector3{0.5f, 0.5f, 0.5f};
        scale->SetFeedbackDuration(0.2f);
        scale->Timing.InitialDelay = 0.3f;
        scale->Curve = Tween::FromEase(eEase::Linear);
    }
};

// Counts a player's events and notes the frame of each.
class EventLog
{
public:
    explicit EventLog(FeedbackPlayer& _player)
        : m_Play(_player.Events.OnPlay.Connect([this] { plays.push_back(Time::frameCount()); })),
          m_Complete(_player.Events.OnComplete.Connect([this] { completes.push_back(Time::frameCount()); }))
    {
    }

    std::vector<std::int64_t> plays;
    std::vector<std::int64_t> completes;

private:
    Engine::Connection m_Play;
    Engine::Connection m_Complete;
};

inline void ExpectNear(Vector3 _actual, Vector3 _expected, const char* _what)
{
    EXPECT_NEAR(_actual.x, _expected.x, kEps) << _what << " x";
    EXPECT_NEAR(_actual.y, _expected.y, kEps) << _what << " y";
    EXPECT_NEAR(_actual.z, _expected.z, kEps) << _what << " z";
}

} // namespace FxTests
