#pragma once

#include "game/helpers/PerFrameHelper.h"

#include <engine/Object.h>

namespace Engine::UI
{
class Canvas;
}

namespace QF::Game::Helpers
{

// Keeps a UI element facing the way its canvas's camera faces.
class UIElementLookAtCamera : public PerFrameHelper
{
public:
    // The nearest canvas at or above the element, found when created.
    Engine::Handle<Engine::UI::Canvas> canvas;

protected:
    void OnCreated() override;
    void Apply() override;
};

} // namespace QF::Game::Helpers
