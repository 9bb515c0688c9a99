/*
 * Keeps a process-wide map from a two-part id to the object that carries it. OnCreated enters an
 * object, Find looks it up and OnDestroyed takes it out again, so m_Id must still be the value
 * that OnCreated saw.
 */
#include "engine/IdentifiedObject.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <unordered_map>

namespace Engine
{
namespace
{

struct IdHash
{
    std::size_t operator()(const IdentifiedObject::Id& _id) const
    {
        // The factor 31 keeps swapped halves apart: with an identity hash {1, 2} gives 1 ^ 62 = 63
        // and {2, 1} gives 2 ^ 31 = 29.
        return std::hash<std::uint64_t>()(_id.First) ^ (std::hash<std::uint64_t>()(_id.Second) * 31);
    }
};

std::unordered_map<IdentifiedObject::Id, Handle<IdentifiedObject>, IdHash>& Registry()
{
    static std::unordered_map<IdentifiedObject::Id, Handle<IdentifiedObject>, IdHash> registry;
    return registry;
}

} // namespace

IdentifiedObject* IdentifiedObject::Find(Id _id)
{
    auto it = Registry().find(_id);
    return it != Registry().end() ? it->second.Get() : nullptr;
}

void IdentifiedObject::OnCreated()
{
    auto& slot = Registry()[m_Id];
    if (slot && slot.Get() != this)
        Debug::LogWarning(fmt::format("Identified object {:016X}{:016X} registered twice ({})", m_Id.First,
                                      m_Id.Second, gameObject().name));
    // On a duplicate id the newest object takes over the entry.
    slot = Handle<IdentifiedObject>(this);
}

void IdentifiedObject::OnDestroyed()
{
    auto it = Registry().find(m_Id);
    // After a duplicate the entry may belong to a later object, which must stay findable.
    if (it != Registry().end() && it->second.Get() == this)
        Registry().erase(it);
}

} // namespace Engine
