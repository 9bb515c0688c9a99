/*
 * Drives the purchase messages on one shared screen. ShowLoadingMessage opens the screen itself,
 * while the success and fail messages only replace the loading message on a screen already open,
 * so loading has to come first. Their hide calls take down the message and then the screen.
 */
#include "game/shop/UIScreenInAppMessages.h"

#include "core/ui/Frame/UIFrame.h"

#include <engine/ui/Text.h>

namespace QF::Game::Components::Shop::UI::InAppMessages
{
namespace
{

constexpr bool kAnimated = true;
constexpr bool kInstant = false;

} // namespace

void UIScreenInAppMessages::ShowLoadingMessage()
{
    // The callback may run after this screen is gone, so it tests a handle instead of using a bare
    // this.
    const Engine::Handle<UIScreenInAppMessages> self(this);
    Show(
        {},
        [self]
        {
            if (self && self->loadingMessage)
                self->loadingMessage->Show(kAnimated);
        },
        kInstant);
}

void UIScreenInAppMessages::HideLoadingMessage()
{
    if (UIFrame* loading = loadingMessage.Get())
        loading->Hide(kInstant);
}

void UIScreenInAppMessages::ShowSuccessMessage()
{
    HideLoadingMessage();
    if (UIFrame* success = messageSuccess.Get())
        success->Show(kAnimated);
}

void UIScreenInAppMessages::HideSuccessMessage()
{
    HideMessageThenScreen(messageSuccess.Get());
}

void UIScreenInAppMessages::ShowFailMessage(const std::string& _reason)
{
    HideLoadingMessage();
    if (Engine::UI::Text* reason = txtFailReason.Get())
        reason->SetText(_reason);
    if (UIFrame* fail = messageFail.Get())
        fail->Show(kInstant);
}

void UIScreenInAppMessages::HideFailMessage()
{
    HideMessageThenScreen(messageFail.Get());
}

void UIScreenInAppMessages::HideMessageThenScreen(UIFrame* _message)
{
    const Engine::Handle<UIScreenInAppMessages> self(this);
    const auto hideScreen = [self]
    {
        if (self)
            self->Hide(kInstant);
    };
    // The screen waits for the message's hide callback; with no message assigned it is hidden
    // directly, or it would stay up and keep taking presses.
    if (_message != nullptr)
        _message->Hide({}, hideScreen, kInstant);
    else
        hideScreen();
}

} // namespace QF::Game::Components::Shop::UI::InAppMessages
