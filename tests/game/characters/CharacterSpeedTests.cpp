/*
 * Checks which speed a character gets and that its path agent's maximum follows it. The fixture
 * writes two different base speeds into the tables, one for a worker's row and one for the main
 * plane, so a result shows where it came from. One suite taps a worker and compares each frame
 * with the formula in ExpectedSpeed, another applies a list of multipliers to different characters
 * and movement types, and a last test switches the hoverboard.
 */
#include "game/characters/CharacterSceneTest.h"

#include "game/ObjectPicker.h"
#include "game/SelectableObject.h"
#include "game/characters/PlaneMovement.h"
#include "support/CaseName.h"

#include <DB_MainPlaneStats.h>
#include <DB_Plane.h>
#include <DB_PlaneType.h>
#include <engine/world/ParticleSystem.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using QF::Game::Components::Characters::Workers::PlaneMovement;

constexpr const char* kWorkerRow = "C1_Worker1";
// Differs from the main plane's speed so that results can be told apart: a multiplier of 1.5 gives
// 3.0 here and 3.6 there.
constexpr float kRowSpeed = 2.0f;
constexpr float kOwnSpeed = 2.4f;
constexpr float kTolerance = 1e-4f;

class CharacterSpeedTest : public CharacterSceneTest
{
protected:
    // Writes the base speeds once the scene is loaded and asserts that the current speeds equal
    // them. If another bonus were already at work, the test would stop here, before its expected
    // values are compared.
    void SetUp() override
    {
        CharacterSceneTest::SetUp();
        DB_Plane::GetEntity(kWorkerRow)->Type()->SetBaseSpeed(kRowSpeed);
        DB_MainPlaneStats::E_Default()->SetBaseMainPlaneSpeed(kOwnSpeed);
        ASSERT_FLOAT_EQ(DB_Plane::GetEntity(kWorkerRow)->CurrentSpeed(), kRowSpeed);
        ASSERT_FLOAT_EQ(DB_MainPlaneStats::E_Default()->CurrentMainPlaneSpeed(), kOwnSpeed);
    }
};

// ---- the tap speed-up, frame by frame ----

constexpr float kFactor = 2.0f;
// The length of the fall as given to ClickFastAsync; kFallFrames is the same span in frames and
// must change with it.
constexpr float kFallSeconds = 0.5f;
constexpr int kFullFrames = 60; // 1 s at 1/60 s
constexpr int kFallFrames = 30; // 0.5 s

struct TapCase
{
    const char* Name;
    // After which frame the second tap comes; 0 for none.
    int SecondTapAfter;
};

using TestSupport::PrintTo;

// The speed after frame `_frame` (1 = the first frame after the tap): the factor until the 1 s wait ends in
// frame 60, then a fall that reaches normal after 0.5 s, started again by a tap during it.
float ExpectedSpeed(int _frame, int _secondTapAfter)
{
    if (_frame < kFullFrames)
        return kRowSpeed * kFactor;
    // The frame before the fall's first step. A tap after frame 30 lies in the full second and
    // changes nothing, so the fall counts from 59 as with a single tap.
    const int restart = _secondTapAfter >= kFullFrames ? _secondTapAfter : kFullFrames - 1;
    // Up to the frame of the second tap, the first fall still counts. With a tap after frame 70,
    // frame 70 has step 70 - 59 = 11 and a speed of about 3.27, frame 71 has step 1 and about
    // 3.93, and frame 100 reaches step 30 and the normal 2.
    const int step = _frame > restart ? _frame - restart : _frame - (kFullFrames - 1);
    const float t = std::min(1.0f, static_cast<float>(step) / kFallFrames);
    return kRowSpeed * (kFactor + (1.0f - kFactor) * t);
}

class TapSpeedUpTest : public CharacterSpeedTest, public ::testing::WithParamInterface<TapCase>
{
};

// The tap sets speed, animation and particles at once, before a frame has run. After that the
// speed is compared with ExpectedSpeed in each frame, and the agent's maximum has to fall along
// with it.
TEST_P(TapSpeedUpTest, TheFactorHoldsOneSecondThenFallsStraightToNormal)
{
    auto& movement = AddWorker<PlaneMovement>(kWorkerRow);
    Character& worker = *movement.character;
    // AddWorker adds no particle systems, so the test supplies the two that the tap switches
    // between.
    worker.m_ParticleSmoke =
        Engine::GameObject::Create("Smoke", &movement.gameObject())->AddComponent<Engine::ParticleSystem>();
    worker.m_ParticleTrail =
        Engine::GameObject::Create("Trail", &movement.gameObject())->AddComponent<Engine::ParticleSystem>();
    // A new movement has speed 1; this brings it to the row's 2 before the tap.
    movement.ChangeSpeed(1.0f);
    auto* selectable = Engine::GameObject::Create("Selected")->AddComponent<QF::Game::SelectableObject>();
    QF::Game::ObjectPicker::Instance()->SelectObject(selectable);

    movement.ClickFastAsync(kFactor, kFallSeconds);
    EXPECT_FLOAT_EQ(movement.Speed, kRowSpeed * kFactor);
    EXPECT_TRUE(movement.isFastClicking);
    EXPECT_TRUE(worker.Animator->GetBool("IsRunning"));
    EXPECT_TRUE(worker.m_ParticleTrail->isPlaying());
    EXPECT_FALSE(worker.m_ParticleSmoke->isPlaying());
    EXPECT_EQ(QF::Game::ObjectPicker::Instance()->selectedObject.Get(), nullptr)
        << "the tap clears the selection";

    const int second = GetParam().SecondTapAfter;
    // Goes a little past the end of the fall: a single tap ends in frame 89 and is watched to 92,
    // a tap after frame 70 ends in frame 100 and is watched to 102.
    const int lastFrame = std::max(kFullFrames, second) + kFallFrames + 2;
    for (int frame = 1; frame <= lastFrame; ++frame)
    {
        RunFrame();
        EXPECT_NEAR(movement.Speed, ExpectedSpeed(frame, second), kTolerance) << "frame " << frame;
        EXPECT_FLOAT_EQ(movement.pathAgent->maxSpeed(), movement.Speed) << "frame " << frame;
        // Frames start at 1, so a value of 0 never matches and the case has one tap only.
        if (frame == second)
        {
            // The second tap leaves the speed alone at the moment it comes; where it restarts the
            // fall, that shows from the next frame on.
            const float before = movement.Speed;
            movement.ClickFastAsync(kFactor, kFallSeconds);
            EXPECT_FLOAT_EQ(movement.Speed, before) << "a tap while one runs starts nothing new";
        }
    }
    EXPECT_FLOAT_EQ(movement.Speed, kRowSpeed);
    EXPECT_FALSE(movement.isFastClicking);
    EXPECT_FALSE(worker.Animator->GetBool("IsRunning"));
    EXPECT_TRUE(worker.m_ParticleSmoke->isPlaying());
    EXPECT_FALSE(worker.m_ParticleTrail->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Taps, TapSpeedUpTest,
                         ::testing::Values(TapCase{"OneTap", 0}, TapCase{"ASecondTapInTheFullSecond", 30},
                                           TapCase{"ASecondTapDuringTheFall", 70}),
                         TestSupport::CaseName());

// ---- whose speed a speed change sets ----

enum class eWho
{
    RowWorker,
    // A Plane with m_IsMainPlane set and no row bound to it.
    OwnWorker,
    // A plain Character without a Plane component.
    NoWorker,
};

// Expected needs an entry for each multiplier, because both lists are read with the same index.
struct SpeedCase
{
    const char* Name;
    eWho Who;
    bool WorkerMovement; // PlaneMovement, else a plain CharacterMovement
    std::vector<float> Multipliers;
    std::vector<float> Expected; // Speed after each change
};

class SpeedChangeTest : public CharacterSpeedTest, public ::testing::WithParamInterface<SpeedCase>
{
protected:
    template <class M> static M& Walker(eWho _who)
    {
        switch (_who)
        {
        case eWho::RowWorker:
            return AddWorker<M>(kWorkerRow);
        case eWho::OwnWorker:
        {
            M& movement = AddWalker<Plane, M>({}, "MainPlane");
            movement.gameObject().template GetComponent<Plane>()->m_IsMainPlane = true;
            return movement;
        }
        case eWho::NoWorker:
            break;
        }
        return AddWalker<Character, M>({}, "Guest");
    }
};

// The changes are applied one after another to the same movement, so the results also show whether
// a change starts from the base speed or from the last one.
TEST_P(SpeedChangeTest, SetsTheSpeedAndTheAgentsMaximum)
{
    const SpeedCase& test = GetParam();
    CharacterMovement& movement =
        test.WorkerMovement ? Walker<PlaneMovement>(test.Who) : Walker<CharacterMovement>(test.Who);
    EXPECT_FLOAT_EQ(movement.Speed, 1.0f);
    for (std::size_t i = 0; i < test.Multipliers.size(); ++i)
    {
        movement.ChangeSpeed(test.Multipliers[i]);
        EXPECT_NEAR(movement.Speed, test.Expected[i], kTolerance) << "change " << i;
        EXPECT_FLOAT_EQ(movement.pathAgent->maxSpeed(), movement.Speed) << "change " << i;
    }
}

// A worker's multiplier applies to its base speed, so 1.5 and then 1 give 3 and 2 for the row,
// with nothing piling up. Without a worker the movement types differ: PlaneMovement stays at 1,
// while CharacterMovement doubles its last speed whatever the multiplier, so 3, 1 and 0.5 give 2,
// 4 and 8.
INSTANTIATE_TEST_SUITE_P(Characters, SpeedChangeTest,
                         ::testing::Values(SpeedCase{.Name = "RowWorkerPlaneMovement",
                                                     .Who = eWho::RowWorker,
                                                     .WorkerMovement = true,
                                                     .Multipliers = {1.5f, 1.0f},
                                                     .Expected = {3.0f, 2.0f}},
                                           SpeedCase{.Name = "RowWorkerCharacterMovement",
                                                     .Who = eWho::RowWorker,
                                                     .WorkerMovement = false,
                                                     .Multipliers = {1.5f, 1.0f},
                                                     .Expected = {3.0f, 2.0f}},
                                           SpeedCase{.Name = "OwnWorkerPlaneMovement",
                                                     .Who = eWho::OwnWorker,
                                                     .WorkerMovement = true,
                                                     .Multipliers = {1.5f, 1.0f},
                                                     .Expected = {3.6f, 2.4f}},
                                           SpeedCase{.Name = "OwnWorkerCharacterMovement",
                                                     .Who = eWho::OwnWorker,
                                                     .WorkerMovement = false,
                                                     .Multipliers = {1.5f, 1.0f},
                                                     .Expected = {3.6f, 2.4f}},
                                           SpeedCase{.Name = "NoWorkerPlaneMovementKeepsItsSpeed",
                                                     .Who = eWho::NoWorker,
                                                     .WorkerMovement = true,
                                                     .Multipliers = {3.0f, 1.0f},
                                                     .Expected = {1.0f, 1.0f}},
                                           SpeedCase{.Name = "NoWorkerCharacterMovementDoubles",
                                                     .Who = eWho::NoWorker,
                                                     .WorkerMovement = false,
                                                     .Multipliers = {3.0f, 1.0f, 0.5f},
                                                     .Expected = {2.0f, 4.0f, 8.0f}}),
                         TestSupport::CaseName());

// Without a vehicle the flag is kept but the animator gets no call at all, which calls() shows and
// GetBool could not. The board starts inactive so that switching it on is visible.
TEST_F(CharacterSpeedTest, TheHoverboardFollowsTheFlagWhenThereIsOne)
{
    auto& movement = AddWorker<PlaneMovement>(kWorkerRow);
    Engine::Animator& animator = *movement.character->Animator;
    movement.SetMoveWithVehicle(true);
    EXPECT_TRUE(movement.moveWithVehicle);
    EXPECT_TRUE(animator.calls().empty()) << "no hoverboard, no animation";

    Engine::GameObject& board = *Engine::GameObject::Create("Hoverboard", &movement.gameObject());
    board.SetActive(false);
    movement.vehicle = &board;
    movement.SetMoveWithVehicle(true);
    EXPECT_TRUE(board.activeSelf());
    EXPECT_TRUE(animator.GetBool("IsHoverboard"));
    movement.SetMoveWithVehicle(false);
    EXPECT_FALSE(board.activeSelf());
    EXPECT_FALSE(animator.GetBool("IsHoverboard"));
}

} // namespace
