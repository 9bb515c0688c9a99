#pragma once

#include "engine/Component.h"

#include <cstdint>

namespace Engine
{

// A scene object with a stable 128-bit id (two halves) that other data can refer to.
// Registered when created, removed when destroyed.
class IdentifiedObject : public Component
{
public:
    struct Id
    {
        std::uint64_t First = 0;
        std::uint64_t Second = 0;
        bool operator==(const Id&) const = default;
    };

    IdentifiedObject() = default;
    explicit IdentifiedObject(Id _id) : m_Id(_id) {}
    IdentifiedObject(const IdentifiedObject& _other) : Component(_other), m_Id(_other.m_Id) {}

    Id GetId() const { return m_Id; }

    // The live object registered under `_id`, or nullptr.
    static IdentifiedObject* Find(Id _id);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Id m_Id;
};

} // namespace Engine
