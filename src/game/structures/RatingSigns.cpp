/*
 * Builds two world-space signs in code: the question bubble over a station and the hotel's row of
 * rating stars. Both put a scaled world canvas at the given local position and fill it with kit
 * nodes, then hand the finished component back to the caller. The builders share the canvas scale
 * and keep no state between calls, so a second call builds a second sign.
 */
#include "game/structures/RatingSigns.h"

#include "core/ui/Alert/UIQuestion.h"
#include "game/kit/ClickBinding.h"
#include "game/kit/Style.h"
#include "game/kit/Widgets.h"
#include "game/kit/WorldCanvas.h"
#include "game/structures/RateSignWorld.h"

#include <engine/GameObject.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/GraphicRaycaster.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <fmt/format.h>

namespace QF::Game::Components::Structures
{
namespace
{

namespace Style = Kit::Style;
using Engine::Vector2;
using UIQuestion = ::QF::UI::Core::Components::Alert::UIQuestion;

// World units per canvas unit, as the floors' windows.
constexpr float kWorldScale = 0.01f;
// At the world scale of 0.01 a side of 110 canvas units comes to 1.1 world units.
constexpr float kBubbleSide = 110.0f;
constexpr float kBubbleRing = 8.0f;

constexpr int kSignStars = 5;
constexpr float kSignStar = 72.0f;
constexpr float kSignGap = Style::kSpacing / 2;
// Five stars with a gap before, between and after them: 5 * 72 = 360 units plus six gaps wide, one
// star plus two gaps high.
constexpr Vector2 kSignSize{kSignStars * kSignStar + (kSignStars + 1) * kSignGap, kSignStar + 2 * kSignGap};
// The unlit places: the star's shape, dimmed.
constexpr Engine::UI::Color kUnlitStar = Style::Hex(0x1C4470);

} // namespace

UIQuestion& BuildQuestionBubble(Engine::GameObject& _station, Engine::Vector3 _localPosition)
{
    Kit::Node canvas =
        Kit::WorldCanvas("QuestionCanvas", _station, {kBubbleSide, kBubbleSide}, kWorldScale, _localPosition);
    // The canvas needs its own raycaster, or the face below would get no taps.
    canvas.Add<Engine::UI::GraphicRaycaster>();
    Kit::Node node = canvas.Child("QuestionBubble");
    auto& question = node.Add<UIQuestion>();
    Kit::Node container = node.Child("Container");
    question.Container = &container.Object();
    // The face takes the tap.
    question.SetTargetGraphic(&container.Child("Face").Image("ui/circle", Style::kPanel, true));
    container.Child("Ring").Icon("ui/ring", Style::kHeader);
    container.Child("Mark")
        .Stretch(kBubbleRing, kBubbleRing, kBubbleRing, kBubbleRing)
        .Label("?", Style::kTitleText, Style::kHeader, Engine::UI::eTextAnchor::MiddleCenter, true);
    question.FbToggle = &Kit::AddPopInPlayer(node.Object());
    question.FbClick = &Kit::AddPressPlayer(container.Object());
    Kit::BindClick(question, question, &UIQuestion::OnClick);
    return question;
}

RateSignWorld& BuildRateSign(Engine::GameObject& _parent, Engine::Vector3 _localPosition)
{
    Engine::GameObject& anchor = *Engine::GameObject::Create("RateSign", &_parent);
    auto& sign = *anchor.AddComponent<RateSignWorld>();
    Kit::Node canvas = Kit::WorldCanvas("RateSignCanvas", anchor, kSignSize, kWorldScale, _localPosition);
    canvas.Child("Board").Image("ui/panel", Style::kHeader);
    canvas.Child("Border").Image("ui/frame", Style::kPanelBorder);
    for (int i = 0; i < kSignStars; ++i)
    {
        // Star 0 starts one gap in and star 1 at 72 units plus two gaps; the last ends one gap
        // short of the right edge.
        const float x = kSignGap + static_cast<float>(i) * (kSignStar + kSignGap);
        Kit::Node place =
            canvas.Child(fmt::format("Place{0}", i + 1)).At({0, 0.5f}, {kSignStar, kSignStar}, {x, 0});
        place.Icon("icon/star_shape", kUnlitStar);
        Kit::Node star = place.Child(fmt::format("Star{0}", i + 1));
        star.Icon("icon/star_shape", Style::kStar);
        star.Active(false);
        // Kept in left-to-right order, so index 0 is "Star1".
        sign.m_StarList.emplace_back(&star.Object());
    }
    return sign;
}

} // namespace QF::Game::Components::Structures
