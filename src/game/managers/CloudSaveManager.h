#pragma once

#include "core/singletons/SingletonManager.h"

#include <db/DateTime.h>
#include <engine/Task.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{
class CloudKeyValueStore;
}

namespace QF::Game::Managers
{

// Keeps a copy of the player's save in the cloud key-value store while cloud save is switched on: uploads
// slot "Default" with four keys describing it, synchronises at start-up and when switched on, compares the
// cloud copy with the local state once the game plays and lets the player choose when they differ, and
// restores the cloud copy when chosen. The routines are run on this manager: StartRoutine(DOCloudToRepo()).
class CloudSaveManager : public Core::Managers::SingletonManager<CloudSaveManager>
{
public:
    static constexpr std::string_view LOG_KEY = "CloudSaveManager";
    static constexpr std::string_view CLOUD_SAVE_KEY = "Default";
    static constexpr std::string_view CLOUD_SAVE_VERSION_KEY = "Version";
    static constexpr std::string_view CLOUD_SAVE_CHAPTER_INDEX_KEY = "ChapterIndex";
    static constexpr std::string_view CLOUD_SAVE_STAGE_INDEX_KEY = "StageIndex";
    static constexpr std::string_view CLOUD_SAVE_CLOUD_SYNC_TIME_KEY = "CloudSyncTime";

    static constexpr std::string_view kSourceSyncComplete = "Sync Complete";
    static constexpr std::string_view kSourcePopupBtnLocal = "Popup Btn Local";
    static constexpr std::string_view kSourceDebugger = "Debugger";

    CloudSaveManager();
    ~CloudSaveManager() override;

    // Start-up step (init state LoadCloud): starts the synchronisation in the background, ends after two
    // frames.
    Engine::Task<void> DOInitialization() override;
    // The player switches cloud save on; the loading screen stays up until the synchronisation has completed.
    Engine::Task<void> DOEnableCloudSave(std::function<void()> _onComplete = {});
    // The player switches cloud save off: the cloud record is removed.
    void DisableCloudSave();
    // Uploads the local state now; the source labels the log line. While the player has not yet chosen
    // between differing copies, focus loss, quit and the periodic save do not upload (the newer cloud copy
    // could be lost).
    void RepoToCloud(std::string_view _source);
    // Replaces the local state with the cloud record last read and reloads the game. A second call while one
    // runs is ignored; cloud bytes that cannot be loaded change nothing.
    Engine::Task<void> DOCloudToRepo();
    // Removes the five keys of the cloud record.
    void RemoveKeys();

    bool IsSyncCompleted() const { return m_IsSyncCompleted; }
    bool IsServiceSynchronized() const { return m_IsServiceSynchronized; }
    // The cloud copy differs from the local state and the player has not chosen yet: focus loss and quit
    // save locally only, and nothing is uploaded but the player's choice.
    bool IsConflictUnresolved() const { return m_IsConflictUnresolved; }
    bool IsRestoring() const { return m_IsRestoring; }

    // The cloud record as last read.
    std::int32_t ChapterIndex() const { return m_ChapterIndex; }
    std::int32_t StageIndex() const { return m_StageIndex; }
    const std::string& Version() const { return m_Version; }
    // The minimum date and time when the record's text could not be read.
    const Db::DateTime& CloudSyncTime() const { return m_CloudSyncTime; }
    const std::vector<std::uint8_t>& DefaultSave() const { return m_DefaultSave; }
    std::string CloudSyncTimeString() const;

    // "CloudSyncTime" text: ISO 8601 local date and time, whole seconds, with the UTC offset of the writing
    // device ("2026-03-01T12:00:05+01:00"). The parse gives the local date and time as written; nothing for
    // any other text.
    static std::string FormatCloudSyncTime(const Db::DateTime& _localTime, std::chrono::minutes _utcOffset);
    static std::optional<Db::DateTime> ParseCloudSyncTime(std::string_view _text);

    // What a restore runs once the cloud state is loaded; by default GameManager.DOReloadCloudSave. Tests
    // put their own in place; none returns to the default.
    using ReloadRoutine = std::function<Engine::Task<void>()>;
    static void SetReloadRoutine(ReloadRoutine _routine);

protected:
    void OnDisabled() override;

private:
    Engine::Task<void> DOOnEnableCloudSave(std::function<void()> _onComplete);
    // False when the store never became available within the outside-service time limit.
    Engine::Task<bool> DOSync();
    Engine::Task<void> DOSyncComplete();
    Engine::Task<void> DOCheckChanges();
    Engine::Task<void> DOReload();
    void ReadRecord(Platform::CloudKeyValueStore& _store);
    void AskThePlayer();
    void RegisterStoreHandlers();
    void UnregisterStoreHandlers();
    bool IsCloudSaveEnabled() const;

    bool m_IsSyncCompleted = false;
    bool m_IsServiceSynchronized = false;
    std::int32_t m_ChapterIndex = 0;
    std::int32_t m_StageIndex = 0;
    std::string m_Version;
    Db::DateTime m_CloudSyncTime;
    std::vector<std::uint8_t> m_DefaultSave;

    bool m_HasCloudSyncTime = false;
    bool m_IsConflictUnresolved = false;
    bool m_IsRestoring = false;

    // The store the event handlers were added to, and their ids.
    std::shared_ptr<Platform::CloudKeyValueStore> m_HandlerStore;
    Engine::Connections m_StoreConnections;
};

} // namespace QF::Game::Managers
