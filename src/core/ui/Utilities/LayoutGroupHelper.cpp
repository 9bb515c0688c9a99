#include "core/ui/Utilities/LayoutGroupHelper.h"

#include "core/ui/Layout/Group/UILayoutGroup.h"

#include <engine/GameObject.h>
#include <engine/Log.h>
#include <engine/Scheduler.h>

#include <fmt/format.h>

namespace QF::Core::UI::Utilities
{
namespace
{

using Components::Layout::Group::UILayoutGroup;

// Enables the group again however the wait ends, so that a helper disabled mid-wait never leaves its group
// switched off.
struct ReenableOnExit
{
    Engine::Handle<UILayoutGroup> group;
    ~ReenableOnExit()
    {
        if (UILayoutGroup* g = group.Get())
            g->SetEnabled(true);
    }
};

} // namespace

void LayoutGroupHelper::OnEnabled()
{
    StartRoutine(DOUpdateLayoutGroup(GetDisableCancellationToken()));
}

Engine::Task<void> LayoutGroupHelper::DOUpdateLayoutGroup(Engine::CancellationToken _token)
{
    auto* group = GetComponent<UILayoutGroup>();
    if (group == nullptr)
    {
        Engine::Debug::LogError(
            fmt::format("LayoutGroupHelper on {0} has no layout group.", gameObject().name));
        co_return;
    }
    group->SetEnabled(false);
    const ReenableOnExit reenable{group};
    co_await Engine::Scheduler::WaitForSeconds(kReenableDelaySeconds, _token);
}

} // namespace QF::Core::UI::Utilities
