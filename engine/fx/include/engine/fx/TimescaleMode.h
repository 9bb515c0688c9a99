#pragma once

namespace Engine
{

// The clock an effect runs on.
enum class eTimescaleMode
{
    Scaled,   // game time: follows the time scale
    Unscaled, // real time
};

} // namespace Engine
