/*
 * Renames a row through its stored name while keeping the table's name index in step, and
 * instantiates the column template for its value types.
 */
#include "db/StoredColumn.h"

#include "db/Table.h"

namespace Db
{

template <class T> void StoredColumn<T>::SetRowName(int _index, std::string _name)
{
    // For other value types the call does nothing.
    if constexpr (std::is_same_v<T, std::string>)
    {
        std::string old = std::move(m_Values[static_cast<std::size_t>(_index)]);
        m_Values[static_cast<std::size_t>(_index)] = std::move(_name);
        // Runs after the new name is stored, because RenameRow compares the row's current name
        // with the old one.
        GetTable().RenameRow(_index, old);
        RaiseChanged(_index);
    }
}

template class StoredColumn<std::string>;
template class StoredColumn<bool>;
template class StoredColumn<std::int32_t>;
template class StoredColumn<float>;
template class StoredColumn<double>;
template class StoredColumn<std::optional<float>>;
template class StoredColumn<DateTime>;
template class StoredColumn<Vector2>;
template class StoredColumn<Color>;
template class StoredColumn<Hashtable>;
template class StoredColumn<BigInteger>;
template class StoredColumn<PictureRef>;
template class StoredColumn<ObjectTemplateRef>;

} // namespace Db
