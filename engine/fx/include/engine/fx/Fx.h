#pragma once

// Animation effects (namespace Engine::Fx).
namespace Engine
{
}
