#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/ui/DrawList.h"

#include <cstdint>
#include <vector>

namespace Engine
{

// One live particle, in world space.
struct Particle
{
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;      // seconds
    float lifetime = 1.0f; // seconds
    float size = 0.1f;
    UI::Color color;
};

enum class eParticleStop
{
    StopEmitting,         // live particles finish their lives
    StopEmittingAndClear, // live particles vanish at once
};

// A simple emitter: from Play it emits `burstCount` particles at once, then `emissionRate` a second, at the
// object's position, moving along the object's up within `spreadAngle` degrees at `startSpeed`. A
// non-looping system stops emitting after `duration` seconds. Particles live `startLifetime` seconds, at
// most `maxParticles` at a time. It simulates in OnFrame with game time, so nothing moves while its object
// is inactive. Directions come from a generator of its own (`randomSeed`), never the shared one, so effects
// leave the game's random draws alone.
//
// With playOnAwake it plays from its first frame (so settings made right after AddComponent count) and again
// at every later activation.
//
// isPlaying is true from Play until Stop, or, without looping, until the duration has passed and the last
// particle has died. Play and Stop act on the particle systems below the object as well (inactive ones
// included) unless told otherwise.
class ParticleSystem : public Component
{
public:
    struct Settings
    {
        float duration = 5.0f;
        bool looping = true;
        bool playOnAwake = true;
        float startLifetime = 1.0f;
        float startSpeed = 1.0f;
        float startSize = 0.1f;
        UI::Color startColor;
        float emissionRate = 10.0f;
        int burstCount = 0;
        int maxParticles = 100;
        float spreadAngle = 25.0f;
        std::uint64_t randomSeed = 1;
    };

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& _other);

    const Settings& settings() const { return m_Settings; }
    void SetSettings(const Settings& _settings) { m_Settings = _settings; }

    void Play(bool _withChildren = true);
    void Stop(bool _withChildren = true, eParticleStop _behaviour = eParticleStop::StopEmitting);
    void Clear(bool _withChildren = true);

    bool isPlaying() const { return m_Playing; }
    bool isEmitting() const { return m_Emitting; }
    // Seconds since Play (into the current cycle when looping).
    float time() const { return m_Time; }
    int particleCount() const { return static_cast<int>(m_Particles.size()); }
    // Particles emitted since the last Play.
    std::int64_t emittedCount() const { return m_Emitted; }
    const std::vector<Particle>& particles() const { return m_Particles; }

    // Advances by `_deltaTime` seconds (OnFrame calls it with the frame's game time).
    void Simulate(float _deltaTime);

protected:
    void OnStarted() override;
    void OnEnabled() override;
    void OnFrame() override;

private:
    std::vector<ParticleSystem*> Targets(bool _withChildren);
    void PlaySelf();
    void Emit(int _count);

    Settings m_Settings;
    std::vector<Particle> m_Particles;
    RandomGenerator m_Random;
    float m_Time = 0.0f;
    float m_EmitCarry = 0.0f; // fraction of a particle owed to the next frame
    std::int64_t m_Emitted = 0;
    bool m_Playing = false;
    bool m_Emitting = false;
    bool m_Started = false;
};

} // namespace Engine
