/*
 * Keeps one shared list of the enabled colliders, in the order they were enabled, for physics
 * queries to walk. The list holds plain pointers, so disabling and destruction both take the
 * collider out.
 */
#include "engine/world/Collider.h"

#include "engine/GameObject.h"

#include <algorithm>

namespace Engine
{
namespace
{
std::vector<Collider*>& Enabled()
{
    static std::vector<Collider*> colliders;
    return colliders;
}
} // namespace

Collider::~Collider()
{
    std::erase(Enabled(), this);
}

int Collider::layer() const
{
    return gameObject().layer();
}

const std::vector<Collider*>& Collider::All()
{
    return Enabled();
}

void Collider::OnEnabled()
{
    // Removing first prevents a duplicate entry and moves a re-enabled collider to the end.
    std::erase(Enabled(), this);
    Enabled().push_back(this);
}

void Collider::OnDisabled()
{
    std::erase(Enabled(), this);
}

} // namespace Engine
