/*
 * Builds the node trees of two popups and hands their widgets to the popup components, which run
 * them afterwards. Each builder has the kit make the framed popup, fills the frame's content node
 * and stores pointers to the images, texts, buttons and players in the popup's fields. The
 * worker-type popup gets an empty row and a hidden item template. The structure popup gets two
 * option cards, each with a pair of opposite selection players, and two take buttons bound to the
 * popup's methods.
 */
#include "game/structures/StructurePopups.h"

#include "core/ui/Button/UIButton.h"
#include "core/ui/Layout/Group/UILayoutGroupHorizontal.h"
#include "game/kit/ClickBinding.h"
#include "game/kit/Style.h"
#include "game/kit/Widgets.h"
#include "game/kit/Windows.h"
#include "game/structures/UIStructurePlaneSelect.h"
#include "game/structures/UIStructureUpgrade.h"

#include <engine/GameObject.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/fx/GraphicColorStep.h>
#include <engine/fx/LocalScaleStep.h>
#include <engine/ui/Image.h>
#include <engine/ui/LayoutElement.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <string>

namespace QF::Game::UI::Gameplay
{
namespace
{

namespace Style = Kit::Style;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::eTextAnchor;

constexpr Vector2 kPlaneSelectPanel{900.0f, 640.0f};
constexpr float kCaptionHeight = 120.0f;
constexpr float kItemSize = 180.0f;
constexpr float kItemIcon = 130.0f;

constexpr Vector2 kUpgradePanel{940.0f, 1080.0f};
// Two cards side by side take 800 of the panel's 940 units, leaving 140 for the frame's margins
// and the gap between them.
constexpr Vector2 kOptionSize{400.0f, 600.0f};
constexpr float kOptionIcon = 240.0f;
constexpr float kButtonHeight = 140.0f;
constexpr Vector2 kTakeButton{560.0f, kButtonHeight};
// The option not taken sits back a little.
constexpr float kUnselectedScale = 0.92f;
constexpr float kSelectSeconds = 0.15f;

// The node that holds a button's visuals. Container and its RectTransform are dereferenced
// unchecked, so dress the button with Kit::DressButton before calling this.
Kit::Node FaceOf(const ::QF::UI::Core::Components::Button::UIButton& _button)
{
    return Kit::Node(*_button.Container->GetComponent<Engine::UI::RectTransform>());
}

// ---- worker-type choice

UIPlaneSelect& BuildPlaneItem(const Kit::Node& _parent)
{
    Kit::Node node = _parent.Child("PlaneSelectTemplate").Centered({kItemSize, kItemSize});
    // The item's size is also stated as a layout preference, since items are meant for a
    // horizontal group that arranges its children.
    auto& layout = node.Add<Engine::UI::LayoutElement>();
    layout.SetPreferredWidth(kItemSize);
    layout.SetPreferredHeight(kItemSize);
    auto& button = node.Add<::QF::UI::Core::Components::Button::UIButton>();
    Kit::DressButton(button, node, "", Style::kWhite);
    auto& item = node.Add<UIPlaneSelect>();
    // The icon is centred on the button's face, 130 in 180 units, which leaves a rim of 25 on each
    // side.
    item.m_PlaneImage = &FaceOf(button).Child("Worker").Centered({kItemIcon, kItemIcon}).Icon("icon/guest");
    // Inactive because it is the pattern for the row's entries and not an entry itself.
    node.Active(false);
    return item;
}

// ---- structure choice

Engine::FeedbackPlayer& SelectPlayer(Engine::GameObject& _object, Engine::UI::Image& _frame,
                                     Vector3 _fromScale, Vector3 _toScale, Engine::UI::Color _fromColor,
                                     Engine::UI::Color _toColor)
{
    // The player sits on a child object of its own, so one option can carry two of them beside its
    // button component.
    auto& player = *Engine::GameObject::Create(_object.name + "Player", &_object)
                        ->AddComponent<Engine::FeedbackPlayer>();
    player.InitializationMode = Engine::eInitializationMode::Script;
    auto& scale = player.AddFeedback<Engine::LocalScaleStep>();
    scale.Target = &_object;
    scale.From = _fromScale;
    scale.To = _toScale;
    scale.SetFeedbackDuration(kSelectSeconds);
    // The frame's colour changes over the same duration as the scale, and both steps have fixed
    // start values, so a replay does not depend on where the option was left.
    auto& color = player.AddFeedback<Engine::GraphicColorStep>();
    color.Target = &_frame;
    color.From = _fromColor;
    color.To = _toColor;
    color.SetFeedbackDuration(kSelectSeconds);
    return player;
}

// Builds one option card: the button is the card itself, and the frame, title band, icon and info
// text go on its face. The caller chooses the side through the anchor; the selection players scale
// the whole card but tint only the frame.
UIStructureUpgradeButton& BuildOption(const Kit::Node& _content, const std::string& _name, Vector2 _anchor,
                                      const std::string& _title, Engine::UI::Color _band)
{
    Kit::Node node = _content.Child(_name).At(_anchor, kOptionSize);
    auto& option = node.Add<UIStructureUpgradeButton>();
    Kit::DressButton(option, node, "", Style::kWhite);
    const Kit::Node face = FaceOf(option);
    Engine::UI::Image& frame = face.Child("Frame").Image("ui/frame", Style::kPanelBorder);
    Kit::Node band = face.Child("Title").Top(Style::kBodyText + 2 * Style::kSpacing, Style::kSpacing / 2,
                                             Style::kSpacing / 2);
    band.Image("ui/panel", _band);
    // Only the header colour counts as a dark band. The normal option's title is therefore light
    // on dark, the upgraded one's dark on light, and a new dark band colour would need its own
    // case here.
    band.Label(_title, Style::kBodyText, _band == Style::kHeader ? Style::kTextOnDark : Style::kTextOnLight,
               eTextAnchor::MiddleCenter, true);
    // Hung from the top edge by the text height plus three spacings, which clears the title band
    // of text height plus two.
    option.m_StructureIcon =
        &face.Child("Icon")
             .At({0.5f, 1}, {kOptionIcon, kOptionIcon}, {0, -(Style::kBodyText + 3 * Style::kSpacing)})
             .Icon("icon/structure-bell-tower");
    // The top inset adds up what stands above: the icon ends at its 240 units plus the text height
    // and three spacings, and the fourth spacing is the gap under it. The text itself starts
    // empty.
    option.m_StructureInfoText =
        &face.Child("Info")
             .Stretch(Style::kSpacing, Style::kSpacing, Style::kSpacing,
                      kOptionIcon + Style::kBodyText + 4 * Style::kSpacing)
             .Label("", Style::kSmallText, Style::kTextOnLight, eTextAnchor::MiddleCenter, true);
    // This player and the next are mirror images: selecting runs from 0.92 to full size and from
    // the border colour to the highlight, deselecting runs back. Each ends on the values the other
    // starts from, so switching options leaves no jump.
    option.m_ActiveFB = &SelectPlayer(node.Object(), frame, Vector3{kUnselectedScale, kUnselectedScale, 1},
                                      Vector3::one(), Style::kPanelBorder, Style::kSecondary);
    option.m_DeActiveFB =
        &SelectPlayer(node.Object(), frame, Vector3::one(), Vector3{kUnselectedScale, kUnselectedScale, 1},
                      Style::kSecondary, Style::kPanelBorder);
    return option;
}

} // namespace

UIStructurePlaneSelect& BuildStructurePlaneSelect(Kit::Node _canvas)
{
    // MakePopup fills this in, so Content may be read only after that call.
    Kit::PopupFrame frame;
    auto& popup = Kit::MakePopup<UIStructurePlaneSelect>(_canvas, "UIStructurePlaneSelect", "Choose Staff",
                                                         kPlaneSelectPanel, &frame);
    const Kit::Node& content = frame.Content;
    content.Child("Caption")
        .Top(kCaptionHeight)
        .Label("Whose speed does the boost raise?", Style::kBodyText, Style::kTextOnLight);
    // The top inset of caption height plus one spacing keeps the row below the caption.
    Kit::Node list = content.Child("Planes").Stretch(0, 0, 0, kCaptionHeight + Style::kSpacing);
    Kit::PackChildren(list.Add<::QF::Core::UI::Components::Layout::Group::UILayoutGroupHorizontal>(),
                      Style::kSpacing, eTextAnchor::MiddleCenter);
    popup.m_UIPlaneSelectContainer = &list.Object();
    // Built under the content and not under the row, so the row's layout group has no template
    // among its children.
    popup.m_UIPlaneSelectPrefab = &BuildPlaneItem(content);
    return popup;
}

UIStructureUpgrade& BuildStructureUpgrade(Kit::Node _canvas)
{
    Kit::PopupFrame frame;
    auto& popup = Kit::MakePopup<UIStructureUpgrade>(_canvas, "UIStructureUpgrade", "New Structure",
                                                     kUpgradePanel, &frame);
    // Taken, not closed: no close button.
    if (popup.buttonClose)
        popup.buttonClose->gameObject().SetActive(false);
    const Kit::Node& content = frame.Content;
    content.Child("Caption")
        .Top(kCaptionHeight)
        .Label("Pick your structure", Style::kBodyText, Style::kTextOnLight);
    // The bottom inset of 140 plus the padding reserves the strip where the take buttons stand.
    Kit::Node options =
        content.Child("Options").Stretch(0, kButtonHeight + Style::kPadding, 0, kCaptionHeight);
    // The options hang on the left and right edges of their area at half height, so the gap
    // between them follows from the panel's width.
    popup.m_UIStructureUpgradeButton_Normal =
        &BuildOption(options, "NormalOption", {0, 0.5f}, "Normal", Style::kHeader);
    popup.m_UIStructureUpgradeButton_Upgraded =
        &BuildOption(options, "UpgradedOption", {1, 0.5f}, "Upgraded", Style::kStar);

    // The free button and the ad button share one place and size, as alternatives: if both are
    // active, the later one covers the earlier.
    auto& apply =
        Kit::Button(content.Child("ApplyButton").At({0.5f, 0}, kTakeButton), "Take it", Style::kPrimary);
    popup.m_ApplyBtn = &apply;
    // The clicks go straight to the popup's own methods; this builder holds no state of its own.
    Kit::BindClick(apply, popup, &UIStructureUpgrade::Apply);
    auto& get = Kit::Button(content.Child("GetButton").At({0.5f, 0}, kTakeButton), "Watch ad: take it",
                            Style::kSecondary);
    popup.m_GetBtn = &get;
    Kit::BindClick(get, popup, &UIStructureUpgrade::Get);
    return popup;
}

} // namespace QF::Game::UI::Gameplay
