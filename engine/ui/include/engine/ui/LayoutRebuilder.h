#pragma once

#include "engine/Object.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace Engine::UI
{

class RectTransform;

// Rebuilds the layout under a root rect in four passes: horizontal inputs bottom-up (children before their
// parent, only below layout groups), horizontal control top-down (self-controllers of an object before its
// groups, only below controllers), then the same two for the vertical axis. Only active, enabled components
// take part.
class LayoutRebuilder final : public ICanvasElement
{
public:
    // Queues a rebuild of the topmost rect reached by walking up through parents with an active layout group
    // (or of `_rect` itself when it has a layout controller). One rebuild per root per canvas update.
    static void MarkLayoutForRebuild(RectTransform& _rect);
    // Runs the four passes on `_rect` now.
    static void ForceRebuildLayoutImmediate(RectTransform& _rect);
    // Queued roots not yet rebuilt.
    static std::size_t PendingCount();
    // Drops every queued root (the canvas update registry calls this when it clears its queues).
    static void ClearPending();

    explicit LayoutRebuilder(RectTransform& _root);
    RectTransform* root() const { return m_Root.Get(); }

    void Rebuild(eCanvasUpdate _stage) override;
    void LayoutComplete() override;

private:
    Handle<RectTransform> m_Root;
};

} // namespace Engine::UI
