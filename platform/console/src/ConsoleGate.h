#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform
{

// Where the console listens and the secret of this run.
struct ConsoleEndpoint
{
    std::uint16_t Port = 0;
    std::string Path;
    std::string Token;
};

// Who may talk to the console: every request names the run's token in its query ("?token=..."), names a
// loopback host with the console's port, and, when it comes from a page, a loopback origin.
class ConsoleGate
{
public:
    // The target without its query.
    static std::string_view PathOf(std::string_view _target);
    // The raw value of `_key` in the target's query, or none.
    static std::optional<std::string_view> QueryValue(std::string_view _target, std::string_view _key);
    // "127.0.0.1:<port>" or "localhost:<port>" (host part in any letter case).
    static bool IsLoopbackHost(std::string_view _host, std::uint16_t _port);
    // "http://" followed by a loopback host.
    static bool IsLoopbackOrigin(std::string_view _origin, std::uint16_t _port);
    // Compares in time independent of where the texts differ.
    static bool TokenMatches(std::string_view _given, std::string_view _token);

    static bool Admits(const ConsoleEndpoint& _endpoint, std::string_view _target, std::string_view _host,
                       std::optional<std::string_view> _origin);
};

} // namespace Platform
