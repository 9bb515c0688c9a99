#pragma once

#include <db/DatabaseId.h>

namespace Engine
{
class Scene;
}

namespace QF::Game::Scenes
{

// A chapter scene: the chapter controller with one stage controller per Stage row of the chapter, in stage
// order, each bound to its row; the hotel's world, the cameras and the world input. Nothing is built when
// the chapter row no longer exists.
void BuildChapterScene(Engine::Scene& _scene, const Db::DatabaseId& _chapterId);

} // namespace QF::Game::Scenes
