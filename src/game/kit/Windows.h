#pragma once

#include "game/kit/Node.h"

#include <engine/Math.h>
#include <engine/fx/FeedbackPlayer.h>

#include <string>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

namespace QF::UI::Core::Components
{
class UISafeArea;
}
namespace QF::UI::Core::Components::Button
{
class UIButton;
}

namespace QF::Game::Kit
{

// The common tree of a popup, built under the canvas:
//   <Name>            the window (full screen), carrying the popup and its show/hide player
//     Container       on while shown; faded by the player
//       Background    the dimmed backdrop; a finger down on it closes a closeable popup
//       SafeArea      kept inside the device's safe area and the banner band
//         Panel       the cream panel of `_panelSize`, scaled in by the player
//           Header    blue band with the title
//           Content   where the popup's own tree goes (padded, below the header)
//           Close     the close button in the header's corner
struct PopupFrame
{
    Node Root;
    Node Container;
    Node Background;
    Node SafeArea;
    Node Panel;
    Node Content;
    Engine::UI::Text* Title = nullptr;
    QF::UI::Core::Components::Button::UIButton* Close = nullptr;
    Engine::FeedbackPlayer* Toggle = nullptr;
    Engine::UI::Image* BackgroundImage = nullptr;
    QF::UI::Core::Components::UISafeArea* SafeAreaComponent = nullptr;
};

// The common tree of a screen: <Name> / Container / SafeArea (the content); the player fades it in and out.
struct ScreenFrame
{
    Node Root;
    Node Container;
    Node Content;
    Engine::FeedbackPlayer* Toggle = nullptr;
    QF::UI::Core::Components::UISafeArea* SafeAreaComponent = nullptr;
};

// The one show/hide motion of every window, on `_root`: the container's canvas group fades in and, when
// given, the panel scales in (played backward to hide).
Engine::FeedbackPlayer& AddWindowPlayer(Node _root, Node _container, Node* _panel);

PopupFrame BuildPopupFrame(Node _canvas, const std::string& _name, const std::string& _title,
                           Engine::Vector2 _panelSize);
ScreenFrame BuildScreenFrame(Node _canvas, const std::string& _name);

// A popup of type T on a new popup frame, its fields bound to the frame.
template <class T>
T& MakePopup(Node _canvas, const std::string& _name, const std::string& _title, Engine::Vector2 _panelSize,
             PopupFrame* _frame = nullptr)
{
    PopupFrame frame = BuildPopupFrame(_canvas, _name, _title, _panelSize);
    T& popup = frame.Root.Add<T>();
    popup.Container = &frame.Container.Object();
    popup.FbToggle = frame.Toggle;
    popup.safeArea = frame.SafeAreaComponent;
    popup.buttonClose = frame.Close;
    popup.imgBackground = frame.BackgroundImage;
    popup.contentContainer = &frame.Content.Rect();
    if (_frame != nullptr)
        *_frame = frame;
    return popup;
}

// A screen of type T on a new screen frame, its fields bound to the frame.
template <class T> T& MakeScreen(Node _canvas, const std::string& _name, ScreenFrame* _frame = nullptr)
{
    ScreenFrame frame = BuildScreenFrame(_canvas, _name);
    T& screen = frame.Root.Add<T>();
    screen.Container = &frame.Container.Object();
    screen.FbToggle = frame.Toggle;
    screen.SafeArea = frame.SafeAreaComponent;
    screen.ContentContainer = &frame.Content.Object();
    if (_frame != nullptr)
        *_frame = frame;
    return screen;
}

} // namespace QF::Game::Kit
