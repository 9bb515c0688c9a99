/*
 * Works out a scale factor from the screen size and hands it to the root canvas on the same
 * object. Apply has to run again after the screen or a setting changes, as nothing here watches
 * for that.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI
{

void CanvasScaler::SetMatchWidthOrHeight(float _match)
{
    m_MatchWidthOrHeight = std::clamp(_match, 0.0f, 1.0f);
}

float CanvasScaler::ComputeScaleFactor(Vector2 _screenSize) const
{
    if (m_ScaleMode == eScaleMode::ConstantPixelSize)
        return m_ScaleFactor;
    // The logarithms below need positive ratios; a zero size, such as an empty window, gives scale
    // 1.
    if (_screenSize.x <= 0 || _screenSize.y <= 0 || m_ReferenceResolution.x <= 0 ||
        m_ReferenceResolution.y <= 0)
        return 1.0f;
    // Blend in log space so that doubling one ratio and halving the other cancel out.
    const float logWidth = std::log2(_screenSize.x / m_ReferenceResolution.x);
    const float logHeight = std::log2(_screenSize.y / m_ReferenceResolution.y);
    // With a reference of 800x600 and a 1600x600 screen the logs are 1 and 0; a match of 0.5 gives
    // 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * m_MatchWidthOrHeight);
}

void CanvasScaler::Apply()
{
    Canvas* canvas = GetComponent<Canvas>();
    // A nested canvas reads its scale from its root, so setting one on it would have no effect.
    if (canvas == nullptr || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas() ||
        canvas->renderMode() == eRenderMode::WorldSpace)
        return;
    canvas->SetScaleFactor(
        ComputeScaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}));
}

} // namespace Engine::UI
