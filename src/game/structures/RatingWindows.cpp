/*
 * Builds the rating popup, the guest question popup and the game screen's rating widget with its
 * message bubble, all from kit nodes. Each builder creates the objects, then stores pointers to
 * the labels, icons and containers in the component that will fill them at run time, so texts
 * start empty or with a placeholder. Parts that depend on an answer, such as the reward boxes and
 * the exit button, are built switched off. Popup rows are placed by a running `top` offset, so the
 * order of the blocks is also their order on screen.
 */
#include "game/structures/RatingWindows.h"

#include "core/ui/Button/UIButton.h"
#include "core/ui/Layout/Group/UILayoutGroupVertical.h"
#include "core/ui/Slider/UISlider.h"
#include "game/kit/ClickBinding.h"
#include "game/kit/Style.h"
#include "game/kit/Widgets.h"
#include "game/kit/Windows.h"
#include "game/structures/RateUI.h"
#include "game/structures/UIMessageBubble.h"
#include "game/structures/UIQuestionButton.h"
#include "game/structures/UIQuestionPopup.h"
#include "game/structures/UIRatingPopup.h"

#include <engine/GameObject.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/fx/UIParticleEffect.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <string>

namespace QF::Game::Components::Structures
{
namespace
{

namespace Style = Kit::Style;
using Engine::Vector2;
using Engine::UI::eTextAnchor;
using UIButton = ::QF::UI::Core::Components::Button::UIButton;

// ---- rating popup
constexpr Vector2 kRatingPanelSize{800.0f, 640.0f};
constexpr float kRatingStar = 180.0f;
constexpr float kChapterRow = 90.0f;
constexpr float kProfitRow = 70.0f;

// ---- question popup
constexpr Vector2 kQuestionPanelSize{920.0f, 1380.0f};
constexpr float kGuestRow = 170.0f;
constexpr float kGuestIcon = 150.0f;
constexpr Vector2 kTypePill{260.0f, 60.0f};
constexpr float kMainTextHeight = 230.0f;
constexpr int kAnswerSlots = 4;
constexpr float kAnswerHeight = 120.0f;
// Room for four answers and the three spacings between them: 4 * 120 = 480 units plus 3 *
// kSpacing. With more answers than kAnswerSlots the list would outgrow this height.
constexpr float kAnswersHeight = kAnswerSlots * kAnswerHeight + (kAnswerSlots - 1) * Style::kSpacing;
constexpr float kRewardColumn = 210.0f;
constexpr float kRewardLine = 50.0f;
constexpr float kAdIcon = 64.0f;
constexpr float kRewardRowHeight = 140.0f;
constexpr float kRewardIcon = 90.0f;
constexpr float kExitHeight = 130.0f;
constexpr float kExitWidth = 440.0f;

// ---- the game screen's widget and bubble
constexpr Vector2 kWidgetSize{380.0f, 130.0f};
constexpr float kFaceSize = 100.0f;
// Left edge of the value and the bar in the widget: past the face icon, with a full spacing before
// it and half a spacing after it.
constexpr float kValueLeft = Style::kSpacing + kFaceSize + Style::kSpacing / 2;
constexpr float kWidgetBarHeight = 30.0f;
constexpr Vector2 kBubbleSize{640.0f, 120.0f};
constexpr float kBubbleTail = 40.0f;
constexpr Vector2 kBubbleValue{130.0f, 80.0f};
// The rating's particles: a burst of stars pulled into the face.
constexpr int kStarBurst = 10;
constexpr Engine::FloatRange kStarSpeed{200.0f, 500.0f};
constexpr Engine::FloatRange kStarSize{28.0f, 40.0f};
constexpr float kAttractionStart = 0.35f;

// Shorthand for Label with the defaults used most here, centred and bold. Callers that want plain
// or left-aligned text pass both the alignment and, where needed, the bold flag.
Engine::UI::Text& Text(const Kit::Node& _node, const std::string& _text, int _size, Engine::UI::Color _color,
                       eTextAnchor _alignment = eTextAnchor::MiddleCenter, bool _bold = true)
{
    return _node.Label(_text, _size, _color, _alignment, _bold);
}

// Wraps the button's Container in a node, so that content goes inside the part that holds the
// button's face. Container and its RectTransform are dereferenced unchecked: call this after
// DressButton, as both callers do.
Kit::Node ContainerOf(const UIButton& _button)
{
    return Kit::Node(*_button.Container->GetComponent<Engine::UI::RectTransform>());
}

// A white panel with the style's border, for the boxes inside a popup.
void Box(const Kit::Node& _node)
{
    _node.Child("Face").Image("ui/panel", Style::kWhite);
    _node.Child("Border").Image("ui/frame", Style::kPanelBorder);
}

// ---- question popup

// An answer template: a full-width button, its label on the left and what it pays on the right (hidden
// until the answer's rewards show them). The ads answer is amber with the ad icon before its label.
void BuildAnswerTemplate(UIQuestionPopup& _popup, const Kit::Node& _parent, bool _ads)
{
    // The width comes from the parent's sizeDelta, which is the real width only because
    // BuildQuestionPopup gives the "Templates" node a fixed size. Under a stretched parent
    // sizeDelta would be a difference from the anchors instead.
    Kit::Node node = _parent.Child(_ads ? "AdsAnswerTemplate" : "AnswerTemplate")
                         .At({0.5f, 1}, {_parent.Rect().sizeDelta().x, kAnswerHeight});
    // No layout element: a clone would take the hidden template's "ignore layout" for its own.
    auto& button = node.Add<UIQuestionButton>();
    const Engine::UI::Color face = _ads ? Style::kSecondary : Style::kPrimary;
    const Engine::UI::Color ink = _ads ? Style::kTextOnLight : Style::kTextOnDark;
    Kit::DressButton(button, node, "", face);
    const Kit::Node container = ContainerOf(button);
    // Running left edge of the content. The ads answer moves it on by the icon's 64 units and half
    // a spacing, so that its label starts after the icon; the plain answer's label starts right
    // here.
    float left = Style::kSpacing + Style::kSpacing / 2;
    if (_ads)
    {
        container.Child("AdIcon").At({0, 0.5f}, {kAdIcon, kAdIcon}, {left, 0}).Icon("icon/ad-watch");
        left += kAdIcon + Style::kSpacing / 2;
    }
    // The right inset keeps the reward column and one spacing free, so a long answer does not run
    // under the amounts.
    button.m_QuestionText =
        &Text(container.Child("Answer").Stretch(left, 0, kRewardColumn + Style::kSpacing, 0), "",
              Style::kBodyText, ink, eTextAnchor::MiddleLeft);

    // The column is as high as the button, 120 units, which holds both 50 unit lines with no
    // spacing between them.
    Kit::Node rewards =
        container.Child("Rewards").At({1, 0.5f}, {kRewardColumn, kAnswerHeight}, {-Style::kSpacing, 0});
    Kit::PackChildren(rewards.Add<::QF::Core::UI::Components::Layout::Group::UILayoutGroupVertical>(), 0.0f,
                      eTextAnchor::MiddleRight);
    // Makes one hidden reward line and returns its label. The lines are children of the layout
    // group, so the order of the two calls below, cash and then rate, is their order from top to
    // bottom.
    const auto line = [&](const char* _name)
    {
        Kit::Node label = rewards.Child(_name).At({1, 1}, {kRewardColumn, kRewardLine});
        label.Active(false);
        return &Text(label, "", Style::kSmallText, ink, eTextAnchor::MiddleRight);
    };
    button.m_CashRewardText = line("Cash");
    button.m_RateRewardText = line("Rate");
    // The template itself stays off; it is there to be cloned, and the popup finds it through the
    // slot chosen by `_ads`.
    node.Active(false);
    (_ads ? _popup.m_AdsAnswerTemplate : _popup.m_AnswerTemplate) = &node.Object();
}

// One reward of the chosen answer: its icon and amount in a box.
Engine::GameObject& BuildRewardBox(const Kit::Node& _row, const char* _name, float _from, float _to,
                                   const std::string& _icon, Engine::Handle<Engine::UI::Text>& _text)
{
    Kit::Node box = _row.Child(_name);
    // The box takes the share of the row between `_from` and `_to`, for example 0 to 0.5 for the
    // left half. Half a spacing is cut from each side, so two neighbouring boxes stand one full
    // spacing apart.
    box.Rect().SetAnchors({_from, 0}, {_to, 1});
    box.Rect().SetOffsetMin({Style::kSpacing / 2, 0});
    box.Rect().SetOffsetMax({-Style::kSpacing / 2, 0});
    Box(box);
    box.Child("Icon").At({0, 0.5f}, {kRewardIcon, kRewardIcon}, {Style::kSpacing, 0}).Icon(_icon);
    // The label goes out through `_text`, while the return value is the box to switch on. The left
    // inset is the icon's 90 units with a spacing on either side.
    _text = &Text(box.Child("Amount").Stretch(kRewardIcon + 2 * Style::kSpacing, 0, Style::kSpacing, 0), "",
                  Style::kHudText, Style::kTextOnLight, eTextAnchor::MiddleLeft);
    // Off until there is a reward of this kind to show.
    box.Active(false);
    return box.Object();
}

// ---- the game screen's widget

RateUI& BuildWidget(const Kit::Node& _container)
{
    // The button and RateUI sit on the same object: the button receives the press and passes it to
    // RateUI::OnClick. The visible parts go into the button's container, while the particles hang
    // from the node itself.
    Kit::Node node = _container.Child("RateUI");
    auto& press = node.Add<UIButton>();
    Kit::DressButton(press, node, "", Style::kPanel);
    auto& widget = node.Add<RateUI>();
    Kit::BindClick(press, widget, &RateUI::OnClick);
    const Kit::Node face = ContainerOf(press);

    Kit::Node icon = face.Child("Face").At({0, 0.5f}, {kFaceSize, kFaceSize}, {Style::kSpacing, 0});
    widget.m_RateIcon = &icon.Icon("icon/face-neutral");
    // The bottom inset leaves room for the bar, so the number stands above it.
    widget.m_RateText =
        &Text(face.Child("Value").Stretch(kValueLeft, kWidgetBarHeight + Style::kSpacing, Style::kSpacing, 0),
              "0.0", Style::kHudText, Style::kTextOnLight, eTextAnchor::MiddleLeft);
    Kit::Node bar = face.Child("Bar").Bottom(kWidgetBarHeight, Style::kSpacing, 0);
    // Bottom has already set the bar's height and vertical place. Only the left and right edges
    // are replaced here, and the y offsets are read back so that they stay as they were.
    bar.Rect().SetOffsetMin({kValueLeft, bar.Rect().offsetMin().y});
    bar.Rect().SetOffsetMax({-Style::kSpacing, bar.Rect().offsetMax().y});
    // The slider runs up to RateUI::kMaxValue, so the rating can be set on it directly, without
    // turning it into a fraction first.
    auto& slider = Kit::ProgressBar(bar, RateUI::kMaxValue);
    // The bar only shows the rating: a press anywhere on the widget is the widget's.
    for (Engine::UI::Image* image : slider.GetComponentsInChildren<Engine::UI::Image>(true))
        image->SetRaycastTarget(false);
    // Recolours the fill to match the stars; a slider without a fill rect or without an image on
    // it keeps its own colour.
    if (Engine::UI::RectTransform* fill = slider.fillRect())
        if (auto* image = fill->GetComponent<Engine::UI::Image>())
            image->SetColor(Style::kStar);
    widget.m_RateSlider = &slider;

    Kit::Node particles = node.Child("ParticleAttraction");
    auto& effect = particles.Add<Engine::UIParticleEffect>();
    effect.Sprite = "icon/star_shape";
    effect.StartColor = Style::kStar;
    effect.BurstCount = kStarBurst;
    effect.StartSpeed = kStarSpeed;
    effect.StartSize = kStarSize;
    // The stars fly to the face icon, so the icon must exist before the effect is set up.
    effect.AttractorTarget = &icon.Object();
    effect.AttractionStart = kAttractionStart;
    // Starts inactive, so that no burst plays when the widget is built.
    particles.Active(false);
    widget.particleAttraction = &effect;
    return widget;
}

// The parts are created from back to front: tail, shadow, face, border and then the texts. Moving
// the tail after the face would bring its lower half out over the panel.
UIMessageBubble& BuildBubble(const Kit::Node& _node)
{
    auto& bubble = _node.Add<UIMessageBubble>();
    Kit::Node container = _node.Child("Container");
    bubble.Container = &container.Object();
    // The tail points up at the widget: a square on its corner, half behind the panel.
    Kit::Node tail = container.Child("Tail").At({0.5f, 1}, {kBubbleTail, kBubbleTail});
    // Pivot in the middle, so the square turns about its own centre on the panel's top edge. With
    // a side of 40 its corner then rises about 28 units above the panel.
    tail.Pivot({0.5f, 0.5f});
    tail.Rect().transform().localRotation = Engine::Quaternion::Euler({0, 0, 45});
    tail.Image("ui/white", Style::kPanelBorder);
    container.Child("Shadow")
        .Stretch(0, -Style::kShadowOffset, 0, Style::kShadowOffset)
        .Image("ui/panel", Style::kShadow);
    container.Child("Face").Image("ui/panel", Style::kPanel);
    container.Child("Border").Image("ui/frame", Style::kPanelBorder);
    // The right inset leaves out the 130 unit value pill, so the message does not run under it.
    bubble.m_MessageText =
        &Text(container.Child("Message").Stretch(Style::kPadding, 0, kBubbleValue.x + Style::kPadding, 0), "",
              Style::kSmallText, Style::kTextOnLight, eTextAnchor::MiddleLeft);
    Kit::Node value = container.Child("Value").At({1, 0.5f}, kBubbleValue, {-Style::kSpacing, 0});
    value.Image("ui/button", Style::kHeader);
    bubble.m_RateValueText = &Text(value.Child("Text"), "", Style::kBodyText, Style::kTextOnDark);
    // The toggle feedback is put on the outer node, while Container below it holds everything
    // visible.
    bubble.FbToggle = &Kit::AddPopInPlayer(_node.Object());
    return bubble;
}

} // namespace

// Stacks three rows from the top: the star at 0, the chapter name at 180 units plus one spacing,
// the profit at 270 units plus two. The frame's own close button is kept here, unlike in the
// question popup.
UIRatingPopup& BuildRatingPopup(Kit::Node _canvas)
{
    Kit::PopupFrame frame;
    auto& popup =
        Kit::MakePopup<UIRatingPopup>(_canvas, "UIRatingPopup", "Hotel Rating", kRatingPanelSize, &frame);
    const Kit::Node& content = frame.Content;
    float top = 0.0f;
    content.Child("Star").Top(kRatingStar, top).Icon("icon/star");
    top += kRatingStar + Style::kSpacing;
    popup.m_ChapterNameText = &Text(content.Child("ChapterName").Top(kChapterRow, top), " Hotel 1",
                                    Style::kTitleText, Style::kTextOnLight);
    top += kChapterRow + Style::kSpacing;
    popup.m_ProfitText = &Text(content.Child("Profit").Top(kProfitRow, top), " All Profits 0%",
                               Style::kBodyText, Style::kTextOnLight);
    return popup;
}

// From top to bottom: the guest, the question and the answers, with the exit at the bottom edge.
// The popup has two states that share the same space: the list of answers at first, then the
// rewards and the exit once one is chosen.
UIQuestionPopup& BuildQuestionPopup(Kit::Node _canvas)
{
    Kit::PopupFrame frame;
    auto& popup = Kit::MakePopup<UIQuestionPopup>(_canvas, "UIQuestionPopup", "Guest Question",
                                                  kQuestionPanelSize, &frame);
    // The way out is the exit below the answer, not the header's close button.
    frame.Close->gameObject().SetActive(false);
    const Kit::Node& content = frame.Content;
    float top = 0.0f;

    Kit::Node guest = content.Child("Guest").Top(kGuestRow, top);
    guest.Child("Disc").At({0, 0.5f}, {kGuestRow, kGuestRow}).Icon("ui/circle", Style::kWhite);
    // The 150 unit icon is inset by (170 - 150) / 2 = 10 units, which centres it on the 170 unit
    // disc behind it.
    popup.m_CustomerIcon = &guest.Child("Icon")
                                .At({0, 0.5f}, {kGuestIcon, kGuestIcon}, {(kGuestRow - kGuestIcon) / 2, 0})
                                .Icon("icon/guest");
    const float textLeft = kGuestRow + Style::kSpacing;
    // The bottom inset of half the row keeps the name in the upper half, above the type pill.
    popup.m_CustomerName = &Text(guest.Child("Name").Stretch(textLeft, kGuestRow / 2, 0, 0), "",
                                 Style::kHudText, Style::kTextOnLight, eTextAnchor::MiddleLeft);
    Kit::Node type = guest.Child("Type").At({0, 0}, kTypePill, {textLeft, Style::kSpacing});
    type.Image("ui/button", Style::kHeader);
    popup.m_TypeText = &Text(type.Child("Text"), "", Style::kSmallText, Style::kTextOnDark);
    top += kGuestRow + Style::kSpacing;

    Kit::Node speech = content.Child("Speech").Top(kMainTextHeight, top);
    Box(speech);
    popup.m_MainText = &Text(
        speech.Child("Text").Stretch(Style::kPadding, Style::kSpacing, Style::kPadding, Style::kSpacing), "",
        Style::kBodyText, Style::kTextOnLight, eTextAnchor::MiddleCenter, false);
    top += kMainTextHeight + Style::kSpacing;

    // `top` is not moved on after this block: the reward row below starts at the same height and
    // takes the place of the answers.
    Kit::Node answers = content.Child("Answers").Top(kAnswersHeight, top);
    Kit::PackChildren(answers.Add<::QF::Core::UI::Components::Layout::Group::UILayoutGroupVertical>(),
                      Style::kSpacing, eTextAnchor::UpperCenter);
    popup.m_QuestionContainer = &answers.Object();
    // The panel's width without its padding on both sides, given as a fixed size because the
    // answer templates read their width from this node.
    const float contentWidth = kQuestionPanelSize.x - 2 * Style::kPadding;
    Kit::Node templates = content.Child("Templates").At({0.5f, 1}, {contentWidth, kAnswerHeight});
    BuildAnswerTemplate(popup, templates, false);
    BuildAnswerTemplate(popup, templates, true);

    Kit::Node rewards = content.Child("Rewards").Top(kRewardRowHeight, top);
    // Cash fills the left half of the row and rate the right half. Both boxes start hidden, so the
    // answers can use the same space until then.
    popup.m_CashRewardContainer =
        &BuildRewardBox(rewards, "CashReward", 0, 0.5f, "icon/cash", popup.m_CashRewardText);
    popup.m_RateRewardContainer =
        &BuildRewardBox(rewards, "RateReward", 0.5f, 1, "icon/star", popup.m_RateRewardText);

    // Anchored to the bottom edge, so its place does not depend on the rows above.
    Kit::Node exitNode = content.Child("Exit").At({0.5f, 0}, {kExitWidth, kExitHeight});
    UIButton& exit = Kit::Button(exitNode, "OK", Style::kPrimary);
    // Shown whenever its object is switched on: the answer switches it on.
    exit.ShowOnEnable = true;
    // The lambda holds a handle rather than a reference, so a click after the popup is gone does
    // nothing. OnClickExit runs first, while the popup is still open, and the close follows it.
    Kit::BindClick(exit,
                   [target = Engine::Handle<UIQuestionPopup>(&popup)]
                   {
                       if (UIQuestionPopup* live = target.Get())
                       {
                           live->OnClickExit();
                           live->OnButtonCloseClick();
                       }
                   });
    exitNode.Active(false);
    // The exit takes the place of the header's button as the popup's close button, since that one
    // was switched off above.
    popup.buttonClose = &exit;
    return popup;
}

// The bubble starts 130 + 40 = 170 units below `_top`, which leaves a 40 unit strip under the
// widget. The tail rises about 28 units into that strip, so it points at the widget without
// touching it.
RatingWidgets BuildRatingWidgets(Kit::Node _content, float _top)
{
    RatingWidgets built;
    Kit::Node container = _content.Child("RatingContainer").At({0.5f, 1}, kWidgetSize, {0, -_top});
    built.Container = &container.Object();
    built.Widget = &BuildWidget(container);
    Kit::Node bubble = _content.Child("RateMessageBubble")
                           .At({0.5f, 1}, kBubbleSize, {0, -(_top + kWidgetSize.y + kBubbleTail)});
    built.Bubble = &BuildBubble(bubble);
    return built;
}

} // namespace QF::Game::Components::Structures
