#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine
{

namespace Detail
{

// What a connection needs of its event, without the handler's signature.
class EventCore
{
public:
    virtual ~EventCore() = default;
    virtual void Disconnect(std::uint64_t _id) noexcept = 0;
    virtual bool Contains(std::uint64_t _id) const noexcept = 0;
};

} // namespace Detail

// A subscription. Releasing it (destruction, assignment, Disconnect) removes the handler; it is harmless when
// the event is already gone. A copy starts disconnected: the subscription stays with its owner, never with a
// clone of it.
class [[nodiscard]] Connection
{
public:
    Connection() noexcept = default;
    Connection(std::weak_ptr<Detail::EventCore> _event, std::uint64_t _id) noexcept
        : m_Event(std::move(_event)), m_Id(_id)
    {
    }
    Connection(Connection&& _other) noexcept
        : m_Event(std::move(_other.m_Event)), m_Id(std::exchange(_other.m_Id, 0))
    {
    }
    Connection& operator=(Connection&& _other) noexcept
    {
        if (this != &_other)
        {
            Disconnect();
            m_Event = std::move(_other.m_Event);
            m_Id = std::exchange(_other.m_Id, 0);
        }
        return *this;
    }
    Connection(const Connection& /*_other*/) noexcept {}
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() noexcept
    {
        if (m_Id == 0)
            return;
        if (const auto event = m_Event.lock())
            event->Disconnect(m_Id);
        m_Event.reset();
        m_Id = 0;
    }

    // False once disconnected, cleared from its event, or when the event is gone.
    bool IsConnected() const noexcept
    {
        if (m_Id == 0)
            return false;
        const auto event = m_Event.lock();
        return event && event->Contains(m_Id);
    }

private:
    std::weak_ptr<Detail::EventCore> m_Event;
    std::uint64_t m_Id = 0;
};

// The subscriptions of one owner, released together. A component clears its own on disable. A copy starts
// empty, as a Connection does.
class Connections
{
public:
    Connections() = default;
    Connections(Connections&&) noexcept = default;
    Connections& operator=(Connections&&) noexcept = default;
    Connections(const Connections& /*_other*/) noexcept {}
    Connections& operator=(const Connections&) = delete;

    void Add(Connection&& _connection) { m_List.push_back(std::move(_connection)); }
    Connections& operator+=(Connection&& _connection)
    {
        Add(std::move(_connection));
        return *this;
    }
    void Clear() noexcept { m_List.clear(); }
    std::size_t Count() const noexcept { return m_List.size(); }
    bool Empty() const noexcept { return m_List.empty(); }

private:
    std::vector<Connection> m_List;
};

// A multicast callback. Handlers run in the order they were connected; a raise with no handler does nothing.
// During a raise a handler may connect (the new one waits for the next raise), disconnect any handler (it is
// skipped if its turn has not come), raise the event again, or destroy the event (the raise stops there).
// A copy starts with no handlers: subscriptions belong to one object, never to its clone.
template <class... Args> class Event
{
public:
    using Handler = std::function<void(Args...)>;

    Event() : m_Core(std::make_shared<Core>()) {}
    Event(const Event&) : Event() {}
    Event& operator=(const Event&)
    {
        Clear();
        return *this;
    }
    Event(Event&& _other) noexcept : m_Core(std::exchange(_other.m_Core, std::make_shared<Core>())) {}
    Event& operator=(Event&& _other) noexcept
    {
        if (this != &_other)
        {
            Clear();
            m_Core = std::exchange(_other.m_Core, std::make_shared<Core>());
        }
        return *this;
    }
    ~Event()
    {
        m_Core->alive = false;
        m_Core->MarkAllRemoved();
    }

    Connection Connect(Handler _handler)
    {
        const std::uint64_t id = m_Core->nextId++;
        m_Core->slots.push_back(std::make_unique<Slot>(Slot{id, std::move(_handler), false}));
        return Connection(std::weak_ptr<Detail::EventCore>(m_Core), id);
    }

    // Drops every handler; their connections read as disconnected once released.
    void Clear() { m_Core->MarkAllRemoved(); }

    bool Empty() const noexcept { return Count() == 0; }
    std::size_t Count() const noexcept
    {
        std::size_t live = 0;
        for (const auto& slot : m_Core->slots)
            live += slot->removed ? 0 : 1;
        return live;
    }

    void Invoke(Args... _args) const
    {
        if (m_Core->slots.empty())
            return;
        // The core outlives the raise even when a handler destroys the event.
        const std::shared_ptr<Core> core = m_Core;
        const std::size_t end = core->slots.size();
        ++core->raising;
        struct Guard
        {
            Core& core;
            ~Guard()
            {
                if (--core.raising == 0)
                    core.Compact();
            }
        } guard{*core};
        for (std::size_t i = 0; i < end && core->alive; ++i)
        {
            Slot& slot = *core->slots[i];
            if (!slot.removed)
                slot.handler(_args...);
        }
    }

private:
    struct Slot
    {
        std::uint64_t id;
        Handler handler;
        bool removed;
    };

    struct Core final : Detail::EventCore
    {
        // Slots are boxed so that a handler being called stays put while others connect.
        std::vector<std::unique_ptr<Slot>> slots;
        std::uint64_t nextId = 1;
        int raising = 0;
        bool alive = true;

        void Disconnect(std::uint64_t _id) noexcept override
        {
            for (auto& slot : slots)
                if (slot->id == _id)
                    slot->removed = true;
            if (raising == 0)
                Compact();
        }
        bool Contains(std::uint64_t _id) const noexcept override
        {
            for (const auto& slot : slots)
                if (slot->id == _id)
                    return !slot->removed;
            return false;
        }
        void MarkAllRemoved() noexcept
        {
            for (auto& slot : slots)
                slot->removed = true;
            if (raising == 0)
                Compact();
        }
        void Compact() noexcept
        {
            std::erase_if(slots, [](const std::unique_ptr<Slot>& _slot) { return _slot->removed; });
        }
    };

    std::shared_ptr<Core> m_Core;
};

} // namespace Engine
