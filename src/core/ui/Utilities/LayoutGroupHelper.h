#pragma once

#include <engine/Component.h>
#include <engine/Task.h>

namespace QF::Core::UI::Utilities
{

// Forces a rebuild of the layout group on its own object each time it is enabled: the group is disabled,
// and enabled again 0.1 s of game time later, so that both of the group's hooks run.
class LayoutGroupHelper final : public Engine::Component
{
public:
    static constexpr double kReenableDelaySeconds = 0.1;

protected:
    void OnEnabled() override;

private:
    Engine::Task<void> DOUpdateLayoutGroup(Engine::CancellationToken _token);
};

} // namespace QF::Core::UI::Utilities
