#pragma once

#include "core/singletons/SingletonSo.h"

#include <engine/Task.h>

#include <string>
#include <string_view>

namespace QF::Core::Data::SO
{

// Loads the remote design values into save slot "Remote" at start-up. The game-analytics remote value
// "Config" (default "Default") selects the app-analytics parameter "Parameters_" + that value, whose text is
// the Base64 of slot "Remote".
class RemoteConfigSo : public Utilities::SingletonSo<RemoteConfigSo>
{
public:
    static constexpr std::string_view kTypeName = "QF.Core.Data.SO.RemoteConfigSo";
    static constexpr std::string_view LOG_KEY = "RemoteConfigSo";
    static constexpr std::string_view SAVE_DATA_KEY = "RemoteData.json";
    static constexpr std::string_view kConfigKey = "Config";
    static constexpr std::string_view kDefaultSelection = "Default";
    static constexpr std::string_view kParameterPrefix = "Parameters_";

    // Start-up step (init state LoadRemote): waits for the game-analytics remote values, picks the parameter,
    // waits for RemoteConfigManager's ready flag and, after a successful fetch, loads the parameter into slot
    // "Remote" keeping "Default"; then waits one frame. Each wait ends after
    // GameSettings.OutsideServiceTimeout seconds of game time with a warning, going on with the selection
    // "Default" and the shipped values.
    Engine::Task<void> DOInitialization();

    // Loads ByteOutput into slot "Remote", keeping slot "Default". Empty text, text that is not Base64 and
    // bytes that are not a readable slot load nothing (logged) and leave the database as it was. True when
    // loaded.
    bool JsonTODB();
    // Slot "Remote" of the current database as Base64 text.
    static std::string GetRemoteData();

    // Development: ByteOutput = GetRemoteData(), the text to put into a remote parameter.
    void DBToJson();
    // Development: writes GetRemoteData() to persistent data folder + "/RemoteData.json".
    void SaveToFile();
    static std::string SavePath();

    // The parameter text last loaded or produced.
    const std::string& ByteOutput() const { return m_ByteOutput; }
    void SetByteOutput(std::string _text) { m_ByteOutput = std::move(_text); }
    // The selection key of the last start-up step.
    const std::string& SelectionKey() const { return m_SelectionKey; }

private:
    std::string m_ByteOutput;
    std::string m_SelectionKey{kDefaultSelection};
};

} // namespace QF::Core::Data::SO
