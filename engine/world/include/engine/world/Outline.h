#pragma once

#include "engine/Component.h"
#include "engine/ui/DrawList.h"

namespace Engine
{

// Draws a rim of OutlineColor, OutlineWidth screen pixels wide, around every mesh renderer on its object and
// below it, just behind each mesh (each part of a model gets its own rim, so parts in front of others are
// rimmed too). Works while active and enabled; it can be added to a model at run time.
class Outline final : public Component
{
public:
    static constexpr float kDefaultWidth = 2.0f;

    Outline() = default;
    Outline(const Outline& _other) = default;

    UI::Color OutlineColor{1, 1, 1, 1};
    float OutlineWidth = kDefaultWidth;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace Engine
