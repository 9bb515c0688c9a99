#pragma once

#include "db/DateTime.h"
#include "db/Fwd.h"
#include "db/Value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace Db
{

// What a calculator receives: the column being read and the row being read.
struct CalculatorContext
{
    const Db::Column& Column;
    TableRow& Row;
};

// Computes the value of a coded or formula column on every read; nothing is cached.
// T is bool, float, std::int32_t ("int"), Value ("untyped") or DateTime (formula columns only).
template <class T> class ColumnCalculator
{
public:
    virtual ~ColumnCalculator() = default;
    virtual T Get(const CalculatorContext& _context) = 0;
};

// A calculator from a function, for calculators without state.
template <class T> class FunctionCalculator final : public ColumnCalculator<T>
{
public:
    explicit FunctionCalculator(std::function<T(const CalculatorContext&)> _function)
        : m_Function(std::move(_function))
    {
    }
    T Get(const CalculatorContext& _context) override { return m_Function(_context); }

private:
    std::function<T(const CalculatorContext&)> m_Function;
};

// Calculators and formula functions by the name the asset stores for a coded column ("calculator",
// e.g. "CalculateCurrentDay") or a formula column ("formula", e.g. "Stage.CurrentIncrementalLevel").
// Register them before the database loads; the load binds every computed column and reports, in one
// warning line, every column whose name has no calculator of its value type. The same set of columns is
// reported once per process (every rebuild of a slot load would name it again).
class CalculatorRegistry
{
public:
    using Entry =
        std::variant<std::shared_ptr<ColumnCalculator<bool>>, std::shared_ptr<ColumnCalculator<float>>,
                     std::shared_ptr<ColumnCalculator<std::int32_t>>,
                     std::shared_ptr<ColumnCalculator<Value>>, std::shared_ptr<ColumnCalculator<DateTime>>>;

    // The registry the database binds against.
    static CalculatorRegistry& Global();

    // Registering a name again replaces the earlier calculator.
    template <class T> void Register(std::string _name, std::shared_ptr<ColumnCalculator<T>> _calculator)
    {
        m_Entries[std::move(_name)] = Entry(std::move(_calculator));
    }
    template <class T> void Register(std::string _name, std::function<T(const CalculatorContext&)> _function)
    {
        Register<T>(std::move(_name), std::make_shared<FunctionCalculator<T>>(std::move(_function)));
    }
    // The calculator of that name and value type, or nullptr.
    template <class T> std::shared_ptr<ColumnCalculator<T>> Find(std::string_view _name) const
    {
        const auto it = m_Entries.find(_name);
        if (it == m_Entries.end())
            return nullptr;
        const auto* found = std::get_if<std::shared_ptr<ColumnCalculator<T>>>(&it->second);
        return found ? *found : nullptr;
    }
    bool Contains(std::string_view _name) const { return m_Entries.find(_name) != m_Entries.end(); }
    void Unregister(std::string_view _name);
    void Clear() { m_Entries.clear(); }

    // True the first time this process notes that set of unbound columns (as the warning lists them).
    static bool IsFirstReportOfUnbound(const std::string& _columns);
    // Tests: every set is reported again.
    static void ForgetReportedUnbound();

private:
    std::map<std::string, Entry, std::less<>> m_Entries;
};

} // namespace Db
