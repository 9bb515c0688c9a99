#pragma once

#include <engine/Math.h>

namespace Engine
{
class GameObject;
}
namespace QF::UI::Core::Components::Alert
{
class UIQuestion;
}

namespace QF::Game::Components::Structures
{

class RateSignWorld;

// A station's question bubble ("QuestionBubble"), hidden, on a world canvas at `_localPosition` of the
// station's object: a tap on it opens the question popup.
::QF::UI::Core::Components::Alert::UIQuestion& BuildQuestionBubble(Engine::GameObject& _station,
                                                                   Engine::Vector3 _localPosition);

// The hotel's star sign ("RateSign"), on a world canvas at `_localPosition` of `_parent`: five star places,
// the lit stars over them.
RateSignWorld& BuildRateSign(Engine::GameObject& _parent, Engine::Vector3 _localPosition);

} // namespace QF::Game::Components::Structures
