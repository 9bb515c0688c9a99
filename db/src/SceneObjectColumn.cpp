/*
 * Stores an id per row and resolves it to a scene object on each Get, so an object that appears or
 * goes later is noticed. Changing the id raises the change event.
 */
#include "db/SceneObjectColumn.h"

#include "db/SceneObjects.h"

namespace Db
{

SceneObjectColumn::SceneObjectColumn(Table& _table, const ColumnSchema& _schema) : Column(_table, _schema) {}

Engine::IdentifiedObject* SceneObjectColumn::Get(int _index) const
{
    return ResolveSceneObject(GetId(_index));
}

const DatabaseId& SceneObjectColumn::GetId(int _index) const
{
    CheckIndex(_index);
    return m_Ids[static_cast<std::size_t>(_index)];
}

void SceneObjectColumn::SetId(int _index, const DatabaseId& _id)
{
    CheckIndex(_index);
    m_Ids[static_cast<std::size_t>(_index)] = _id;
    RaiseChanged(_index);
}

} // namespace Db
