#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine
{

// Identity of a live engine object: a slot index plus the slot's generation. A handle keeps only this,
// so an object that was destroyed reads as none wherever the handle is held.
struct ObjectId
{
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;

    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool IsNone() const { return Generation == 0; }
};

class Object
{
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    ObjectId GetObjectId() const { return m_Id; }
    // A stable integer for this object's lifetime (never reused within a run).
    std::int64_t GetInstanceID() const { return m_InstanceId; }
    // False once destroyed (the memory may still be held until the end of the frame).
    bool IsAlive() const;

    std::string name;

protected:
    Object();
    // A copy is a new object with its own identity.
    Object(const Object& _other);

    // Destroyed objects leave the registry at once; handles then read none.
    void Unregister();

private:
    ObjectId m_Id;
    std::int64_t m_InstanceId = 0;
};

// Resolves an id to the live object, or nullptr.
Object* ResolveObject(ObjectId _id);
// Number of live registered objects (tests, benchmarks).
std::size_t LiveObjectCount();

namespace Detail
{

// While a component is cloned (GameObject::Instantiate), the ids its copy constructor copied: the engine then
// points the handles that point into the cloned tree at the clone's objects.
struct HandleCopy
{
    ObjectId* Id;
    ObjectId Value;
};
inline constinit thread_local std::vector<HandleCopy>* t_HandleCopies = nullptr;

// Out of memory here ends the program, as it would anywhere in a clone.
void NoteHandleCopy(ObjectId& _id) noexcept;

// Collects the handle copies made on this thread while it lives; an inner log hides the outer one.
class HandleCopyLog
{
public:
    HandleCopyLog() noexcept : m_Outer(t_HandleCopies) { t_HandleCopies = &m_Copies; }
    HandleCopyLog(const HandleCopyLog&) = delete;
    HandleCopyLog& operator=(const HandleCopyLog&) = delete;
    ~HandleCopyLog() { t_HandleCopies = m_Outer; }

    // The copies made inside the `_size` bytes at `_object` (the members of the object just copied) that
    // still hold the copied id.
    void KeepWithin(const void* _object, std::size_t _size, std::vector<ObjectId*>& _kept) const;

private:
    std::vector<HandleCopy> m_Copies;
    std::vector<HandleCopy>* m_Outer;
};

} // namespace Detail

// Weak reference to an engine object of type T (an Object subclass).
template <class T> class Handle
{
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    // Noted while a component is cloned, so that a clone's handles into its tree can follow it.
    Handle(const Handle& _other) noexcept : m_Id(_other.m_Id)
    {
        if (Detail::t_HandleCopies != nullptr) [[unlikely]]
            Detail::NoteHandleCopy(m_Id);
    }
    Handle(Handle&&) noexcept = default;
    Handle& operator=(const Handle&) noexcept = default;
    Handle& operator=(Handle&&) noexcept = default;
    ~Handle() = default;
    Handle(const T* _object) : m_Id(_object != nullptr ? _object->GetObjectId() : ObjectId{}) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& _other) : m_Id(_other.Id()) {}

    T* Get() const { return static_cast<T*>(ResolveObject(m_Id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return m_Id; }
    void Reset() { m_Id = {}; }

    friend bool operator==(const Handle& _a, const Handle& _b) { return _a.Get() == _b.Get(); }
    friend bool operator==(const Handle& _a, std::nullptr_t) { return _a.Get() == nullptr; }

private:
    ObjectId m_Id;
};

} // namespace Engine
