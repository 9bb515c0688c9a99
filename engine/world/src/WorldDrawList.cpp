/*
 * Empties geometry, items and background together, so no item outlives its indices.
 */
#include "engine/world/WorldDrawList.h"

namespace Engine
{

void WorldDrawList::Clear()
{
    geometry.vertices.clear();
    geometry.indices.clear();
    items.clear();
    background.reset();
}

} // namespace Engine
