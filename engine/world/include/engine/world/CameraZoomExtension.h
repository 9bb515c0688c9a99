#pragma once

#include "engine/Component.h"

namespace Engine
{

// Zoom on a virtual camera: the lens's orthographic size becomes zoomFactor × orthographicSizePerZoom, held
// between the minimum and maximum size. Pinch code writes the factor each late frame; the brain reads the
// size when it places the camera.
class CameraZoomExtension : public Component
{
public:
    static constexpr float kDefaultZoomFactor = 50.0f;

    float zoomFactor() const { return m_ZoomFactor; }
    void SetZoomFactor(float _factor) { m_ZoomFactor = _factor; }
    // World units of orthographic size per unit of zoom factor.
    float orthographicSizePerZoom() const { return m_SizePerZoom; }
    void SetOrthographicSizePerZoom(float _size) { m_SizePerZoom = _size; }
    float minOrthographicSize() const { return m_MinSize; }
    float maxOrthographicSize() const { return m_MaxSize; }
    // A maximum below the minimum is raised to it.
    void SetOrthographicSizeRange(float _min, float _max);

    float OrthographicSize() const;

private:
    float m_ZoomFactor = kDefaultZoomFactor;
    float m_SizePerZoom = 0.1f;
    float m_MinSize = 0.5f;
    float m_MaxSize = 100.0f;
};

} // namespace Engine
