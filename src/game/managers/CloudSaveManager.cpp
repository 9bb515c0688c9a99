/*
 * Synchronises one cloud record with the local "Default" slot and settles which copy counts.
 * Switching on or starting up runs DOOnEnableCloudSave, then DOSync, DOSyncComplete and, when a
 * record exists, DOCheckChanges. If the copies conflict, the player is asked, and the answer
 * arrives as RepoToCloud (upload) or DOCloudToRepo (restore). The routines meet through flags:
 * m_IsServiceSynchronized marks the store's answer, m_IsSyncCompleted releases the waiting
 * routines, m_IsConflictUnresolved holds back automatic uploads, and m_IsRestoring admits one
 * restore at a time. The store handlers must be connected before DOSync, since one of them sets
 * the first flag.
 */
#include "game/managers/CloudSaveManager.h"

#include "core/data/PlayerDataSo.h"
#include "core/data/SaveSources.h"
#include "core/managers/GameManager.h"
#include "core/utilities/LocalNow.h"
#include "core/utilities/Logger.h"
#include "core/utilities/OutsideServiceWait.h"
#include "game/ui/popups/UIPopupCloudSave.h"
#include "game/ui/screens/UIScreenLoading.h"

#include <DB_PlayerProgress.h>
#include <DB_PlayerSettings.h>
#include <db/GameDatabase.h>
#include <engine/Application.h>
#include <engine/Cancellation.h>
#include <engine/Clock.h>
#include <engine/Scheduler.h>
#include <platform/cloud/CloudKeyValueStore.h>

#include <fmt/format.h>

#include <array>
#include <cstdlib>

namespace QF::Game::Managers
{

using Core::Managers::GameManager;
namespace
{

using Core::Utilities::Logger;
using Popup = Game::UI::Popups::CloudSave::UIPopupCloudSave;
using LoadingScreen = Game::UI::Screens::UIScreenLoading;

constexpr std::string_view kSourceCloudToRepo = "Cloud To Repo";
// "YYYY-MM-DDTHH:MM:SS" followed by "+HH:MM", "-HH:MM" or "Z".
constexpr std::size_t kDateTimeLength = 19;
constexpr std::size_t kOffsetLength = 6;

CloudSaveManager::ReloadRoutine& ReloadOverride()
{
    // Shared by the whole program and empty until set; an empty function tests false, which is how
    // DOReload knows to use the game manager.
    static CloudSaveManager::ReloadRoutine routine;
    return routine;
}

void Log(std::string_view _message)
{
    Logger::Log(CloudSaveManager::LOG_KEY, _message);
}

std::chrono::minutes CurrentUtcOffset()
{
    const auto local = Engine::Clock::LocalNow().time_since_epoch();
    const auto utc = Engine::Clock::UtcNow().time_since_epoch();
    // The clocks are read one after the other, so the difference falls slightly short. At +01:00
    // it may be 59 min 59.999 s, which rounding makes 60 minutes where truncating would give 59.
    return std::chrono::round<std::chrono::minutes>(local - utc);
}

std::string TimeText(const Db::DateTime& _time)
{
    return CloudSaveManager::FormatCloudSyncTime(_time, CurrentUtcOffset());
}

// Digits at [_at, _at + _count) of _text as a number; -1 when any is not a digit.
int Digits(std::string_view _text, std::size_t _at, std::size_t _count)
{
    // The range is not checked against the text, so the caller must have tested the length. "07"
    // gives 0, then 0 * 10 + 7 = 7.
    int value = 0;
    for (std::size_t i = _at; i < _at + _count; ++i)
    {
        if (_text[i] < '0' || _text[i] > '9')
            return -1;
        value = value * 10 + (_text[i] - '0');
    }
    return value;
}

GameManager::eGameState CurrentGameState()
{
    const GameManager* game = GameManager::Instance();
    // Without a game manager the state is None, so DOCheckChanges simply keeps waiting.
    return game != nullptr ? game->GameState : GameManager::eGameState::None;
}

// Clears a flag when the routine that set it ends, however it ends.
class FlagScope
{
public:
    explicit FlagScope(bool& _flag) : m_Flag(_flag) { m_Flag = true; }
    // A copy would clear the flag at its own end, while the first scope still needs it set.
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;
    ~FlagScope()
    {
        if (!m_HandedOver)
            m_Flag = false;
    }
    // Another routine clears it from now on.
    void HandOver() { m_HandedOver = true; }

private:
    bool& m_Flag;
    bool m_HandedOver = false;
};

} // namespace

CloudSaveManager::CloudSaveManager() = default;

// Whatever the switch says, no handler may outlive the manager.
CloudSaveManager::~CloudSaveManager()
{
    UnregisterStoreHandlers();
}

void CloudSaveManager::SetReloadRoutine(ReloadRoutine _routine)
{
    ReloadOverride() = std::move(_routine);
}

bool CloudSaveManager::IsCloudSaveEnabled() const
{
    const auto settings = DB_PlayerSettings::E_Default();
    // A missing settings row counts as switched off, which makes uploads and restores do nothing.
    return settings && settings->CloudSaveEnabled();
}

std::string CloudSaveManager::CloudSyncTimeString() const
{
    return TimeText(m_CloudSyncTime);
}

std::string CloudSaveManager::FormatCloudSyncTime(const Db::DateTime& _localTime,
                                                  std::chrono::minutes _utcOffset)
{
    // The sign is taken from the whole offset, because the hours alone can lose it: -30 minutes
    // gives '-', 0 and 30, so "-00:30". Likewise -90 gives "-01:30".
    const long minutes = std::labs(static_cast<long>(_utcOffset.count()));
    return fmt::format("{0:04}-{1:02}-{2:02}T{3:02}:{4:02}:{5:02}{6}{7:02}:{8:02}", _localTime.Year(),
                       _localTime.Month(), _localTime.Day(), _localTime.Hour(), _localTime.Minute(),
                       _localTime.Second(), _utcOffset.count() < 0 ? '-' : '+', minutes / 60, minutes % 60);
}

std::optional<Db::DateTime> CloudSaveManager::ParseCloudSyncTime(std::string_view _text)
{
    // Just two lengths pass: 20 characters with 'Z' or 25 with an offset. The fixed positions
    // indexed below depend on this check, and an empty text is turned away here too.
    const bool utc = _text.size() == kDateTimeLength + 1 && _text.back() == 'Z';
    if (!utc && _text.size() != kDateTimeLength + kOffsetLength)
        return std::nullopt;
    if (_text[4] != '-' || _text[7] != '-' || _text[10] != 'T' || _text[13] != ':' || _text[16] != ':')
        return std::nullopt;
    // The offset must be well formed but is not applied: "T12:00:05+05:00" still yields 12:00:05.
    // A non-digit comes back from Digits as -1 and fails the lower bounds.
    if (!utc)
    {
        const char sign = _text[kDateTimeLength];
        const int offsetHours = Digits(_text, kDateTimeLength + 1, 2);
        const int offsetMinutes = Digits(_text, kDateTimeLength + 4, 2);
        if ((sign != '+' && sign != '-') || _text[kDateTimeLength + 3] != ':' || offsetHours < 0 ||
            offsetHours > 23 || offsetMinutes < 0 || offsetMinutes > 59)
            return std::nullopt;
    }
    const std::array<int, 6> parts{Digits(_text, 0, 4),  Digits(_text, 5, 2),  Digits(_text, 8, 2),
                                   Digits(_text, 11, 2), Digits(_text, 14, 2), Digits(_text, 17, 2)};
    for (const int part : parts)
        if (part < 0)
            return std::nullopt;
    return Db::DateTime::FromParts(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5],
                                   Db::eDateTimeKind::Local);
}

void CloudSaveManager::OnDisabled()
{
    // With the switch off there is normally nothing connected, as DisableCloudSave has already
    // dropped the handlers; the destructor covers the remaining cases.
    if (IsCloudSaveEnabled())
        UnregisterStoreHandlers();
}

Engine::Task<void> CloudSaveManager::DOInitialization()
{
    Log("Initializing Cloud Save Manager");
    if (IsCloudSaveEnabled())
    {
        // Started rather than awaited: the synchronisation may wait for the Game state or for the
        // player's answer, and start-up would be stuck behind it.
        StartRoutine(DOOnEnableCloudSave({}));
        co_await Engine::Scheduler::NextFrame();
    }
    co_await Engine::Scheduler::NextFrame();
}

Engine::Task<void> CloudSaveManager::DOEnableCloudSave(std::function<void()> _onComplete)
{
    // Switched on before the synchronisation, because RepoToCloud returns at once while the
    // setting is off and a first upload would be lost.
    DB_PlayerSettings::E_Default()->SetCloudSaveEnabled(true);
    if (LoadingScreen* loading = LoadingScreen::Instance())
        loading->Show(true);
    co_await DOOnEnableCloudSave(std::move(_onComplete));
    co_await Engine::Scheduler::NextFrame(GetDisableCancellationToken());
    if (LoadingScreen* loading = LoadingScreen::Instance())
        loading->Hide(false);
}

Engine::Task<void> CloudSaveManager::DOOnEnableCloudSave(std::function<void()> _onComplete)
{
    // Connected before DOSync asks the store to synchronise, or the answer could arrive with
    // nobody listening.
    RegisterStoreHandlers();
    const bool available = co_await DOSync();
    // Without the store nothing can complete; the player is not kept waiting behind the loading screen.
    if (available)
        co_await Engine::Scheduler::WaitUntil([this] { return m_IsSyncCompleted; },
                                              GetDisableCancellationToken());
    // Runs whether or not the store was available, so completion here does not mean that a cloud
    // copy exists.
    if (_onComplete)
        _onComplete();
    co_await Engine::Scheduler::NextFrame(GetDisableCancellationToken());
}

void CloudSaveManager::DisableCloudSave()
{
    UnregisterStoreHandlers();
    // Once this is off, RepoToCloud writes nothing, so a later save cannot bring back the keys
    // removed below.
    DB_PlayerSettings::E_Default()->SetCloudSaveEnabled(false);
    m_IsConflictUnresolved = false;
    RemoveKeys();
}

Engine::Task<bool> CloudSaveManager::DOSync()
{
    // Cleared before the request so that the answer to an earlier synchronisation is not taken for
    // this one.
    m_IsServiceSynchronized = false;
    Log("Initializing Cloud Save Manager");
    const std::shared_ptr<Platform::CloudKeyValueStore> store = Platform::CloudKeyValueStore::Instance();
    // Neither wait may hold the player for ever: each ends after the outside-service time limit. The store
    // still unavailable, the cloud save is left alone for this run; a synchronisation that never answers is
    // treated like a failed one, and the store is read as it is.
    if (!co_await Core::Utilities::WaitForOutsideService([&store] { return store->IsAvailable(); },
                                                         std::string(LOG_KEY), "Cloud Save Manager"))
        co_return false;
    Log("Cloud Save Manager is available");
    store->Synchronize();
    co_await Core::Utilities::WaitForOutsideService([this] { return m_IsServiceSynchronized; },
                                                    std::string(LOG_KEY), "Cloud Save Service");
    Log("Cloud Save Service is synchronized");
    co_await DOSyncComplete();
    // DOCheckChanges returns soon after the popup is asked to show, so this is where an open
    // conflict waits: an upload or a restore sets the flag. With no record or matching copies it
    // is already set.
    co_await Engine::Scheduler::WaitUntil([this] { return m_IsSyncCompleted; },
                                          GetDisableCancellationToken());
    Log("Cloud Save Sync Completed");
    co_return true;
}

Engine::Task<void> CloudSaveManager::DOSyncComplete()
{
    const std::shared_ptr<Platform::CloudKeyValueStore> store = Platform::CloudKeyValueStore::Instance();
    if (!store->HasKey(CLOUD_SAVE_KEY))
    {
        Log("Cloud Save Not Found");
        // Set before the upload, so a refused write does not leave DOSync waiting for ever.
        m_IsSyncCompleted = true;
        RepoToCloud(kSourceSyncComplete);
    }
    else
    {
        Log("Cloud Save Found");
        ReadRecord(*store);
        Log("DOCheckChanges");
        co_await DOCheckChanges();
    }
    co_await Engine::Scheduler::NextFrame(GetDisableCancellationToken());
}

void CloudSaveManager::ReadRecord(Platform::CloudKeyValueStore& _store)
{
    // Absent keys become empty bytes, empty text or 0. Empty bytes are later refused by
    // DOCloudToRepo instead of being loaded over the local save.
    m_DefaultSave = _store.GetBytes(CLOUD_SAVE_KEY).value_or(std::vector<std::uint8_t>());
    m_Version = _store.GetText(CLOUD_SAVE_VERSION_KEY).value_or(std::string());
    m_ChapterIndex = _store.GetInt(CLOUD_SAVE_CHAPTER_INDEX_KEY).value_or(0);
    m_StageIndex = _store.GetInt(CLOUD_SAVE_STAGE_INDEX_KEY).value_or(0);
    const std::optional<Db::DateTime> time =
        ParseCloudSyncTime(_store.GetText(CLOUD_SAVE_CLOUD_SYNC_TIME_KEY).value_or(std::string()));
    // Kept apart from the time because MinValue is not later than any local time: compared
    // directly, an unreadable cloud time would let the local copy win silently.
    m_HasCloudSyncTime = time.has_value();
    m_CloudSyncTime = time.value_or(Db::DateTime::MinValue());
}

Engine::Task<void> CloudSaveManager::DOCheckChanges()
{
    Log("Checking Changes");
    // Progress is read after this wait, not before, so the comparison uses the state the player is
    // actually in.
    co_await Engine::Scheduler::WaitUntil([] { return CurrentGameState() == GameManager::eGameState::Game; },
                                          GetDisableCancellationToken());
    Log("Waiting");
    Log(fmt::format("Cloud Sync Time {0}", CloudSyncTimeString()));
    const auto progress = DB_PlayerProgress::E_Default();
    const int chapter = progress->CurrentChapterIndex();
    const int stage = progress->CurrentStageIndex();
    const Db::DateTime localTime = progress->LastCloudSyncTime();
    // Position is compared before time. With both at chapter 2, stage 5, a local time of 12:00
    // against a cloud time of 12:30 asks the player, while 13:00 completes without an upload.
    // Local chapter 3 against cloud chapter 2 asks whatever the times are.
    if (chapter == m_ChapterIndex && stage == m_StageIndex)
    {
        if (!m_HasCloudSyncTime)
        {
            // Which copy is newer cannot be told: the player decides rather than the local copy winning.
            Logger::LogWarning(LOG_KEY, "Cloud Sync Time cannot be read; the player chooses the save");
            AskThePlayer();
        }
        else if (localTime < m_CloudSyncTime)
        {
            Log(fmt::format("Local Save is older than Cloud Save {0} < {1}", TimeText(localTime),
                            CloudSyncTimeString()));
            AskThePlayer();
        }
        else
            m_IsSyncCompleted = true;
    }
    else
    {
        Log(fmt::format("Local Save and Cloud Save are different {0} != {1} || {2} != {3}", chapter,
                        m_ChapterIndex, stage, m_StageIndex));
        AskThePlayer();
    }
    co_await Engine::Scheduler::NextFrame(GetDisableCancellationToken());
}

void CloudSaveManager::AskThePlayer()
{
    // Raised before the popup is shown, so an automatic save in between is already held back. It
    // falls after a successful upload or restore, or when cloud save is switched off.
    m_IsConflictUnresolved = true;
    if (Popup* popup = Popup::Instance())
        popup->Show({}, {}, true);
}

void CloudSaveManager::RepoToCloud(std::string_view _source)
{
    if (!IsCloudSaveEnabled())
        return;
    // Only the player's choice (or the debugger) may overwrite a cloud copy that differs from the local
    // state.
    if (m_IsConflictUnresolved && Core::Data::IsAutomaticSave(_source))
    {
        Log(fmt::format(
            "Repo To Cloud {0} skipped: the player has not chosen between the local and the cloud save",
            _source));
        return;
    }
    const auto progress = DB_PlayerProgress::E_Default();
    // Stamped before the slot is serialised, and the same time is written as text below. The text
    // drops fractions: a local 12:00:05.7 is stored as 12:00:05, so the device that uploaded does
    // not see its own copy as newer.
    progress->SetLastCloudSyncTime(Core::Utilities::LocalNow());
    const std::vector<std::uint8_t> bytes = Db::GameDatabase::Instance().SaveSlot("Default");
    Log(fmt::format("Repo To Cloud {0}", _source));
    const std::shared_ptr<Platform::CloudKeyValueStore> store = Platform::CloudKeyValueStore::Instance();
    // The writes are chained, so the first refusal skips the rest and leaves both flags as they
    // were; a pending conflict stays pending. The time goes last.
    const bool written =
        store->SetBytes(CLOUD_SAVE_KEY, bytes) &&
        store->SetText(CLOUD_SAVE_VERSION_KEY, Engine::Application::version()) &&
        store->SetInt(CLOUD_SAVE_CHAPTER_INDEX_KEY, progress->CurrentChapterIndex()) &&
        store->SetInt(CLOUD_SAVE_STAGE_INDEX_KEY, progress->CurrentStageIndex()) &&
        store->SetText(CLOUD_SAVE_CLOUD_SYNC_TIME_KEY, TimeText(progress->LastCloudSyncTime()));
    if (!written)
    {
        Logger::LogError(LOG_KEY,
                         fmt::format("Repo To Cloud {0} failed: the store refused a write", _source));
        return;
    }
    // Releases the routines waiting in DOSync and ends any conflict, since the cloud now holds the
    // local state.
    m_IsSyncCompleted = true;
    m_IsConflictUnresolved = false;
    store->Synchronize();
}

void CloudSaveManager::RemoveKeys()
{
    // The switch is not consulted, because DisableCloudSave has already turned it off when it
    // calls this.
    const std::shared_ptr<Platform::CloudKeyValueStore> store = Platform::CloudKeyValueStore::Instance();
    for (const std::string_view key : {CLOUD_SAVE_KEY, CLOUD_SAVE_VERSION_KEY, CLOUD_SAVE_CHAPTER_INDEX_KEY,
                                       CLOUD_SAVE_STAGE_INDEX_KEY, CLOUD_SAVE_CLOUD_SYNC_TIME_KEY})
        store->RemoveKey(key);
}

Engine::Task<void> CloudSaveManager::DOCloudToRepo()
{
    if (!IsCloudSaveEnabled())
    {
        co_await Engine::Scheduler::NextFrame(GetDisableCancellationToken());
        co_return;
    }
    if (m_IsRestoring)
    {
        Logger::LogWarning(LOG_KEY, "Cloud To Repo ignored: a restore is already running");
        co_return;
    }
    // Covers the early return on a failed load as well as cancellation at a wait; success hands
    // the flag on to DOReload.
    FlagScope restoring(m_IsRestoring);
    // Remembered because a failed load must leave the flag as it found it, not report a finished
    // synchronisation as unfinished.
    const bool wasSyncCompleted = m_IsSyncCompleted;
    m_IsSyncCompleted = false;
    Log("Cloud To Repo");
    // Nothing of the running chapter may act on the restored rows.
    GameManager* game = GameManager::Instance();
    // Put back only if the load fails. After a successful load this routine leaves the game in
    // Initializing for the reload.
    const GameManager::eGameState previousState = CurrentGameState();
    if (game != nullptr)
        game->GameState = GameManager::eGameState::Initializing;
    // With no bytes read, a failed result is made up without touching the database, so both kinds
    // of failure share the path below.
    const Db::SlotLoadResult result =
        m_DefaultSave.empty()
            ? Db::SlotLoadResult{Db::eSlotLoadError::BadBytes, "no cloud save has been read"}
            : Db::GameDatabase::Instance().LoadSlot("Default", m_DefaultSave, {}, true);
    if (!result)
    {
        // The load changed nothing: the game goes on with the local state.
        Logger::LogError(LOG_KEY,
                         fmt::format("Cloud To Repo failed, the local save is kept: {0}", result.Message));
        if (game != nullptr)
            game->GameState = previousState;
        m_IsSyncCompleted = wasSyncCompleted;
        co_return;
    }
    // Takes the record's own time, not the present one, so the next check at the same chapter and
    // stage finds the local copy no older than the cloud. It comes before SaveToFile so that the
    // saved state includes it.
    DB_PlayerProgress::E_Default()->SetLastCloudSyncTime(m_CloudSyncTime);
    if (Core::Data::PlayerDataSo* data = Core::Data::PlayerDataSo::Instance())
        data->SaveToFile(kSourceCloudToRepo);
    co_await Engine::Scheduler::NextFrame(GetDisableCancellationToken());
    m_IsSyncCompleted = true;
    m_IsConflictUnresolved = false;
    // Without this the flag would drop when this routine ends a frame later, while the reload may
    // still be running, and a second restore could start on top of it.
    restoring.HandOver();
    StartRoutine(DOReload());
    co_await Engine::Scheduler::NextFrame(GetDisableCancellationToken());
}

Engine::Task<void> CloudSaveManager::DOReload()
{
    // The restore counts as running until the game has reloaded.
    FlagScope restoring(m_IsRestoring);
    // A routine set through SetReloadRoutine takes precedence. With neither that nor a game
    // manager nothing is reloaded, and the scope still clears the flag.
    if (const ReloadRoutine& custom = ReloadOverride())
        co_await custom();
    else if (GameManager* game = GameManager::Instance())
        co_await game->DOReloadCloudSave();
}

void CloudSaveManager::RegisterStoreHandlers()
{
    // Start-up and switching on both lead here; a second pass must not connect the handlers twice.
    if (m_HandlerStore)
        return;
    m_HandlerStore = Platform::CloudKeyValueStore::Instance();
    // The lambda holds this manager's address, so the connection must be cleared before the
    // manager goes. A failed synchronisation sets the flag too and ends the wait in DOSync.
    m_StoreConnections += m_HandlerStore->SyncCompleted.Connect(
        [this](bool _success)
        {
            Log(fmt::format("Synchronize Complete: {0}", _success ? "True" : "False"));
            m_IsServiceSynchronized = true;
        });
    // Changes made elsewhere are only logged; the record's fields stay as last read until another
    // DOSync.
    m_StoreConnections += m_HandlerStore->SavedDataChanged.Connect(
        [](Platform::eCloudChangeReason _reason)
        { Log(fmt::format("Saved Data Change: {0}", Platform::ToName(_reason))); });
    m_StoreConnections += m_HandlerStore->UserChanged.Connect(
        [](const Platform::CloudUser& _user, const std::string&)
        { Log(fmt::format("User Change: {0} {1}", _user.Id, Platform::ToName(_user.AccountStatus))); });
}

void CloudSaveManager::UnregisterStoreHandlers()
{
    if (!m_HandlerStore)
        return;
    // Disconnected while the store is still held. The empty pointer then makes repeated calls
    // harmless and lets RegisterStoreHandlers connect again.
    m_StoreConnections.Clear();
    m_HandlerStore.reset();
}

} // namespace QF::Game::Managers
