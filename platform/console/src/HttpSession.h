#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform
{

class ConsoleServer;

// One HTTP connection: serves the terminal page, or hands a websocket upgrade to a WebSocketSession.
// Every request is checked by ConsoleGate first; refused ones get 403. Network thread.
class HttpSession : public std::enable_shared_from_this<HttpSession>
{
public:
    static constexpr std::size_t kMaxHeaderBytes = 8 * 1024;
    static constexpr std::size_t kMaxBodyBytes = 4 * 1024;

    HttpSession(boost::asio::ip::tcp::socket&& _socket, ConsoleServer& _server);
    void Run();

private:
    using Request = boost::beast::http::request<boost::beast::http::string_body>;

    void Read();
    void OnRead(boost::beast::error_code _ec);
    void Handle(Request _request);
    void Respond(boost::beast::http::status _status, std::string_view _contentType, std::string _body,
                 unsigned _version, bool _keepAlive, bool _headOnly = false);
    void Close();

    boost::beast::tcp_stream m_Stream;
    boost::beast::flat_buffer m_Buffer;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> m_Parser;
    std::shared_ptr<boost::beast::http::response<boost::beast::http::string_body>> m_Response;
    ConsoleServer& m_Server;
};

} // namespace Platform
