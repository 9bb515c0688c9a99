/*
 * Gives objects a slot in a global table and an id made of slot index and generation, so that a
 * stored id can be checked later without touching a destroyed object. Constructors register,
 * Unregister empties the slot and raises its generation, and ResolveObject compares generations
 * before it hands out a pointer. The table takes no lock, so callers must not use it from several
 * threads at once.
 */
#include "engine/Object.h"

#include <cstdint>
#include <vector>

namespace Engine
{
namespace
{

struct Slot
{
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Registry
{
    std::vector<Slot> slots{Slot{}}; // slot 0 is never used: a zero id is none
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
    std::int64_t nextInstanceId = 1;
};

// Never destroyed: objects held by other statics may still unregister during exit.
Registry& Objects()
{
    static Registry& registry = *new Registry;
    return registry;
}

ObjectId Register(Object* _object)
{
    auto& r = Objects();
    std::uint32_t index;
    if (!r.freeSlots.empty())
    {
        // A freed slot is reused with the generation that Unregister left in it.
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    }
    else
    {
        index = static_cast<std::uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
    }
    r.slots[index].object = _object;
    ++r.live;
    return ObjectId{index, r.slots[index].generation};
}

} // namespace

Object::Object() : m_Id(Register(this)), m_InstanceId(Objects().nextInstanceId++) {}

// A copy is an object of its own: it takes over the name but gets a new slot and instance id.
Object::Object(const Object& _other)
    : name(_other.name), m_Id(Register(this)), m_InstanceId(Objects().nextInstanceId++)
{
}

Object::~Object()
{
    Unregister();
}

bool Object::IsAlive() const
{
    return ResolveObject(m_Id) == this;
}

void Object::Unregister()
{
    auto& r = Objects();
    if (m_Id.IsNone() || m_Id.Index >= r.slots.size())
        return;
    Slot& slot = r.slots[m_Id.Index];
    // A second call stops here because the first raised the generation; otherwise the slot would
    // enter the free list twice and be given to two objects.
    if (slot.generation != m_Id.Generation || slot.object != this)
        return;
    slot.object = nullptr;
    // Generation 0 is reserved for "none".
    if (++slot.generation == 0)
        slot.generation = 1;
    r.freeSlots.push_back(m_Id.Index);
    --r.live;
}

Object* ResolveObject(ObjectId _id)
{
    auto& r = Objects();
    if (_id.IsNone() || _id.Index >= r.slots.size())
        return nullptr;
    const Slot& slot = r.slots[_id.Index];
    // Once slot 5 is freed, its generation goes from 1 to 2 and the id {5, 1} gives null, even
    // after another object has moved in.
    return slot.generation == _id.Generation ? slot.object : nullptr;
}

std::size_t LiveObjectCount()
{
    return Objects().live;
}

namespace Detail
{

void NoteHandleCopy(ObjectId& _id) noexcept
{
    t_HandleCopies->push_back(HandleCopy{&_id, _id});
}

void HandleCopyLog::KeepWithin(const void* _object, std::size_t _size, std::vector<ObjectId*>& _kept) const
{
    const auto begin = reinterpret_cast<std::uintptr_t>(_object);
    for (const HandleCopy& copy : m_Copies)
    {
        const auto at = reinterpret_cast<std::uintptr_t>(copy.Id);
        // The address test comes first because a copy outside the object may no longer exist and
        // must not be read. With begin 1000 and _size 16, addresses 1000 to 1015 pass. The value
        // test drops ids changed since they were noted.
        if (at >= begin && at - begin < _size && *copy.Id == copy.Value)
            _kept.push_back(copy.Id);
    }
}

} // namespace Detail

} // namespace Engine
