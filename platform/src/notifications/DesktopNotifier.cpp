#include "platform/notifications/DesktopNotifier.h"

#include <string>

namespace Platform
{

bool DesktopNotifier::Show(std::string_view _title, std::string_view _body)
{
    // "--" ends the options, so a title starting with "-" is shown as it is.
    return m_Programs.Start(kProgram, {"--", std::string(_title), std::string(_body)}, "Notifications");
}

} // namespace Platform
