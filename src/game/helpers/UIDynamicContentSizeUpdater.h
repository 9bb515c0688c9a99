#pragma once

#include <engine/Component.h>
#include <engine/Object.h>
#include <engine/Task.h>

#include <vector>

namespace QF::Core::UI::Components::Layout
{
class UIContentSizeFitter;
}

namespace QF::Game::Helpers
{

// Each time it is enabled: finds every content size fitter on its object and below (inactive ones
// included) and, at the end of that frame, rebuilds each fitter's layout at once, in that order.
class UIDynamicContentSizeUpdater final : public Engine::Component
{
public:
    // The fitters found at the last enable.
    std::vector<Engine::Handle<Core::UI::Components::Layout::UIContentSizeFitter>> contentSizeFitters;

protected:
    void OnEnabled() override;

private:
    Engine::Task<void> DOCanvasUpdate(Engine::CancellationToken _token);
};

} // namespace QF::Game::Helpers
