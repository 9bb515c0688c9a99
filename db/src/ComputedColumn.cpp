/*
 * Computes a cell on each read by handing a registered calculator the column and row. The
 * calculator is found by its schema name, either ahead of time by Bind or on the first read, and
 * then kept.
 */
#include "db/ComputedColumn.h"

#include "db/Table.h"
#include "db/TableRow.h"

#include <engine/Log.h>
#include <fmt/format.h>

namespace Db
{

template <class T> T ComputedColumn<T>::Get(int _index) const
{
    CheckIndex(_index);
    if (!m_Calculator)
    {
        m_Calculator = CalculatorRegistry::Global().Find<T>(Schema().Calculator);
        if (!m_Calculator)
        {
            // Reads go on returning T{} and searching again until a calculator is registered, but
            // the error is logged once per column.
            if (!m_ReportedUnbound)
            {
                m_ReportedUnbound = true;
                Engine::Debug::LogError(fmt::format("GameDatabase: {0}.{1} read without a calculator \"{2}\"",
                                                    GetTable().Name(), Name(), Schema().Calculator));
            }
            return T{};
        }
    }
    const CalculatorContext context{*this, *GetTable().RowAt(_index)};
    return m_Calculator->Get(context);
}

template <class T> bool ComputedColumn<T>::Bind(const CalculatorRegistry& _registry)
{
    m_Calculator = _registry.Find<T>(Schema().Calculator);
    return m_Calculator != nullptr;
}

template class ComputedColumn<bool>;
template class ComputedColumn<float>;
template class ComputedColumn<std::int32_t>;
template class ComputedColumn<Value>;
template class ComputedColumn<DateTime>;

} // namespace Db
