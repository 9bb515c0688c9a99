#pragma once

#include <engine/Component.h>
#include <engine/Object.h>

namespace Engine
{
class GameObject;
class SkinnedMeshRenderer;
} // namespace Engine

namespace QF::Game::Components::Stations::Production
{

// Draws the dirt of a blend-shape dirt model: its patch is shown while blend shape 0 of the model on this
// object is below the full clean weight. The renderer keeps weights without deforming a mesh.
class BlendShapeDirtLook : public Engine::Component
{
public:
    static constexpr float kCleanWeight = 100.0f;

    // Scene data.
    Engine::Handle<Engine::GameObject> Patch;

protected:
    void OnLateFrame() override;
};

} // namespace QF::Game::Components::Stations::Production
