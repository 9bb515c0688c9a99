#pragma once

#include "db/DatabaseId.h"

#include <functional>

namespace Engine
{
class IdentifiedObject;
}

namespace Db
{

// Scene-object reference columns store an id and yield the scene object registered under it. The scene
// layer owns that registry; it installs the lookup here (the game wires Engine::IdentifiedObject::Find).
// Without a resolver every reference reads as nullptr.
using SceneObjectResolver = std::function<Engine::IdentifiedObject*(const DatabaseId&)>;

void SetSceneObjectResolver(SceneObjectResolver _resolver);
Engine::IdentifiedObject* ResolveSceneObject(const DatabaseId& _id);

} // namespace Db
