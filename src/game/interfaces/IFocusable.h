#pragma once

namespace QF::Game::Interfaces
{

// A world object the camera can turn to: Focus gives its view to the camera rig, Unfocus hands it back.
class IFocusable
{
public:
    virtual ~IFocusable() = default;

    virtual void Focus() = 0;
    virtual void Unfocus() = 0;
};

} // namespace QF::Game::Interfaces
