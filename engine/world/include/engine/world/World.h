#pragma once

// The 3D world layer (namespace Engine::World3D).
namespace Engine
{
}
