/*
 * Looks up the canvas once and asks it for its camera on every Apply(), so a changed camera is
 * picked up. Without a canvas or camera the element keeps its rotation.
 */
#include "game/helpers/UIElementLookAtCamera.h"

#include <engine/GameObject.h>
#include <engine/ui/Canvas.h>

namespace QF::Game::Helpers
{

void UIElementLookAtCamera::OnCreated()
{
    canvas = GetComponentInParent<Engine::UI::Canvas>(true);
}

void UIElementLookAtCamera::Apply()
{
    const Engine::UI::Canvas* target = canvas.Get();
    if (const Engine::UI::ICanvasCamera* camera = target != nullptr ? target->worldCamera() : nullptr)
        FaceCamera(transform(), *camera);
}

} // namespace QF::Game::Helpers
