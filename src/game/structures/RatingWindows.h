#pragma once

#include "game/kit/Node.h"

namespace Engine
{
class GameObject;
}

namespace QF::Game::Components::Structures
{

class RateUI;
class UIMessageBubble;
class UIQuestionPopup;
class UIRatingPopup;

// The rating's popups of "SceneUI", under the canvas: "UIRatingPopup" and "UIQuestionPopup" with its two
// answer templates.
UIRatingPopup& BuildRatingPopup(Kit::Node _canvas);
UIQuestionPopup& BuildQuestionPopup(Kit::Node _canvas);

// The game screen's rating widget ("RateUI") in its "RatingContainer", centred `_top` canvas units below the
// top of `_content` and left active (the questions run while it is), with the rate bubble
// ("RateMessageBubble") below it.
struct RatingWidgets
{
    Engine::GameObject* Container = nullptr;
    RateUI* Widget = nullptr;
    UIMessageBubble* Bubble = nullptr;
};
RatingWidgets BuildRatingWidgets(Kit::Node _content, float _top);

} // namespace QF::Game::Components::Structures
