#pragma once

#include "engine/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine::UI
{

enum class eScaleMode
{
    ConstantPixelSize,
    ScaleWithScreenSize,
};

// Sets the scale factor of the screen-space root canvas on its object, each canvas update.
class CanvasScaler final : public UIBehaviour
{
public:
    static constexpr Vector2 kDefaultReferenceResolution{1080.0f, 1920.0f};

    eScaleMode uiScaleMode() const { return m_ScaleMode; }
    void SetUiScaleMode(eScaleMode _mode) { m_ScaleMode = _mode; }
    Vector2 referenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Vector2 _resolution) { m_ReferenceResolution = _resolution; }
    // 0 = match the width, 1 = match the height; between, a logarithmic blend of the two ratios.
    float matchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float _match);
    // The factor of ConstantPixelSize.
    float scaleFactor() const { return m_ScaleFactor; }
    void SetScaleFactor(float _factor) { m_ScaleFactor = _factor; }

    // The factor this scaler gives for a screen of that size.
    float ComputeScaleFactor(Vector2 _screenSize) const;
    // Writes the factor for the current Screen to the canvas on this object.
    void Apply();

private:
    eScaleMode m_ScaleMode = eScaleMode::ScaleWithScreenSize;
    Vector2 m_ReferenceResolution = kDefaultReferenceResolution;
    float m_MatchWidthOrHeight = 0.0f;
    float m_ScaleFactor = 1.0f;
};

} // namespace Engine::UI
