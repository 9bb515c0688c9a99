/*
 * Manages the console's life on the engine side: settings from Setup, a server created by
 * StartServer and destroyed by StopServer, and a command table that outlives a single server run.
 * A newly started server gets a fresh random token, which also goes, through Address, into the
 * link that opens the terminal. Bind and BindAnyArguments only forward to the table, so they need
 * no running server.
 */
#include "platform/console/DebugConsole.h"

#include "ConsoleServer.h"

#include <platform/core/MainThreadQueue.h>

#include <engine/Log.h>

#include <fmt/format.h>

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <optional>

namespace Platform
{
namespace
{

constexpr std::size_t kTokenBytes = 16;

// 128 bits from the kernel's random source, as hex; none when the source fails.
std::optional<std::string> NewToken()
{
    std::array<unsigned char, kTokenBytes> bytes{};
    std::size_t filled = 0;
    while (filled < bytes.size())
    {
        // getrandom may deliver fewer bytes than asked for or be interrupted by a signal, so the
        // loop asks for the rest until all 16 are there.
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return std::nullopt;
        filled += static_cast<std::size_t>(got);
    }
    std::string token;
    // Two digits per byte keep leading zeros: 0x0a gives "0a", and 16 bytes give 32 characters,
    // none of which needs escaping in a query.
    for (unsigned char byte : bytes)
        token += fmt::format("{:02x}", byte);
    return token;
}

} // namespace

DebugConsole::DebugConsole() : m_Commands(std::make_shared<ConsoleCommandTable>()) {}

DebugConsole::~DebugConsole()
{
    StopServer();
}

// HttpSession compares the request's path exactly, so the path is brought to one form: "console"
// becomes "/console/" and an empty path becomes "/". The server takes its own copy of port and
// path when it starts.
void DebugConsole::Setup(std::uint16_t _port, std::string_view _path)
{
    m_Port = _port;
    m_Path = std::string(_path);
    if (!m_Path.starts_with('/'))
        m_Path.insert(m_Path.begin(), '/');
    if (!m_Path.ends_with('/'))
        m_Path.push_back('/');
}

bool DebugConsole::StartServer()
{
    if (IsRunning())
        return true;
    const auto token = NewToken();
    if (!token)
    {
        Engine::Debug::LogError("Debug console not started: no random token could be made");
        return false;
    }
    // Commands arrive through the queue; make sure the frame loop pumps it.
    MainThreadQueue::Install();
    std::string error;
    m_Server = ConsoleServer::Start({m_Port, m_Path, *token}, m_Commands, error);
    if (!m_Server)
    {
        Engine::Debug::LogError(
            fmt::format("Debug console could not listen on 127.0.0.1:{}: {}", m_Port, error));
        return false;
    }
    // Set before the log line below, since Address reads it.
    m_Token = *token;
    Engine::Debug::Log(fmt::format("Debug console at {}", Address()));
    return true;
}

void DebugConsole::StopServer()
{
    if (!IsRunning())
        return;
    // Read before the reset, because Port returns 0 once the server is gone.
    const std::uint16_t port = Port();
    m_Server.reset();
    m_Token.clear();
    Engine::Debug::Log(fmt::format("Debug console on port {} stopped", port));
}

std::uint16_t DebugConsole::Port() const
{
    return m_Server ? m_Server->Endpoint().Port : 0;
}

std::string DebugConsole::Address() const
{
    if (!IsRunning())
        return {};
    return fmt::format("http://127.0.0.1:{}{}?token={}", Port(), m_Path, m_Token);
}

void DebugConsole::SetOverlayVisible(bool _visible)
{
    m_OverlayVisible = _visible;
    if (IsOverlayVisible())
        Engine::Debug::Log(OverlayText());
}

std::string DebugConsole::OverlayText() const
{
    return IsRunning() ? fmt::format("Debug console: {}", Address()) : std::string();
}

bool DebugConsole::Bind(std::string _name, std::string _help, std::vector<eArgumentType> _arguments,
                        ConsoleCommandTable::Handler _handler)
{
    return m_Commands->Bind(std::move(_name), std::move(_help), std::move(_arguments), std::move(_handler));
}

bool DebugConsole::BindAnyArguments(std::string _name, std::string _help,
                                    ConsoleCommandTable::Handler _handler)
{
    return m_Commands->BindAnyArguments(std::move(_name), std::move(_help), std::move(_handler));
}

void DebugConsole::OnDestroyed()
{
    StopServer();
}

} // namespace Platform
