/*
 * Counts a hit as valid only with object and raycaster.
 */
#include "engine/ui/RaycastResult.h"

#include "engine/ui/BaseRaycaster.h"

namespace Engine::UI
{

bool RaycastResult::isValid() const
{
    return gameObject && module;
}

} // namespace Engine::UI
