#pragma once

#include "db/Column.h"

#include <vector>

namespace Db
{

// Scene-object reference: stores an id; a read yields the scene object registered under it (SceneObjects.h).
// Generated setters taking an object store its id through SetId.
class SceneObjectColumn final : public Column
{
public:
    SceneObjectColumn(Table& _table, const ColumnSchema& _schema);

    // The registered object carrying the stored id, or nullptr when none is loaded.
    Engine::IdentifiedObject* Get(int _index) const;
    const DatabaseId& GetId(int _index) const;
    void SetId(int _index, const DatabaseId& _id);

    Value GetValue(int _index) const override { return Value(Get(_index)); }

private:
    void InsertRow() override { m_Ids.emplace_back(); }
    void EraseRow(int _index) override { m_Ids.erase(m_Ids.begin() + _index); }
    void ResetRow(int _index) override { m_Ids[static_cast<std::size_t>(_index)] = DatabaseId(); }

    std::vector<DatabaseId> m_Ids;
};

} // namespace Db
