#pragma once

#include <platform/console/ConsoleCommandTable.h>

#include <engine/Component.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

class ConsoleServer;

// The remote debug console: a terminal page and a websocket under http://127.0.0.1:<port><path>, open
// only between StartServer and StopServer (or the component's destruction). Each command line is run on
// the main thread by the bound commands and its reply goes back to the terminal that sent it; engine log
// lines are shown on every open terminal.
//
// Only this machine may connect: the server listens on 127.0.0.1, and every request must carry the run's
// random token ("?token=<32 hex digits>", part of Address()), a loopback Host and, when sent, a loopback
// Origin; anything else is answered 403.
class DebugConsole : public Engine::Component
{
public:
    static constexpr std::uint16_t kDefaultPort = 2233;
    static constexpr std::string_view kDefaultPath = "/debugger/";

    DebugConsole();
    DebugConsole(const DebugConsole&) = delete;
    ~DebugConsole() override;

    // Where the next StartServer listens. Port 0 takes any free port; a path gets its missing leading and
    // trailing "/".
    void Setup(std::uint16_t _port = kDefaultPort, std::string_view _path = kDefaultPath);
    // Opens the port with a fresh token and logs the address; false (and logged) when the port cannot be had
    // or no random token can be made. Does nothing while running.
    bool StartServer();
    // Closes the port and every terminal. Queued commands that have not run are dropped.
    void StopServer();
    bool IsRunning() const { return m_Server != nullptr; }

    // The bound port while running (the chosen one when 0 was asked), else 0.
    std::uint16_t Port() const;
    const std::string& Path() const { return m_Path; }
    // The run's token while running, else empty.
    const std::string& Token() const { return m_Token; }
    // "http://127.0.0.1:<port><path>?token=<token>" while running, else empty.
    std::string Address() const;

    // The on-screen note naming the address; the interface shows OverlayText() while IsOverlayVisible().
    void SetOverlayVisible(bool _visible);
    bool IsOverlayVisible() const { return m_OverlayVisible && IsRunning(); }
    std::string OverlayText() const;

    // Binds a command with up to three typed arguments; see ConsoleCommandTable::Bind.
    bool Bind(std::string _name, std::string _help, std::vector<eArgumentType> _arguments,
              ConsoleCommandTable::Handler _handler);
    // Binds a command that takes any words as texts.
    bool BindAnyArguments(std::string _name, std::string _help, ConsoleCommandTable::Handler _handler);
    const ConsoleCommandTable& Commands() const { return *m_Commands; }

protected:
    void OnDestroyed() override;

private:
    // Shared with the commands queued for the main thread, which are dropped once it is gone.
    std::shared_ptr<ConsoleCommandTable> m_Commands;
    std::unique_ptr<ConsoleServer> m_Server;
    std::uint16_t m_Port = kDefaultPort;
    std::string m_Path = std::string(kDefaultPath);
    std::string m_Token;
    bool m_OverlayVisible = false;
};

} // namespace Platform
