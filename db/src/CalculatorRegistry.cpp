#include "db/Calculator.h"

namespace Db
{

CalculatorRegistry& CalculatorRegistry::Global()
{
    static CalculatorRegistry registry;
    return registry;
}

void CalculatorRegistry::Unregister(std::string_view _name)
{
    const auto it = m_Entries.find(_name);
    if (it != m_Entries.end())
        m_Entries.erase(it);
}

} // namespace Db
