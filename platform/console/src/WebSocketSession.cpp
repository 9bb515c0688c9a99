/*
 * Runs one terminal connection after the upgrade: it reads command lines, has them run on the main
 * thread and sends back replies and log lines. Read and OnRead collect incoming pieces until a
 * message is complete, then OnMessage refuses it or posts it to MainThreadQueue. Outgoing messages
 * pass through Queue into m_Outbox, which Write empties one at a time. Buffer, flags and outbox
 * belong to the network thread, so code on other threads has to go through Deliver.
 */
#include "WebSocketSession.h"

#include "ConsoleMessage.h"
#include "ConsoleServer.h"

#include <platform/core/MainThreadQueue.h>

#include <boost/asio/buffer.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket/error.hpp>

#include <algorithm>
#include <fmt/format.h>
#include <utility>

namespace Platform
{

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace
{

// Read in pieces, so that an oversized message can be discarded as it arrives.
constexpr std::size_t kReadChunkBytes = 1024;

bool HasControlCharacters(const std::string& _line)
{
    return std::any_of(_line.begin(), _line.end(),
                       [](char _c)
                       {
                           const auto byte = static_cast<unsigned char>(_c);
                           // Tab passes, and so do bytes from 0x80 up, so UTF-8 text is accepted;
                           // without the unsigned cast those bytes could compare as negative and
                           // count as control characters.
                           return (byte < 0x20 && _c != '\t') || byte == 0x7f;
                       });
}

} // namespace

WebSocketSession::WebSocketSession(beast::tcp_stream&& _stream, ConsoleServer& _server)
    : m_Socket(std::move(_stream)), m_Server(_server)
{
}

void WebSocketSession::Run(beast::http::request<beast::http::string_body> _upgrade)
{
    m_Socket.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    m_Socket.async_accept(_upgrade,
                          [self = shared_from_this()](beast::error_code _ec)
                          {
                              if (_ec)
                                  return;
                              // The session joins only after the handshake, so no broadcast is
                              // written to a websocket that is not open yet.
                              self->m_Server.AddSession(self);
                              self->Read();
                          });
}

void WebSocketSession::Read()
{
    m_Socket.async_read_some(m_Buffer, kReadChunkBytes,
                             [self = shared_from_this()](beast::error_code _ec, std::size_t)
                             { self->OnRead(_ec); });
}

void WebSocketSession::OnRead(beast::error_code _ec)
{
    if (_ec)
        return; // closed, timed out or broken: the session ends with its last handler
    if (m_Buffer.size() > kMaxMessageBytes)
    {
        // The flag outlasts the emptied buffer until the message ends; otherwise the remaining
        // pieces could pass as a short command of their own.
        m_Oversized = true;
        m_Buffer.consume(m_Buffer.size());
    }
    if (m_Socket.is_message_done())
    {
        OnMessage();
        m_Buffer.consume(m_Buffer.size());
        m_Oversized = false;
    }
    Read();
}

void WebSocketSession::OnMessage()
{
    if (m_Oversized)
        return Queue(
            ConsoleMessage::Error(fmt::format("Message dropped: longer than {} bytes", kMaxMessageBytes)),
            eDelivery::Always);
    if (!m_Socket.got_text())
        return Queue(ConsoleMessage::Error("Message dropped: only text messages are accepted"),
                     eDelivery::Always);
    // The text is copied because OnRead empties the buffer as soon as this method returns, while
    // the command runs later.
    std::string line = beast::buffers_to_string(m_Buffer.data());
    if (HasControlCharacters(line))
        return Queue(ConsoleMessage::Error("Message dropped: control characters in the command line"),
                     eDelivery::Always);

    // The commands belong to the main thread; the reply comes back only while this terminal is open.
    MainThreadQueue::Post(
        [weakSelf = weak_from_this(), weakCommands = m_Server.Commands(), line = std::move(line)]
        {
            const auto self = weakSelf.lock();
            const auto commands = weakCommands.lock();
            if (!self || !commands)
                return;
            self->Deliver(ConsoleMessage::Reply(commands->Run(line)), eDelivery::Always);
        });
}

void WebSocketSession::Deliver(std::string _message, eDelivery _delivery)
{
    asio::post(m_Socket.get_executor(),
               [self = shared_from_this(), message = std::move(_message), _delivery]() mutable
               { self->Queue(std::move(message), _delivery); });
}

void WebSocketSession::Queue(std::string _message, eDelivery _delivery)
{
    // The limit holds for log lines only: a slow terminal loses some of them, while replies and
    // refusals are queued even when the outbox is full.
    if (_delivery == eDelivery::Droppable && m_Outbox.size() >= kMaxQueuedMessages)
        return;
    m_Outbox.push_back(std::move(_message));
    // The websocket stream allows one write at a time. Of three messages queued in a row, the
    // first starts Write, the other two wait, and the write handler sends them in order.
    if (!m_Writing)
        Write();
}

void WebSocketSession::Write()
{
    m_Writing = true;
    m_Socket.text(true);
    // The buffer refers to the front string itself, so that string is popped in the handler and
    // not before.
    m_Socket.async_write(asio::buffer(m_Outbox.front()),
                         [self = shared_from_this()](beast::error_code _ec, std::size_t)
                         {
                             self->m_Writing = false;
                             if (_ec)
                             {
                                 self->m_Outbox.clear();
                                 return;
                             }
                             self->m_Outbox.pop_front();
                             if (!self->m_Outbox.empty())
                                 self->Write();
                         });
}

} // namespace Platform
