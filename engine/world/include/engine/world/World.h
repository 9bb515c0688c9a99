#pragma once

// The 3D world layer lives in namespace Engine, one header per class under engine/world/.
namespace Engine
{
}
