/*
 * Gives access to one process-wide alert dialog and records what is asked and answered. Instance
 * creates the simulated dialog when none is installed; Set replaces the current one, and Reset
 * drops it so that the next Instance call builds a new simulation, which reads its settings
 * afresh. The simulation calls RecordShow before it answers and RecordAnswer when the answer is
 * delivered.
 */
#include "platform/dialog/AlertDialog.h"

#include "platform/dialog/SimulatedAlertDialog.h"

#include "platform/core/ServiceRecorder.h"

#include <engine/Log.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Platform
{
namespace
{

// Never destroyed at exit: the dialog may still be reached while other statics go away.
IAlertDialog* g_Dialog = nullptr;

} // namespace

const char* ToString(eAlertStyle _style)
{
    switch (_style)
    {
    case eAlertStyle::Default:
        return "Default";
    case eAlertStyle::Destructive:
        return "Destructive";
    }
    return "Unknown";
}

IAlertDialog& AlertDialog::Instance()
{
    if (g_Dialog == nullptr)
        g_Dialog = new SimulatedAlertDialog();
    return *g_Dialog;
}

void AlertDialog::Set(std::unique_ptr<IAlertDialog> _dialog)
{
    // The old dialog is destroyed here, so references obtained earlier from Instance become
    // invalid.
    delete g_Dialog;
    g_Dialog = _dialog.release();
}

void AlertDialog::Reset()
{
    Set(nullptr);
}

bool AlertDialog::RecordShow(const AlertRequest& _request)
{
    ServiceRecorder::Record(eServiceChannel::Services, SimulatedAlertDialog::kService, "show",
                            {{"title", _request.Title},
                             {"message", _request.Message},
                             {"style", ToString(_request.Style)},
                             {"buttons", _request.Buttons}});
    // A request without buttons is recorded too, but false tells the caller to stop.
    if (!_request.Buttons.empty())
        return true;
    Engine::Debug::LogError(
        fmt::format("[Services] dialog \"{0}\" has no button and cannot be answered", _request.Title));
    return false;
}

void AlertDialog::RecordAnswer(const AlertRequest& _request, int _button)
{
    // An index outside the list is recorded with an empty button text instead of being used to
    // read the vector.
    const bool known = _button >= 0 && _button < static_cast<int>(_request.Buttons.size());
    ServiceRecorder::Record(
        eServiceChannel::Services, SimulatedAlertDialog::kService, "answer",
        {{"index", _button}, {"button", known ? _request.Buttons[static_cast<std::size_t>(_button)] : ""}});
}

} // namespace Platform
