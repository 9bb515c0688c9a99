/*
 * Emits particles in a cone about the object's up direction and moves them in straight lines until
 * their lifetime ends. Play resets the clock and emits a burst; each frame, Simulate ages the
 * particles, removes the expired ones and emits new ones at the set rate. Two flags carry the
 * state: emitting means new particles may still come, while playing also covers the time in which
 * the last ones fade out.
 */
#include "engine/world/ParticleSystem.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/world/Rotations.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

// A copy takes the settings but none of the live particles or the running state.
ParticleSystem::ParticleSystem(const ParticleSystem& _other)
    : Component(_other), m_Settings(_other.m_Settings)
{
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool _withChildren)
{
    if (!_withChildren)
        return {this};
    return GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool _withChildren)
{
    for (ParticleSystem* system : Targets(_withChildren))
        system->PlaySelf();
}

void ParticleSystem::PlaySelf()
{
    // Playing again during emission changes nothing. Once emission has ended a restart is allowed,
    // and particles still alive stay.
    if (m_Emitting)
        return;
    // Seeding on each start makes runs with the same settings draw the same random sequence.
    m_Random.Seed(m_Settings.randomSeed);
    m_Playing = true;
    m_Emitting = true;
    m_Time = 0.0f;
    m_EmitCarry = 0.0f;
    m_Emitted = 0;
    Emit(m_Settings.burstCount);
}

void ParticleSystem::Stop(bool _withChildren, eParticleStop _behaviour)
{
    for (ParticleSystem* system : Targets(_withChildren))
    {
        // Particles that are not cleared keep moving in Simulate, although the system no longer
        // counts as playing.
        system->m_Playing = false;
        system->m_Emitting = false;
        if (_behaviour == eParticleStop::StopEmittingAndClear)
            system->m_Particles.clear();
    }
}

void ParticleSystem::Clear(bool _withChildren)
{
    for (ParticleSystem* system : Targets(_withChildren))
        system->m_Particles.clear();
}

void ParticleSystem::OnStarted()
{
    m_Started = true;
    if (m_Settings.playOnAwake)
        Play(false);
}

void ParticleSystem::OnEnabled()
{
    // On the first enable the started flag is not yet set, so OnStarted does the playing; later
    // enables do it here.
    if (m_Started && m_Settings.playOnAwake)
        Play(false);
}

void ParticleSystem::OnFrame()
{
    Simulate(Time::deltaTime());
}

void ParticleSystem::Emit(int _count)
{
    // Never negative, even if the maximum was lowered below the number alive.
    const int room = std::max(0, m_Settings.maxParticles - particleCount());
    const int count = std::min(_count, room);
    const Transform& t = transform();
    for (int i = 0; i < count; ++i)
    {
        // A direction inside the cone about the object's up.
        const float tilt = m_Random.Range(0.0f, m_Settings.spreadAngle);
        const float turn = m_Random.Range(0.0f, 360.0f);
        // The tilt leans the direction away from up, then the turn swings it round the cone.
        const Quaternion spread = AngleAxis(turn, Vector3::up()) * AngleAxis(tilt, Vector3::right());
        const Vector3 direction = t.rotation() * (spread * Vector3::up());
        Particle particle;
        particle.position = t.position();
        particle.velocity = direction * m_Settings.startSpeed;
        particle.lifetime = m_Settings.startLifetime;
        particle.size = m_Settings.startSize;
        particle.color = m_Settings.startColor;
        m_Particles.push_back(particle);
        ++m_Emitted;
    }
}

void ParticleSystem::Simulate(float _deltaTime)
{
    const float dt = std::max(0.0f, _deltaTime);
    // Existing particles advance before any are emitted, so new ones begin at age zero and first
    // move in the next call.
    for (Particle& particle : m_Particles)
    {
        particle.age += dt;
        particle.position += particle.velocity * dt;
    }
    std::erase_if(m_Particles, [](const Particle& _p) { return _p.age >= _p.lifetime; });

    if (m_Emitting)
    {
        float emitting = dt;
        // Only the part of the frame inside the duration emits: with duration 1, time 0.75 and a
        // step of 0.5, that is 0.25 s.
        if (!m_Settings.looping)
            emitting = std::max(0.0f, std::min(dt, m_Settings.duration - m_Time));
        m_Time += dt;
        if (m_Settings.looping && m_Settings.duration > 0.0f)
            m_Time = std::fmod(m_Time, m_Settings.duration);
        // The carry keeps fractions between frames: at a rate of 10 and steps of 0.25 s, the first
        // gives 2.5 and emits 2, the next reaches 3.0 and emits 3.
        m_EmitCarry += std::max(0.0f, m_Settings.emissionRate) * emitting;
        const float whole = std::floor(m_EmitCarry);
        m_EmitCarry -= whole;
        // Emit drops whatever does not fit under maxParticles; the cap keeps the count an int.
        Emit(static_cast<int>(std::min(whole, static_cast<float>(std::max(0, m_Settings.maxParticles)))));
        if (!m_Settings.looping && m_Time >= m_Settings.duration)
            m_Emitting = false;
    }
    // A system that ended by itself stops playing only when its last particle is gone.
    if (m_Playing && !m_Emitting && m_Particles.empty())
        m_Playing = false;
}

} // namespace Engine
