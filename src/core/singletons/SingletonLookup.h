#pragma once

#include <engine/Log.h>

#include <fmt/format.h>

#include <string_view>

namespace QF::Core::Utilities
{

// The error of a singleton type with no instance: "<full type name> instance could not be found." + hint.
inline void LogMissingInstance(std::string_view _typeName, std::string_view _hint = {})
{
    Engine::Debug::LogError(fmt::format("{0} instance could not be found.{1}", _typeName, _hint));
}

} // namespace QF::Core::Utilities
