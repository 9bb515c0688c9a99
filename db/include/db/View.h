#pragma once

#include <string>
#include <vector>

namespace Db
{

class Table;

// A view over several tables: a view relation may hold a row of any member table. Rows of a view are
// ordinary rows; their table tells which member they belong to.
class View
{
public:
    View(std::string _name, std::vector<Table*> _members)
        : m_Name(std::move(_name)), m_Members(std::move(_members))
    {
    }

    const std::string& Name() const { return m_Name; }
    const std::vector<Table*>& Members() const { return m_Members; }
    bool Contains(const Table* _table) const;

private:
    std::string m_Name;
    std::vector<Table*> m_Members;
};

} // namespace Db
