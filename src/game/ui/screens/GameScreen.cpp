/*
 * Builds the whole in-game screen in code: currency bars along the top, a button column on each
 * side, offers in the top middle, and the upgrade, boost and next-hotel controls at the bottom.
 * BuildGameScreen creates the screen and its frame first, then hands the frame's content node to
 * one builder per area. The builders create the widgets, bind clicks to the screen's handlers and
 * store the widgets that the screen later shows, hides or rewrites in its fields. Most side
 * buttons come from FeatureButton tables, whose member pointers say which handler to call and
 * which fields to fill. Objects are found again by name in a few places, so child names such as
 * "Icon" and "Caption" matter.
 */
#include "game/ui/screens/GameScreen.h"

#include "core/ui/Alert/UIAlert.h"
#include "core/ui/Button/UIButton.h"
#include "core/ui/Layout/Group/UILayoutGroupHorizontal.h"
#include "core/ui/Layout/Group/UILayoutGroupVertical.h"
#include "core/ui/Slider/UISlider.h"
#include "game/helpers/PlayParticlesOnEnable.h"
#include "game/kit/ClickBinding.h"
#include "game/kit/CompositeWidgets.h"
#include "game/kit/Style.h"
#include "game/kit/Widgets.h"
#include "game/kit/Windows.h"
#include "game/missions/MissionWindows.h"
#include "game/missions/UIButtonMission.h"
#include "game/stages/UIFrameStageUpgradeScreenItem.h"
#include "game/structures/RateUI.h"
#include "game/structures/RatingWindows.h"
#include "game/structures/UIMessageBubble.h"
#include "game/ui/UIRewardedAdChecker.h"
#include "game/ui/UISkipItHelper.h"
#include "game/ui/gameplay/LockButtonInfo.h"
#include "game/ui/gameplay/UIBoosterRewarded.h"
#include "game/ui/screens/UIButtonAdRewardBoost.h"
#include "game/ui/screens/UIScreenGame.h"

#include <engine/GameObject.h>
#include <engine/fx/UIParticleEffect.h>
#include <engine/ui/Image.h>
#include <engine/ui/LayoutElement.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <array>
#include <span>
#include <string>

namespace QF::Game::UI::Screens::Game
{
namespace
{

namespace Style = Kit::Style;
using UIButton = ::QF::UI::Core::Components::Button::UIButton;
using Handler = void (UIScreenGame::*)();

// ---- layout (canvas units at the reference resolution); the edges follow the style's HUD frame, which
// the chapter's view keeps the hotel clear of
constexpr float kBarHeight = Style::kHudBarHeight;
// The three bars take 372 + 330 + 330 = 1032 units; with a margin on the left and a gap after each
// bar, the row needs 1032 plus four HUD margins.
constexpr float kCashBarWidth = 372.0f;
constexpr float kBarWidth = 330.0f;
constexpr float kBarGap = Style::kHudMargin;
// The caption pill hangs half below its button; the next button starts below it.
constexpr float kCaptionHeight = 44.0f;
// 22 units for the lower half of the pill plus one HUD margin, so the margin is measured from the
// pill and not from the button's edge.
constexpr float kSlotGap = kCaptionHeight / 2 + Style::kHudMargin;
constexpr float kCaptionWidth = Style::kHudColumnWidth;
constexpr float kColumnWidth = Style::kHudColumnWidth;
constexpr float kColumnTop = Style::kHudTopInset;
// Both side columns are filled to this count: three, the loot box and two more on the left; five
// and the mission button on the right. Raise it when adding a button, because the column height is
// derived from it.
constexpr int kColumnSlots = 6;
// Gaps lie only between buttons, so six buttons need five gaps.
constexpr float kColumnHeight = kColumnSlots * Style::kHudButton + (kColumnSlots - 1) * kSlotGap;
// Also the length of the offers table in BuildOffers, so the row width and the table change
// together.
constexpr int kOfferSlots = 4;
constexpr float kOfferRowWidth = kOfferSlots * Style::kHudButton + (kOfferSlots - 1) * Style::kPadding;
constexpr float kCountdownHeight = 24.0f;
constexpr float kCornerDisc = 56.0f;
constexpr float kBottomButtonWidth = 290.0f;
constexpr float kBoostWidth = 420.0f;
constexpr float kBoostHeight = Style::kHudButton;
constexpr float kBoostIcon = 80.0f;
constexpr float kBoostBarHeight = 40.0f;
constexpr float kCardWidth = 640.0f;
constexpr float kCardHeight = Style::kHudCardHeight;
constexpr float kHudGap = 8.0f;
constexpr float kCardUseWidth = 200.0f;
constexpr float kCardCostIcon = 44.0f;
// Partly transparent, so the boost button stays visible under the grey.
constexpr Engine::UI::Color kAdUnavailable = Style::Hex(0xB8B8B8, 0.75f);

// ---- confetti
constexpr int kConfettiBurst = 40;
constexpr float kConfettiRate = 30.0f;
constexpr float kConfettiSeconds = 2.0f;
constexpr float kConfettiLifetime = 1.6f;
constexpr Engine::FloatRange kConfettiSpeed{300.0f, 900.0f};
constexpr Engine::FloatRange kConfettiSize{18.0f, 30.0f};
constexpr float kConfettiGravity = -900.0f;

// Each feature button: its object name, icon, caption and handler.
using ButtonField = Engine::Handle<UIButton> UIScreenGame::*;
using BadgeField = Engine::Handle<::QF::UI::Core::Components::Alert::UIAlert> UIScreenGame::*;
using TextField = Engine::Handle<Engine::UI::Text> UIScreenGame::*;

// Each feature button: its object, icon, caption and handler, the screen's fields it fills, and whether
// only the screen's steps show it.
struct FeatureButton
{
    // Plain C strings keep the struct usable in constexpr tables; the tables here point at
    // literals, which live as long as the program.
    const char* Name;
    const char* Icon;
    const char* Caption;
    // A member function pointer without a default. FeatureHudButton binds it unchecked, so each
    // table entry has to give one.
    Handler OnClick;
    // Null in this and the other two field pointers means that the screen keeps no reference to
    // that part; for Badge it also means that no badge is created.
    ButtonField Button = nullptr;
    BadgeField Badge = nullptr;
    bool ShownBySteps = false;
    // The caption is the screen's text.
    TextField CaptionText = nullptr;
};

// A column or row of buttons in which a hidden button takes no room.
Kit::Node ButtonColumn(Kit::Node _parent, const std::string& _name, Engine::Vector2 _anchor, float _x,
                       bool _vertical)
{
    // The vertical size is the room for a full column. Since hidden buttons give up their place,
    // the visible ones close up from the top.
    const Engine::Vector2 size = _vertical ? Engine::Vector2{kColumnWidth, kColumnHeight}
                                           : Engine::Vector2{kOfferRowWidth, Style::kHudButton};
    // The same top offset serves the side columns and the offers row, so they all start at one
    // height. _x is signed: the right column passes a negative margin to move inwards from its
    // edge.
    Kit::Node column = _parent.Child(_name).At(_anchor, size, {_x, -kColumnTop});
    if (_vertical)
        Kit::PackChildren(column.Add<::QF::Core::UI::Components::Layout::Group::UILayoutGroupVertical>(),
                          kSlotGap, Engine::UI::eTextAnchor::UpperCenter);
    else
        Kit::PackChildren(column.Add<::QF::Core::UI::Components::Layout::Group::UILayoutGroupHorizontal>(),
                          Style::kPadding, Engine::UI::eTextAnchor::UpperCenter);
    return column;
}

// A blue pill across the bottom edge of a button, for its name or its number.
Engine::UI::Text& Caption(Kit::Node _container, const std::string& _text)
{
    // Anchored to the bottom edge and moved down by half its height: of its 44 units, 22 cover the
    // button and 22 hang below. kSlotGap counts on that overhang.
    Kit::Node pill =
        _container.Child("Caption").At({0.5f, 0}, {kCaptionWidth, kCaptionHeight}, {0, -kCaptionHeight / 2});
    pill.Image("ui/button", Style::kHeader);
    // The label sits on a child named "Text" under "Caption"; CaptionOf depends on this nesting to
    // find it.
    return pill.Child("Text")
        .Stretch(Style::kSpacing / 2, 0, Style::kSpacing / 2, 0)
        .Label(_text, Style::kSmallText, Style::kTextOnDark, Engine::UI::eTextAnchor::MiddleCenter, true);
}

// Parts of a button are attached to its Container and not to the button's own object. The
// Container must already exist and have a RectTransform, since both are dereferenced without a
// check.
Kit::Node ContainerOf(const ::QF::UI::Core::Components::Element::UIElement& _element)
{
    return Kit::Node(*_element.Container->GetComponent<Engine::UI::RectTransform>());
}

// A round HUD button of kind T in a column: the icon on a cream face, its caption below.
template <class T = UIButton>
T& HudButton(Kit::Node _column, const std::string& _name, const std::string& _icon,
             const std::string& _caption)
{
    // The position matters little here, as the column's layout group arranges its children; the
    // size is that of a square HUD button.
    Kit::Node node = _column.Child(_name).At({0.5f, 1}, {Style::kHudButton, Style::kHudButton});
    node.Add<Engine::UI::LayoutElement>();
    auto& button = node.Add<T>();
    // Has to come before the ring and the caption, which are attached to the button's Container.
    Kit::DressIconButton(button, node, _icon, Style::kPanel);
    ContainerOf(button).Child("Ring").Icon("ui/ring", Style::kPanelBorder);
    // An empty caption creates no pill at all, which leaves the bottom edge free; the timed offers
    // use this for their countdown.
    if (!_caption.empty())
        Caption(ContainerOf(button), _caption);
    return button;
}

// A badge on a button, shown by the screen's steps.
::QF::UI::Core::Components::Alert::UIAlert* BadgeOn(const UIButton& _button)
{
    return &Kit::Badge(ContainerOf(_button));
}

// The icon of a button built by HudButton.
Engine::UI::Image* IconOf(const UIButton& _button)
{
    // Looks only at direct children of the Container and returns the first match. If the icon
    // child were renamed, callers would get null instead of an error.
    for (const auto& child : _button.Container->children())
        if (child->name == "Icon")
            return child->GetComponent<Engine::UI::Image>();
    return nullptr;
}

// The caption's text of a button built by HudButton.
Engine::UI::Text* CaptionOf(const UIButton& _button)
{
    // The true argument includes inactive objects, so the caption is found even on a button that
    // is hidden. Matching the parent's name skips other texts on the button, such as a count or
    // badge number.
    for (Engine::UI::Text* text : _button.GetComponentsInChildren<Engine::UI::Text>(true))
        if (text->gameObject().parent() != nullptr && text->gameObject().parent()->name == "Caption")
            return text;
    return nullptr;
}

// A button that the screen's steps (or a feature) show: hidden until then, popping in.
void ShownByOthers(UIButton& _button)
{
    // Both settings are needed: without the first the button would show itself on enabling, and
    // the second gives it the animation to play when it is shown.
    _button.ShowOnEnable = false;
    _button.FbToggle = &Kit::AddPopInPlayer(_button.gameObject());
}

// Turns one table entry into a button: build, bind the click, mark it as hidden if steps show it,
// then store the references the entry asks for. The button is returned so that callers can add
// parts the table cannot express, as the loot box does.
UIButton& FeatureHudButton(UIScreenGame& _screen, Kit::Node _column, const FeatureButton& _feature)
{
    UIButton& button = HudButton(_column, _feature.Name, _feature.Icon, _feature.Caption);
    Kit::BindClick(button, _screen, _feature.OnClick);
    if (_feature.ShownBySteps)
        ShownByOthers(button);
    if (_feature.Button != nullptr)
        _screen.*_feature.Button = &button;
    if (_feature.Badge != nullptr)
        _screen.*_feature.Badge = BadgeOn(button);
    if (_feature.CaptionText != nullptr)
        _screen.*_feature.CaptionText = CaptionOf(button);
    return button;
}

// Buttons are created in table order, which is also their order in the column.
void FeatureHudButtons(UIScreenGame& _screen, Kit::Node _column, std::span<const FeatureButton> _features)
{
    for (const FeatureButton& feature : _features)
        FeatureHudButton(_screen, _column, feature);
}

void BuildResourceBars(Kit::Node _content)
{
    // A running left edge: Cash starts at one margin, Gem at 372 plus two margins, and SkipIt at
    // 702 plus three margins, as the bar gap equals the margin.
    float x = Style::kHudMargin;
    const std::array<std::pair<const char*, float>, 3> bars = {
        {{"Cash", kCashBarWidth}, {"Gem", kBarWidth}, {"SkipIt", kBarWidth}}};
    for (const auto& [currency, width] : bars)
    {
        // The name is used twice: with "Bar" appended as the object's name, and alone as the
        // currency the bar displays.
        Kit::ResourceBar(_content.Child(std::string(currency) + "Bar")
                             .At({0, 1}, {width, kBarHeight}, {x, -Style::kHudMargin}),
                         currency);
        x += width + kBarGap;
    }
}

void BuildLeftColumn(UIScreenGame& _screen, Kit::Node _content)
{
    using S = UIScreenGame;
    // Split in two tables because the loot box stands between them and needs extra parts; the
    // three groups must be created in this order to keep it fourth.
    static constexpr std::array<FeatureButton, 3> kAbove = {{
        {"BtnShop", "icon/shop", "Shop", &S::OnClickBtnShop, &S::btnShop, &S::alertShop},
        {"BtnVault", "icon/vault", "Vault", &S::OnClickBtnVault, &S::btnVault, &S::alertVault},
        {"BtnInventory", "icon/inventory", "Staff", &S::OnClickBtnInventory, &S::btnInventory,
         &S::alertInventory},
    }};
    static constexpr std::array<FeatureButton, 2> kBelow = {{
        {"BtnDailySpin", "icon/daily-spin", "Spin", &S::OnClickBtnDailySpin, &S::btnDailySpin,
         &S::alertDailySpin},
        {"BtnDailyLoginRewards", "icon/gift", "Rewards", &S::OnClickBtnDailyLoginRewards,
         &S::btnDailyLoginRewards, &S::alertDailyLoginReward},
    }};
    Kit::Node column = ButtonColumn(_content, "LeftButtons", {0, 1}, Style::kHudMargin, true);
    FeatureHudButtons(_screen, column, kAbove);

    // Its count sits in a disc on its corner, its lock over it.
    UIButton& lootBox = FeatureHudButton(
        _screen, column,
        {"BtnLootBox", "icon/lootbox", "Crates", &S::OnClickBtnLootBox, &S::btnLootBox, nullptr, true});
    Kit::Node count = ContainerOf(lootBox).Child("Count").At({0, 1}, {kCornerDisc, kCornerDisc});
    count.Icon("ui/circle", Style::kSecondary);
    _screen.txtLootBoxAmount = &count.Child("Text").Label("0", Style::kSmallText, Style::kTextOnDark,
                                                          Engine::UI::eTextAnchor::MiddleCenter, true);
    // Created after the count because it has to cover it. It is a button in its own right, with
    // its own info text, and not a state of the loot box button.
    Kit::Node lockNode = ContainerOf(lootBox).Child("BtnLootBoxLock");
    auto& lock = lockNode.Add<UI::Gameplay::LockButtonInfo>();
    Kit::DressIconButton(lock, lockNode, "icon/lock", Style::Hex(0x3A2E22, 0.7f));
    // The level is written into the text and not read from the game data here, so a change of the
    // unlock level has to be repeated in this string.
    lock.m_Info = "Crates open at player level 3";
    // Starts hidden; the screen switches it through btnLootBoxLock.
    lockNode.Active(false);
    _screen.btnLootBoxLock = &lock;

    FeatureHudButtons(_screen, column, kBelow);
}

void BuildRightColumn(UIScreenGame& _screen, Kit::Node _content)
{
    using S = UIScreenGame;
    // Settings fills no field and is not left to the screen's steps, so it is simply there. "0/0"
    // and "0H 0M" are starting texts that the screen can replace through the text fields in the
    // same entries.
    static constexpr std::array<FeatureButton, 5> kButtons = {{
        {"BtnSettings", "icon/settings", "Settings", &S::OnClickBtnSettings},
        {"BtnNoAds", "icon/no-ads", "No Ads", &S::OnClickBtnNoAds, &S::btnNoAds, nullptr, true},
        {"BtnFreeBox", "icon/shop-free-crate", "0/0", &S::OnClickFreeBox, &S::btnFreeBox, &S::alertFreeBox,
         true, &S::txtFreeBoxPurchaseText},
        {"BtnChallenges", "icon/clock", "0H 0M", &S::OnClickBtnChallenges, &S::btnChallenges,
         &S::alertChallenges, true, &S::txtChallengeRemainingTime},
        {"BtnActiveBoosts", "icon/boost", "Boosts", &S::OnClickBtnActiveBoosts, &S::btnActiveBoosts, nullptr,
         true},
    }};
    Kit::Node column = ButtonColumn(_content, "RightButtons", {1, 1}, -Style::kHudMargin, true);
    FeatureHudButtons(_screen, column, kButtons);

    // Shown by its own check, once the screen is created.
    auto& mission = HudButton<Components::Missions::UI::UIButtonMission>(column, "BtnMission",
                                                                         "icon/missions", "Missions");
    ShownByOthers(mission);
    Components::Missions::UI::BuildMissionButtonContainer(mission, ContainerOf(mission));
    Kit::BindClick(mission, _screen, &UIScreenGame::OnClickMissions);
    _screen.btnMission = &mission;
}

// The timed offers ("PlaneSpeed", "Investor": armed by their features) and the bundles, hidden until shown.
void BuildOffers(UIScreenGame& _screen, Kit::Node _content)
{
    Kit::Node row = ButtonColumn(_content, "Offers", {0.5f, 1}, 0, false);
    struct Offer
    {
        const char* Id;
        const char* Icon;
        const char* Caption;
        bool Timed;
    };
    static constexpr std::array<Offer, kOfferSlots> kOffers = {{
        {"PlaneSpeed", "icon/boost-type-planespeed", "Speed Up", true},
        {"Investor", "icon/boost-type-investor", "Investor", true},
        {"Starter Bundle", "icon/shop-starter-bundle", "Starter", false},
        {"No Ads Bundle", "icon/shop-no-ads-bundle", "No Ads+", false},
    }};
    // Timed offers and bundles share the button, the hiding and the entry in listButton; they part
    // at the Timed check.
    for (const Offer& offer : kOffers)
    {
        // Object names carry no spaces: "Starter Bundle" gives "BtnStarter Bundle" and then
        // "BtnStarterBundle". The Id itself keeps its space.
        std::string name = std::string("Btn") + offer.Id;
        std::erase(name, ' ');
        UIButton& button = HudButton(row, name, offer.Icon, offer.Timed ? "" : offer.Caption);
        ShownByOthers(button);
        // Keyed by the unchanged Id, so lookups have to use "Starter Bundle" with the space and
        // not the object's name.
        _screen.listButton.push_back({offer.Id, &button});
        if (!offer.Timed)
        {
            // A bundle is bought in the shop.
            Kit::BindClick(button, _screen, &UIScreenGame::OnClickBtnShop);
            continue;
        }
        // The booster is a second component on the button's object and holds the button it belongs
        // to. No click is bound here for a timed offer.
        auto& booster = *button.gameObject().AddComponent<UI::Gameplay::UIBoosterRewarded>();
        booster.m_Btn = &button;
        booster.m_Icon = IconOf(button);
        // Hangs wholly below the button: with a height of 24 and an offset of 24 plus half a
        // spacing, its top edge is half a spacing under the button's bottom edge.
        Kit::Node countdown = ContainerOf(button)
                                  .Child("Countdown")
                                  .At({0.5f, 0}, {Style::kHudButton, kCountdownHeight},
                                      {0, -kCountdownHeight - Style::kSpacing / 2});
        booster.slider = &Kit::ProgressBar(countdown, booster.m_Duration);
    }
}

// The income boost: a rewarded ad for the ad boost; the time left above it while the boost runs.
void BuildIncomeBoost(Kit::Node _content)
{
    // Stands in the middle of the bottom row. With the 290-unit buttons on both sides the row
    // needs 1000 units plus a spacing at each end, or the three would overlap.
    Kit::Node node =
        _content.Child("BtnAdRewardBoost").At({0.5f, 0}, {kBoostWidth, kBoostHeight}, {0, Style::kSpacing});
    auto& boost = node.Add<UI::Screens::Game::UIButtonAdRewardBoost>();
    Kit::DressButton(boost, node, "Income x2", Style::kSecondary);
    // The button is its own click target, so the screen takes no part in the boost and this
    // builder does not need it as a parameter.
    Kit::BindClick(boost, boost, &UI::Screens::Game::UIButtonAdRewardBoost::Boost);
    Kit::Node container = ContainerOf(boost);

    Kit::Node icon = container.Child("Icon").At({0, 0.5f}, {kBoostIcon, kBoostIcon}, {Style::kSpacing, 0});
    Engine::UI::Image& iconImage = icon.Icon("icon/ad-watch");
    // Reuses the label made by DressButton as the multiplier text instead of adding another one;
    // it is then narrowed to make room for the icon and the minutes.
    Engine::UI::Text* multiplier = Kit::ButtonLabel(boost);
    // The icon is 80 wide and inset by one spacing, so the texts start one further spacing after
    // it. The two texts take opposite halves of the button: the half-height inset changes sides
    // between them.
    const float textLeft = kBoostIcon + 2 * Style::kSpacing;
    Kit::Node(multiplier->rectTransform())
        .Stretch(textLeft, kBoostHeight / 2, Style::kSpacing, Style::kSpacing / 2);
    boost.boostMultiplierText = multiplier;
    boost.boostTimeText = &container.Child("Minutes")
                               .Stretch(textLeft, Style::kSpacing / 2, Style::kSpacing, kBoostHeight / 2)
                               .Label("+5 min", Style::kSmallText, Style::kTextOnLight,
                                      Engine::UI::eTextAnchor::MiddleCenter, true);

    // Sits above the button: its top edge is 40 + 8 = 48 units over the button's top, which leaves
    // a gap of 8 under the 40-unit bar.
    Kit::Node timer = container.Child("BoostTimer")
                          .At({0.5f, 1}, {kBoostWidth, kBoostBarHeight}, {0, kBoostBarHeight + kHudGap});
    boost.slider = &Kit::ProgressBar(timer, 1.0f);
    boost.remainingTimeText = &timer.Child("Time").Label("00:00", Style::kSmallText, Style::kTextOnLight,
                                                         Engine::UI::eTextAnchor::MiddleCenter, true);
    // No boost is running when the screen is built, so the bar starts hidden.
    timer.Active(false);

    // Greys the button out while no rewarded ad is loaded.
    Kit::Node unavailable = container.Child("AdUnavailable");
    // The checker sits on the outer object and is given the inner one as its Container, so hiding
    // the grey leaves the checker's own object active.
    auto& checker = unavailable.Add<UI::UIRewardedAdChecker>();
    Kit::Node greyed = unavailable.Child("Container");
    greyed.Image("ui/button", kAdUnavailable);
    checker.Container = &greyed.Object();

    // With tickets, the ticket replaces the ad icon and a click bursts tickets from it.
    auto& skipIt = node.Add<UI::UISkipItHelper>();
    skipIt.targetButton = &boost;
    // The ad icon made above is the image whose picture changes to the ticket, so it has to exist
    // before this helper is set up.
    skipIt.targetImage = &iconImage;
    Kit::Node burst = container.Child("SkipItBurst");
    auto& effect = burst.Add<Engine::UIParticleEffect>();
    effect.Sprite = "ui/circle";
    effect.StartColor = Style::kTicket;
    // Half the confetti's burst and lifetime, 20 pieces for 0.8 seconds, with the same speed, size
    // and gravity.
    effect.BurstCount = kConfettiBurst / 2;
    effect.StartSpeed = kConfettiSpeed;
    effect.StartSize = kConfettiSize;
    effect.Gravity = {0, kConfettiGravity};
    effect.Lifetime = kConfettiLifetime / 2;
    skipIt.particleEffect = &effect;
}

// The first affordable upgrade card in its own row above the bottom row, clear of the hotel (a level-gated
// offer): its picture, title and cost on the use button.
void BuildUpgradeCard(UIScreenGame& _screen, Kit::Node _content)
{
    Kit::Node node = _content.Child("StageUpgradeCard")
                         .At({0.5f, 0}, {kCardWidth, kCardHeight}, {0, Style::kHudCardRowBottom});
    // The card component is on the outer node and all that is visible goes under Container, so the
    // card's looks can be hidden without switching off the component.
    auto& card = node.Add<Components::Stages::Upgrade::UI::UIFrameStageUpgradeScreenItem>();
    Kit::Node container = node.Child("Container");
    card.Container = &container.Object();
    card.FbToggle = &Kit::AddPopInPlayer(node.Object());
    container.Child("Face").Image("ui/panel", Style::kPanel);
    container.Child("Border").Image("ui/frame", Style::kPanelBorder);
    // A square of the card's height less one spacing, inset by half a spacing, so it has the same
    // border on the left, above and below.
    card.upgradeImage = &container.Child("Icon")
                             .At({0, 0.5f}, {kCardHeight - Style::kSpacing, kCardHeight - Style::kSpacing},
                                 {Style::kSpacing / 2, 0})
                             .Icon("icon/arrow_up");
    // The icon ends half a spacing short of kCardHeight, so the texts begin a full spacing after
    // it.
    const float textLeft = kCardHeight + Style::kSpacing / 2;
    // The use button's left edge is 200 plus half a spacing from the card's right edge, which
    // leaves half a spacing between it and the texts.
    const float textRight = kCardUseWidth + Style::kSpacing;
    container.Child("Offer")
        .Stretch(textLeft, kCardHeight / 2, textRight, Style::kSpacing / 2)
        .Label("Upgrade available", Style::kSmallText, Style::kHeader, Engine::UI::eTextAnchor::MiddleLeft,
               true);
    // Empty like the cost below: both are handed to the card, which knows the upgrade on offer.
    // The title takes the half of the card that the offer line leaves free.
    card.titleText =
        &container.Child("Title")
             .Stretch(textLeft, Style::kSpacing / 2, textRight, kCardHeight / 2)
             .Label("", Style::kSmallText, Style::kTextOnLight, Engine::UI::eTextAnchor::MiddleLeft, true);
    Kit::Node useNode =
        container.Child("BtnUseStageUpgrade")
            .At({1, 0.5f}, {kCardUseWidth, kCardHeight - Style::kSpacing}, {-Style::kSpacing / 2, 0});
    UIButton& use = Kit::Button(useNode, "", Style::kPrimary);
    // No click is bound here; the card receives the button and is responsible for its use.
    card.useBtn = &use;
    Kit::Node face(*use.Container->GetComponent<Engine::UI::RectTransform>());
    card.costCurrencyImage = &face.Child("CostIcon")
                                  .At({0, 0.5f}, {kCardCostIcon, kCardCostIcon}, {Style::kSpacing / 2, 0})
                                  .Icon("icon/cash");
    // Starts after the 44-unit cost icon and its inset, so that the number is centred in the
    // remaining width and not under the icon.
    card.costText =
        &face.Child("Cost")
             .Stretch(kCardCostIcon + Style::kSpacing, 0, Style::kSpacing / 2, 0)
             .Label("", Style::kSmallText, Style::kTextOnDark, Engine::UI::eTextAnchor::MiddleCenter, true);
    _screen.frameStageUpgradeScreenItem = &card;
}

void BuildBottomRow(UIScreenGame& _screen, Kit::Node _content)
{
    Kit::Node upgradesNode =
        _content.Child("BtnUpgrades")
            .At({0, 0}, {kBottomButtonWidth, Style::kHudButton}, {Style::kSpacing, Style::kSpacing});
    UIButton& upgrades = Kit::Button(upgradesNode, "Upgrades", Style::kPrimary);
    Kit::BindClick(upgrades, _screen, &UIScreenGame::OnClickBtnUpgrades);
    _screen.btnUpgrades = &upgrades;
    _screen.alertUpgrades = BadgeOn(upgrades);
    // The next-stage badge on the other corner, so both can show.
    auto& nextStage = Kit::Badge(ContainerOf(upgrades));
    Engine::UI::RectTransform& badge = nextStage.rectTransform();
    badge.SetAnchors({0, 1}, {0, 1});
    // Mirrors the offset to fit the new corner: an x of -10 from the right edge becomes 10 from
    // the left, and y is unchanged.
    badge.SetAnchoredPosition({-badge.anchoredPosition().x, badge.anchoredPosition().y});
    // Gives the two badges different object names, as both are children of the same Container.
    nextStage.gameObject().name = "NextStageBadge";
    _screen.alertNextStage = &nextStage;

    Kit::Node nextNode =
        _content.Child("BtnNextLevel")
            .At({1, 0}, {kBottomButtonWidth, Style::kHudButton}, {-Style::kSpacing, Style::kSpacing});
    // The screen gets the click but no reference to this button, so nothing here lets it hide or
    // change the button later.
    UIButton& next = Kit::Button(nextNode, "Next Hotel", Style::kSecondary);
    Kit::BindClick(next, _screen, &UIScreenGame::OnClickBtnNextLevel);

    BuildIncomeBoost(_content);
    BuildUpgradeCard(_screen, _content);
}

// Falls from the top edge in four colours while switched on.
Engine::GameObject& BuildConfetti(Kit::Node _content)
{
    Kit::Node confetti = _content.Child("ConfettiContainer");
    // A thin strip along the top edge that all four emitters are tied to, so the pieces start
    // across the width of the screen.
    Kit::Node top = confetti.Child("Top").Top(Style::kSpacing);
    static constexpr std::array kColors = {Style::kCash, Style::kGem, Style::kTicket, Style::kBadge};
    // One emitter per colour, so the array's length decides how many there are; the names run from
    // Confetti1 to Confetti4.
    for (std::size_t i = 0; i < kColors.size(); ++i)
    {
        Kit::Node node = confetti.Child("Confetti" + std::to_string(i + 1));
        auto& effect = node.Add<Engine::UIParticleEffect>();
        effect.Sprite = "ui/panel";
        effect.StartColor = kColors[i];
        effect.BurstCount = kConfettiBurst;
        effect.Rate = kConfettiRate;
        effect.EmissionDuration = kConfettiSeconds;
        effect.Lifetime = kConfettiLifetime;
        effect.StartSpeed = kConfettiSpeed;
        effect.StartSize = kConfettiSize;
        effect.Gravity = {0, kConfettiGravity};
        effect.EmitterConstraint = &top.Object();
        // Starts the effect whenever the object becomes active, so the screen only has to switch
        // the container on and needs no reference to the emitters.
        node.Add<Helpers::PlayParticlesOnEnable>();
    }
    // Switched off only after all emitters are in place; the screen receives this container, and
    // turning it on again replays them.
    confetti.Active(false);
    return confetti.Object();
}

// The rating's widget and bubble below the offers, and what the player level reads (its to fill).
void BuildFeatureReferences(UIScreenGame& _screen, Kit::Node _content)
{
    const auto rating =
        Components::Structures::BuildRatingWidgets(_content, kColumnTop + Style::kHudButton + kSlotGap);
    _screen.m_RateUI = rating.Widget;
    _screen.m_RatingContainer = rating.Container;
    _screen.m_RateMessageBubble = rating.Bubble;
    _screen.m_PlayerLevelButton = &_content.Child("PlayerLevelButton").Object();
    _screen.m_ObjectLevelUnlocker = &_content.Child("ObjectLevelUnlocker").Object();
}

} // namespace

UIScreenGame& BuildGameScreen(Kit::Node _canvas)
{
    Kit::ScreenFrame frame;
    // Fills the frame as well as returning the screen, so it must run before any builder uses
    // frame.Content.
    auto& screen = Kit::MakeScreen<UIScreenGame>(_canvas, "UIScreenGame", &frame);
    BuildResourceBars(frame.Content);
    BuildLeftColumn(screen, frame.Content);
    BuildRightColumn(screen, frame.Content);
    BuildOffers(screen, frame.Content);
    BuildBottomRow(screen, frame.Content);
    BuildFeatureReferences(screen, frame.Content);
    // Created after the other areas; the screen keeps the container, not the individual effects.
    screen.ConfettiContainer = &BuildConfetti(frame.Content);
    return screen;
}

} // namespace QF::Game::UI::Screens::Game
