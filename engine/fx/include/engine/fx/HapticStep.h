#pragma once

#include "engine/fx/FeedbackStep.h"
#include "engine/fx/IHapticsDevice.h"

namespace Engine
{

// Plays a haptic preset when the step starts (in either direction; not on a skip).
class HapticStep final : public FeedbackStep
{
public:
    HapticStep() { m_Duration = 0.0f; }

    eHapticPreset Preset = eHapticPreset::Light;

    std::unique_ptr<FeedbackStep> Clone() const override { return std::make_unique<HapticStep>(*this); }

protected:
    void CustomPlay(Vector3 _position, float _intensity) override;
};

} // namespace Engine
