#pragma once

#include "engine/fx/FeedbackStep.h"

#include <string>

namespace Engine
{

// Plays a sound once when the step starts (in either direction unless PlayBackward is off; not on a skip),
// through the effects group at Volume × intensity (clamped to 0..1). An empty clip plays nothing.
class SoundStep final : public FeedbackStep
{
public:
    SoundStep() { m_Duration = 0.0f; }

    std::string Clip;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    // Off: a backward play (a window hiding) is silent.
    bool PlayBackward = true;

    std::unique_ptr<FeedbackStep> Clone() const override { return std::make_unique<SoundStep>(*this); }

protected:
    void CustomPlay(Vector3 _position, float _intensity) override;
};

} // namespace Engine
