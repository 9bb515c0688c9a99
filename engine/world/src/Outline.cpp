/*
 * Registers the outline with WorldRenderer while the component is enabled, and takes it out again
 * afterwards.
 */
#include "engine/world/Outline.h"

#include "engine/world/WorldRenderer.h"

namespace Engine
{

void Outline::OnEnabled()
{
    WorldRenderer::Register(*this);
}

void Outline::OnDisabled()
{
    WorldRenderer::Unregister(*this);
}

} // namespace Engine
