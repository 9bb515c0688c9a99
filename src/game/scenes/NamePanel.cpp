/*
 * Builds a panel for editing a name under the given canvas and returns its ChangeName component,
 * wired to the parts it works with. The component sits on the root, while everything visible lies
 * in a child container. The close button runs the caller's callback, and the Rename button calls
 * EditName on the component. Parts are created from back to front, since later children are drawn
 * over earlier ones.
 */
#include "game/scenes/NamePanel.h"

#include "core/ui/Button/UIButton.h"
#include "game/ui/build/ClickBinding.h"
#include "game/ui/build/Style.h"
#include "game/ui/build/Widgets.h"

#include <engine/GameObject.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/Image.h>
#include <engine/ui/InputField.h>
#include <engine/ui/Text.h>

#include <utility>

namespace QF::Game::Scenes
{
namespace
{

namespace Build = UI::Build;
namespace Style = UI::Style;

constexpr Engine::Vector2 kPanelSize{900, 680};
constexpr float kFieldHeight = 120.0f;
constexpr float kButtonWidth = 360.0f;
// Room for a message of two lines.
constexpr float kMessageHeight = 2.5f * Style::kBodyText;

} // namespace

Components::ChangeName& BuildNamePanel(Build::Node _canvas, const std::string& _name,
                                       Components::ChangeName::NameType _type, const std::string& _title,
                                       std::function<void()> _close)
{
    Build::Node root = _canvas.Child(_name);
    auto& panel = root.Add<Components::ChangeName>();
    panel.m_NameType = _type;
    Build::Node container = root.Child("Container");
    panel.Container = &container.Object();
    // The backdrop takes the taps around the card.
    container.Child("Background").Image("ui/white", Style::kDim, true);

    Build::Node card = container.Child("Card").Centered(kPanelSize);
    // The player is put on the card and not on the container, so the backdrop takes no part in the
    // pop-in.
    panel.FbToggle = &Build::AddPopInPlayer(card.Object());
    card.Child("Face").Image("ui/panel", Style::kPanel, true);
    card.Child("Border").Image("ui/frame", Style::kPanelBorder);
    Build::Node header =
        card.Child("Header").Top(Style::kHeaderHeight, Style::kSpacing / 2, Style::kSpacing / 2);
    header.Image("ui/panel", Style::kHeader);
    // Inset by a button's width on both sides, not just the right one, so the title clears the
    // close button and stays centred.
    header.Child("Title")
        .Stretch(Style::kTouchTarget, 0, Style::kTouchTarget, 0)
        .Label(_title, Style::kTitleText, Style::kTextOnDark, Engine::UI::eTextAnchor::MiddleCenter, true);
    auto& close =
        Build::IconButton(header.Child("Close").At({1, 0.5f}, {Style::kTouchTarget, Style::kTouchTarget},
                                                   {-Style::kSpacing / 2, 0}),
                          "icon/close", Style::kDanger);
    // The callback is moved away here, so _close must not be used further down.
    Build::BindClick(close, std::move(_close));

    // The top inset leaves room for the header and a gap below it.
    Build::Node content = card.Child("Content").Stretch(Style::kPadding, Style::kPadding, Style::kPadding,
                                                        Style::kHeaderHeight + Style::kSpacing);
    Build::Node fieldNode = content.Child("NameField").Top(kFieldHeight);
    fieldNode.Image("ui/button", Style::kWhite, true);
    fieldNode.Child("Border").Image("ui/frame", Style::kPanelBorder);
    auto& field = fieldNode.Add<Engine::UI::InputField>();
    field.SetTextComponent(
        &fieldNode.Child("Text")
             .Stretch(Style::kPadding / 2, 0, Style::kPadding / 2, 0)
             .Label("", Style::kBodyText, Style::kTextOnLight, Engine::UI::eTextAnchor::MiddleLeft));
    // Has the same insets and alignment as the text, so typing starts exactly where the hint
    // stood.
    field.SetPlaceholder(&fieldNode.Child("Placeholder")
                              .Stretch(Style::kPadding / 2, 0, Style::kPadding / 2, 0)
                              .Label("3 to 10 letters, digits or _", Style::kBodyText, Style::kDisabled,
                                     Engine::UI::eTextAnchor::MiddleLeft));
    panel.m_NameInputField = &field;

    // Starts one spacing below the field, at 120 plus kSpacing from the content's top.
    Build::Node message = content.Child("Message").Top(kMessageHeight, kFieldHeight + Style::kSpacing);
    message.Image("ui/button", Style::kMessageBand);
    panel.m_ErrorMessage =
        &message.Child("Text")
             .Stretch(Style::kSpacing, 0, Style::kSpacing, 0)
             .Label("", Style::kBodyText, Style::kDanger, Engine::UI::eTextAnchor::MiddleCenter, true);

    auto& rename = Build::Button(content.Child("Rename").At({0.5f, 0}, {kButtonWidth, Style::kTouchTarget}),
                                 "Rename", Style::kPrimary);
    // The binding refers to the panel itself, which is on the root above this button, so the two
    // belong to one object tree.
    Build::BindClick(rename, panel, &Components::ChangeName::EditName);
    return panel;
}

} // namespace QF::Game::Scenes
