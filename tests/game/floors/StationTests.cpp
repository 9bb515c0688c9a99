/*
 * Checks how stations show dirt and how their visit actions run over time, by stepping headless
 * frames and reading the objects a station acts on. BuildStation makes a scene with one station
 * and its dirt, door and sign, and leaves pointers to these parts in the fixture, so the helpers
 * speak of the station built last. An action returns a task that moves on as RunFrame is called,
 * so the tests count frames to find the moment at which it completes.
 */
#include "support/CaseName.h"
#include "support/ManagerSceneTest.h"

#include "game/floors/Station.h"
#include "game/floors/Station_Rooms.h"
#include "game/floors/Station_Suite.h"

#include <engine/Cancellation.h>
#include <engine/GameObject.h>
#include <engine/Time.h>
#include <engine/world/Animator.h>
#include <engine/world/MeshRenderer.h>
#include <engine/world/SkinnedMeshRenderer.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace
{

using QF::Game::Components::Stations::Production::Station;
using QF::Game::Components::Stations::Production::Station_Rooms;
using QF::Game::Components::Stations::Production::Station_Suite;
using StationType = Station::StationType;
using WorkPoint = StationWorkLogic::StationWorkPoint;

// Turns durations into frame counts: 2 s are 120 frames and 300 ms are 18.
constexpr int kFramesPerSecond = 60; // headless frames of 1/60 s

// How a point's dirt shows for one station type.
enum class eDirt
{
    Object,     // the dirt object's activity follows the dirt
    BlendShape, // blend shape 0 of the dirt model: 0 dirty, 100 clean
    Plate,      // as BlendShape, and the dirt object shrinks to nothing when cleaned
    Nothing,
};

struct DirtLookCase
{
    const char* Name;
    StationType Type;
    eDirt Shows;
};

using TestSupport::PrintTo;

class StationSceneTest : public ManagerSceneTest
{
protected:
    // T picks the component and _type the behaviour within it, so a plain Station can be tested
    // with any type value. Building again replaces m_Dirt, m_Model, m_Door and m_Sign, after which
    // the earlier station's parts are no longer reachable through the fixture.
    template <class T> T& BuildStation(StationType _type)
    {
        T* station = nullptr;
        // The counter gives a second build within one test a scene name of its own.
        Build(fmt::format("Stations {0}", ++m_Builds),
              [&]
              {
                  Engine::GameObject& object = *Engine::GameObject::Create("Station");
                  station = object.AddComponent<T>();
                  station->m_StationType = _type;
                  m_Dirt = Engine::GameObject::Create("Dirt", &object);
                  m_Model = Engine::GameObject::Create("Dirt model", m_Dirt)
                                ->AddComponent<Engine::SkinnedMeshRenderer>();
                  m_Door = Engine::GameObject::Create("Door", &object)->AddComponent<Engine::Animator>();
                  m_Sign = Engine::GameObject::Create("Sign", &object)
                               ->AddComponent<Engine::MeshRenderer>(Engine::ePrimitiveType::Box, kFrame);
                  // Two slots: the frame at index 0 stays as it is, and the panel at index 1 is
                  // the one a room recolours by default.
                  m_Sign->SetMaterials({kFrame, kEmpty});
                  m_Point.dirtyObject = m_Dirt;
                  // The branches are resolved at compile time, which they must be: the base
                  // Station need not have the door and sign members for this template to compile.
                  if constexpr (std::is_same_v<T, Station_Rooms>)
                  {
                      station->m_DoorAnimator = m_Door;
                      station->m_DoorSign = m_Sign;
                      station->emptyMaterial = kEmpty;
                      station->fullMaterial = kFull;
                  }
                  if constexpr (std::is_same_v<T, Station_Suite>)
                      station->m_DoorAnimator = m_Door;
              });
        return *station;
    }

    // Reduces the animator's recorded calls to their names, oldest first, so order and repetition
    // can both be compared.
    std::vector<std::string> DoorCalls() const
    {
        std::vector<std::string> calls;
        for (const Engine::AnimatorCall& call : m_Door->calls())
            calls.emplace_back(call.name());
        return calls;
    }
    static void RunFrames(int _count)
    {
        for (int i = 0; i < _count; ++i)
            RunFrame();
    }

    static inline const Engine::Material kFrame{"Frame", {0.3f, 0.2f, 0.1f, 1.0f}};
    static inline const Engine::Material kEmpty{"Empty", {0.2f, 0.8f, 0.3f, 1.0f}};
    static inline const Engine::Material kFull{"Full", {0.9f, 0.2f, 0.2f, 1.0f}};

    int m_Builds = 0;
    WorkPoint m_Point;
    Engine::GameObject* m_Dirt = nullptr;
    Engine::SkinnedMeshRenderer* m_Model = nullptr;
    Engine::Animator* m_Door = nullptr;
    Engine::MeshRenderer* m_Sign = nullptr;
};

class DirtLookTest : public StationSceneTest, public ::testing::WithParamInterface<DirtLookCase>
{
};

TEST_P(DirtLookTest, ThePointsDirtShowsByStationType)
{
    const DirtLookCase& c = GetParam();
    Station& station = BuildStation<Station>(c.Type);
    // Neither 0 nor 100, the two weights a station sets, so finding 42 afterwards proves that the
    // blend shape was not written.
    constexpr float kUntouched = 42.0f;
    m_Model->SetBlendShapeWeight(0, kUntouched);

    station.SetDirtyStation(m_Point, true);
    // The state is copied after each step because the next call overwrites it; the comparisons
    // come at the end.
    const bool objectShown = m_Dirt->activeSelf();
    const float dirtyWeight = m_Model->GetBlendShapeWeight(0);
    station.SetDirtyStation(m_Point, false);
    const bool objectShownClean = m_Dirt->activeSelf();
    const float cleanWeight = m_Model->GetBlendShapeWeight(0);
    const Engine::Vector3 cleanScale = m_Dirt->transform().localScale;
    // Dirt is put back a second time to show that a plate shrunk to zero scale returns to full
    // size.
    station.SetDirtyStation(m_Point, true);

    EXPECT_EQ(objectShown, true);
    // Only the Object look hides the object on cleaning. A plate stays active and disappears
    // through its scale instead.
    EXPECT_EQ(objectShownClean, c.Shows != eDirt::Object);
    const bool blend = c.Shows == eDirt::BlendShape || c.Shows == eDirt::Plate;
    EXPECT_FLOAT_EQ(dirtyWeight, blend ? 0.0f : kUntouched);
    // For a gym the weight goes from 42 to 0 when dirty and to 100 when clean; for a bar it
    // remains 42 throughout.
    EXPECT_FLOAT_EQ(cleanWeight, blend ? 100.0f : kUntouched);
    EXPECT_EQ(cleanScale, c.Shows == eDirt::Plate ? Engine::Vector3::zero() : Engine::Vector3::one());
    EXPECT_EQ(m_Dirt->transform().localScale, Engine::Vector3::one()) << "dirt shows again at full size";
    EXPECT_FALSE(m_Point.isDirty) << "the look only: the point's flags are the guests' and workers'";
}

INSTANTIATE_TEST_SUITE_P(Floors, DirtLookTest,
                         ::testing::Values(DirtLookCase{"Room", StationType::Room, eDirt::Object},
                                           DirtLookCase{"Restaurant", StationType::Restaurant, eDirt::Plate},
                                           DirtLookCase{"Gym", StationType::Gym, eDirt::BlendShape},
                                           DirtLookCase{"Yoga", StationType::Yoga, eDirt::BlendShape},
                                           DirtLookCase{"Arcade", StationType::Arcade, eDirt::BlendShape},
                                           DirtLookCase{"Reception", StationType::Reception, eDirt::Nothing},
                                           DirtLookCase{"Bar", StationType::Bar, eDirt::Nothing},
                                           DirtLookCase{"Solarium", StationType::Solarium, eDirt::Nothing},
                                           DirtLookCase{"Cafe", StationType::Cafe, eDirt::Nothing},
                                           DirtLookCase{"Cinema", StationType::Cinema, eDirt::Nothing},
                                           DirtLookCase{"Sauna", StationType::Sauna, eDirt::Nothing},
                                           DirtLookCase{"Suite", StationType::Suite, eDirt::Nothing}),
                         TestSupport::CaseName());

TEST_F(StationSceneTest, AnUnknownTypeIsOutOfRangeAndAMissingDirtObjectIsNothing)
{
    // 12 is cast in as a value that the station does not know. The error must be thrown even
    // though the point has a dirt object.
    Station& station = BuildStation<Station>(static_cast<StationType>(12));
    EXPECT_THROW(station.SetDirtyStation(m_Point, true), std::out_of_range);

    station.m_StationType = StationType::Gym;
    // A point without a dirt object. Gym and Room take different paths, blend shape and activity,
    // and both must cope with its absence.
    WorkPoint bare;
    EXPECT_NO_THROW(station.SetDirtyStation(bare, true));
    station.m_StationType = StationType::Room;
    EXPECT_NO_THROW(station.SetDirtyStation(bare, true));
}

TEST_F(StationSceneTest, TheVisitStartWaits300MsAndIsCancelledThroughItsSource)
{
    Station& station = BuildStation<Station>(StationType::Cafe);
    auto source = std::make_shared<Engine::CancellationTokenSource>();
    Engine::Task<void> start = station.DOStationActionStart(source);
    Engine::Task<void> complete = station.DOStationActionComplete();
    // 60 * 3 / 10 - 1 = 17 frames, one short of 300 ms. The multiplication has to come first,
    // since 3 / 10 alone is 0 in integers.
    RunFrames(kFramesPerSecond * 3 / 10 - 1);
    EXPECT_FALSE(start.IsDone());
    EXPECT_FALSE(complete.IsDone());
    RunFrame();
    EXPECT_TRUE(start.IsDone());
    EXPECT_FALSE(start.Exception());
    EXPECT_TRUE(complete.IsDone());

    // The source was not cancelled by the first run, so it can serve again. Ten frames are well
    // short of 18, so the cancel arrives while the task is still waiting.
    Engine::Task<void> cancelled = station.DOStationActionStart(source);
    RunFrames(10);
    source->Cancel();
    // One more frame lets the waiting task notice the cancel and end with the exception.
    RunFrame();
    ASSERT_TRUE(cancelled.IsDone());
    EXPECT_THROW(std::rethrow_exception(cancelled.Exception()), Engine::OperationCanceledException);
}

TEST_F(StationSceneTest, ARoomsDoorSwingsOnGameTimeAndItsSignShowsEmptyAfterwards)
{
    Station_Rooms& room = BuildStation<Station_Rooms>(StationType::Room);
    room.SetMaterialFull();
    EXPECT_EQ(m_Sign->materials(), (std::vector<Engine::Material>{kFrame, kFull}));

    Engine::Task<void> stay = room.DOStationActionComplete();
    EXPECT_EQ(DoorCalls(), std::vector<std::string>{"DoorOpen"});
    // 119 frames: the door is still open and the sign still full. The next frame completes the two
    // seconds, closes the door and empties the sign.
    RunFrames(2 * kFramesPerSecond - 1);
    EXPECT_EQ(DoorCalls(), std::vector<std::string>{"DoorOpen"});
    EXPECT_EQ(m_Sign->materials()[1], kFull);
    RunFrame();
    EXPECT_TRUE(stay.IsDone());
    EXPECT_EQ(DoorCalls(), (std::vector<std::string>{"DoorOpen", "DoorClose"}));
    EXPECT_EQ(m_Sign->materials(), (std::vector<Engine::Material>{kFrame, kEmpty}));

    // Frames go on but scaled time does not, so even 180 of them, more than the stay needs, must
    // not finish it.
    Engine::Time::SetTimeScale(0.0f);
    Engine::Task<void> paused = room.DOStationActionComplete();
    RunFrames(3 * kFramesPerSecond);
    EXPECT_FALSE(paused.IsDone()) << "game time stands still";
    // The scale is global, so it is set back here; the stay then gets its full two seconds of
    // frames.
    Engine::Time::SetTimeScale(1.0f);
    RunFrames(2 * kFramesPerSecond);
    EXPECT_TRUE(paused.IsDone());
}

TEST_F(StationSceneTest, ASignIndexOutsideItsMaterialsChangesNothing)
{
    Station_Rooms& room = BuildStation<Station_Rooms>(StationType::Room);
    // The sign has slots 0 and 1, so 2 is the first index outside and SetMaterialFull must leave
    // both alone. Index 0 then shows that a valid index is honoured.
    room.targetMaterialIndex = 2;
    room.SetMaterialFull();
    EXPECT_EQ(m_Sign->materials(), (std::vector<Engine::Material>{kFrame, kEmpty}));
    room.targetMaterialIndex = 0;
    room.SetMaterialFull();
    EXPECT_EQ(m_Sign->materials(), (std::vector<Engine::Material>{kFull, kEmpty}));
}

TEST_F(StationSceneTest, ASuitesDoorSwingsAndADestroyedRoomIsLeftAlone)
{
    Station_Suite& suite = BuildStation<Station_Suite>(StationType::Suite);
    Engine::Task<void> stay = suite.DOStationActionComplete();
    RunFrames(2 * kFramesPerSecond);
    EXPECT_TRUE(stay.IsDone());
    EXPECT_EQ(DoorCalls(), (std::vector<std::string>{"DoorOpen", "DoorClose"}));

    Station_Rooms& room = BuildStation<Station_Rooms>(StationType::Room);
    Engine::Task<void> gone = room.DOStationActionComplete();
    // Destroyed while its action is still waiting. The task must run to its end without touching
    // the missing room and without an exception.
    Engine::GameObject::Destroy(&room.gameObject());
    RunFrames(2 * kFramesPerSecond);
    EXPECT_TRUE(gone.IsDone());
    EXPECT_FALSE(gone.Exception());
}

} // namespace
