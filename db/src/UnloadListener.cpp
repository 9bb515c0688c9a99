/*
 * Holds weak references to listeners and notifies those still alive, once.
 */
#include "db/UnloadListener.h"

namespace Db
{

void UnloadNotifier::Attach(const std::shared_ptr<UnloadListener>& _listener)
{
    if (!_listener || m_Unloaded)
        return;
    for (const auto& attached : m_Listeners)
        if (attached.lock() == _listener)
            return;
    m_Listeners.push_back(_listener);
}

void UnloadNotifier::Announce()
{
    if (m_Unloaded)
        return;
    // Set before the callbacks run, so a nested Attach or Announce returns at once and cannot
    // disturb the loop.
    m_Unloaded = true;
    auto listeners = std::move(m_Listeners);
    m_Listeners.clear();
    for (const auto& weak : listeners)
        if (auto listener = weak.lock())
            listener->Notify();
}

} // namespace Db
