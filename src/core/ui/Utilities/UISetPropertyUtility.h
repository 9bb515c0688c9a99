#pragma once

#include <engine/Object.h>
#include <engine/ui/DrawList.h>

#include <utility>

namespace QF::UI::Core::Utilities
{

// Property setters with change detection: each replaces the stored value in place and reports whether it
// changed.
class UISetPropertyUtility
{
public:
    UISetPropertyUtility() = delete;

    // False when all four channels are exactly equal.
    static bool SetColor(Engine::UI::Color& _currentValue, Engine::UI::Color _newValue)
    {
        return SetStruct(_currentValue, _newValue);
    }

    // Value types, by their own equality.
    template <class T> static bool SetStruct(T& _currentValue, T _newValue)
    {
        if (_currentValue == _newValue)
            return false;
        _currentValue = std::move(_newValue);
        return true;
    }

    // References: false when both are empty or both name the same object.
    template <class T> static bool SetClass(Engine::Handle<T>& _currentValue, T* _newValue)
    {
        if (_currentValue.Get() == _newValue)
            return false;
        _currentValue = _newValue;
        return true;
    }
};

} // namespace QF::UI::Core::Utilities
