/*
 * Builds the object tree of the upgrade popup in code and stores its parts in the fields of the
 * popup and card components. BuildStageUpgradePopup makes the frame, puts the rewarded card at the
 * top, and gives the rest of the room to both the card list and the next-stage panel. BuildCard
 * serves the rewarded slot and the list's cell template alike, so a change there shows in both.
 * Texts left empty here are filled later by the components that hold them.
 */
#include "game/stages/StageUpgradePopup.h"

#include "core/ui/Button/UIButton.h"
#include "core/ui/Layout/Group/UILayoutGroupVertical.h"
#include "core/ui/OptimizedScrollRect/UIOptimizedScrollRect.h"
#include "game/kit/Style.h"
#include "game/kit/Widgets.h"
#include "game/kit/Windows.h"
#include "game/stages/LAStageUpgrade.h"
#include "game/stages/UIFrameStageUpgradeItem.h"
#include "game/stages/UIPopupStageUpgrade.h"

#include <engine/GameObject.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectMask2D.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <string>

namespace QF::Game::Components::Stages::Upgrade::UI
{
namespace
{

namespace Style = Kit::Style;
using Engine::Vector2;
using Engine::UI::eTextAnchor;
using UIButton = ::QF::UI::Core::Components::Button::UIButton;

// The popup's own size. Cells and the next-stage panel take its width less the padding on both
// sides.
constexpr Vector2 kPanel{980.0f, 1560.0f};
constexpr float kCardHeight = 230.0f;
constexpr float kPicture = 170.0f;
constexpr float kTypeIcon = 72.0f;
constexpr Vector2 kUseButton{250.0f, 130.0f};
constexpr float kCostIcon = 52.0f;
// Height of the next-stage panel, not of the popup, which takes its height from kPanel.
constexpr float kPanelHeight = 520.0f;
constexpr Vector2 kUnlockButton{520.0f, 150.0f};
constexpr float kLockIcon = 110.0f;

// A button's face, where its label and icons go.
Kit::Node FaceOf(const UIButton& _button)
{
    // The button must already have its Container, as it does after Kit::Button; it is dereferenced
    // here without a test.
    return Kit::Node(*_button.Container->GetComponent<Engine::UI::RectTransform>());
}

// A cost line inside a button: the currency icon at the left, the amount beside it.
Engine::UI::Text& CostLine(const Kit::Node& _face, const std::string& _icon, Engine::UI::Image** _iconImage,
                           const std::string& _text)
{
    Engine::UI::Image& icon =
        _face.Child("CostIcon").At({0, 0.5f}, {kCostIcon, kCostIcon}, {Style::kSpacing, 0}).Icon(_icon);
    // Callers that never change the icon pass null, as the next-stage button does.
    if (_iconImage != nullptr)
        *_iconImage = &icon;
    // The left inset is the icon's margin, its width of 52 and half a spacing as a gap, so the
    // amount cannot run under the icon. It is centred in what remains, not in the whole button.
    return _face.Child("Cost")
        .Stretch(kCostIcon + Style::kSpacing * 1.5f, 0, Style::kSpacing / 2, 0)
        .Label(_text, Style::kBodyText, Style::kTextOnDark, eTextAnchor::MiddleCenter, true);
}

// The card view on `_node`: picture with its type badge, title and subtitle, and the use button.
UIFrameStageUpgradeItem& BuildCard(const Kit::Node& _node, const std::string& _buttonName, bool _rewarded)
{
    // The component sits on the node itself, while the drawn parts hang under its Container child.
    auto& card = _node.Add<UIFrameStageUpgradeItem>();
    Kit::Node container = _node.Child("Container");
    card.Container = &container.Object();
    container.Child("Face").Image("ui/panel", Style::kWhite);
    container.Child("Border").Image("ui/frame", _rewarded ? Style::kSecondary : Style::kPanelBorder);

    Kit::Node picture = container.Child("Picture").At({0, 0.5f}, {kPicture, kPicture}, {Style::kSpacing, 0});
    // The picture and type icon set here are placeholders; the card's Initialize replaces them
    // with those of its row.
    card.upgradeImage = &picture.Icon("icon/card-profit");
    Kit::Node typeBadge =
        picture.Child("TypeIcon").At({1, 0}, {kTypeIcon, kTypeIcon}, {Style::kSpacing / 2, 0});
    typeBadge.Icon("ui/circle", Style::kHeader);
    // The circle is kept as the container, so hiding it for a type without an icon takes the icon
    // away with it.
    card.upgradeTypeImageContainer = &typeBadge.Object();
    card.upgradeTypeImage = &typeBadge.Child("Icon")
                                 .Centered({kTypeIcon * Style::kIconShare, kTypeIcon * Style::kIconShare})
                                 .Icon("icon/upgrade-type-profit");

    // Text keeps clear of the picture on the left (170 plus a spacing on either side) and of the
    // use button on the right (250 plus the same). A change to either size moves the text along
    // with it.
    const float textLeft = kPicture + 2 * Style::kSpacing;
    const float textRight = kUseButton.x + 2 * Style::kSpacing;
    // Title and subtitle split the card at half its height, 230 / 2 = 115. The title is aligned to
    // the bottom of its half and the subtitle to the top of its own, so the two lines meet at the
    // middle.
    card.titleText = &container.Child("Title")
                          .Stretch(textLeft, kCardHeight / 2, textRight, Style::kSpacing)
                          .Label("", Style::kBodyText, Style::kTextOnLight, eTextAnchor::LowerLeft, true);
    card.subTitleText = &container.Child("SubTitle")
                             .Stretch(textLeft, Style::kSpacing, textRight, kCardHeight / 2)
                             .Label("", Style::kSmallText, Style::kTextOnLight, eTextAnchor::UpperLeft);

    Kit::Node buttonNode = container.Child(_buttonName).At({1, 0.5f}, kUseButton, {-Style::kSpacing, 0});
    UIButton& use = Kit::Button(buttonNode, "", _rewarded ? Style::kSecondary : Style::kPrimary);
    card.useBtn = &use;
    Engine::UI::Image* currency = nullptr;
    // The rewarded card keeps this icon and "FREE", because Initialize writes a cost for cash
    // cards only. A cash card starts empty and gets its price there.
    card.costText =
        &CostLine(FaceOf(use), _rewarded ? "icon/ad-watch" : "icon/cash", &currency, _rewarded ? "FREE" : "");
    card.costCurrencyImage = currency;
    card.fbUpgrade = &Kit::AddPopInPlayer(_node.Object());
    return card;
}

void BuildList(UIPopupStageUpgrade& _popup, const Kit::Node& _area)
{
    // The nesting matters: the list holds the viewport, which clips, and the viewport holds the
    // content, which scrolls and carries the cells.
    Kit::Node list = _area.Child("List").Stretch();
    list.Image("ui/panel", Style::kPanel, true);
    Kit::Node viewport = list.Child("Viewport").Stretch();
    viewport.Add<Engine::UI::RectMask2D>();
    Kit::Node content = viewport.Child("Content");
    Engine::UI::RectTransform& contentRect = content.Rect();
    // Anchored along the top edge with the pivot at the top, the content grows downward and its
    // first card stays in place as the height changes.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    // With the anchors spread from 0 to 1 across, a zero width delta means exactly the viewport's
    // width. The height starts at 0 because there are no cards yet.
    contentRect.SetSizeDelta({0, 0});
    auto& column = content.Add<::QF::Core::UI::Components::Layout::Group::UILayoutGroupVertical>();
    column.SetSpacing(Style::kSpacing);
    // The group only places and spaces the cells. With control and expansion off, each keeps the
    // size given to the template below; turning them on would stretch the cards.
    column.SetChildControlWidth(false);
    column.SetChildControlHeight(false);
    column.SetChildForceExpandWidth(false);
    column.SetChildForceExpandHeight(false);
    column.SetChildAlignment(eTextAnchor::UpperCenter);

    // Keeps the cards level with the panel's padding: a padding of 40, for example, would give 980
    // - 80 = 900.
    const float cellWidth = kPanel.x - 2 * Style::kPadding;
    Kit::Node cell = content.Child("StageUpgradeCell").Centered({cellWidth, kCardHeight});
    UIFrameStageUpgradeItem& card = BuildCard(cell, "btnBuyStageUpgrade", false);
    // Set on the template so that the cells made from it carry the setting too.
    card.ShowOnEnable = true;
    // The cell is a pattern for the adapter, not a card of its own; left active, it would appear
    // in the list as an empty card.
    cell.Active(false);

    auto& view = list.Add<::QF::Core::UI::Components::OptimizedScrollView::UIOptimizedScrollRect>();
    view.SetViewport(&viewport.Rect());
    auto& adapter = list.Add<LAStageUpgrade>();
    adapter.ScrollView = &view;
    // The adapter needs both the template and the content it fills, and the popup reaches the list
    // through listAdapter.
    adapter.Parameters.ItemPrefab = &cell.Rect();
    adapter.Parameters.Content = &contentRect;
    _popup.listAdapter = &adapter;
}

void BuildNextStagePanel(UIPopupStageUpgrade& _popup, const Kit::Node& _area)
{
    // Shares the area with the list and is built after it, so it is drawn over the list when
    // shown.
    Kit::Node panel = _area.Child("NewStageUnlock").Centered({kPanel.x - 2 * Style::kPadding, kPanelHeight});
    panel.Image("ui/panel", Style::kWhite);
    panel.Child("Border").Image("ui/frame", Style::kPanelBorder);
    panel.Child("Caption")
        .Top(Style::kTitleText + Style::kSpacing, Style::kPadding)
        .Label("Every card is used", Style::kBodyText, Style::kTextOnLight, eTextAnchor::MiddleCenter, true);
    // The offset is the caption's offset plus the caption's height, so the hint begins where the
    // caption ends. Change the two together.
    panel.Child("Hint")
        .Top(Style::kBodyText + Style::kSpacing, Style::kPadding + Style::kTitleText + Style::kSpacing)
        .Label("Open the next stage for more", Style::kSmallText, Style::kTextOnLight);

    // The button lives in the cash part, so a stage still locked by level cannot be bought.
    Kit::Node withCash = panel.Child("UnlockWithCurrency").Bottom(kUnlockButton.y + Style::kPadding);
    // The cash part is as tall as the button plus one padding, and the button stands one padding
    // above the bottom, so it fills the part exactly.
    Kit::Node buttonNode =
        withCash.Child("BtnUnlockNewStage").At({0.5f, 0}, kUnlockButton, {0, Style::kPadding});
    UIButton& unlock = Kit::Button(buttonNode, "", Style::kPrimary);
    _popup.m_NewStageUnlockButton = &unlock;
    // The amount stays empty until the popup's code writes the next stage's cost into it.
    _popup.m_NewStageUnlockCostText = &CostLine(FaceOf(unlock), "icon/cash", nullptr, "");
    _popup.unlockWithCurrencyUI = &withCash.Object();

    // Takes the same strip as the cash part, so the two are alternatives and should not be active
    // together. At the start the cash part is active and this one is not.
    Kit::Node withLevel = panel.Child("LockedWithLevel").Bottom(kUnlockButton.y + Style::kPadding);
    // Offsets are measured from the bottom centre: the lock stands 520 / 3, about 173, to the
    // left, with the caption and the level number following to its right.
    withLevel.Child("Lock")
        .At({0.5f, 0}, {kLockIcon, kLockIcon}, {-kUnlockButton.x / 3, Style::kPadding})
        .Icon("icon/lock", Style::kTextOnLight);
    withLevel.Child("Caption")
        .At({0.5f, 0}, {kUnlockButton.x / 2, kLockIcon}, {Style::kSpacing, Style::kPadding})
        .Label("Level", Style::kBodyText, Style::kTextOnLight, eTextAnchor::MiddleLeft, true);
    _popup.lockedWithLevelText =
        &withLevel.Child("Level")
             .At({0.5f, 0}, {kUnlockButton.x / 4, kLockIcon},
                 {kUnlockButton.x / 4 + Style::kSpacing, Style::kPadding})
             .Label("", Style::kTitleText, Style::kHeader, eTextAnchor::MiddleLeft, true);
    _popup.lockedWithLevelUI = &withLevel.Object();
    withLevel.Active(false);

    _popup.m_NewStageUnlockContainer = &panel.Object();
    // Starts hidden so the list is what shows first; the popup switches it through
    // m_NewStageUnlockContainer.
    panel.Active(false);
}

} // namespace

UIPopupStageUpgrade& BuildStageUpgradePopup(Kit::Node _canvas)
{
    // MakePopup fills this through the pointer, so Content can be read only after that call.
    Kit::PopupFrame frame;
    auto& popup =
        Kit::MakePopup<UIPopupStageUpgrade>(_canvas, "UIPopupStageUpgrade", "Upgrades", kPanel, &frame);
    const Kit::Node& content = frame.Content;

    // Takes the top 230 units; the area below starts one spacing further down, so a new
    // kCardHeight moves both.
    Kit::Node rewardedNode = content.Child("RewardedUpgrade").Top(kCardHeight);
    UIFrameStageUpgradeItem& rewarded = BuildCard(rewardedNode, "BtnRewardedUpgrade", true);
    popup.upgradeItemRewarded = &rewarded;

    // The slot keeps its room while hidden, so the list does not jump when an offer appears.
    Kit::Node area = content.Child("Cards").Stretch(0, 0, 0, kCardHeight + Style::kSpacing);
    BuildList(popup, area);
    BuildNextStagePanel(popup, area);
    return popup;
}

} // namespace QF::Game::Components::Stages::Upgrade::UI
