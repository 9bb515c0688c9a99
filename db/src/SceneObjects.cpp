#include "db/SceneObjects.h"

namespace Db
{
namespace
{

SceneObjectResolver& Resolver()
{
    static SceneObjectResolver resolver;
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
