/*
 * Builds the challenges popup as a tree of objects in code and hands the views to the popup and
 * item components through their handles. The popup builder lays out the day band and the list,
 * then has the item template built, which in turn makes its two collect buttons with one shared
 * helper. Texts, icons and amounts set here are only starting values: the components overwrite
 * them from the rows at run time. The template is never shown itself; the popup copies it for each
 * challenge.
 */
#include "game/challenges/DailyChallengesPopup.h"

#include "core/ui/Button/UIButton.h"
#include "core/ui/Layout/Group/UILayoutGroupVertical.h"
#include "core/ui/Slider/UISlider.h"
#include "game/challenges/UIPopupDailyChallengeItem.h"
#include "game/challenges/UIPopupDailyChallenges.h"
#include "game/kit/Style.h"
#include "game/kit/Widgets.h"
#include "game/kit/Windows.h"

#include <engine/GameObject.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <platform/audio/SynthesizedSounds.h>

#include <string>

namespace QF::Game::Components::Challenges::UI
{
namespace
{

namespace Style = Kit::Style;
using Engine::UI::eTextAnchor;
using ::QF::UI::Core::Components::Button::UIButton;

constexpr Engine::Vector2 kPanelSize{960.0f, 1420.0f};
constexpr float kDayBandHeight = 80.0f;
constexpr float kClockIcon = 64.0f;
constexpr float kTimeWidth = 260.0f;
// Items are 880 wide in a panel of 960, which leaves 80 for the margins of both sides together.
constexpr Engine::Vector2 kItemSize{880.0f, 340.0f};
constexpr float kKindIcon = 150.0f;
constexpr float kTitleHeight = 110.0f;
constexpr float kBarHeight = 48.0f;
// The bar covers 152 to 200 from the item's top. That leaves 140 of the 340 for the buttons' 124
// and the spacing under them, so a taller bar or button needs a taller item.
constexpr float kBarTop = 152.0f;
// Used both as the width of the progress text and in the bar's right inset, so the two stay side
// by side when it changes.
constexpr float kProgressWidth = 150.0f;
constexpr float kButtonHeight = 124.0f;
// Two buttons and the kind's icon take 310 + 310 + 150 = 770 of the item's 880; the spacings must
// fit into the remaining 110.
constexpr float kButtonWidth = 310.0f;
constexpr float kButtonIcon = 68.0f;
constexpr float kMarkIcon = 96.0f;

// The left edge of everything beside the kind's icon.
constexpr float kTextLeft = Style::kSpacing + kKindIcon + Style::kSpacing;

// A collect button at `_left` along the item's bottom: its amount (the button's label) and the currency's
// icon on its right side; an ad button also shows the ad's icon on its left side.
UIButton& CollectButton(Kit::Node _item, const std::string& _name, float _left, Engine::UI::Color _face,
                        bool _isRewarded, Engine::UI::Text*& _amount, Engine::UI::Image*& _currency)
{
    auto& button = Kit::Button(
        _item.Child(_name).At({0, 0}, {kButtonWidth, kButtonHeight}, {_left, Style::kSpacing}), "0", _face);
    Kit::Node container(*button.Container->GetComponent<Engine::UI::RectTransform>());
    // Only the ad button gives up room on the left, for the ad's icon; the right side is kept free
    // for the currency icon in both.
    const float leftSide = _isRewarded ? Style::kSpacing + kButtonIcon : Style::kSpacing;
    _amount = Kit::ButtonLabel(button);
    _amount->rectTransform().SetOffsetMin({leftSide, 0});
    _amount->rectTransform().SetOffsetMax({-(Style::kSpacing + kButtonIcon), 0});
    // The gem stays only until UpdateItem sets the icon of the row's reward currency.
    _currency = &container.Child("Currency")
                     .At({1, 0.5f}, {kButtonIcon, kButtonIcon}, {-Style::kSpacing / 2, 0})
                     .Icon("icon/gem");
    if (_isRewarded)
        container.Child("Ad")
            .At({0, 0.5f}, {kButtonIcon, kButtonIcon}, {Style::kSpacing / 2, 0})
            .Icon("icon/ad-watch");
    return button;
}

// Fills one item with its views and stores each in the item's handles. Positions are computed from
// the constants above, with the lower insets derived from the item's height, so a change of
// kItemSize moves the title and bar along with the top edge.
UIPopupDailyChallengeItem& BuildItemTemplate(Kit::Node _parent)
{
    Kit::Node row = _parent.Child("ChallengeItemTemplate").Centered(kItemSize);
    auto& item = row.Add<UIPopupDailyChallengeItem>();
    item.ShowOnEnable = true;
    Kit::Node container = row.Child("Container");
    item.Container = &container.Object();
    container.Child("Face").Image("ui/panel", Style::kWhite);
    container.Child("Border").Image("ui/frame", Style::kPanelBorder);

    item.imgChallengeType = &container.Child("Kind")
                                 .At({0, 1}, {kKindIcon, kKindIcon}, {Style::kSpacing, -Style::kSpacing})
                                 .Icon("icon/challenge-collect-tip");
    // The insets run left, bottom, right, top. The bottom one is what the height leaves under the
    // title: 340 - 110 - the top spacing.
    item.txtTitle = &container.Child("Title")
                         .Stretch(kTextLeft, kItemSize.y - Style::kSpacing - kTitleHeight, Style::kSpacing,
                                  Style::kSpacing)
                         .Label("", Style::kBodyText, Style::kTextOnLight, eTextAnchor::MiddleLeft, true);

    // Bottom inset 340 - 152 - 48 = 140, which makes the bar exactly kBarHeight high.
    Kit::Node bar = container.Child("Progress")
                        .Stretch(kTextLeft, kItemSize.y - kBarTop - kBarHeight,
                                 Style::kSpacing + kProgressWidth, kBarTop);
    item.sliderProgress = &Kit::ProgressBar(bar, 1.0f);
    item.sliderCompletedColor = Style::kCash;
    item.txtProgress =
        &container.Child("ProgressText")
             .At({1, 1}, {kProgressWidth, kBarHeight}, {-Style::kSpacing / 2, -kBarTop})
             .Label("0/0", Style::kSmallText, Style::kTextOnLight, eTextAnchor::MiddleCenter, true);

    Engine::UI::Text* amount = nullptr;
    Engine::UI::Image* currency = nullptr;
    item.btnCollect =
        &CollectButton(container, "BtnCollect", kTextLeft, Style::kPrimary, false, amount, currency);
    // Both calls write into the same two locals, so these results must be stored before the second
    // call replaces them.
    item.txtRewardAmount = amount;
    item.imgRewardIcon = currency;
    item.btnCollectRewarded =
        &CollectButton(container, "BtnCollectRewarded", kTextLeft + kButtonWidth + Style::kSpacing,
                       Style::kSecondary, true, amount, currency);
    item.txtRewardAmountRewarded = amount;
    item.imgRewardIconRewarded = currency;

    // The collected mark in the buttons' place; its caption is its child, so both show with it.
    Kit::Node mark = container.Child("Collected")
                         .At({0, 0}, {kMarkIcon, kMarkIcon},
                             {kTextLeft, Style::kSpacing + (kButtonHeight - kMarkIcon) / 2});
    // Sits (124 - 96) / 2 = 14 above the buttons' lower edge, so the mark is centred on the row
    // they leave free.
    item.imgCompleted = &mark.Icon("icon/check", Style::kPrimary);
    // Anchored to the mark's right edge with the pivot on its own left edge, so the caption
    // extends to the right of the icon.
    mark.Child("Caption")
        .At({1, 0.5f}, {kButtonWidth, kMarkIcon}, {Style::kSpacing, 0})
        .Pivot({0, 0.5f})
        .Label("Collected", Style::kBodyText, Style::kTextOnLight, eTextAnchor::MiddleLeft, true);
    mark.Object().SetActive(false);
    // The player belongs to the mark's object, which is inactive until UpdateItem shows it; that
    // is why the item refreshes first and plays afterwards.
    auto& collected = Kit::AddPopInPlayer(mark.Object());
    Kit::AddSound(collected, Platform::SoundKeys::kCoins, Style::kRewardVolume, 0.0f, false);
    item.fbCollectReward = &collected;
    // A copy of the inactive template has to be activated by whoever makes it, as CreateItems
    // does.
    row.Active(false);
    return item;
}

} // namespace

UIPopupDailyChallenges& BuildDailyChallengesPopup(Kit::Node _canvas)
{
    // MakePopup fills this in through the pointer; its Content is the parent for everything below.
    Kit::PopupFrame frame;
    auto& popup = Kit::MakePopup<UIPopupDailyChallenges>(_canvas, "UIPopupDailyChallenges", "Challenges",
                                                         kPanelSize, &frame);
    const Kit::Node& content = frame.Content;

    Kit::Node band = content.Child("Day").Top(kDayBandHeight);
    // The right inset, 260 + 64 + the spacing, keeps the day's text clear of the clock and the
    // time.
    popup.txtDay = &band.Child("DayText")
                        .Stretch(0, 0, kTimeWidth + kClockIcon + Style::kSpacing, 0)
                        .Label("Day 1", Style::kHudText, Style::kTextOnLight, eTextAnchor::MiddleLeft, true);
    band.Child("Clock")
        .At({1, 0.5f}, {kClockIcon, kClockIcon}, {-(kTimeWidth + Style::kSpacing / 2), 0})
        .Icon("icon/clock");
    popup.txtRemainingTime =
        &band.Child("TimeLeft")
             .At({1, 0.5f}, {kTimeWidth, kDayBandHeight})
             .Label("0H 0M", Style::kBodyText, Style::kTextOnLight, eTextAnchor::MiddleRight, true);

    Kit::Node list = content.Child("Challenges").Stretch(0, 0, 0, kDayBandHeight + Style::kSpacing);
    // The layout group places its children in sibling order, which is what lets UpdateItems sort
    // the list just by moving siblings.
    Kit::PackChildren(list.Add<::QF::Core::UI::Components::Layout::Group::UILayoutGroupVertical>(),
                      Style::kSpacing, eTextAnchor::UpperCenter);
    popup.itemContainer = &list.Rect();
    // Parented to the content, beside the list, so the template is no sibling of the items that
    // get sorted.
    popup.challengeItemTemplate = &BuildItemTemplate(content);
    return popup;
}

} // namespace QF::Game::Components::Challenges::UI
