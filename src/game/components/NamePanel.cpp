/*
 * Builds the widget tree of a name editor under the given canvas node and wires it to the
 * ChangeName component on its root. The tree grows from the outside in: container, backdrop, card,
 * header, then the input field, message band and rename button. Each part the component needs is
 * stored in one of its handles as soon as it exists. Taps then flow back through two bindings: the
 * close button runs the caller's function, the rename button runs EditName on the component.
 */
#include "game/components/NamePanel.h"

#include "core/ui/Button/UIButton.h"
#include "game/kit/ClickBinding.h"
#include "game/kit/Style.h"
#include "game/kit/Widgets.h"

#include <engine/GameObject.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/Image.h>
#include <engine/ui/InputField.h>
#include <engine/ui/Text.h>

#include <utility>

namespace QF::Game::Components
{
namespace
{

namespace Style = Kit::Style;

constexpr Engine::Vector2 kPanelSize{900, 680};
constexpr float kFieldHeight = 120.0f;
constexpr float kButtonWidth = 360.0f;
// Room for a message of two lines.
constexpr float kMessageHeight = 2.5f * Style::kBodyText;

} // namespace

ChangeName& BuildNamePanel(Kit::Node _canvas, const std::string& _name, ChangeName::NameType _type,
                           const std::string& _title, std::function<void()> _close)
{
    // The component sits on the root while everything visible hangs under Container, so the
    // visible part can be toggled apart from the object that carries the component.
    Kit::Node root = _canvas.Child(_name);
    auto& panel = root.Add<ChangeName>();
    panel.m_NameType = _type;
    Kit::Node container = root.Child("Container");
    panel.Container = &container.Object();
    // The backdrop takes the taps around the card.
    container.Child("Background").Image("ui/white", Style::kDim, true);

    Kit::Node card = container.Child("Card").Centered(kPanelSize);
    panel.FbToggle = &Kit::AddPopInPlayer(card.Object());
    card.Child("Face").Image("ui/panel", Style::kPanel, true);
    card.Child("Border").Image("ui/frame", Style::kPanelBorder);
    Kit::Node header =
        card.Child("Header").Top(Style::kHeaderHeight, Style::kSpacing / 2, Style::kSpacing / 2);
    header.Image("ui/panel", Style::kHeader);
    // The equal inset on both sides leaves room for the close button on the right and keeps the
    // title centred in the header.
    header.Child("Title")
        .Stretch(Style::kTouchTarget, 0, Style::kTouchTarget, 0)
        .Label(_title, Style::kTitleText, Style::kTextOnDark, Engine::UI::eTextAnchor::MiddleCenter, true);
    auto& close =
        Kit::IconButton(header.Child("Close").At({1, 0.5f}, {Style::kTouchTarget, Style::kTouchTarget},
                                                 {-Style::kSpacing / 2, 0}),
                        "icon/close", Style::kDanger);
    // `_close` is moved from here, so it must not be used further down.
    Kit::BindClick(close, std::move(_close));

    Kit::Node content = card.Child("Content").Stretch(Style::kPadding, Style::kPadding, Style::kPadding,
                                                      Style::kHeaderHeight + Style::kSpacing);
    Kit::Node fieldNode = content.Child("NameField").Top(kFieldHeight);
    fieldNode.Image("ui/button", Style::kWhite, true);
    fieldNode.Child("Border").Image("ui/frame", Style::kPanelBorder);
    auto& field = fieldNode.Add<Engine::UI::InputField>();
    field.SetTextComponent(
        &fieldNode.Child("Text")
             .Stretch(Style::kPadding / 2, 0, Style::kPadding / 2, 0)
             .Label("", Style::kBodyText, Style::kTextOnLight, Engine::UI::eTextAnchor::MiddleLeft));
    // The hint spells out the limits as plain text. It has to be changed together with
    // MinNameLength (3), MaxNameLength (10) and the allowed characters.
    field.SetPlaceholder(&fieldNode.Child("Placeholder")
                              .Stretch(Style::kPadding / 2, 0, Style::kPadding / 2, 0)
                              .Label("3 to 10 letters, digits or _", Style::kBodyText, Style::kDisabled,
                                     Engine::UI::eTextAnchor::MiddleLeft));
    panel.m_NameInputField = &field;

    // The offset is the field's height plus one spacing, which places the band just below the
    // field.
    Kit::Node message = content.Child("Message").Top(kMessageHeight, kFieldHeight + Style::kSpacing);
    message.Image("ui/button", Style::kMessageBand);
    panel.m_ErrorMessage =
        &message.Child("Text")
             .Stretch(Style::kSpacing, 0, Style::kSpacing, 0)
             .Label("", Style::kBodyText, Style::kDanger, Engine::UI::eTextAnchor::MiddleCenter, true);

    auto& rename = Kit::Button(content.Child("Rename").At({0.5f, 0}, {kButtonWidth, Style::kTouchTarget}),
                               "Rename", Style::kPrimary);
    Kit::BindClick(rename, panel, &ChangeName::EditName);
    return panel;
}

} // namespace QF::Game::Components
