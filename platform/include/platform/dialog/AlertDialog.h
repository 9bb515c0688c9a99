#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform
{

enum class eAlertStyle
{
    Default,
    // The first button destroys something (drawn in the danger colour).
    Destructive,
};

const char* ToString(eAlertStyle _style);

// One question to the player: a title, a message and the answers in the order they are offered.
struct AlertRequest
{
    std::string Title;
    std::string Message;
    eAlertStyle Style = eAlertStyle::Default;
    std::vector<std::string> Buttons;
};

// The system's alert dialog.
class IAlertDialog
{
public:
    // The index of the chosen button in AlertRequest::Buttons.
    using AnswerCallback = std::function<void(int)>;

    virtual ~IAlertDialog() = default;
    // Asks the player; `_answer` runs once, later, on the main thread. A request without buttons cannot be
    // answered: it is refused with an error line and never answered.
    virtual void Show(const AlertRequest& _request, AnswerCallback _answer) = 0;
};

// Where the game reaches the alert dialog. Main thread only.
class AlertDialog
{
public:
    AlertDialog() = delete;

    // The dialog in use; the simulation (set up from the settings as they are now) when none was set.
    static IAlertDialog& Instance();
    static void Set(std::unique_ptr<IAlertDialog> _dialog);
    // Drops the dialog in use; the next Instance() makes a fresh simulation.
    static void Reset();

    // What every dialog records (channel Services, service "dialog"): "show" with the title, message, style
    // and buttons, then "answer" with the chosen index and button. RecordShow refuses a request without
    // buttons (an error line) and answers false.
    static bool RecordShow(const AlertRequest& _request);
    static void RecordAnswer(const AlertRequest& _request, int _button);
};

} // namespace Platform
