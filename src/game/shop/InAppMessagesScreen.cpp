/*
 * Builds the object tree of the purchase messages and fills in the screen's pointers to it.
 * BuildMessage makes each panel with a frame that shows and hides its container; Symbol and Title
 * then add the parts the panels have in common. Nothing is shown from here: the screen does that
 * later through the three frames and the reason text it is given.
 */
#include "game/shop/InAppMessagesScreen.h"

#include "core/ui/Frame/UIFrame.h"
#include "game/kit/Style.h"
#include "game/kit/Widgets.h"
#include "game/kit/Windows.h"
#include "game/shop/UIScreenInAppMessages.h"

#include <engine/ui/Text.h>

#include <string>

namespace QF::Game::Components::Shop::UI::InAppMessages
{
namespace
{

namespace Style = Kit::Style;
using Engine::UI::eTextAnchor;
using ::QF::UI::Core::Components::Frame::UIFrame;

constexpr float kPanelWidth = 880.0f;
constexpr float kMessageHeight = 420.0f;
// Taller than the other panels, to leave room for the reason under the title.
constexpr float kFailHeight = 520.0f;
constexpr float kSymbol = 160.0f;
constexpr float kTitleHeight = 90.0f;

// One message: a cream panel of `_height` whose contents show while it is shown. `_animated` messages pop
// in; the others only switch.
struct Message
{
    // Points at the component on the panel's node, which owns it; Message is only a way to return
    // two things at once.
    UIFrame* Frame = nullptr;
    Kit::Node Content;
};

// The frame sits on the outer node and toggles the child container, so the node that carries the
// frame can stay active while its contents are hidden.
Message BuildMessage(const Kit::Node& _parent, const std::string& _name, float _height, bool _animated)
{
    Kit::Node node = _parent.Child(_name).Centered({kPanelWidth, _height});
    auto& frame = node.Add<UIFrame>();
    Kit::Node container = node.Child("Container");
    frame.Container = &container.Object();
    // Shadow, face and border are added from back to front, as later siblings are drawn over
    // earlier ones.
    container.Child("Shadow")
        .Stretch(0, -Style::kShadowOffset, 0, Style::kShadowOffset)
        .Image("ui/panel", Style::kShadow);
    container.Child("Face").Image("ui/panel", Style::kPanel);
    container.Child("Border").Image("ui/frame", Style::kPanelBorder);
    if (_animated)
        frame.FbToggle = &Kit::AddPopInPlayer(node.Object());
    return {&frame, container};
}

// A disc of `_color` with a white symbol, at the top of a message.
void Symbol(const Kit::Node& _content, const std::string& _icon, Engine::UI::Color _color)
{
    // Anchored to the middle of the panel's top edge and moved down by one padding.
    Kit::Node symbol = _content.Child("Symbol").At({0.5f, 1}, {kSymbol, kSymbol}, {0, -Style::kPadding});
    symbol.Child("Disc").Icon("ui/circle", _color);
    symbol.Child("Icon").Centered({kSymbol * Style::kIconShare, kSymbol * Style::kIconShare}).Icon(_icon);
}

// Starts below the symbol: one padding above it, its 160 units and one padding under it. With a
// padding of 40 that would be 240 from the top.
void Title(const Kit::Node& _content, const std::string& _text)
{
    _content.Child("Title")
        .Top(kTitleHeight, 2 * Style::kPadding + kSymbol, Style::kPadding)
        .Label(_text, Style::kTitleText, Style::kTextOnLight, eTextAnchor::MiddleCenter, true);
}

} // namespace

UIScreenInAppMessages& BuildInAppMessagesScreen(Kit::Node _canvas)
{
    Kit::ScreenFrame frame;
    auto& screen = Kit::MakeScreen<UIScreenInAppMessages>(_canvas, "UIScreenInAppMessages", &frame);
    // Over the whole screen, under the safe area: no press reaches the game or a window below.
    Kit::Node background = frame.Container.Child("Background");
    background.Image("ui/white", Style::kDim, true);
    background.Object().transform().SetAsFirstSibling();

    const Message loading = BuildMessage(frame.Content, "LoadingMessage", kMessageHeight, true);
    Symbol(loading.Content, "icon/clock", Style::kHeader);
    Title(loading.Content, "Purchasing...");
    screen.loadingMessage = loading.Frame;

    const Message success = BuildMessage(frame.Content, "MessageSuccess", kMessageHeight, true);
    Symbol(success.Content, "icon/check", Style::kPrimary);
    Title(success.Content, "Purchase Complete!");
    screen.messageSuccess = success.Frame;

    const Message fail = BuildMessage(frame.Content, "MessageFail", kFailHeight, false);
    Symbol(fail.Content, "icon/close", Style::kDanger);
    Title(fail.Content, "Purchase Failed");
    // The top inset repeats the title's offset and adds the title's height and a spacing, so it
    // must follow when either changes. The text stays empty until a failure supplies its reason.
    screen.txtFailReason = &fail.Content.Child("Reason")
                                .Stretch(Style::kPadding, Style::kPadding, Style::kPadding,
                                         2 * Style::kPadding + kSymbol + kTitleHeight + Style::kSpacing)
                                .Label("", Style::kBodyText, Style::kTextOnLight, eTextAnchor::UpperCenter);
    screen.messageFail = fail.Frame;
    return screen;
}

} // namespace QF::Game::Components::Shop::UI::InAppMessages
