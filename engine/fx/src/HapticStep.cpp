#include "engine/fx/HapticStep.h"

#include "engine/fx/Haptics.h"

namespace Engine
{

void HapticStep::CustomPlay(Vector3 /*_position*/, float /*_intensity*/)
{
    Haptics::Play(Preset);
}

} // namespace Engine
