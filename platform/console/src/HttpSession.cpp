/*
 * Runs one HTTP connection as a chain of asynchronous steps: Read, OnRead, Handle, Respond, and
 * back to Read while the connection is kept alive. The handler of a pending operation holds a
 * shared pointer to the session, and that is what keeps it alive. Handle asks ConsoleGate first,
 * then checks the path, and then either moves the stream into a WebSocketSession or answers with
 * the page.
 */
#include "HttpSession.h"

#include "ConsolePage.h"
#include "ConsoleServer.h"
#include "WebSocketSession.h"

#include <boost/asio/dispatch.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include <chrono>
#include <utility>

namespace Platform
{

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace
{

constexpr std::chrono::seconds kReadTimeout{30};

} // namespace

HttpSession::HttpSession(asio::ip::tcp::socket&& _socket, ConsoleServer& _server)
    : m_Stream(std::move(_socket)), m_Server(_server)
{
}

void HttpSession::Run()
{
    asio::dispatch(m_Stream.get_executor(), [self = shared_from_this()] { self->Read(); });
}

void HttpSession::Read()
{
    // A parser takes one message, so each request gets a new one; m_Buffer stays, as it may
    // already hold the start of the next request.
    m_Parser.emplace();
    m_Parser->header_limit(kMaxHeaderBytes);
    m_Parser->body_limit(kMaxBodyBytes);
    // This also limits how long a kept-alive connection may sit idle, as the wait for the next
    // request is part of the read.
    m_Stream.expires_after(kReadTimeout);
    http::async_read(m_Stream, m_Buffer, *m_Parser,
                     [self = shared_from_this()](beast::error_code _ec, std::size_t) { self->OnRead(_ec); });
}

void HttpSession::OnRead(beast::error_code _ec)
{
    if (_ec == http::error::end_of_stream || _ec == beast::error::timeout ||
        _ec == asio::error::operation_aborted)
        return Close();
    // There is no complete request to take the version from, so 11, meaning HTTP/1.1, is given by
    // hand. The connection is not kept, because unread bytes would be taken for the next request.
    if (_ec == http::error::header_limit || _ec == http::error::body_limit)
        return Respond(http::status::payload_too_large, "text/plain", "Request too large\n", 11, false);
    if (_ec)
        return Respond(http::status::bad_request, "text/plain", "Bad request\n", 11, false);
    Handle(m_Parser->release());
}

void HttpSession::Handle(Request _request)
{
    const ConsoleEndpoint& endpoint = m_Server.Endpoint();
    const std::string_view target(_request.target().data(), _request.target().size());
    const auto host = _request.find(http::field::host);
    const auto origin = _request.find(http::field::origin);
    const std::string_view hostText = host == _request.end()
                                          ? std::string_view()
                                          : std::string_view(host->value().data(), host->value().size());
    std::optional<std::string_view> originText;
    if (origin != _request.end())
        originText = std::string_view(origin->value().data(), origin->value().size());

    const unsigned version = _request.version();
    const bool keepAlive = _request.keep_alive();
    if (!ConsoleGate::Admits(endpoint, target, hostText, originText))
        return Respond(http::status::forbidden, "text/plain", "Forbidden\n", version, false);
    if (ConsoleGate::PathOf(target) != endpoint.Path)
        return Respond(http::status::not_found, "text/plain", "Not found\n", version, keepAlive);
    if (beast::websocket::is_upgrade(_request))
    {
        // The websocket stream brings its own timeouts, and the deadline set in Read must not cut
        // it off. The next line moves m_Stream away, so this session must not use it again.
        m_Stream.expires_never();
        std::make_shared<WebSocketSession>(std::move(m_Stream), m_Server)->Run(std::move(_request));
        return;
    }
    const bool head = _request.method() == http::verb::head;
    if (_request.method() != http::verb::get && !head)
        return Respond(http::status::method_not_allowed, "text/plain", "Method not allowed\n", version,
                       false);
    Respond(http::status::ok, "text/html; charset=utf-8", std::string(ConsolePage::Html()), version,
            keepAlive, head);
}

void HttpSession::Respond(http::status _status, std::string_view _contentType, std::string _body,
                          unsigned _version, bool _keepAlive, bool _headOnly)
{
    // Kept in a member because async_write only refers to the message, which has to live until the
    // handler runs.
    m_Response = std::make_shared<http::response<http::string_body>>(_status, _version);
    m_Response->set(http::field::content_type, beast::string_view(_contentType.data(), _contentType.size()));
    m_Response->set(http::field::cache_control, "no-store");
    m_Response->keep_alive(_keepAlive);
    m_Response->body() = std::move(_body);
    m_Response->prepare_payload();
    // prepare_payload has already set Content-Length from the full body, so a HEAD answer reports
    // the page's size without sending it; clearing earlier would report 0.
    if (_headOnly)
        m_Response->body().clear();
    http::async_write(m_Stream, *m_Response,
                      [self = shared_from_this(), _keepAlive](beast::error_code _ec, std::size_t)
                      {
                          if (_ec || !_keepAlive)
                              return self->Close();
                          self->Read();
                      });
}

void HttpSession::Close()
{
    beast::error_code ignored;
    m_Stream.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
}

} // namespace Platform
