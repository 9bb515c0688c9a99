#pragma once

#include <string_view>

namespace QF::Core::Data
{

// The resource folder the start-up loads its data assets from.
inline constexpr std::string_view kDataFolder = "Data";

// Registers the factories of the data assets of the "Data" folder (once per process).
void RegisterCoreDataAssets();

} // namespace QF::Core::Data
