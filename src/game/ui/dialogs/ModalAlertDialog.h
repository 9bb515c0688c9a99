#pragma once

#include <platform/dialog/AlertDialog.h>

namespace QF::Game::UI::Dialogs
{

// The system's alert dialog in the game's window: a modal panel of our own UI on an overlay canvas above
// every other one (the splash included). The dimmed backdrop takes every tap, so nothing below can be
// pressed until a button is. A panel that goes with its scene before an answer answers with its last
// button (in the game's questions, the one that changes nothing).
class ModalAlertDialog final : public Platform::IAlertDialog
{
public:
    static constexpr int kSortingOrder = 32000;

    void Show(const Platform::AlertRequest& _request, AnswerCallback _answer) override;
};

} // namespace QF::Game::UI::Dialogs
