#pragma once

#include <engine/Object.h>

#include <cstdint>

namespace QF::Core::UI::Components::OptimizedScrollView
{

class IOptimizedScrollRectItem;

// The owner of a recycled list: how many items there are, and what a cell shows for one of them.
class IOptimizedScrollRectDataSource
{
public:
    virtual ~IOptimizedScrollRectDataSource() = default;

    virtual std::int32_t GetItemCount() = 0;
    // Shows item `_index` (0-based) in the cell whose item component is `_item`.
    virtual void SetItem(IOptimizedScrollRectItem& _item, int _index) = 0;

protected:
    IOptimizedScrollRectDataSource() = default;
    IOptimizedScrollRectDataSource(const IOptimizedScrollRectDataSource&) = default;
    IOptimizedScrollRectDataSource& operator=(const IOptimizedScrollRectDataSource&) = default;
};

// A data source as the scroll view holds it: a source that is an engine object (a list owner component) is
// held weakly and reads as none once it is destroyed.
class DataSourceRef
{
public:
    DataSourceRef() = default;
    DataSourceRef(IOptimizedScrollRectDataSource* _source)
        : m_Source(_source), m_Object(dynamic_cast<const Engine::Object*>(_source)),
          m_IsObject(m_Object.Id() != Engine::ObjectId{})
    {
    }

    IOptimizedScrollRectDataSource* Get() const
    {
        return m_IsObject && m_Object.Get() == nullptr ? nullptr : m_Source;
    }
    IOptimizedScrollRectDataSource* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    IOptimizedScrollRectDataSource* m_Source = nullptr;
    Engine::Handle<Engine::Object> m_Object;
    bool m_IsObject = false;
};

} // namespace QF::Core::UI::Components::OptimizedScrollView
