#include "platform/notifications/LocalNotifications.h"

#include "platform/notifications/SimulatedLocalNotifications.h"

namespace Platform
{
namespace
{

// Never destroyed at exit: a service may still be reached while other statics go away.
ILocalNotifications* g_Service = nullptr;

} // namespace

ILocalNotifications& LocalNotifications::Instance()
{
    if (g_Service == nullptr)
        g_Service = new SimulatedLocalNotifications();
    return *g_Service;
}

void LocalNotifications::Set(std::unique_ptr<ILocalNotifications> _service)
{
    delete g_Service;
    g_Service = _service.release();
}

void LocalNotifications::Reset()
{
    Set(nullptr);
}

} // namespace Platform
