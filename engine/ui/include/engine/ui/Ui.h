#pragma once

// The UI canvas layer (namespace Engine::UI).
namespace Engine::UI
{
}
