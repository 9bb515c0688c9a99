/*
 * Holds the process-wide calculator registry and a set of unbound-calculator reports already made,
 * so that repeated loads with the same gaps are reported once.
 */
#include "db/Calculator.h"

#include <set>

namespace Db
{
namespace
{

// Main thread only, as every database load.
std::set<std::string>& ReportedUnbound()
{
    static std::set<std::string> reported;
    return reported;
}

} // namespace

CalculatorRegistry& CalculatorRegistry::Global()
{
    static CalculatorRegistry registry;
    return registry;
}

// Compares the whole text, so a changed list of columns counts as new.
bool CalculatorRegistry::IsFirstReportOfUnbound(const std::string& _columns)
{
    return ReportedUnbound().insert(_columns).second;
}

void CalculatorRegistry::ForgetReportedUnbound()
{
    ReportedUnbound().clear();
}

void CalculatorRegistry::Unregister(std::string_view _name)
{
    const auto it = m_Entries.find(_name);
    if (it != m_Entries.end())
        m_Entries.erase(it);
}

} // namespace Db
