#pragma once

#include <memory>
#include <utility>

namespace Platform
{

// Holds the service in use behind an interface: a `Simulation` until a test installs another. Main thread
// only.
template <class Interface, class Simulation> class ServiceSlot
{
public:
    static Interface& Get()
    {
        std::unique_ptr<Interface>& service = Slot();
        if (!service)
            service = std::make_unique<Simulation>();
        return *service;
    }
    // Null puts a fresh simulation in at the next Get().
    static void Set(std::unique_ptr<Interface> _service) { Slot() = std::move(_service); }

private:
    static std::unique_ptr<Interface>& Slot()
    {
        static std::unique_ptr<Interface> service;
        return service;
    }
};

} // namespace Platform
