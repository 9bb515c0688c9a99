#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Db
{

// A callback attached to the unload notification of a table or column object. The object keeps only a
// weak reference, so a listener that is destroyed first is simply skipped. One listener may be attached
// to many objects over time (one after each reload), as the cached handles of the generated classes do.
class UnloadListener
{
public:
    explicit UnloadListener(std::function<void()> _onUnload) : m_OnUnload(std::move(_onUnload)) {}
    void Notify() const
    {
        if (m_OnUnload)
            m_OnUnload();
    }

private:
    std::function<void()> m_OnUnload;
};

// The unload notification of one table or column object: announces once.
class UnloadNotifier
{
public:
    void Attach(const std::shared_ptr<UnloadListener>& _listener);
    bool IsUnloaded() const { return m_Unloaded; }
    // Marks the object unloaded and calls every listener still alive; later calls do nothing.
    void Announce();

private:
    std::vector<std::weak_ptr<UnloadListener>> m_Listeners;
    bool m_Unloaded = false;
};

} // namespace Db
