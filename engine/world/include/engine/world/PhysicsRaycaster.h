#pragma once

#include "engine/ui/BaseRaycaster.h"

#include <cstdint>

namespace Engine
{

class Camera;

// Lets the UI event system hit world colliders: on a Camera's object, it casts the pointer's screen ray
// through that camera, from the near to the far plane, on the layers the camera draws and the event mask
// allows. Hits rank below screen-overlay canvases, with world canvases by the camera's depth and then by
// distance, so pointer events reach world objects through the event system like any UI target.
class PhysicsRaycaster : public UI::BaseRaycaster
{
public:
    std::uint32_t eventMask() const { return m_EventMask; }
    void SetEventMask(std::uint32_t _mask) { m_EventMask = _mask; }

    void Raycast(const UI::PointerEventData& _eventData, std::vector<UI::RaycastResult>& _results) override;
    float eventCameraDepth() const override;
    const UI::ICanvasCamera* eventCamera() const override;

private:
    Camera* camera() const;

    std::uint32_t m_EventMask = 0xFFFFFFFFu;
};

} // namespace Engine
