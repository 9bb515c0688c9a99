#pragma once

#include "core/singletons/SingletonSo.h"

#include <engine/Task.h>

#include <cstdint>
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

// Owns the local save file: the Base64 text of the database's "Default" slot. Requests made during a frame
// are written once, at the end of that frame; losing focus and quitting write at once.
class PlayerDataSo : public Utilities::SingletonSo<PlayerDataSo>
{
public:
    static constexpr std::string_view kTypeName = "QF.Core.Data.PlayerDataSo";
    static constexpr std::string_view LOG_KEY = "Player Data";
    static constexpr std::string_view SAVE_DATA_KEY = "DefaultSave.json";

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
    void DeleteSave();

    // Persistent data folder + "/DefaultSave.json".
    static std::string SavePath();
    // Files written since this asset was made.
    std::uint64_t WriteCount() const { return m_WriteCount; }
    bool HasPendingSave() const { return m_HookId != 0; }
    // An unreadable file that could not be kept aside holds back every save.
    bool IsSavingHeld() const { return !m_HeldFile.empty(); }

private:
    void FlushPending();
    // Stamps LastSaveTime and writes the slot; a failed write keeps the old file and logs an error.
    void Write(std::string_view _source, bool _sync);
    eLoadResult SetAside(const std::string& _path, std::string_view _reason);
    // True when the save file may be replaced: no unreadable file is held, or it has now been kept aside.
    bool ReleaseHeldFile();
    void LogLine(std::string_view _message) const;

    int m_HookId = 0;
    std::string m_PendingSource;
    bool m_PendingSync = false;
    std::uint64_t m_WriteCount = 0;
    std::string m_HeldFile; // the unreadable file that must be kept aside before the next write
};

} // namespace QF::Core::Data
