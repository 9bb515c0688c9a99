#pragma once

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

namespace Platform
{

class ConsoleServer;

// One terminal: each text message is a command line, run on the main thread, whose reply comes back
// on this connection. Messages over kMaxMessageBytes, binary ones and lines with control characters get
// an error and are dropped. Network thread, except Deliver.
class WebSocketSession : public std::enable_shared_from_this<WebSocketSession>
{
public:
    static constexpr std::size_t kMaxMessageBytes = 4 * 1024;
    // Log lines beyond this many unsent messages are dropped; replies never are.
    static constexpr std::size_t kMaxQueuedMessages = 256;

    enum class eDelivery
    {
        Always,
        Droppable,
    };

    WebSocketSession(boost::beast::tcp_stream&& _stream, ConsoleServer& _server);
    // Completes the handshake of the already checked upgrade request.
    void Run(boost::beast::http::request<boost::beast::http::string_body> _upgrade);
    // Queues a message for this terminal. Any thread.
    void Deliver(std::string _message, eDelivery _delivery);

private:
    void Read();
    void OnRead(boost::beast::error_code _ec);
    void OnMessage();
    void Queue(std::string _message, eDelivery _delivery);
    void Write();

    boost::beast::websocket::stream<boost::beast::tcp_stream> m_Socket;
    boost::beast::flat_buffer m_Buffer;
    bool m_Oversized = false;
    bool m_Writing = false;
    std::deque<std::string> m_Outbox;
    ConsoleServer& m_Server;
};

} // namespace Platform
