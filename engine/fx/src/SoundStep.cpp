/*
 * Plays a one-shot clip with its volume scaled by intensity and clamped to 0..1, skipping backward
 * runs unless PlayBackward is set.
 */
#include "engine/fx/SoundStep.h"

#include "engine/fx/Audio.h"

#include <algorithm>

namespace Engine
{

void SoundStep::CustomPlay(Vector3 /*_position*/, float _intensity)
{
    if (Clip.empty() || (!PlayBackward && Direction() == eStepDirection::Backward))
        return;
    Audio::PlayOneShot(Clip, std::clamp(Volume * _intensity, 0.0f, 1.0f), Pitch);
}

} // namespace Engine
