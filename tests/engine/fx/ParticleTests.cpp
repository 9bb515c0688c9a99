/*
 * Runs a UI particle effect frame by frame and checks when its events are raised, where its
 * particles are and what is drawn. A rig builds a canvas, an effect and an icon, and counts the
 * start, arrival and last-arrival events through its connections; the tests then change the
 * effect's settings, call Play and advance with Step. Burst settings have to be in place before
 * Play, since a burst is emitted inside that call. Timings rest on 60 frames a second, so a 0.5 s
 * lifetime is 30 frames.
 */
#include "FxTestSupport.h"

#include "engine/fx/UIParticleEffect.h"
#include "engine/world/Camera.h"
#include "support/CaseName.h"

#include <string>

namespace FxTests
{
namespace
{

// An overlay canvas (1080×1920, centre at (540, 960)) with an effect at its centre and an icon to fly to.
struct ParticleRig
{
    Canvas* canvas = nullptr;
    UIParticleEffect* effect = nullptr;
    RectTransform* icon = nullptr;
    int starts = 0;
    int arrivals = 0;
    int lastArrivals = 0;
    // −1 tells a last arrival that was never raised from one raised before any arrival, which
    // would store 0.
    int arrivalsAtLast = -1;

    ParticleRig()
    {
        canvas = &FxTest::NewCanvas("Canvas");
        RectTransform& rect = FxTest::NewRect(canvas->gameObject(), "Burst");
        effect = rect.gameObject().AddComponent<UIParticleEffect>();
        // The effect sits at the canvas centre, so the icon's anchored position (300, 400) is also
        // its place in the effect's own coordinates, which the tests compare with.
        icon = &FxTest::NewRect(canvas->gameObject(), "Icon", {40, 40}, {300, 400});
        effect->AttractorTarget = &icon->gameObject();
        effect->BurstCount = 8;
        effect->Lifetime = 0.5f; // 30 frames
        // The listeners capture this, so the rig must stay at the address where it was built.
        m_Start = effect->OnStart.Connect([this] { ++starts; });
        m_Arrival = effect->OnParticleArrived.Connect([this] { ++arrivals; });
        m_Last = effect->OnLastParticleArrived.Connect(
            [this]
            {
                ++lastArrivals;
                arrivalsAtLast = arrivals;
            });
    }

private:
    Engine::Connection m_Start, m_Arrival, m_Last;
};

// Sums vertices over the current draw lists, so a test that expects an exact number relies on
// nothing but the particles being drawn.
int DrawnVertices()
{
    int vertices = 0;
    for (const DrawList& list : CurrentDrawLists())
        for (const DrawCommand& command : list.commands)
            vertices += static_cast<int>(command.vertices.size());
    return vertices;
}

using UIParticles = FxTest;

TEST_F(UIParticles, ABurstRaisesOneArrivalPerParticleThenOneLastArrival)
{
    ParticleRig rig;
    rig.effect->Play();
    EXPECT_EQ(rig.starts, 1) << "a burst starts inside Play";
    EXPECT_EQ(rig.effect->ParticleCount(), 8);
    Step();
    EXPECT_EQ(DrawnVertices(), 8 * 4) << "one quad per particle";
    Step(28);
    EXPECT_EQ(rig.arrivals, 0);
    // The pull follows the cubic over the whole lifetime: at frame 29, (29/30)³ is about 0.903 of
    // the way from the free position to the icon.
    const float pull = Easing::Evaluate(eEase::InCubic, 29.0f / 30.0f);
    for (const UIParticle& p : rig.effect->Particles())
        CoreUi::ExpectNear(p.Position, p.FreePosition + (Vector2{300, 400} - p.FreePosition) * pull,
                           "pulled onto the icon along the attraction curve");
    Step();
    EXPECT_EQ(rig.arrivals, 8);
    EXPECT_EQ(rig.lastArrivals, 1);
    EXPECT_EQ(rig.arrivalsAtLast, 8) << "the last arrival comes after every single arrival";
    EXPECT_FALSE(rig.effect->IsPlaying());
    Step(30);
    EXPECT_EQ(rig.arrivals, 8);
    EXPECT_EQ(rig.lastArrivals, 1);
    EXPECT_EQ(DrawnVertices(), 0);
    EXPECT_EQ(rig.starts, 1);
}

TEST_F(UIParticles, TheAttractorIsFollowedWhileItMoves)
{
    ParticleRig rig;
    rig.effect->AttractionStart = 0.5f;
    rig.effect->AttractionCurve = Tween::FromEase(eEase::Linear);
    rig.effect->StartSpeed = {0, 0};
    rig.effect->Play();
    Step(15);
    for (const UIParticle& p : rig.effect->Particles())
        CoreUi::ExpectNear(p.Position, p.FreePosition, "no pull before AttractionStart");
    rig.icon->SetAnchoredPosition({-200, -100});
    // Age 29/30 less the start at 0.5, over the remaining 0.5, gives a pull of 14/15.
    Step(14);
    for (const UIParticle& p : rig.effect->Particles())
    {
        // 29 of 30 frames: the pull is 14/15 of the way onto the icon's new place.
        const Vector2 expected = p.FreePosition + (Vector2{-200, -100} - p.FreePosition) * (14.0f / 15.0f);
        CoreUi::ExpectNear(p.Position, expected, "pulled toward the moved icon");
    }
}

TEST_F(UIParticles, RateEmissionStartsWithTheFirstParticleAndWithoutAttractorThereAreNoArrivals)
{
    ParticleRig rig;
    rig.effect->AttractorTarget = nullptr;
    rig.effect->BurstCount = 0;
    // Ten a second puts the first particle at 0.1 s, frame 6, and the fifth at 0.5 s, frame 30.
    rig.effect->Rate = 10.0f;
    rig.effect->EmissionDuration = 0.5f;
    rig.effect->Play();
    EXPECT_EQ(rig.starts, 0) << "nothing emitted yet";
    Step(5);
    EXPECT_EQ(rig.starts, 0);
    Step();
    EXPECT_EQ(rig.starts, 1) << "the first particle at 0.1 s";
    EXPECT_EQ(rig.effect->ParticleCount(), 1);
    Step(24);
    EXPECT_EQ(rig.effect->ParticleCount(), 5) << "10 per second for 0.5 s";
    EXPECT_TRUE(rig.effect->IsPlaying());
    // The fifth particle, born at frame 30, lives until frame 60; emission has ended, so the
    // effect stops with it.
    Step(30);
    EXPECT_EQ(rig.effect->ParticleCount(), 0);
    EXPECT_FALSE(rig.effect->IsPlaying());
    EXPECT_EQ(rig.arrivals, 0);
    EXPECT_EQ(rig.lastArrivals, 0);
}

TEST_F(UIParticles, PauseFreezesStopClearsAndListenersMayStopOrDestroyTheEffect)
{
    ParticleRig rig;
    rig.effect->Play();
    Step(10);
    rig.effect->Pause();
    const TimeUnits age = rig.effect->Particles().front().Age;
    Step(40);
    EXPECT_EQ(rig.effect->Particles().front().Age, age);
    rig.effect->Play(); // resumes
    // Ten frames before the pause and twenty after it make up the 30-frame lifetime; the 40 paused
    // frames don't count.
    Step(20);
    EXPECT_EQ(rig.arrivals, 8);

    rig.effect->Play();
    Step(5);
    rig.effect->Stop();
    EXPECT_EQ(rig.effect->ParticleCount(), 0);
    Step(40);
    EXPECT_EQ(rig.arrivals, 8) << "a stopped burst raises nothing";

    // The burst stops within its first arrival, so the other seven arrivals and the last-arrival
    // event are not raised.
    auto stopper = rig.effect->OnParticleArrived.Connect([&] { rig.effect->Stop(); });
    rig.effect->Play();
    Step(30);
    EXPECT_EQ(rig.arrivals, 9) << "the listener stopped the burst at its first arrival";
    EXPECT_EQ(rig.lastArrivals, 1);
    // Left connected, this listener would stop the next burst before its last arrival.
    stopper.Disconnect();

    auto destroyer =
        rig.effect->OnLastParticleArrived.Connect([&] { GameObject::Destroy(&rig.effect->gameObject()); });
    // The effect is destroyed during the burst, so the check goes through a handle rather than the
    // raw pointer in the rig.
    Handle<UIParticleEffect> handle(rig.effect);
    rig.effect->Play();
    Step(30);
    EXPECT_EQ(rig.lastArrivals, 2);
    EXPECT_FALSE(handle) << "destroyed by its own last-arrival listener";
    Step(2);
}

struct EmitterCase
{
    const char* name;
    bool world;
    Vector2 expected; // effect-local emission point (zero speed)
};

using TestSupport::PrintTo;

// A UI emitter of zero size at (−100, 250); a world object at (1, 2, 10) seen by an orthographic camera of
// size 5 at the origin: 192 px per unit from the screen centre, so (732, 1344) on screen, (192, 384) locally.
const EmitterCase kEmitterCases[] = {
    {"UiRect", false, {-100, 250}},
    {"WorldObjectThroughTheMainCamera", true, {192, 384}},
};

class UIParticleEmitters : public FxTest, public ::testing::WithParamInterface<EmitterCase>
{
};

TEST_P(UIParticleEmitters, ParticlesLeaveFromTheConstrainingObject)
{
    const EmitterCase& c = GetParam();
    ParticleRig rig;
    rig.effect->StartSpeed = {0, 0};
    if (c.world)
    {
        GameObject& eye = *GameObject::Create("Camera");
        Camera& camera = *eye.AddComponent<Camera>();
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(5.0f);
        GameObject& pile = *GameObject::Create("TipPile");
        pile.transform().localPosition = Vector3{1, 2, 10};
        rig.effect->EmitterConstraint = &pile;
    }
    else
    {
        RectTransform& sender = FxTest::NewRect(rig.canvas->gameObject(), "Sender", {0, 0}, {-100, 250});
        rig.effect->EmitterConstraint = &sender.gameObject();
    }
    rig.effect->Play();
    // Positions are read right after Play with no frame stepped, so they are still the emission
    // points.
    ASSERT_EQ(rig.effect->ParticleCount(), 8);
    for (const UIParticle& p : rig.effect->Particles())
        CoreUi::ExpectNear(p.Position, c.expected, "emission point");
}

INSTANTIATE_TEST_SUITE_P(Cases, UIParticleEmitters, ::testing::ValuesIn(kEmitterCases),
                         TestSupport::CaseName());

} // namespace
} // namespace FxTests
