#pragma once

#include "platform/cloud/CloudTypes.h"

#include <engine/Event.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

// The platform's cloud key-value store: typed values by key, shared with the player's other devices.
// Reads and writes act at once; Synchronize asks the store to exchange with the other devices and answers
// through SyncCompleted. Every event and callback runs on the main thread (MainThreadQueue).
// A key that is not valid (IsValidCloudKey) is refused: reads find nothing and writes return false.
class CloudKeyValueStore
{
public:
    using SyncCallback = std::function<void(bool _success)>;

    virtual ~CloudKeyValueStore() = default;
    CloudKeyValueStore(const CloudKeyValueStore&) = delete;
    CloudKeyValueStore& operator=(const CloudKeyValueStore&) = delete;

    virtual bool IsAvailable() = 0;
    // Raises SyncCompleted (and then calls the callback, when given) once the store has answered.
    virtual void Synchronize(SyncCallback _onComplete = {}) = 0;

    virtual bool HasKey(std::string_view _key) = 0;
    virtual std::optional<std::vector<std::uint8_t>> GetBytes(std::string_view _key) = 0;
    virtual std::optional<std::string> GetText(std::string_view _key) = 0;
    virtual std::optional<std::int32_t> GetInt(std::string_view _key) = 0;
    virtual bool SetBytes(std::string_view _key, std::span<const std::uint8_t> _value) = 0;
    virtual bool SetText(std::string_view _key, std::string_view _value) = 0;
    virtual bool SetInt(std::string_view _key, std::int32_t _value) = 0;
    // False when the key was not there (or is not valid).
    virtual bool RemoveKey(std::string_view _key) = 0;
    // Every key with its type, sorted by key.
    virtual std::vector<CloudEntry> List() = 0;

    // The answer to a synchronisation: true when it succeeded.
    Engine::Event<bool> SyncCompleted;
    // Data was changed by another device (or the account changed).
    Engine::Event<eCloudChangeReason> SavedDataChanged;
    // The account changed; the text describes an error, empty when there is none.
    Engine::Event<const CloudUser&, const std::string&> UserChanged;

    // The store the game uses: made on first use from ServiceSettings section "cloud".
    static std::shared_ptr<CloudKeyValueStore> Instance();
    // Replaces it (tests); none makes the next Instance() build a new one from the settings.
    static void SetInstance(std::shared_ptr<CloudKeyValueStore> _store);
    static void ResetInstance() { SetInstance(nullptr); }

protected:
    CloudKeyValueStore() = default;
};

} // namespace Platform
