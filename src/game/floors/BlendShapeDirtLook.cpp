/*
 * Once per late frame, compares the model's blend shape weight with the clean weight and switches
 * the patch to match.
 */
#include "game/floors/BlendShapeDirtLook.h"

#include <engine/GameObject.h>
#include <engine/world/SkinnedMeshRenderer.h>

namespace QF::Game::Components::Stations::Production
{

void BlendShapeDirtLook::OnLateFrame()
{
    const auto* model = GetComponent<Engine::SkinnedMeshRenderer>();
    Engine::GameObject* patch = Patch.Get();
    if (model == nullptr || patch == nullptr)
        return;
    // Strictly below: at 99.5 the patch still shows, at 100 it is hidden.
    const bool dirty = model->GetBlendShapeWeight(0) < kCleanWeight;
    if (patch->activeSelf() != dirty)
        patch->SetActive(dirty);
}

} // namespace QF::Game::Components::Stations::Production
