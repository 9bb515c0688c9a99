/*
 * Loads and saves the scheduled and delivered notifications as two lists in one JSON object. Fire
 * times are stored as text, written by CalendarTrigger's ToString and read by its Parse. The
 * reading helpers throw on malformed data and Load catches it for all of them, so a file is taken
 * whole or not at all.
 */
#include "NotificationFile.h"

#include "platform/core/AtomicFileWriter.h"

#include <engine/Log.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace Platform
{
namespace
{

nlohmann::json ToJson(const LocalNotification& _notification)
{
    return {{"id", _notification.Identifier},
            {"title", _notification.Title},
            {"body", _notification.Body},
            {"fire", _notification.Trigger.ToString()}};
}

CalendarTrigger ParseTrigger(const std::string& _text)
{
    // Turning the empty result into an exception lets Load treat a bad time like any other
    // malformed entry.
    const std::optional<CalendarTrigger> trigger = CalendarTrigger::Parse(_text);
    if (!trigger)
        throw std::invalid_argument(fmt::format("bad fire time \"{0}\"", _text));
    return *trigger;
}

std::vector<LocalNotification> ListFromJson(const nlohmann::json& _list)
{
    std::vector<LocalNotification> notifications;
    // at throws when a key is missing and get throws when its type is wrong, so no half-filled
    // notification is added.
    for (const nlohmann::json& entry : _list)
        notifications.push_back({entry.at("id").get<std::string>(), entry.at("title").get<std::string>(),
                                 entry.at("body").get<std::string>(),
                                 ParseTrigger(entry.at("fire").get<std::string>())});
    return notifications;
}

nlohmann::json ListToJson(const std::vector<LocalNotification>& _list)
{
    // Made an array explicitly, because a default JSON value is null and an empty list would be
    // written as null instead of [].
    nlohmann::json list = nlohmann::json::array();
    for (const LocalNotification& notification : _list)
        list.push_back(ToJson(notification));
    return list;
}

} // namespace

NotificationFile::Contents NotificationFile::Load(const std::string& _path)
{
    std::ifstream in(_path);
    if (!in)
        return {};
    try
    {
        const nlohmann::json root = nlohmann::json::parse(in);
        // An absent list counts as empty, but a root that is not an object makes value throw. One
        // entry without "body" in either list empties both.
        return {ListFromJson(root.value("scheduled", nlohmann::json::array())),
                ListFromJson(root.value("delivered", nlohmann::json::array()))};
    }
    catch (const std::exception& _error)
    {
        Engine::Debug::LogError(
            fmt::format("[Notifications] {0} is unreadable ({1}); starting empty.", _path, _error.what()));
        return {};
    }
}

bool NotificationFile::Save(const std::string& _path, const Contents& _contents)
{
    const nlohmann::json root = {{"scheduled", ListToJson(_contents.Scheduled)},
                                 {"delivered", ListToJson(_contents.Delivered)}};
    std::string error;
    if (!WriteFileAtomically(_path, root.dump(2) + "\n", eDurability::Flush, &error))
    {
        Engine::Debug::LogError(fmt::format("[Notifications] {0}.", error));
        return false;
    }
    return true;
}

} // namespace Platform
