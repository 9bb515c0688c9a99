#pragma once

#include <db/DatabaseId.h>

namespace Engine
{
class Scene;
}

namespace QF::Game::Scenes
{

// A chapter scene, built from the rows in data order and placed by the chapter's layout file: the chapter
// controller with one stage controller per Stage row, each holding its floors (their slots in Airport row
// order, so the lobby's first station is the reception), waiting points and structures; the places where
// guests, the investor and workers appear; the roof and the lawn; the cameras and the world input. The
// elevator manager, when there is one, gets one elevator entry per floor built (its list starts anew).
// Nothing is built when the chapter row no longer exists; without a readable layout (logged) the stages stay
// empty, and a floor or slot missing from it (logged) is left out.
void BuildChapterScene(Engine::Scene& _scene, const Db::DatabaseId& _chapterId);

} // namespace QF::Game::Scenes
