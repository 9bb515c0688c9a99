#pragma once

#include <string_view>

namespace Platform
{

// The terminal page served at the console's path: it opens a websocket to the same address (with the
// token of its own query), sends each entered line and prints the replies and the engine log.
class ConsolePage
{
public:
    static std::string_view Html();
};

} // namespace Platform
