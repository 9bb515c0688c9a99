/*
 * Decides from a request's target, Host header and optional Origin header whether it may reach the
 * console. Admits combines the other checks: QueryValue extracts the token, TokenMatches compares
 * it, and the two loopback checks tie host and origin to the endpoint's port. Nothing here keeps
 * state, and the returned views point into the caller's target, which has to outlive them.
 */
#include "ConsoleGate.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace Platform
{
namespace
{

bool EqualsIgnoringCase(std::string_view _a, std::string_view _b)
{
    // The sizes are compared first because std::equal reads as many characters from _b as _a has.
    return _a.size() == _b.size() && std::equal(_a.begin(), _a.end(), _b.begin(),
                                                [](char _x, char _y) {
                                                    return std::tolower(static_cast<unsigned char>(_x)) ==
                                                           std::tolower(static_cast<unsigned char>(_y));
                                                });
}

} // namespace

std::string_view ConsoleGate::PathOf(std::string_view _target)
{
    return _target.substr(0, _target.find('?'));
}

std::optional<std::string_view> ConsoleGate::QueryValue(std::string_view _target, std::string_view _key)
{
    const std::size_t mark = _target.find('?');
    if (mark == std::string_view::npos)
        return std::nullopt;
    std::string_view query = _target.substr(mark + 1);
    query = query.substr(0, query.find('#'));
    while (!query.empty())
    {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        const std::size_t equals = pair.find('=');
        // With the key "token", "a=1&token=ab" passes over "a=1" and returns "ab". A pair without
        // "=" is skipped, the first match wins, and nothing is percent-decoded.
        if (equals != std::string_view::npos && pair.substr(0, equals) == _key)
            return pair.substr(equals + 1);
        if (amp == std::string_view::npos)
            break;
        query.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

bool ConsoleGate::IsLoopbackHost(std::string_view _host, std::uint16_t _port)
{
    const std::string suffix = fmt::format(":{}", _port);
    // For port 8080, "localhost:8080" leaves the name "localhost"; a bare ":8080" fails on its
    // size and "localhost" alone on its ending.
    if (_host.size() <= suffix.size() || !_host.ends_with(suffix))
        return false;
    const std::string_view name = _host.substr(0, _host.size() - suffix.size());
    return name == "127.0.0.1" || EqualsIgnoringCase(name, "localhost");
}

bool ConsoleGate::IsLoopbackOrigin(std::string_view _origin, std::uint16_t _port)
{
    constexpr std::string_view scheme = "http://";
    return _origin.starts_with(scheme) && IsLoopbackHost(_origin.substr(scheme.size()), _port);
}

bool ConsoleGate::TokenMatches(std::string_view _given, std::string_view _token)
{
    // An empty token matches nothing, so an endpoint without a token admits no request.
    if (_given.size() != _token.size() || _token.empty())
        return false;
    unsigned difference = 0;
    for (std::size_t i = 0; i < _token.size(); ++i)
        difference |= static_cast<unsigned>(static_cast<unsigned char>(_given[i]) ^
                                            static_cast<unsigned char>(_token[i]));
    return difference == 0;
}

bool ConsoleGate::Admits(const ConsoleEndpoint& _endpoint, std::string_view _target, std::string_view _host,
                         std::optional<std::string_view> _origin)
{
    const auto token = QueryValue(_target, "token");
    return token && TokenMatches(*token, _endpoint.Token) && IsLoopbackHost(_host, _endpoint.Port) &&
           (!_origin || IsLoopbackOrigin(*_origin, _endpoint.Port));
}

} // namespace Platform
