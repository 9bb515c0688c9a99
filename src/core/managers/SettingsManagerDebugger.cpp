/*
 * Handles the debug console in two phases: SetupDebugger configures it and binds commands, and
 * ApplyDebugSwitch later starts or removes it.
 */
#include "core/managers/DebugCommands.h"
#include "core/managers/SettingsManager.h"
#include "core/utilities/Logger.h"

#include <DB_GameSettings.h>
#include <engine/GameObject.h>
#include <platform/console/DebugConsole.h>

namespace QF::Core::Managers
{

void SettingsManager::SetupDebugger()
{
    Platform::DebugConsole* console = GetComponent<Platform::DebugConsole>();
    if (console == nullptr)
    {
        Utilities::Logger::LogError(LOG_KEY, "No debug console on the settings manager's object");
        return;
    }
    console->Setup(Platform::DebugConsole::kDefaultPort, Platform::DebugConsole::kDefaultPath);
    // Setup runs again on a repeated call, but the commands are not registered twice. A call that
    // found no console leaves the flag false, so a later call can still bind them.
    if (m_CommandsBound)
        return;
    RegisterDebugCommands(*console);
    m_CommandsBound = true;
}

void SettingsManager::ApplyDebugSwitch()
{
    Platform::DebugConsole* console = GetComponent<Platform::DebugConsole>();
    // No log here, since SetupDebugger already reports a missing console.
    if (console == nullptr)
        return;
    if (!DB_GameSettings::E_Default()->IsDebugEnabled())
    {
        // Destroying the component closes its port for the rest of the run.
        Engine::GameObject::Destroy(console);
        return;
    }
    console->StartServer();
    console->SetOverlayVisible(true);
}

} // namespace QF::Core::Managers
