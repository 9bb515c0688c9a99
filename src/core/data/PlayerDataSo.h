#pragma once

#include "core/singletons/SingletonSo.h"

#include <engine/Task.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace QF::Core::Data
{

// What LoadFile found.
enum class [[nodiscard]] eLoadResult{
    Loaded,      // the file's values are in slot "Default"
    NoFile,      // the shipped values stay: a first launch
    MovedAside,  // the file could not be read and was moved (or copied) aside; the shipped values stay
    LeftInPlace, // the file could not be read nor kept aside: it stays untouched, the shipped values stay and
                 // nothing is saved until it can be kept aside
};

// No save was loaded, so the player's state is the shipped one and starts as at a first launch.
constexpr bool StartsAsFirstLaunch(eLoadResult _result)
{
    return _result != eLoadResult::Loaded;
}

// Owns the local save file: the Base64 text of the database's "Default" slot. Save requests are written at
// the end of a frame, bounded by wall time (not game time, so a fast-forward writes no more often than real
// play): a request within kWriteWindow of the last write waits for the window to end, and the requests of a
// window become one write, so a crash loses at most one window. The sources that ask for a sync (the periodic
// save) are synced at most every kSyncInterval; one that had to wait is synced later. Losing focus and
// quitting write and sync at once.
class PlayerDataSo : public Utilities::SingletonSo<PlayerDataSo>
{
public:
    static constexpr std::string_view kTypeName = "QF.Core.Data.PlayerDataSo";
    static constexpr std::string_view LOG_KEY = "Player Data";
    static constexpr std::string_view SAVE_DATA_KEY = "DefaultSave.json";

    using WallClock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kWriteWindow{250};
    static constexpr std::chrono::seconds kSyncInterval{1};
    // The wall time that bounds the writes of every asset; nullptr for the steady clock (tests).
    static void SetWallClock(std::function<WallClock::time_point()> _clock);

    PlayerDataSo() = default;
    PlayerDataSo(const PlayerDataSo&) = delete;
    ~PlayerDataSo() override;

    bool IsLoggingEnabled = false;

    // Start-up step: loads the file, then waits one frame.
    Engine::Task<eLoadResult> DOInitialization();
    // Loads the file into slot "Default", keeping slot "Remote". An unreadable file is moved aside (copied
    // when it cannot be moved) and the database keeps the values it had. One that can be neither is never
    // written over: saves are skipped until a later attempt keeps it aside.
    eLoadResult LoadFile();
    bool FileExists() const;
    void SaveToFile(std::string_view _source);
    // Writes and syncs at once, over whatever is pending (what must survive a crash right after: a paid
    // purchase before the store is told it was delivered). True when the file was written.
    bool SaveToFileNow(std::string_view _source);
    void DeleteSave();

    // Persistent data folder + "/DefaultSave.json".
    static std::string SavePath();
    // Files written, and writes synced to storage, since this asset was made.
    std::uint64_t WriteCount() const { return m_WriteCount; }
    std::uint64_t SyncCount() const { return m_SyncCount; }
    // A request waits for the end of its frame or of the write window.
    bool HasPendingSave() const { return m_HasPending; }
    // An unreadable file that could not be kept aside holds back every save.
    bool IsSavingHeld() const { return !m_HeldFile.empty(); }

private:
    // End of a frame: writes the pending requests once their window allows, or pays a sync that had to wait.
    void OnEndOfFrame();
    // The end-of-frame hook runs while a request or a sync waits.
    void UpdateHook();
    // Stamps LastSaveTime and writes the slot; a failed write keeps the old file and logs an error.
    void Write(std::string_view _source, bool _sync, WallClock::time_point _now);
    void Synced(WallClock::time_point _now);
    eLoadResult SetAside(const std::string& _path, std::string_view _reason);
    // True when the save file may be replaced: no unreadable file is held, or it has now been kept aside.
    bool ReleaseHeldFile();
    void LogLine(std::string_view _message) const;

    int m_HookId = 0;
    bool m_HasPending = false;
    std::string m_PendingSource;
    bool m_PendingSync = false;
    bool m_SyncOwed = false; // a write that asked for a sync was only flushed
    std::optional<WallClock::time_point> m_LastWrite;
    std::optional<WallClock::time_point> m_LastSync;
    std::uint64_t m_WriteCount = 0;
    std::uint64_t m_SyncCount = 0;
    std::string m_HeldFile; // the unreadable file that must be kept aside before the next write
};

} // namespace QF::Core::Data
