#pragma once

#include "engine/Input.h"
#include "engine/Math.h"

#include <SDL2/SDL.h>

namespace EngineSdlTests
{

// Mouse events pushed as the window sends them: positions are engine positions (bottom-left origin),
// turned into the window's top-left origin.

// A left-button press or release.
inline void PushButton(Uint32 _type, Engine::Vector2 _position)
{
    SDL_Event event{};
    event.type = _type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = _type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<Sint32>(_position.x);
    event.button.y = Engine::Screen::height() - static_cast<Sint32>(_position.y);
    SDL_PushEvent(&event);
}

inline void PushMotion(Engine::Vector2 _position, bool _leftHeld)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.state = _leftHeld ? SDL_BUTTON_LMASK : 0;
    event.motion.x = static_cast<Sint32>(_position.x);
    event.motion.y = Engine::Screen::height() - static_cast<Sint32>(_position.y);
    SDL_PushEvent(&event);
}

// Wheel notches away from the user (positive) or toward them.
inline void PushWheel(float _notches)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = static_cast<Sint32>(_notches);
    event.wheel.preciseY = _notches;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&event);
}

} // namespace EngineSdlTests
