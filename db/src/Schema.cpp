/*
 * Finds schema entries by exact name with one shared linear search, returning null when the name
 * is unknown.
 */
#include "db/Schema.h"

#include <algorithm>

namespace Db
{
namespace
{

template <class T> const T* FindByName(const std::vector<T>& _items, std::string_view _name)
{
    const auto it =
        std::find_if(_items.begin(), _items.end(), [&](const T& _item) { return _item.Name == _name; });
    // The pointer leads into the searched vector, so it holds until that vector changes; of two
    // equal names the first is returned.
    return it == _items.end() ? nullptr : &*it;
}

} // namespace

const ColumnSchema* TableSchema::FindColumn(std::string_view _name) const
{
    return FindByName(Columns, _name);
}
const TableSchema* DatabaseSchema::FindTable(std::string_view _name) const
{
    return FindByName(Tables, _name);
}
const ViewSchema* DatabaseSchema::FindView(std::string_view _name) const
{
    return FindByName(Views, _name);
}
const EnumSchema* DatabaseSchema::FindEnum(std::string_view _name) const
{
    return FindByName(Enums, _name);
}
const SlotSchema* DatabaseSchema::FindSlot(std::string_view _name) const
{
    return FindByName(Slots, _name);
}

} // namespace Db
