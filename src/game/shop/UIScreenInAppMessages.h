#pragma once

#include "core/ui/Screen/UIScreen.h"

#include <engine/Object.h>

#include <string>

namespace Engine::UI
{
class Text;
}

namespace QF::UI::Core::Components::Frame
{
class UIFrame;
}

namespace QF::Game::Components::Shop::UI::InAppMessages
{

// The messages of a running purchase, over the whole game (it takes every press while shown): the loading
// message while the price is paid, then the success or the fail message with its reason.
class UIScreenInAppMessages : public ::QF::UI::Core::Components::Screen::UIScreen<UIScreenInAppMessages>
{
public:
    using UIFrame = ::QF::UI::Core::Components::Frame::UIFrame;

    // Scene settings.
    Engine::Handle<UIFrame> loadingMessage;
    Engine::Handle<UIFrame> messageSuccess;
    Engine::Handle<UIFrame> messageFail;
    Engine::Handle<Engine::UI::Text> txtFailReason;

    // The screen at once, then the loading message animated.
    void ShowLoadingMessage();
    void HideLoadingMessage();
    // The loading message goes at once, the success message comes animated.
    void ShowSuccessMessage();
    // The success message, then the screen, at once.
    void HideSuccessMessage();
    // The loading message goes, the fail message comes with `_reason`, all at once.
    void ShowFailMessage(const std::string& _reason);
    // The fail message, then the screen, at once.
    void HideFailMessage();

private:
    void HideMessageThenScreen(UIFrame* _message);
};

} // namespace QF::Game::Components::Shop::UI::InAppMessages
