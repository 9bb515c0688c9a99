#pragma once

#include "engine/Component.h"

#include <climits>
#include <vector>

namespace Engine::UI
{

class ICanvasCamera;
class PointerEventData;
struct RaycastResult;

// Something the event system can cast pointer rays into: screen canvases (GraphicRaycaster) and, later,
// the world (a physics raycaster on a camera). Every active and enabled raycaster takes part in
// EventSystem::RaycastAll.
class BaseRaycaster : public Component
{
public:
    ~BaseRaycaster() override;

    // Appends the hits under the pointer; the event system sorts them afterwards.
    virtual void Raycast(const PointerEventData& _eventData, std::vector<RaycastResult>& _results) = 0;

    // Across raycasters, higher priorities come first. Screen-overlay canvases report their sorting order
    // so they always sit above world hits, which keep the lowest value.
    virtual int sortOrderPriority() const { return INT_MIN; }
    virtual int renderOrderPriority() const { return INT_MIN; }
    // Between raycasters of equal priority, a higher camera depth comes first (world casters).
    virtual float eventCameraDepth() const { return 0.0f; }
    // The camera that turns screen points into this caster's world; nullptr for screen overlays.
    virtual const ICanvasCamera* eventCamera() const { return nullptr; }

    // Every registered raycaster, in the order they were enabled.
    static const std::vector<BaseRaycaster*>& All();

protected:
    BaseRaycaster() = default;
    BaseRaycaster(const BaseRaycaster&) = default;

    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace Engine::UI
