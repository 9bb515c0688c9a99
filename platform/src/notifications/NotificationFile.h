#pragma once

#include "platform/notifications/NotificationTypes.h"

#include <string>
#include <vector>

namespace Platform
{

// The simulation's file: {"scheduled": [...], "delivered": [...]}, each notification
// {"id", "title", "body", "fire": "YYYY-MM-DDTHH:MM:SS"}.
class NotificationFile
{
public:
    struct Contents
    {
        std::vector<LocalNotification> Scheduled;
        std::vector<LocalNotification> Delivered;
    };

    NotificationFile() = delete;

    // A missing file reads as empty. An unreadable one is logged and reads as empty.
    static Contents Load(const std::string& _path);
    // Writes "<path>.tmp" and renames it over the file; on failure the old file stays and it is logged.
    static bool Save(const std::string& _path, const Contents& _contents);
};

} // namespace Platform
