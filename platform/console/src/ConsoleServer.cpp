/*
 * Listens on the loopback address, turns accepted sockets into HttpSession objects and passes
 * engine log lines to the connected terminals. Start binds the port, hooks the log and then starts
 * the thread that runs the io context. The session list belongs to that thread, so Broadcast posts
 * its work there instead of walking the list itself. The destructor takes things down in order:
 * the log first, then the thread, then the acceptor.
 */
#include "ConsoleServer.h"

#include "ConsoleMessage.h"
#include "HttpSession.h"
#include "WebSocketSession.h"

#include <engine/Log.h>

#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/post.hpp>

#include <mutex>
#include <utility>

namespace Platform
{

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// Engine log lines may come from any thread, and a copy of the handler may still run after its removal;
// the relay lets them reach the server only while it exists.
struct ConsoleServer::LogRelay
{
    // Held during the whole Broadcast call, so the destructor cannot go on while a log line is
    // still using the server.
    std::mutex Mutex;
    ConsoleServer* Server = nullptr;
};

ConsoleServer::ConsoleServer(ConsoleEndpoint _endpoint, std::weak_ptr<const ConsoleCommandTable> _commands)
    : m_Acceptor(m_Io), m_Endpoint(std::move(_endpoint)), m_Commands(std::move(_commands)),
      m_LogRelay(std::make_shared<LogRelay>())
{
}

std::unique_ptr<ConsoleServer> ConsoleServer::Start(ConsoleEndpoint _endpoint,
                                                    std::weak_ptr<const ConsoleCommandTable> _commands,
                                                    std::string& _error)
{
    std::unique_ptr<ConsoleServer> server(new ConsoleServer(std::move(_endpoint), std::move(_commands)));
    boost::system::error_code ec;
    const tcp::endpoint where(asio::ip::address_v4::loopback(), server->m_Endpoint.Port);
    auto& acceptor = server->m_Acceptor;
    acceptor.open(where.protocol(), ec);
    if (!ec)
        acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec)
        acceptor.bind(where, ec);
    if (!ec)
        acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec)
    {
        _error = ec.message();
        return nullptr;
    }
    // Port 0 lets the system choose, so the real port is read back; ConsoleGate compares Host and
    // Origin with it.
    server->m_Endpoint.Port = acceptor.local_endpoint().port();

    server->m_LogRelay->Server = server.get();
    server->m_LogHandler = Engine::Debug::Connect(
        [relay = server->m_LogRelay](const std::string& _condition, const std::string& _stackTrace,
                                     Engine::LogType _type)
        {
            std::lock_guard lock(relay->Mutex);
            if (relay->Server != nullptr)
                relay->Server->Broadcast(ConsoleMessage::Log(_type, _condition, _stackTrace));
        });

    // The pending accept has to exist before the thread starts, because io_context::run returns at
    // once when it has no work.
    server->Accept();
    server->m_Thread = std::thread([io = &server->m_Io] { io->run(); });
    return server;
}

ConsoleServer::~ConsoleServer()
{
    m_LogHandler.Disconnect();
    {
        std::lock_guard lock(m_LogRelay->Mutex);
        m_LogRelay->Server = nullptr;
    }
    // Handlers still pending are left unrun, and after the join no network thread remains that
    // could touch the acceptor.
    m_Io.stop();
    if (m_Thread.joinable())
        m_Thread.join();
    boost::system::error_code ignored;
    m_Acceptor.close(ignored);
    // The connections go with the io context's pending handlers, which own them.
}

void ConsoleServer::Accept()
{
    m_Acceptor.async_accept(
        [this](boost::system::error_code _ec, tcp::socket _socket)
        {
            if (_ec == asio::error::operation_aborted || !m_Acceptor.is_open())
                return;
            if (!_ec)
                std::make_shared<HttpSession>(std::move(_socket), *this)->Run();
            // One async_accept takes one connection, so it is started again, also after a failed
            // accept.
            Accept();
        });
}

void ConsoleServer::AddSession(const std::shared_ptr<WebSocketSession>& _session)
{
    // The weak pointers do not keep a closed terminal alive, but their dead entries stay in the
    // list until the next terminal joins.
    std::erase_if(m_Sessions, [](const std::weak_ptr<WebSocketSession>& _s) { return _s.expired(); });
    m_Sessions.push_back(_session);
}

void ConsoleServer::Broadcast(std::string _message)
{
    asio::post(m_Io,
               [this, message = std::move(_message)]
               {
                   for (const auto& weak : m_Sessions)
                       if (auto session = weak.lock())
                           session->Deliver(message, WebSocketSession::eDelivery::Droppable);
               });
}

} // namespace Platform
