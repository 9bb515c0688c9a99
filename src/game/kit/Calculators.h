#pragma once

#include <db/Calculator.h>

#include <memory>
#include <utility>

namespace QF::Game::Kit
{

// Registers a calculator class under its own name, as the asset stores it, for the value type its Get
// returns.
template <class TCalculator> void AddCalculator(Db::CalculatorRegistry& _registry, const char* _name)
{
    using TValue = decltype(std::declval<TCalculator&>().Get(std::declval<const Db::CalculatorContext&>()));
    _registry.Register<TValue>(_name, std::make_shared<TCalculator>());
}

} // namespace QF::Game::Kit
