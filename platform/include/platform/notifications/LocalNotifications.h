#pragma once

#include "platform/notifications/ILocalNotifications.h"

#include <memory>

namespace Platform
{

// Where the game reaches the local-notification service. Main thread only.
class LocalNotifications
{
public:
    LocalNotifications() = delete;

    // The service in use; the simulation (set up from the settings and the data folder as they are now)
    // when none was set.
    static ILocalNotifications& Instance();
    static void Set(std::unique_ptr<ILocalNotifications> _service);
    // Drops the service in use; the next Instance() makes a fresh simulation.
    static void Reset();
};

} // namespace Platform
