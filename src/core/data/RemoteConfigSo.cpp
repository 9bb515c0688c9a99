/*
 * Turns a Base64 text from the remote services into a database slot at start-up, and turns that
 * slot back into text for saving or publishing. The two remote reads depend on each other: the
 * selection obtained first completes the name of the parameter read second, so their order is
 * fixed. m_ByteOutput carries the text between the steps; JsonTODB reads only that field, so it
 * must be filled beforehand. Failures are logged and not thrown here, and start-up goes on with
 * the values already in the database.
 */
#include "core/data/RemoteConfigSo.h"

#include "core/utilities/Logger.h"
#include "core/utilities/OutsideServiceWait.h"
#include "game/managers/RemoteConfigManager.h"
#include <platform/core/AtomicFileWriter.h>

#include <db/Base64.h>
#include <db/GameDatabase.h>
#include <engine/Application.h>
#include <engine/Scheduler.h>
#include <platform/analytics/AppAnalyticsService.h>
#include <platform/analytics/GameEventsService.h>

#include <fmt/format.h>

namespace QF::Core::Data::SO
{

using Utilities::Logger;

Engine::Task<void> RemoteConfigSo::DOInitialization()
{
    Logger::Log(LOG_KEY, "Loading game-analytics remote data...");
    // Reset before the wait, so that a repeated run whose wait gives up does not go on with the
    // key of an earlier run.
    m_SelectionKey = kDefaultSelection;
    const bool gameAnalyticsReady = co_await Utilities::WaitForOutsideService(
        [] { return Platform::GameEventsService::Instance().IsRemoteConfigsReady(); }, std::string(LOG_KEY),
        "The game-analytics remote values");
    if (gameAnalyticsReady)
        m_SelectionKey = Platform::GameEventsService::Instance().GetRemoteConfigsValueAsString(
            kConfigKey, kDefaultSelection);

    Logger::Log(LOG_KEY, "Loading app-analytics remote data...");
    const bool remoteReady = co_await Utilities::WaitForOutsideService(
        []
        {
            const Game::Managers::RemoteConfigManager* manager =
                Game::Managers::RemoteConfigManager::Instance();
            return manager != nullptr && manager->IsRemoteConfigReady();
        },
        std::string(LOG_KEY), "The remote configuration");
    // The order of the two tests matters: the wait's condition holds only for an existing manager,
    // and the unchecked Instance() call relies on that. Ready alone does not mean that the fetch
    // worked, so the status is tested as well.
    if (remoteReady && Game::Managers::RemoteConfigManager::Instance()->LastFetchStatus() ==
                           Platform::eLastFetchStatus::Success)
    {
        // With the selection "Default" the parameter asked for is "Parameters_Default".
        m_ByteOutput = Platform::AppAnalyticsService::Instance().GetValue(std::string(kParameterPrefix) +
                                                                          m_SelectionKey);
        // The result is not needed here, because JsonTODB logs its own failures and start-up
        // continues either way.
        JsonTODB();
    }
    co_await Engine::Scheduler::NextFrame();
}

bool RemoteConfigSo::JsonTODB()
{
    if (m_ByteOutput.empty())
    {
        Logger::Log(LOG_KEY, "No remote data; the shipped values stay.");
        return false;
    }
    std::string error;
    // Decoding is finished before the database is touched, so malformed text never reaches
    // LoadSlot.
    const auto bytes = Db::Base64Decode(m_ByteOutput, &error);
    if (!bytes)
    {
        Logger::LogError(
            LOG_KEY, fmt::format("Remote data is not Base64 text ({0}); the shipped values stay.", error));
        return false;
    }
    const Db::SlotLoadResult result = Db::GameDatabase::Instance().LoadSlot("Remote", *bytes, {"Default"});
    if (!result)
    {
        Logger::LogError(LOG_KEY,
                         fmt::format("Remote data is not a readable slot ({0}); the shipped values stay.",
                                     result.Message));
        return false;
    }
    Logger::Log(LOG_KEY, "Remote data loaded.");
    return true;
}

std::string RemoteConfigSo::GetRemoteData()
{
    return Db::Base64Encode(Db::GameDatabase::Instance().SaveSlot("Remote"));
}

void RemoteConfigSo::DBToJson()
{
    m_ByteOutput = GetRemoteData();
}

std::string RemoteConfigSo::SavePath()
{
    return Engine::Application::persistentDataPath() + "/" + std::string(SAVE_DATA_KEY);
}

void RemoteConfigSo::SaveToFile()
{
    const std::string path = SavePath();
    std::string error;
    // The file receives the same Base64 text that JsonTODB accepts, not JSON, in spite of the
    // extension in its name.
    if (!Platform::WriteFileAtomically(path, GetRemoteData(), Platform::eDurability::Flush, &error))
    {
        Logger::LogError(LOG_KEY, fmt::format("Remote Data not saved: {0}", error));
        return;
    }
    Logger::Log(LOG_KEY, "Remote Data Saved " + path);
}

} // namespace QF::Core::Data::SO
