/*
 * Keeps one shared list of enabled raycasters, in the order they were enabled; enabling adds an
 * entry once, and disabling or destruction removes it.
 */
#include "engine/ui/BaseRaycaster.h"

#include <algorithm>

namespace Engine::UI
{
namespace
{
std::vector<BaseRaycaster*>& Registry()
{
    static std::vector<BaseRaycaster*> registry;
    return registry;
}
} // namespace

// The list holds raw pointers, so none may outlive its raycaster; erasing an absent one does
// nothing.
BaseRaycaster::~BaseRaycaster()
{
    std::erase(Registry(), this);
}

const std::vector<BaseRaycaster*>& BaseRaycaster::All()
{
    return Registry();
}

void BaseRaycaster::OnEnabled()
{
    auto& registry = Registry();
    if (std::find(registry.begin(), registry.end(), this) == registry.end())
        registry.push_back(this);
}

void BaseRaycaster::OnDisabled()
{
    std::erase(Registry(), this);
}

} // namespace Engine::UI
