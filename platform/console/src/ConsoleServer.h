#pragma once

#include "ConsoleGate.h"
#include <engine/Event.h>

#include <platform/console/ConsoleCommandTable.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Platform
{

class WebSocketSession;

// The console's network side: a listener on 127.0.0.1 and its connections, all run by one network
// thread. Commands reach the main thread through the main-thread queue; their replies come back here.
class ConsoleServer
{
public:
    // Listens on 127.0.0.1:_endpoint.Port (0 picks a free port) and starts the network thread; none, with
    // `_error` set, when the port cannot be had.
    static std::unique_ptr<ConsoleServer>
    Start(ConsoleEndpoint _endpoint, std::weak_ptr<const ConsoleCommandTable> _commands, std::string& _error);
    // Closes the port and every connection and joins the network thread. Main thread.
    ~ConsoleServer();
    ConsoleServer(const ConsoleServer&) = delete;
    ConsoleServer& operator=(const ConsoleServer&) = delete;

    // The endpoint with the port actually bound.
    const ConsoleEndpoint& Endpoint() const { return m_Endpoint; }
    const std::weak_ptr<const ConsoleCommandTable>& Commands() const { return m_Commands; }

    // A terminal whose handshake is done receives the broadcasts from now on. Network thread.
    void AddSession(const std::shared_ptr<WebSocketSession>& _session);
    // Sends a message to every open terminal. Any thread.
    void Broadcast(std::string _message);

private:
    struct LogRelay;

    ConsoleServer(ConsoleEndpoint _endpoint, std::weak_ptr<const ConsoleCommandTable> _commands);
    void Accept();

    boost::asio::io_context m_Io;
    boost::asio::ip::tcp::acceptor m_Acceptor;
    ConsoleEndpoint m_Endpoint;
    std::weak_ptr<const ConsoleCommandTable> m_Commands;
    std::vector<std::weak_ptr<WebSocketSession>> m_Sessions; // network thread only
    std::shared_ptr<LogRelay> m_LogRelay;
    Engine::Connection m_LogHandler;
    std::thread m_Thread;
};

} // namespace Platform
