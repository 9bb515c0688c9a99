#pragma once

// The game library: core services under src/core, subsystems under src/game/<subsystem>.
namespace QF
{
}
