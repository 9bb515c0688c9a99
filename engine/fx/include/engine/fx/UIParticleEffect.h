#pragma once

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/fx/EffectEvent.h"
#include "engine/fx/TimescaleMode.h"
#include "engine/fx/Tween.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{

struct FloatRange
{
    float Min = 0.0f;
    float Max = 0.0f;
};

// One particle, in the effect's local rect space (canvas units).
struct UIParticle
{
    Vector2 Position;     // where it is drawn
    Vector2 FreePosition; // where speed and gravity alone would have taken it
    Vector2 Velocity;
    TimeUnits Age = 0;
    TimeUnits Lifetime = 0;
    float Size = 0.0f;
};

// Particles drawn as quads of the canvas the effect is on (one quad per particle, in its graphic's mesh).
//
// Play emits BurstCount particles at once and then Rate per second for EmissionDuration seconds. Particles
// leave from EmitterConstraint (a random point of its rect when it is a UI object, the main camera's
// projection of its position when it is a world object; the effect's own rect when none), in a random
// direction at a speed drawn from StartSpeed, and fall with Gravity. Each lives Lifetime seconds. With an
// AttractorTarget (UI or world, followed while it moves) a particle is pulled onto it from
// AttractionStart (a fraction of its life) and arrives exactly at the end of its life.
//
// Events: OnStart when the first particle is emitted (inside Play for a burst); OnParticleArrived once per
// arriving particle; OnLastParticleArrived once, when emission is over and the last particle of the play has
// arrived. Arrivals are raised from the effect's OnFrame after every particle of the frame moved. Stop and
// disabling clear the particles without events.
class UIParticleEffect : public UI::Graphic
{
public:
    UIParticleEffect();
    // Copies the settings; particles and listeners are not copied.
    UIParticleEffect(const UIParticleEffect& _other);

    int BurstCount = 10;
    float Rate = 0.0f;                     // particles per second
    float EmissionDuration = 0.0f;         // seconds of rate emission after Play
    float Lifetime = 1.0f;                 // seconds each particle flies
    FloatRange StartSpeed{100.0f, 300.0f}; // canvas units per second
    FloatRange StartSize{24.0f, 24.0f};    // canvas units (square)
    UI::Color StartColor;
    Vector2 Gravity; // canvas units per second²
    std::string Sprite;
    eTimescaleMode TimescaleMode = eTimescaleMode::Scaled;

    Handle<GameObject> EmitterConstraint;
    Handle<GameObject> AttractorTarget;
    float AttractionStart = 0.0f; // 0..1 of a particle's life
    Tween AttractionCurve = Tween::FromEase(eEase::InCubic);

    EffectEvent<> OnStart;
    EffectEvent<> OnParticleArrived;
    EffectEvent<> OnLastParticleArrived;

    // Restarts the effect; resumes it when paused.
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const { return m_Playing; }
    bool IsPaused() const { return m_Paused; }

    const std::vector<UIParticle>& Particles() const { return m_Particles; }
    int ParticleCount() const { return static_cast<int>(m_Particles.size()); }

    std::string mainTexture() const override { return Sprite; }

protected:
    void OnFrame() override;
    void OnDisabled() override;
    void OnPopulateMesh(UI::VertexHelper& _helper) override;

private:
    void Emit(int _count);
    // A point of `_object` in this effect's local space: a random point of its rect (or its centre) for a
    // UI object, its projection through the main camera for a world object.
    Vector2 LocalPointOf(const GameObject& _object, bool _randomInRect);
    Vector2 EmitPoint();
    int DueByRate() const;
    // Moves every particle by `_delta`; returns the number that arrived.
    int Simulate(TimeUnits _delta);

    std::vector<UIParticle> m_Particles;
    RandomGenerator m_Random;
    bool m_Playing = false;
    bool m_Paused = false;
    bool m_Started = false;
    int m_Arrived = 0;
    int m_EmittedByRate = 0;
    TimeUnits m_EmitElapsed = 0;
    std::int64_t m_PlayFrame = -1;
    std::uint64_t m_Generation = 0;
};

} // namespace Engine
