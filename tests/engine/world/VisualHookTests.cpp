/*
 * Checks the components that game code drives for visual effect: animator parameters with their
 * call log and the bob of the model, particle systems, and blend shape weights. Each test builds
 * its own objects in the clean engine of the fixture, then moves time either with Step, which runs
 * frames of the whole engine, or with Simulate, which advances one particle system by an exact
 * amount. Tests that depend on activation or on the bob need Step, while the particle timeline
 * uses Simulate so that its times are exact. The expected numbers follow from the settings made in
 * each test, so a change to those settings changes the expectations too.
 */
#include "WorldTestSupport.h"

#include "engine/world/Animator.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SkinnedMeshRenderer.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace WorldTest
{
namespace
{

using Engine::Animator;
using Engine::AnimatorCall;
using Engine::eAnimatorParameter;
using Engine::GameObject;
using Engine::ParticleSystem;

class VisualHookTest : public WorldFixture
{
};

TEST_F(VisualHookTest, AnimatorStoresParametersByNameOrHashAndRecordsCalls)
{
    auto* animator = GameObject::Create("Guest")->AddComponent<Animator>();
    // The same name gives the same hash and these two names give different ones, so a hash can be
    // computed once and used in place of the name.
    const int moving = Animator::StringToHash("IsMoving");
    EXPECT_EQ(moving, Animator::StringToHash("IsMoving"));
    EXPECT_NE(moving, Animator::StringToHash("IsRunning"));
    // FNV-1a: fixed across runs and platforms.
    EXPECT_EQ(static_cast<unsigned>(Animator::StringToHash("")), 2166136261u);
    // One round of the hash: the start value is XORed with the byte 0x61 and multiplied by
    // 16777619, modulo 2^32. The result is above the largest int, so the int comes out negative
    // and is cast to unsigned for the comparison.
    EXPECT_EQ(static_cast<unsigned>(Animator::StringToHash("a")), 0xE40C292Cu);

    // The bool is written by hash and read back by name below, which shows that both forms reach
    // the same parameter.
    animator->SetBool(moving, true);
    animator->SetTrigger("DoorOpen");
    animator->SetFloat("Blend", 0.25f);
    animator->SetInteger("Seat", 3);
    EXPECT_TRUE(animator->GetBool("IsMoving"));
    EXPECT_TRUE(animator->IsTriggerSet("DoorOpen"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.25f);
    EXPECT_EQ(animator->GetInteger("Seat"), 3);
    // Unknown names and reads of another kind give the default.
    EXPECT_FALSE(animator->GetBool("Sleep"));
    // Blend holds a float, so the integer read gives 0 and not a converted value.
    EXPECT_EQ(animator->GetInteger("Blend"), 0);
    animator->ResetTrigger("DoorOpen");
    EXPECT_FALSE(animator->IsTriggerSet("DoorOpen"));

    // Only writes are logged. The four setters and ResetTrigger make five entries, and the reads
    // between them add none. The bool set by hash is still listed by its name.
    std::vector<std::string> names;
    for (const AnimatorCall& call : animator->calls())
        names.emplace_back(call.name());
    EXPECT_THAT(names, ::testing::ElementsAre("IsMoving", "DoorOpen", "Blend", "Seat", "DoorOpen"));
    // A call keeps its value as a float whatever the kind, so true is logged as 1.
    EXPECT_EQ(animator->calls().front(), (AnimatorCall{eAnimatorParameter::Bool, moving, 1.0f}));
    // Resetting a trigger is logged as a Trigger call too. The value tells it from a set: 0 means
    // reset.
    EXPECT_EQ(animator->calls().back().kind, eAnimatorParameter::Trigger);
    EXPECT_FLOAT_EQ(animator->calls().back().value, 0.0f);
    animator->ClearCalls();
    EXPECT_TRUE(animator->calls().empty());
}

TEST_F(VisualHookTest, AnimatorKeepsOnlyTheLatestCalls)
{
    auto* animator = GameObject::Create("Guest")->AddComponent<Animator>();
    // Writes the values 0 to kMaxRecordedCalls + 4. The log drops its five oldest entries, 0 to 4,
    // so the first one left holds 5.
    for (std::size_t i = 0; i < Animator::kMaxRecordedCalls + 5; ++i)
        animator->SetInteger("Step", static_cast<int>(i));
    ASSERT_EQ(animator->calls().size(), Animator::kMaxRecordedCalls);
    EXPECT_FLOAT_EQ(animator->calls().front().value, 5.0f);
}

TEST_F(VisualHookTest, TheModelBobsWhileMovingAndComesBackToRest)
{
    GameObject* character = GameObject::Create("Worker");
    GameObject* model = GameObject::Create("Model", character);
    // The rest height is not zero, so the test can tell a bob added to the rest position from one
    // that overwrites it.
    model->transform().localPosition = {0, 0.5f, 0};
    auto* animator = character->AddComponent<Animator>();
    // Without IsMoving the animator on the parent leaves the child named Model where it is.
    Step(5);
    EXPECT_FLOAT_EQ(model->transform().localPosition.y, 0.5f);

    animator->SetBool("IsMoving", true);
    // Tracks the peak over the frames. The bounds in the loop show that the bob only lifts the
    // model, from rest up to kBobHeight, and the check after it shows that the full height is
    // nearly reached.
    float highest = 0.5f;
    for (int frame = 0; frame < 60; ++frame)
    {
        Step();
        const float y = model->transform().localPosition.y;
        EXPECT_GE(y, 0.5f - 1e-6f);
        EXPECT_LE(y, 0.5f + Animator::kBobHeight + 1e-6f);
        highest = std::max(highest, y);
    }
    EXPECT_NEAR(highest, 0.5f + Animator::kBobHeight, 1e-3f);

    // Clearing the parameter takes effect with the next frame, which puts the model back at rest.
    animator->SetBool("IsMoving", false);
    Step();
    EXPECT_FLOAT_EQ(model->transform().localPosition.y, 0.5f);
    animator->SetBool("IsMoving", true);
    Step(7);
    // Disabling restores the rest height at once. No Step follows, because a disabled animator
    // could not be relied on to do it in a later frame.
    animator->SetEnabled(false);
    EXPECT_FLOAT_EQ(model->transform().localPosition.y, 0.5f);
}

// Settings for a system that lives by the clock of these tests: 1 s of emission and particles of
// 0.5 s. Play on awake is off, so nothing starts until a test calls Play.
ParticleSystem::Settings Burst(int _count, float _rate, bool _looping)
{
    ParticleSystem::Settings settings;
    settings.burstCount = _count;
    settings.emissionRate = _rate;
    settings.looping = _looping;
    settings.duration = 1.0f;
    settings.startLifetime = 0.5f;
    settings.playOnAwake = false;
    return settings;
}

TEST_F(VisualHookTest, ParticlesBurstEmitAtTheirRateAndDie)
{
    GameObject* object = GameObject::Create("Smoke");
    object->transform().localPosition = {1, 2, 3};
    auto* smoke = object->AddComponent<ParticleSystem>();
    smoke->SetSettings(Burst(4, 8.0f, false));
    EXPECT_FALSE(smoke->isPlaying());
    // The burst comes out within Play itself, before any time passes, which is why four particles
    // exist without a Simulate.
    smoke->Play();
    EXPECT_TRUE(smoke->isPlaying());
    EXPECT_EQ(smoke->particleCount(), 4);
    for (const Engine::Particle& particle : smoke->particles())
        EXPECT_TRUE(Near(particle.position, {1, 2, 3}));

    // Steps of 1/8 s: one particle each; lives of 0.5 s.
    struct Stage
    {
        int steps;
        std::int64_t emitted;
        int alive;
        bool emitting;
        bool playing = true;
    };
    // The stages run on from each other on one system, at 0.125, 0.5, 1.0, 1.375 and 1.5 s. At 1.0
    // s, for example, 4 + 8 = 12 have been emitted, and those born at 0.625, 0.75, 0.875 and 1.0 s
    // are alive. Emission is over by then, but the system counts as playing until the last of them
    // dies at 1.5 s.
    const Stage stages[] = {
        {.steps = 1, .emitted = 5, .alive = 5, .emitting = true},   // the burst and the first emitted
        {.steps = 3, .emitted = 8, .alive = 4, .emitting = true},   // the burst died at 0.5 s
        {.steps = 4, .emitted = 12, .alive = 4, .emitting = false}, // the duration ends with the eighth step
        {.steps = 3, .emitted = 12, .alive = 1, .emitting = false}, // the last particle still lives
        {.steps = 1,
         .emitted = 12,
         .alive = 0,
         .emitting = false,
         .playing = false}, // and then nothing plays
    };
    for (const Stage& stage : stages)
    {
        // 0.125 is exact in binary, so the summed times hit 0.5 and 1.0 without rounding and the
        // counts at those limits are stable.
        for (int i = 0; i < stage.steps; ++i)
            smoke->Simulate(0.125f);
        SCOPED_TRACE(::testing::Message() << "at " << smoke->time() << " s");
        EXPECT_EQ(smoke->emittedCount(), stage.emitted);
        EXPECT_EQ(smoke->particleCount(), stage.alive);
        EXPECT_EQ(smoke->isEmitting(), stage.emitting);
        EXPECT_EQ(smoke->isPlaying(), stage.playing);
        // A particle is removed once its age reaches its lifetime, so a live one is strictly
        // younger. At speed 1 the upward velocity is the cosine of the angle from straight up,
        // about 0.906 at the 25 degree edge of the cone. The path is a straight line from the
        // emitter, so position follows from velocity and age.
        for (const Engine::Particle& particle : smoke->particles())
        {
            EXPECT_LT(particle.age, 0.5f);
            // Moving up within the spread cone, at the start speed.
            EXPECT_GT(particle.velocity.y, std::cos(25.0f * 3.14159265f / 180.0f) - 1e-4f);
            EXPECT_NEAR(particle.velocity.magnitude(), 1.0f, 1e-5f);
            EXPECT_TRUE(Near(particle.position, Vector3{1, 2, 3} + particle.velocity * particle.age, 1e-5f));
        }
    }
}

TEST_F(VisualHookTest, EmissionIsTheSameOnEveryPlay)
{
    auto* first = GameObject::Create("A")->AddComponent<ParticleSystem>();
    auto* second = GameObject::Create("B")->AddComponent<ParticleSystem>();
    // A rate of 0 leaves only the burst, so Play alone creates all the particles compared here.
    first->SetSettings(Burst(3, 0, true));
    second->SetSettings(Burst(3, 0, true));
    first->Play();
    second->Play();
    ASSERT_EQ(first->particleCount(), 3);
    // The tolerance of 0 demands identical velocities: the spread must come from a repeatable
    // sequence that two systems do not share.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Near(first->particles()[static_cast<std::size_t>(i)].velocity,
                         second->particles()[static_cast<std::size_t>(i)].velocity, 0.0f));
}

TEST_F(VisualHookTest, StopAndPlayReachChildSystemsUnlessTold)
{
    GameObject* root = GameObject::Create("Character");
    GameObject* idle = GameObject::Create("Idle", root);
    GameObject* hidden = GameObject::Create("Hidden", idle);
    auto* trail = root->AddComponent<ParticleSystem>();
    auto* idleParticles = idle->AddComponent<ParticleSystem>();
    auto* hiddenParticles = hidden->AddComponent<ParticleSystem>();
    for (ParticleSystem* system : {trail, idleParticles, hiddenParticles})
        system->SetSettings(Burst(2, 10, true));
    // Deactivated before Play, to show that the call reaches inactive descendants as well. They
    // then count as playing although they do not advance.
    hidden->SetActive(false);

    trail->Play();
    EXPECT_TRUE(trail->isPlaying() && idleParticles->isPlaying() && hiddenParticles->isPlaying());
    // With false the call stays on this system. An explicit Stop ends isPlaying at once even with
    // particles alive, unlike a duration that runs out.
    trail->Stop(false);
    EXPECT_FALSE(trail->isPlaying());
    EXPECT_TRUE(idleParticles->isPlaying());
    EXPECT_EQ(trail->particleCount(), 2); // stopping lets live particles finish

    // The trail is already stopped, yet the call still clears its two particles and goes on to
    // both descendants.
    trail->Stop(true, Engine::eParticleStop::StopEmittingAndClear);
    EXPECT_FALSE(idleParticles->isPlaying() || hiddenParticles->isPlaying());
    EXPECT_EQ(trail->particleCount() + idleParticles->particleCount() + hiddenParticles->particleCount(), 0);
    // An inactive system does not simulate.
    hiddenParticles->Play(false);
    Step(30);
    // Just the burst of this Play: the count started over, and 30 frames at 10 per second added
    // nothing.
    EXPECT_EQ(hiddenParticles->emittedCount(), 2);
}

TEST_F(VisualHookTest, PlayOnAwakeStartsOnTheFirstFrameAndMaxParticlesCaps)
{
    ParticleSystem::Settings settings = Burst(500, 1000, true);
    settings.playOnAwake = true;
    settings.maxParticles = 20;
    GameObject* object = GameObject::Create("Fountain");
    // Kept inactive while the component is added and configured, so that playOnAwake is already
    // set when the object first becomes active.
    object->SetActive(false);
    auto* fountain = object->AddComponent<ParticleSystem>();
    fountain->SetSettings(settings);
    object->SetActive(true);
    // The first activation only prepares the start, and the next frame carries it out.
    EXPECT_FALSE(fountain->isPlaying());
    Step();
    EXPECT_TRUE(fountain->isPlaying());
    // The cap cuts the burst of 500 down to 20, and the rate of 1000 per second cannot push past
    // it in later frames.
    EXPECT_EQ(fountain->particleCount(), 20);
    Step(10);
    EXPECT_EQ(fountain->particleCount(), 20);
    // Played again on every later activation.
    fountain->Stop(false, Engine::eParticleStop::StopEmittingAndClear);
    // Unlike the first activation, this one plays at once, with no frame in between.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(fountain->isPlaying());
}

TEST_F(VisualHookTest, BlendShapeWeightsAreKeptAndBadIndexesRefused)
{
    GameObject* object = GameObject::Create("Body");
    auto* skin = object->AddComponent<Engine::SkinnedMeshRenderer>();
    EXPECT_EQ(skin->blendShapeCount(), 0);
    skin->SetBlendShapeWeight(0, 35.0f);
    // Writing index 2 grows the list to three weights, and the skipped index 1 reads as 0.
    skin->SetBlendShapeWeight(2, 100.0f);
    EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(0), 35.0f);
    EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(1), 0.0f);
    EXPECT_EQ(skin->blendShapeCount(), 3);

    std::vector<std::string> errors;
    // The handler refers to the local list of errors, so it is disconnected before that list goes
    // away.
    Engine::Connection handler = Engine::Debug::Connect(
        [&](const std::string& _message, const std::string&, Engine::LogType _type)
        {
            if (_type == Engine::LogType::Error)
                errors.push_back(_message);
        });
    // The nearest bad index on each side of the valid range 0 to kMaxBlendShapes - 1. Each logs
    // one error and leaves the count as it was.
    skin->SetBlendShapeWeight(-1, 1.0f);
    skin->SetBlendShapeWeight(Engine::SkinnedMeshRenderer::kMaxBlendShapes, 1.0f);
    handler.Disconnect();
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(skin->blendShapeCount(), 3);
    EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(-1), 0.0f);
}

} // namespace
} // namespace WorldTest
