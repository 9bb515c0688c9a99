#pragma once

namespace Engine
{
class Scene;
}

namespace QF::Game::Scenes
{

// "SceneUI": one object per screen and popup, under one canvas object.
void BuildInterfaceScene(Engine::Scene& _scene);

} // namespace QF::Game::Scenes
