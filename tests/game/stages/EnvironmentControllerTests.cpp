/*
 * Tests how a floor's scenery appears: popping in object by object after an upgrade, shown at once
 * when the floor is already open, or hidden by the player's setting or the floor's lock. Most
 * tests build a small scenery with known rest positions, set the lock and the setting, start the
 * controller and then step the game's frames. Object state, container state and cancel lines in
 * the log are the evidence. The last test uses the chapter's own scenery and a real floor purchase
 * instead.
 */
#include "game/scenes/ChapterSceneTest.h"

#include "game/stages/EnvironmentController.h"
#include "support/CaseName.h"

#include <DB_PlayerSettings.h>
#include <engine/Time.h>

#include <fmt/format.h>

#include <array>
#include <string>
#include <vector>

namespace
{

using QF::Core::Managers::SettingsManager;
using QF::Game::Components::Stages::Upgrade::EnvironmentController;

// The pop-in is observed once per frame, so time tolerances are given in frames of a 60 fps game.
constexpr float kFrame = 1.0f / 60.0f;

// The managers and the first chapter's scene, plus a scenery of the test's own on the rooms floor (locked):
// objects named by their pop-in order, created out of it, each resting at x = its order.
class EnvironmentTest : public ChapterSceneTest
{
protected:
    void SetUp() override
    {
        ChapterSceneTest::SetUp();
        LoadChapter(0);
        Start();
    }

    // Builds holder, container and objects under the rooms floor. For a count of 5, Pop4 is
    // created first at depth 0.4 and Pop0 last at depth 0, so a list in creation order would fail
    // the name check. The list must be updated last, once the container is assigned and filled.
    // The lock and the setting are left to the test.
    EnvironmentController& BuildScenery(int _count)
    {
        Engine::GameObject& holder = *Engine::GameObject::Create("TestEnvironment", &FloorAt(1).gameObject());
        auto& environment = *holder.AddComponent<EnvironmentController>();
        Engine::GameObject& container = *Engine::GameObject::Create("Scenery", &holder);
        // Depth order is the reverse of creation order.
        for (int i = _count - 1; i >= 0; --i)
        {
            Engine::GameObject& object = *Engine::GameObject::Create(fmt::format("Pop{0}", i), &container);
            object.transform().localPosition = {static_cast<float>(i), 0.5f, 0.1f * static_cast<float>(i)};
        }
        environment.m_EnvironmentContainer = &container;
        environment.UpdateList();
        return environment;
    }
    static Engine::GameObject& Object(const EnvironmentController& _environment, int _index)
    {
        return *_environment.m_EnvironmentObjects.at(static_cast<std::size_t>(_index));
    }
    static bool ContainerOn(const EnvironmentController& _environment)
    {
        return _environment.m_EnvironmentContainer->activeSelf();
    }
    static SettingsManager& Settings() { return *SettingsManager::Instance(); }
    // Counts the objects' own cancel lines and the controller's line alike, since both texts
    // contain the word.
    int CancelLines() const
    {
        return static_cast<int>(
            std::ranges::count_if(m_Log.Lines, [](const auto& _line)
                                  { return _line.second.find("canceled") != std::string::npos; }));
    }
};

// How long a pop-in takes: object k starts after k × delay and takes `Duration`.
struct PopInCase
{
    std::string Name;
    int Count = 0;
    float Delay = 0.0f;
    float Duration = 0.0f;
    // Offset above the resting height at the start of the drop. With 10 and a rest at 0.5, the
    // halfway point is 5.5.
    float Height = 0.0f;
    float End = 0.0f; // seconds after the call: the container switches on
};

using TestSupport::PrintTo;

class PopInTest : public EnvironmentTest, public ::testing::WithParamInterface<PopInCase>
{
};

// Samples each object every frame and notes when it switches on and its scale and height at half
// its duration, then compares these with the timetable worked out from delay and duration.
TEST_P(PopInTest, ObjectsDropAndGrowOneAfterAnotherThenTheContainerOpens)
{
    const PopInCase& pop = GetParam();
    EnvironmentController& environment = BuildScenery(pop.Count);
    for (int i = 0; i < pop.Count; ++i)
        EXPECT_EQ(Object(environment, i).name, fmt::format("Pop{0}", i)) << "sorted by local depth";
    environment.delay = pop.Delay;
    environment.duration = pop.Duration;
    environment.m_Height = pop.Height;
    // The container starts switched off, so its switching on can mark the end of the whole
    // sequence. The objects' own active flags can still be read meanwhile.
    environment.m_EnvironmentContainer->SetActive(false);

    const double start = Engine::Time::time();
    environment.UpgradeEnvironmentObjects();
    // A value of -1 means not seen yet. Real times and scales are not negative, so each slot is
    // filled once and keeps its first sample.
    std::vector<double> startedAt(static_cast<std::size_t>(pop.Count), -1.0);
    std::vector<float> halfwayScale(static_cast<std::size_t>(pop.Count), -1.0f);
    std::vector<float> halfwayHeight(static_cast<std::size_t>(pop.Count), -1.0f);
    double containerAt = -1.0;
    // Runs for one second more than expected at most, 660 frames for an end at 10 s. If the
    // container does not open by then, its time stays at -1 and the check at the end fails instead
    // of the loop hanging.
    for (int frame = 0; frame < static_cast<int>((pop.End + 1.0f) * 60.0f) && containerAt < 0; ++frame)
    {
        RunFrame();
        const double now = Engine::Time::time() - start;
        for (int i = 0; i < pop.Count; ++i)
        {
            const Engine::GameObject& object = Object(environment, i);
            if (startedAt[static_cast<std::size_t>(i)] < 0 && object.activeSelf())
                startedAt[static_cast<std::size_t>(i)] = now;
            // Before the object has started this is the time plus one and means nothing, so the
            // condition below also asks for a start time.
            const double into = now - startedAt[static_cast<std::size_t>(i)];
            // The sample may come up to a frame late. For a duration of 1 s a steady growth gains
            // about 0.017 per frame, which fits the tolerance of 0.02.
            if (startedAt[static_cast<std::size_t>(i)] >= 0 &&
                halfwayScale[static_cast<std::size_t>(i)] < 0 && into >= pop.Duration / 2)
            {
                halfwayScale[static_cast<std::size_t>(i)] = object.transform().localScale.x;
                halfwayHeight[static_cast<std::size_t>(i)] = object.transform().localPosition.y;
            }
        }
        if (ContainerOn(environment))
            containerAt = now;
    }

    for (int i = 0; i < pop.Count; ++i)
    {
        SCOPED_TRACE(i);
        const auto k = static_cast<std::size_t>(i);
        EXPECT_NEAR(startedAt[k], i * pop.Delay, 1.5 * kFrame) << "object k starts after k × delay";
        EXPECT_NEAR(halfwayScale[k], 0.5f, 0.02f) << "half grown halfway";
        EXPECT_NEAR(halfwayHeight[k], 0.5f + pop.Height / 2, pop.Height * 0.02f) << "half dropped halfway";
        // Compared exactly, not nearly: the animation has to finish on the rest values themselves,
        // or small errors would stay in the scene.
        EXPECT_EQ(Object(environment, i).transform().localScale, Engine::Vector3::one());
        EXPECT_EQ(Object(environment, i).transform().localPosition,
                  (Engine::Vector3{static_cast<float>(i), 0.5f, 0.1f * static_cast<float>(i)}))
            << "at rest";
    }
    EXPECT_NEAR(containerAt, pop.End, 3 * kFrame) << "the container opens when the last one ends";
    EXPECT_EQ(CancelLines(), 0);
}

// The end is (count - 1) × delay + duration, because the last object starts after all the delays
// before it: 4 × 2 + 2 = 10, 2 × 0.5 + 1 = 2, and with the delay left at zero just the 1.5 of one
// object.
INSTANTIATE_TEST_SUITE_P(
    Scenery, PopInTest,
    ::testing::Values(PopInCase{.Name = "FiveWithTheDefaults",
                                .Count = 5,
                                .Delay = 2.0f,
                                .Duration = 2.0f,
                                .Height = 10.0f,
                                .End = 10.0f},
                      PopInCase{.Name = "ThreeQuickOnes",
                                .Count = 3,
                                .Delay = 0.5f,
                                .Duration = 1.0f,
                                .Height = 4.0f,
                                .End = 2.0f},
                      PopInCase{
                          .Name = "AllAtOnce", .Count = 4, .Duration = 1.5f, .Height = 2.0f, .End = 1.5f}),
    TestSupport::CaseName());

TEST_F(EnvironmentTest, SwitchingTheSceneryOffMidwayCancelsWithBothTextsAndOnAgainShowsItAll)
{
    EnvironmentController& environment = BuildScenery(5);
    FloorAt(1).SetIsLocked(false);
    environment.Initialize(FloorAt(1));
    environment.UpgradeEnvironmentObjects();
    // Delay and duration keep the component's own values here. At 2 s each, object k runs from 2k
    // to 2k + 2, so object 2 runs from 4 to 6 and is at half scale now.
    TapDriver::WaitSeconds(5.0); // objects 0 and 1 are done, 2 is halfway, 3 and 4 wait

    Settings().ToggleEnvironment(false);
    TapDriver::Wait(2);

    EXPECT_FALSE(ContainerOn(environment));
    for (int i : {2, 3, 4})
        EXPECT_TRUE(Logged(fmt::format("Pop{0} scaling and positioning was canceled.", i))) << i;
    EXPECT_TRUE(Logged("UpgradeEnvironmentObjectsAsync canceled."));
    // Three lines from objects 2, 3 and 4 plus one from the controller.
    EXPECT_EQ(CancelLines(), 4) << "the finished ones say nothing";
    EXPECT_NEAR(Object(environment, 2).transform().localScale.x, 0.5f, 0.02f) << "left where it was";
    EXPECT_FALSE(Object(environment, 3).activeSelf());
    EXPECT_EQ(Object(environment, 0).transform().localScale, Engine::Vector3::one());

    // The checks follow without a wait, so switching on has to restore the half-grown object and
    // the ones that had not started within the call itself.
    Settings().ToggleEnvironment(true);
    EXPECT_TRUE(ContainerOn(environment));
    for (int i = 0; i < 5; ++i)
    {
        const Engine::GameObject& object = Object(environment, i);
        EXPECT_TRUE(object.activeSelf()) << i;
        EXPECT_EQ(object.transform().localScale, Engine::Vector3::one()) << i;
        EXPECT_EQ(object.transform().localPosition.y, 0.5f) << i << ": back at rest on an open floor";
    }
    // Five of the ten seconds were left when the pop-in was canceled. Waiting seven passes its old
    // end, so a run that had survived would have had time to show up in the log.
    TapDriver::WaitSeconds(7.0);
    EXPECT_EQ(CancelLines(), 4) << "nothing runs on";
}

// The setting and the floor's lock, and what shows.
struct SettingCase
{
    std::string Name;
    bool On = false;
    bool Locked = false;
    bool Container = false;
    // Read only when the setting is on. With it off the objects are expected to keep the state
    // they were built in.
    bool Objects = false;
};

class SettingTest : public EnvironmentTest, public ::testing::WithParamInterface<SettingCase>
{
};

TEST_P(SettingTest, TheSettingAndTheFloorsLockDecideWhatShows)
{
    EnvironmentController& environment = BuildScenery(3);
    // Both inputs are set before the controller is initialized, since the result is checked
    // straight after that call.
    DB_PlayerSettings::E_Default()->SetIsEnvironmentOn(GetParam().On);
    FloorAt(1).SetIsLocked(GetParam().Locked);

    environment.Initialize(FloorAt(1));
    EXPECT_EQ(ContainerOn(environment), GetParam().Container);
    for (int i = 0; GetParam().On && i < 3; ++i)
        EXPECT_EQ(Object(environment, i).activeSelf(), GetParam().Objects) << i;

    // A pop-in asked for while the setting is off does nothing.
    environment.UpgradeEnvironmentObjects();
    TapDriver::Wait(2);
    EXPECT_EQ(ContainerOn(environment), GetParam().Container);
    if (!GetParam().On)
    {
        EXPECT_TRUE(Object(environment, 0).activeSelf()) << "untouched";
    }
}

// Fields left out are false. The lock makes no difference while the setting is off. While it is
// on, the container shows either way and the lock decides about the objects in it.
INSTANTIATE_TEST_SUITE_P(
    Scenery, SettingTest,
    ::testing::Values(
        SettingCase{.Name = "OffLocked", .Locked = true}, SettingCase{.Name = "OffOpen"},
        SettingCase{.Name = "OnLockedShowsAnEmptyContainer", .On = true, .Locked = true, .Container = true},
        SettingCase{.Name = "OnOpen", .On = true, .Container = true, .Objects = true}),
    TestSupport::CaseName());

// Uses the shipped scenery. The lobby is open at load and must be at full size without any pop-in,
// while the rooms floor goes from hidden to popping in through a real unlock.
TEST_F(EnvironmentTest, AFloorBoughtDuringPlayPopsItsSceneryInWhileOneOpenAtLoadShowsItAtOnce)
{
    const auto* lobby = FloorAt(0).gameObject().GetComponentInChildren<EnvironmentController>(true);
    ASSERT_NE(lobby, nullptr);
    for (const auto& object : lobby->m_EnvironmentObjects)
    {
        EXPECT_TRUE(object->activeSelf());
        EXPECT_EQ(object->transform().localScale, Engine::Vector3::one());
    }

    const auto* rooms = FloorAt(1).gameObject().GetComponentInChildren<EnvironmentController>(true);
    ASSERT_NE(rooms, nullptr);
    // Two objects are needed to tell the growing one from the one that waits.
    ASSERT_GE(rooms->m_EnvironmentObjects.size(), 2u);
    EXPECT_TRUE(rooms->m_EnvironmentContainer->activeSelf());
    for (const auto& object : rooms->m_EnvironmentObjects)
        EXPECT_FALSE(object->activeSelf()) << "hidden while the floor is locked";

    // The balance has to cover the floor's price, or the unlock below is refused.
    Cash().SetBalance(Db::BigInteger(1000000));
    ASSERT_TRUE(FloorAt(1).UnlockStation());
    TapDriver::Wait(2);
    EXPECT_TRUE(rooms->m_EnvironmentObjects[0]->activeSelf());
    EXPECT_LT(rooms->m_EnvironmentObjects[0]->transform().localScale.x, 0.1f) << "growing";
    EXPECT_FALSE(rooms->m_EnvironmentObjects[1]->activeSelf()) << "waits its turn";
    // At 2 s an object, n of them end after 2n seconds, and the half second is slack. Five objects
    // would give 10.5 s.
    TapDriver::WaitSeconds(2.0 * static_cast<double>(rooms->m_EnvironmentObjects.size()) + 0.5);
    for (const auto& object : rooms->m_EnvironmentObjects)
        EXPECT_EQ(object->transform().localScale, Engine::Vector3::one());
}

} // namespace
