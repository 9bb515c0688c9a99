/*
 * Simulates particles and draws them as quads inside a UI graphic, with positions in the graphic's
 * own local space. Play() resets the run and emits the burst; each later frame ages and moves the
 * particles, emits those due by rate, raises arrival events and ends the run once emission is over
 * and no particle is left. Listeners may restart or stop the effect, so the frame handler compares
 * m_Generation after the events it raises and carries on.
 */
#include "engine/fx/UIParticleEffect.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/world/Camera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Engine
{
namespace
{

constexpr float kFullTurn = 2.0f * std::numbers::pi_v<float>;

TimeUnits ToUnits(float _seconds)
{
    return _seconds > 0.0f
               ? static_cast<TimeUnits>(std::llround(static_cast<double>(_seconds) * kUnitsPerSecond))
               : 0;
}

float ToSeconds(TimeUnits _units)
{
    return static_cast<float>(UnitsToSeconds(_units));
}

} // namespace

// Particles are decoration, so the graphic must not catch pointer input meant for elements behind
// it.
UIParticleEffect::UIParticleEffect()
{
    SetRaycastTarget(false);
}

// Copies the settings only; live particles and the progress of a run stay with the original.
UIParticleEffect::UIParticleEffect(const UIParticleEffect& _other)
    : Graphic(_other), BurstCount(_other.BurstCount), Rate(_other.Rate),
      EmissionDuration(_other.EmissionDuration), Lifetime(_other.Lifetime), StartSpeed(_other.StartSpeed),
      StartSize(_other.StartSize), StartColor(_other.StartColor), Gravity(_other.Gravity),
      Sprite(_other.Sprite), TimescaleMode(_other.TimescaleMode), EmitterConstraint(_other.EmitterConstraint),
      AttractorTarget(_other.AttractorTarget), AttractionStart(_other.AttractionStart),
      AttractionCurve(_other.AttractionCurve)
{
}

void UIParticleEffect::Play()
{
    // Playing a paused effect resumes it: particles and counters are kept, and no new burst is
    // emitted.
    if (m_Playing && m_Paused)
    {
        m_Paused = false;
        return;
    }
    ++m_Generation;
    m_Particles.clear();
    m_Random.Seed(Random::NextSeed());
    m_Playing = true;
    m_Paused = false;
    m_Started = false;
    m_Arrived = 0;
    m_EmittedByRate = 0;
    m_EmitElapsed = 0;
    m_PlayFrame = Time::frameCount();
    SetVerticesDirty();
    // Comes last because it can raise OnStart, whose listener may stop or replay the effect and
    // needs the run fully set up.
    Emit(BurstCount);
}

void UIParticleEffect::Pause()
{
    if (m_Playing)
        m_Paused = true;
}

void UIParticleEffect::Stop()
{
    ++m_Generation;
    m_Playing = false;
    m_Paused = false;
    if (!m_Particles.empty())
    {
        m_Particles.clear();
        SetVerticesDirty();
    }
}

// Converts an object's place to this graphic's local space. Objects with a rect under a canvas
// convert directly, using a random point in the rect or its centre; others are projected through
// the main camera. With no main camera or no hit on the rectangle, the result is a default
// Vector2.
Vector2 UIParticleEffect::LocalPointOf(const GameObject& _object, bool _randomInRect)
{
    const UI::RectTransform& self = rectTransform();
    if (auto* rect = _object.GetComponent<UI::RectTransform>();
        rect != nullptr && UI::Canvas::Find(_object) != nullptr)
    {
        const UI::Rect r = rect->rect();
        const Vector2 local = _randomInRect
                                  ? Vector2{r.x + r.width * static_cast<float>(m_Random.NextDouble()),
                                            r.y + r.height * static_cast<float>(m_Random.NextDouble())}
                                  : r.center();
        return self.InverseTransformPoint(rect->TransformPoint(local));
    }
    const Camera* camera = Camera::main();
    if (camera == nullptr)
        return {};
    const Vector3 screen = camera->WorldToScreenPoint(_object.transform().position());
    UI::Canvas* own = canvas();
    Vector2 local;
    if (!UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            self, {screen.x, screen.y}, own != nullptr ? own->eventCamera() : nullptr, local))
        return {};
    return local;
}

Vector2 UIParticleEffect::EmitPoint()
{
    if (const GameObject* emitter = EmitterConstraint.Get())
        return LocalPointOf(*emitter, true);
    return LocalPointOf(gameObject(), true);
}

// Does nothing for a count of zero or less, so OnStart waits for the first real emission, which
// may come from the rate and not the burst.
void UIParticleEffect::Emit(int _count)
{
    if (_count <= 0)
        return;
    // At least one unit, which keeps the age / lifetime division defined.
    const TimeUnits lifetime = std::max<TimeUnits>(ToUnits(Lifetime), 1);
    for (int i = 0; i < _count; ++i)
    {
        UIParticle& p = m_Particles.emplace_back();
        p.Position = p.FreePosition = EmitPoint();
        const float angle = static_cast<float>(m_Random.NextDouble()) * kFullTurn;
        // A maximum below the minimum is raised to it, so the range is never reversed.
        const float speed = m_Random.Range(StartSpeed.Min, std::max(StartSpeed.Min, StartSpeed.Max));
        p.Velocity = Vector2{std::cos(angle), std::sin(angle)} * speed;
        p.Size = m_Random.Range(StartSize.Min, std::max(StartSize.Min, StartSize.Max));
        p.Lifetime = lifetime;
    }
    SetVerticesDirty();
    // Set before the event, so OnStart is raised once per run even if its listener replays the
    // effect.
    if (!m_Started)
    {
        m_Started = true;
        OnStart.Invoke();
    }
}

// Counts from the start of the run and not per frame, so fractions are not lost. At a rate of 10,
// 0.25 s gives floor(2.5) = 2; with 1 already emitted, 1 is due.
int UIParticleEffect::DueByRate() const
{
    if (Rate <= 0.0f)
        return 0;
    // Time beyond the emission window adds nothing, so a long last frame cannot emit too many.
    const TimeUnits window = std::min(m_EmitElapsed, ToUnits(EmissionDuration));
    const double due = std::floor(UnitsToSeconds(window) * static_cast<double>(Rate));
    return static_cast<int>(std::min(due, static_cast<double>(std::numeric_limits<int>::max()))) -
           m_EmittedByRate;
}

// Returns how many particles reached the end of their life while an attractor was set; without
// one, they expire uncounted.
int UIParticleEffect::Simulate(TimeUnits _delta)
{
    const GameObject* attractor = AttractorTarget.Get();
    const Vector2 target = attractor != nullptr ? LocalPointOf(*attractor, false) : Vector2{};
    const float dt = ToSeconds(_delta);
    const float pullFrom = std::clamp(AttractionStart, 0.0f, 1.0f);
    int arrived = 0;
    std::erase_if(
        m_Particles,
        [&](UIParticle& _p)
        {
            _p.Age += _delta;
            // The free path is kept apart from the drawn position, so the attraction is blended in
            // afresh each frame and does not build up. It uses the old velocity plus half the
            // gravity term, so the path does not depend on frame length.
            _p.FreePosition = _p.FreePosition + _p.Velocity * dt + Gravity * (0.5f * dt * dt);
            _p.Velocity = _p.Velocity + Gravity * dt;
            if (_p.Age >= _p.Lifetime)
            {
                arrived += attractor != nullptr ? 1 : 0;
                return true;
            }
            _p.Position = _p.FreePosition;
            if (attractor != nullptr)
            {
                const float life =
                    static_cast<float>(static_cast<double>(_p.Age) / static_cast<double>(_p.Lifetime));
                // Rescales the rest of the life to 0..1: with a start of 0.5 and 0.75 of the life
                // gone, pull is 0.5. A start of 1 gives no pull and avoids dividing by zero.
                const float pull =
                    pullFrom < 1.0f ? std::clamp((life - pullFrom) / (1.0f - pullFrom), 0.0f, 1.0f) : 0.0f;
                _p.Position = _p.FreePosition + (target - _p.FreePosition) * AttractionCurve.Evaluate(pull);
            }
            return false;
        });
    return arrived;
}

void UIParticleEffect::OnFrame()
{
    // Nothing moves in the frame of the play itself.
    if (!m_Playing || m_Paused || Time::frameCount() == m_PlayFrame)
        return;
    const TimeUnits delta =
        TimescaleMode == eTimescaleMode::Scaled ? Time::DeltaUnits() : Time::UnscaledDeltaUnits();
    const std::uint64_t generation = m_Generation;
    const bool hadParticles = !m_Particles.empty();
    // Runs before the emission, so new particles do not age or move in the frame that creates
    // them.
    const int arrived = Simulate(delta);
    m_EmitElapsed += delta;
    const int due = DueByRate();
    // Updated before Emit(), whose event may restart the run and zero this counter. A lowered rate
    // can make the due count negative, which must not reduce the total.
    m_EmittedByRate += std::max(due, 0);
    Emit(due);
    if (generation != m_Generation)
        return; // a start listener restarted or stopped the effect
    // The earlier state counts too: when the last particle has just expired, its quad must still
    // be cleared.
    if (hadParticles || !m_Particles.empty())
        SetVerticesDirty();
    // Events wait until the simulation is done, so listeners do not change the particle list while
    // it is being walked.
    for (int i = 0; i < arrived; ++i)
    {
        ++m_Arrived;
        OnParticleArrived.Invoke();
        if (generation != m_Generation)
            return;
    }
    const bool emitting = Rate > 0.0f && m_EmitElapsed < ToUnits(EmissionDuration);
    if (emitting || !m_Particles.empty())
        return;
    // The run is closed before the last event, so a listener can play the effect again.
    m_Playing = false;
    ++m_Generation;
    if (m_Arrived > 0)
        OnLastParticleArrived.Invoke();
}

// Ends the run without raising arrival events.
void UIParticleEffect::OnDisabled()
{
    Stop();
    Graphic::OnDisabled();
}

void UIParticleEffect::OnPopulateMesh(UI::VertexHelper& _helper)
{
    const UI::Color tint = StartColor * color();
    for (const UIParticle& p : m_Particles)
    {
        // Position is the centre of the quad: size 8 at (10, 10) gives a rect from (6, 6) to (14,
        // 14).
        const float half = p.Size * 0.5f;
        _helper.AddRect(UI::Rect{p.Position.x - half, p.Position.y - half, p.Size, p.Size},
                        UI::Rect{0, 0, 1, 1}, tint);
    }
}

} // namespace Engine
