#pragma once

#include "platform/cloud/CloudKeyValueStore.h"
#include "platform/core/ServiceSettings.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Platform
{

struct DirectoryCloudStoreOptions
{
    std::string Folder;
    // IsAvailable answers true once this many frames have run since the store was made.
    int AvailableAfterFrames = 1;
    bool NeverAvailable = false;
    // Outcome and latency of each synchronisation.
    ResponsePlan Sync;

    // Section "cloud": {"folder": "...", "availability": frames | "never", "sync": response plan}. The folder
    // defaults to <persistent data folder>/cloud; a malformed value is logged and keeps its default.
    static DirectoryCloudStoreOptions FromSettings();
};

// The cloud store simulated in a folder: one file per key, named as the key, holding "<type> <length>\n" and
// the value; every write replaces the file atomically. Any number of store objects and processes (the game
// twice, the hotel-cloud tool) may share the folder as the player's devices: reads go to the files, and a
// synchronisation reports what the others changed (SavedDataChanged) and the events they announced.
// Calls and callbacks are recorded as service "cloud". Make it with std::make_shared: its callbacks are
// posted to the main thread and dropped once the store is gone.
class DirectoryCloudStore final : public CloudKeyValueStore,
                                  public std::enable_shared_from_this<DirectoryCloudStore>
{
public:
    static constexpr std::string_view kServiceName = "cloud";
    // Announced events, one JSON line each; a hidden name, which no key can take.
    static constexpr std::string_view kJournalFile = ".events.jsonl";

    explicit DirectoryCloudStore(DirectoryCloudStoreOptions _options);

    bool IsAvailable() override;
    void Synchronize(SyncCallback _onComplete = {}) override;
    bool HasKey(std::string_view _key) override;
    std::optional<std::vector<std::uint8_t>> GetBytes(std::string_view _key) override;
    std::optional<std::string> GetText(std::string_view _key) override;
    std::optional<std::int32_t> GetInt(std::string_view _key) override;
    bool SetBytes(std::string_view _key, std::span<const std::uint8_t> _value) override;
    bool SetText(std::string_view _key, std::string_view _value) override;
    bool SetInt(std::string_view _key, std::int32_t _value) override;
    bool RemoveKey(std::string_view _key) override;
    std::vector<CloudEntry> List() override;

    // Tells every other store on the folder, in this process or another, at its next synchronisation.
    bool AnnounceDataChanged(eCloudChangeReason _reason);
    bool AnnounceUserChanged(const CloudUser& _user, std::string_view _error = {});

    const std::string& Folder() const { return m_Options.Folder; }
    // Outcome of the next synchronisations (tests).
    ResponsePlan& SyncPlan() { return m_Options.Sync; }

private:
    // What tells one version of a key's file from another: a write renames a new file over the old one.
    struct FileStamp
    {
        std::uintmax_t Inode = 0;
        std::int64_t ModifiedNs = 0;
        std::uintmax_t Size = 0;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };
    using Snapshot = std::map<std::string, FileStamp, std::less<>>;

    std::optional<std::string> Read(std::string_view _key, eCloudValueType _type, std::string_view _call);
    bool Write(std::string_view _key, eCloudValueType _type, std::string_view _payload,
               nlohmann::json _fields);
    bool CheckKey(std::string_view _key, std::string_view _call);
    Snapshot TakeSnapshot() const;
    void Remember(std::string_view _key);
    void AnswerSync(bool _success, const SyncCallback& _onComplete);
    // Raises SavedDataChanged for files others changed since the last look, then the announced events.
    void DeliverOutsideChanges();
    void DeliverJournal();
    void DeliverJournalLine(std::string_view _line);
    bool AppendToJournal(nlohmann::json _event);

    DirectoryCloudStoreOptions m_Options;
    std::string m_WriterId;
    std::int64_t m_CreatedFrame = 0;
    std::optional<bool> m_LastAvailability;
    Snapshot m_Known;
    std::uintmax_t m_JournalOffset = 0;
};

} // namespace Platform
