/*
 * Collects the content size fitters on enable and forces their layouts to rebuild once the frame
 * has ended. The member list carries them from the enable to the coroutine, so it must be filled
 * before the coroutine starts.
 */
#include "game/helpers/UIDynamicContentSizeUpdater.h"

#include "core/ui/Layout/UIContentSizeFitter.h"

#include <engine/GameObject.h>
#include <engine/Scheduler.h>
#include <engine/ui/LayoutRebuilder.h>
#include <engine/ui/RectTransform.h>

namespace QF::Game::Helpers
{

using Core::UI::Components::Layout::UIContentSizeFitter;

void UIDynamicContentSizeUpdater::OnEnabled()
{
    // Without this, a second enable would list the same fitters twice and rebuild them twice.
    contentSizeFitters.clear();
    for (UIContentSizeFitter* fitter : GetComponentsInChildren<UIContentSizeFitter>(true))
        contentSizeFitters.emplace_back(fitter);
    StartRoutine(DOCanvasUpdate(GetDisableCancellationToken()));
}

Engine::Task<void> UIDynamicContentSizeUpdater::DOCanvasUpdate(Engine::CancellationToken _token)
{
    // Waiting lets other changes made during the frame land before the layouts are measured.
    co_await Engine::Scheduler::WaitForEndOfFrame(_token);
    // Handles: a rebuild may destroy objects.
    for (const auto& fitter : contentSizeFitters)
        if (UIContentSizeFitter* live = fitter.Get())
            Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(live->rectTransform());
}

} // namespace QF::Game::Helpers
