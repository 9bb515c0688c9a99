#include "db/SceneObjects.h"

#include <engine/IdentifiedObject.h>

namespace Db
{
namespace
{

// By default a stored id names a live engine object carrying that id.
SceneObjectResolver& Resolver()
{
    static SceneObjectResolver resolver = [](const DatabaseId& _id) {
        return Engine::IdentifiedObject::Find({_id.First, _id.Second});
    };
    return resolver;
}

} // namespace

void SetSceneObjectResolver(SceneObjectResolver _resolver)
{
    Resolver() = std::move(_resolver);
}

Engine::IdentifiedObject* ResolveSceneObject(const DatabaseId& _id)
{
    if (_id.IsEmpty() || !Resolver())
        return nullptr;
    return Resolver()(_id);
}

} // namespace Db
