/*
 * Plays a particle step through a real FeedbackPlayer and watches what happens to the effects it
 * is given. The fixture puts four effects on a canvas, counts their OnStart signals and leaves the
 * player uninitialised. Tests fill in the step's fields, call Initialization, in most cases play,
 * then read the counts and the active, playing and paused states. Fields come first because
 * initialisation can already act on the effects.
 */
#include "game/core/customfeedbacks/StepTestSupport.h"

#include "core/customfeedbacks/ParticleEffectFeedback.h"
#include "support/CaseName.h"

#include <engine/GameObject.h>
#include <engine/fx/UIParticleEffect.h>
#include <engine/ui/RectTransform.h>

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

namespace StepTests
{
namespace
{

using QF::Core::CustomFeedbacks::ParticleEffectFeedback;
using Modes = ParticleEffectFeedback::Modes;

// Three listed effects and a bound one on the canvas, each counting its starts (one per play of it).
class ParticleStepTest : public StepTest
{
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        for (int i = 0; i < 4; ++i)
        {
            RectTransform& rect = MakeRect(CanvasObject(), "Effect" + std::to_string(i));
            // Slots 0 to 2 are the effects a test may list; slot 3 is the bound one. The lambda
            // captures the slot by value, so a start of Effect2 raises m_Counts[2].
            m_Effects[static_cast<std::size_t>(i)] = rect.gameObject().AddComponent<UIParticleEffect>();
            m_Starts[static_cast<std::size_t>(i)] = m_Effects[static_cast<std::size_t>(i)]->OnStart.Connect(
                [this, i] { ++m_Counts[static_cast<std::size_t>(i)]; });
        }
        m_Player = &NewPlayer();
        m_Step = &m_Player->AddFeedback<ParticleEffectFeedback>();
        m_Step->BoundParticleSystem = Bound();
    }

    UIParticleEffect* Listed(int _i) const { return m_Effects[static_cast<std::size_t>(_i)]; }
    UIParticleEffect* Bound() const { return m_Effects[3]; }
    int Starts(int _i) const { return m_Counts[static_cast<std::size_t>(_i)]; }
    int AllStarts() const { return m_Counts[0] + m_Counts[1] + m_Counts[2] + m_Counts[3]; }

    FeedbackPlayer* m_Player = nullptr;
    ParticleEffectFeedback* m_Step = nullptr;

private:
    std::array<UIParticleEffect*, 4> m_Effects{};
    std::array<Engine::Connection, 4> m_Starts;
    std::array<int, 4> m_Counts{};
};

TEST_F(ParticleStepTest, ARandomListActsOnOneEntryEachPlayWithEqualChance)
{
    for (int i = 0; i < 3; ++i)
    {
        // Switched off first, so that the activeSelf checks after the loop pass only if a play
        // switched the objects on.
        Listed(i)->gameObject().SetActive(false);
        m_Step->RandomParticleSystems.emplace_back(Listed(i));
    }
    Bound()->gameObject().SetActive(false);
    m_Step->ActivateOnPlay = true;
    m_Player->Initialization();

    constexpr int kPlays = 300;
    for (int play = 1; play <= kPlays; ++play)
    {
        m_Player->PlayFeedbacks();
        // The counts add up over the loop: after play 7 the sum must be 7. A play that starts two
        // effects, or none, ends the test right there.
        ASSERT_EQ(AllStarts(), play) << "exactly one effect per play";
    }
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(Listed(i)->gameObject().activeSelf()) << "activated on play: " << i;
        // 100 expected of each; 5 standard deviations (8.2) either way.
        EXPECT_NEAR(Starts(i), kPlays / 3, 40) << "effect " << i;
    }
    EXPECT_TRUE(Bound()->gameObject().activeSelf()) << "the bound one is activated too";
    EXPECT_EQ(Starts(3), 0) << "but a list takes its place";
}

// The flags are those of an effect that was already running when the step acted on it. A paused
// effect still reports that it is playing, so both flags are needed to tell Pause from Play.
struct ModeCase
{
    const char* name;
    Modes mode;
    bool playing;
    bool paused;
};

using TestSupport::PrintTo;

class ParticleStepMode : public ParticleStepTest, public ::testing::WithParamInterface<ModeCase>
{
};

TEST_P(ParticleStepMode, ActsOnTheBoundEffect)
{
    const ModeCase& c = GetParam();
    m_Step->Mode = c.mode;
    m_Player->Initialization();
    // Started by hand so that Stop and Pause have a running effect to act on. The count is then 1;
    // Play starts it again for 2, the other modes leave it at 1.
    Bound()->Play();
    ASSERT_EQ(Starts(3), 1);
    m_Player->PlayFeedbacks();
    EXPECT_EQ(Bound()->IsPlaying(), c.playing);
    EXPECT_EQ(Bound()->IsPaused(), c.paused);
    EXPECT_EQ(Starts(3), c.mode == Modes::Play ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    ParticleEffectFeedback, ParticleStepMode,
    ::testing::Values(ModeCase{.name = "Play", .mode = Modes::Play, .playing = true, .paused = false},
                      ModeCase{.name = "Stop", .mode = Modes::Stop, .playing = false, .paused = false},
                      ModeCase{.name = "Pause", .mode = Modes::Pause, .playing = true, .paused = true}),
    TestSupport::CaseName());

TEST_F(ParticleStepTest, InitialisationStopsEveryEffectOnlyWhenAskedTo)
{
    for (const bool stopOnInit : {true, false})
    {
        SCOPED_TRACE(stopOnInit);
        // A new player and step for each round, because initialisation is what is tested and the
        // setting must be in place before it.
        FeedbackPlayer& player = NewPlayer();
        auto& step = player.AddFeedback<ParticleEffectFeedback>();
        step.BoundParticleSystem = Bound();
        step.RandomParticleSystems = {Listed(0), Listed(1)};
        step.StopSystemOnInit = stopOnInit;
        // Both rounds share the effects and the first leaves them stopped, so they are started
        // again before Initialization.
        for (UIParticleEffect* effect : {Listed(0), Listed(1), Bound()})
            effect->Play();
        player.Initialization();
        for (UIParticleEffect* effect : {Listed(0), Listed(1), Bound()})
            EXPECT_EQ(effect->IsPlaying(), !stopOnInit) << effect->gameObject().name;
    }
}

} // namespace
} // namespace StepTests
