/*
 * Loads the local save into the database and writes it back, limiting how often the disk is
 * touched. SaveToFile only marks a request; an end-of-frame hook, present while a write or a sync
 * is due, passes it to Write, which the leaving and immediate saves call directly. A file that
 * fails to load is kept under another name. If that fails, its path is held, and Write tries again
 * to keep it aside before it replaces anything.
 */
#include "core/data/PlayerDataSo.h"

#include "core/data/SaveSources.h"
#include "core/utilities/LocalNow.h"
#include "core/utilities/Logger.h"
#include <platform/core/AtomicFileWriter.h>

#include <DB_PlayerProgress.h>
#include <db/Base64.h>
#include <db/GameDatabase.h>
#include <engine/Application.h>
#include <engine/Clock.h>
#include <engine/FrameLoop.h>
#include <engine/Scheduler.h>

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace QF::Core::Data
{

namespace
{

// An empty function stands for the steady clock. The static is shared, so a clock set here applies
// to all assets.
std::function<PlayerDataSo::WallClock::time_point()>& WallClockSource()
{
    static std::function<PlayerDataSo::WallClock::time_point()> source;
    return source;
}

PlayerDataSo::WallClock::time_point WallNow()
{
    const auto& source = WallClockSource();
    return source ? source() : PlayerDataSo::WallClock::now();
}

std::optional<std::string> ReadText(const std::string& _path)
{
    std::ifstream in(_path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    // An empty file gives an empty string, not nullopt: inserting no characters marks text as
    // failed, not in.
    text << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(text).str();
}

// A name next to _path that no file has yet: "<path>.corrupt-<local time>", with a counter when taken.
std::string CorruptName(const std::string& _path)
{
    const auto now = std::chrono::floor<std::chrono::seconds>(Engine::Clock::LocalNow());
    const auto day = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{now - day};
    const std::string base =
        fmt::format("{0}.corrupt-{1:04}{2:02}{3:02}-{4:02}{5:02}{6:02}", _path, static_cast<int>(date.year()),
                    static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                    time.hours().count(), time.minutes().count(), time.seconds().count());
    std::string name = base;
    std::error_code error;
    // A local time of 07:08:09 ends the name in "-070809"; if that is taken, "-070809-2" is tried,
    // then "-070809-3". An error from exists counts as a free name and ends the loop.
    for (int i = 2; std::filesystem::exists(name, error); ++i)
        name = fmt::format("{0}-{1}", base, i);
    return name;
}

// Keeps the unreadable file at _path under a name of its own: moved there, or copied when it cannot be moved
// (a copy leaves the file in place for the next write to replace). Gives that name, or nothing and the
// reason.
std::optional<std::string> KeepAside(const std::string& _path, std::string& _error)
{
    const std::string aside = CorruptName(_path);
    std::error_code error;
    // Rename replaces an existing file, which is why the name must be a free one.
    std::filesystem::rename(_path, aside, error);
    if (!error)
        return aside;
    std::error_code copyError;
    // With no copy options, an existing target is an error and is not overwritten.
    std::filesystem::copy_file(_path, aside, std::filesystem::copy_options::none, copyError);
    if (!copyError)
        return aside;
    _error =
        fmt::format("moving it failed: {0}; copying it failed: {1}", error.message(), copyError.message());
    return std::nullopt;
}

} // namespace

void PlayerDataSo::SetWallClock(std::function<WallClock::time_point()> _clock)
{
    WallClockSource() = std::move(_clock);
}

PlayerDataSo::~PlayerDataSo()
{
    if (m_HookId != 0)
        Engine::FrameLoop::RemoveHook(m_HookId);
}

Engine::Task<eLoadResult> PlayerDataSo::DOInitialization()
{
    Utilities::Logger::Log("PlayerData", "Loading Player Data...");
    const eLoadResult result = LoadFile();
    co_await Engine::Scheduler::NextFrame();
    co_return result;
}

std::string PlayerDataSo::SavePath()
{
    return Engine::Application::persistentDataPath() + "/" + std::string(SAVE_DATA_KEY);
}

bool PlayerDataSo::FileExists() const
{
    std::error_code error;
    // A directory, or a path whose status cannot be read, counts as no file, and LoadFile then
    // reports NoFile.
    return std::filesystem::is_regular_file(SavePath(), error);
}

eLoadResult PlayerDataSo::LoadFile()
{
    const std::string path = SavePath();
    // Each load judges the file afresh; SetAside holds the path again if this attempt cannot keep
    // the file aside either.
    m_HeldFile.clear();
    if (!FileExists())
    {
        LogLine("Player Data Can't Load");
        return eLoadResult::NoFile;
    }
    const std::optional<std::string> text = ReadText(path);
    if (!text)
        return SetAside(path, "it cannot be read");
    std::string decodeError;
    const auto bytes = Db::Base64Decode(*text, &decodeError);
    if (!bytes)
        return SetAside(path, fmt::format("it is not Base64 text ({0})", decodeError));
    const Db::SlotLoadResult result = Db::GameDatabase::Instance().LoadSlot("Default", *bytes, {"Remote"});
    if (!result)
        return SetAside(path, fmt::format("it is not a readable save ({0})", result.Message));
    LogLine("Player Data Loaded");
    LogLine("File Path : " + path);
    return eLoadResult::Loaded;
}

// The shared end of the failed loads: reading, Base64 decoding and the database each pass their
// reason here.
eLoadResult PlayerDataSo::SetAside(const std::string& _path, std::string_view _reason)
{
    std::string error;
    if (const std::optional<std::string> aside = KeepAside(_path, error))
    {
        Utilities::Logger::LogError(
            LOG_KEY, fmt::format("The save file was not loaded because {0}; it was kept as {1}. "
                                 "Starting from the shipped values.",
                                 _reason, *aside));
        return eLoadResult::MovedAside;
    }
    // From now on Write returns early until ReleaseHeldFile succeeds.
    m_HeldFile = _path;
    Utilities::Logger::LogError(
        LOG_KEY,
        fmt::format("The save file {0} was not loaded because {1}, and it could not be kept aside "
                    "({2}). Starting from the shipped values; nothing is saved until the data folder "
                    "is writable again, so that file is never written over.",
                    _path, _reason, error));
    return eLoadResult::LeftInPlace;
}

bool PlayerDataSo::ReleaseHeldFile()
{
    if (m_HeldFile.empty())
        return true;
    std::error_code error;
    // A missing file reports no error. If the check itself fails, the file may still be there, so
    // it is not taken for gone.
    if (!std::filesystem::exists(m_HeldFile, error) && !error)
    {
        // Gone (the player moved it): nothing left to protect.
        m_HeldFile.clear();
        return true;
    }
    std::string reason;
    const std::optional<std::string> aside = KeepAside(m_HeldFile, reason);
    if (!aside)
        return false;
    Utilities::Logger::LogWarning(
        LOG_KEY,
        fmt::format("The unreadable save file {0} was kept as {1}; saving again.", m_HeldFile, *aside));
    m_HeldFile.clear();
    return true;
}

void PlayerDataSo::SaveToFile(std::string_view _source)
{
    if (IsLeaveSave(_source))
    {
        // The player is leaving: no window to wait for, and synced whenever the last sync was.
        Write(_source, true, WallNow());
        UpdateHook();
        return;
    }
    // A request without a source keeps the name given earlier; otherwise the latest name is the
    // one logged.
    if (!_source.empty())
        m_PendingSource = _source;
    // One automatic save among the requests of a window is enough to make their shared write ask
    // for a sync.
    m_PendingSync = m_PendingSync || IsAutomaticSave(_source);
    m_HasPending = true;
    UpdateHook();
}

bool PlayerDataSo::SaveToFileNow(std::string_view _source)
{
    // Write returns nothing, but it raises the count only after the file was written, so a changed
    // count means success.
    const std::uint64_t written = m_WriteCount;
    Write(_source, true, WallNow());
    UpdateHook();
    return m_WriteCount != written;
}

void PlayerDataSo::OnEndOfFrame()
{
    const WallClock::time_point now = WallNow();
    // Example: a synced write at 0 ms, then an automatic request at 100 ms. It is written at the
    // first frame from 250 ms on, only flushed because 250 is below 1000, and its sync is paid at
    // the first frame from 1000 ms on if nothing else is written.
    const bool syncAllowed = !m_LastSync || now - *m_LastSync >= kSyncInterval;
    if (m_HasPending && (!m_LastWrite || now - *m_LastWrite >= kWriteWindow))
    {
        const bool wantsSync = m_PendingSync || m_SyncOwed;
        // A copy is needed: Write takes a view and clears m_PendingSource before it logs the name.
        const std::string source = m_PendingSource;
        Write(source, wantsSync && syncAllowed, now);
        // Set after Write, because a synced write clears the debt through Synced.
        m_SyncOwed = m_SyncOwed || (wantsSync && !syncAllowed);
    }
    else if (!m_HasPending && m_SyncOwed && syncAllowed)
    {
        // Reached only with no request pending; a pending write would carry the owed sync itself.
        std::string error;
        if (Platform::SyncFile(SavePath(), &error))
            Synced(now);
        else
            Utilities::Logger::LogError(LOG_KEY, fmt::format("Player Data not synced: {0}", error));
        // Cleared on failure too, so a failing sync is logged once and not tried again each frame.
        m_SyncOwed = false;
    }
    UpdateHook();
}

// Call this after any change to m_HasPending or m_SyncOwed. A hook id of 0 means none is
// registered, so repeated calls change nothing. OnEndOfFrame ends here, so the hook may be removed
// from within its own call.
void PlayerDataSo::UpdateHook()
{
    const bool needed = m_HasPending || m_SyncOwed;
    if (needed && m_HookId == 0)
    {
        // The hook holds a handle instead of this, so it does nothing once the asset is gone.
        const Engine::Handle<PlayerDataSo> self(this);
        m_HookId = Engine::FrameLoop::AddHook(Engine::eFramePhase::EndOfFrame,
                                              [self]
                                              {
                                                  if (PlayerDataSo* asset = self.Get())
                                                      asset->OnEndOfFrame();
                                              });
    }
    else if (!needed && m_HookId != 0)
    {
        Engine::FrameLoop::RemoveHook(m_HookId);
        m_HookId = 0;
    }
}

void PlayerDataSo::Synced(WallClock::time_point _now)
{
    m_LastSync = _now;
    // A sync covers the whole file, so it also settles what earlier writes still owed.
    m_SyncOwed = false;
    ++m_SyncCount;
}

void PlayerDataSo::Write(std::string_view _source, bool _sync, WallClock::time_point _now)
{
    // The request is taken off before the attempt, so a failed write is not queued again; the next
    // attempt comes with the next request.
    m_HasPending = false;
    m_PendingSource.clear();
    m_PendingSync = false;
    // Attempts count for the window, so a held file or a failing folder is retried at most once a window.
    m_LastWrite = _now;
    // Comes before the time stamp, so a save that is held back leaves LastSaveTime unchanged.
    if (!ReleaseHeldFile())
        return;
    // Stamped before the slot is encoded, so the file carries its own save time.
    DB_PlayerProgress::E_Default()->SetLastSaveTime(Core::Utilities::LocalNow());
    const std::string text = Db::Base64Encode(Db::GameDatabase::Instance().SaveSlot("Default"));
    std::string error;
    if (!Platform::WriteFileAtomically(
            SavePath(), text, _sync ? Platform::eDurability::Sync : Platform::eDurability::Flush, &error))
    {
        Utilities::Logger::LogError(LOG_KEY, fmt::format("Player Data not saved ({0}): {1}", _source, error));
        return;
    }
    ++m_WriteCount;
    if (_sync)
        Synced(_now);
    LogLine(fmt::format("Player Data Saved {0}", _source));
}

void PlayerDataSo::DeleteSave()
{
    // An unreadable held file is kept aside before the delete. If it was moved, nothing is left to
    // remove, which is not an error; if it was copied, the original is removed.
    if (!FileExists() || !ReleaseHeldFile())
        return;
    std::error_code error;
    std::filesystem::remove(SavePath(), error);
    if (error)
        Utilities::Logger::LogError(LOG_KEY,
                                    fmt::format("The save file could not be deleted: {0}", error.message()));
}

void PlayerDataSo::LogLine(std::string_view _message) const
{
    // The flag goes only with these progress lines; the errors and the warning above are logged
    // without it.
    Utilities::Logger::Log(LOG_KEY, _message, IsLoggingEnabled);
}

} // namespace QF::Core::Data
