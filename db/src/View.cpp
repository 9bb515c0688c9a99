/*
 * Tests whether a table belongs to a view; null never does.
 */
#include "db/View.h"

#include <algorithm>

namespace Db
{

bool View::Contains(const Table* _table) const
{
    return _table && std::find(m_Members.begin(), m_Members.end(), _table) != m_Members.end();
}

} // namespace Db
