#pragma once

// A small client of the debug console over real loopback sockets, for the tests of the console and of
// the game's commands. Requests answered by the network thread alone are synchronous; command replies
// need the main thread, so Command() runs frames while it waits for them.

#include <engine/FrameLoop.h>
#include <engine/Time.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace ConsoleTest
{

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// How long a wait may spin before the test gives up (a hang guard, not a speed check).
constexpr int kMaxWaitSteps = 20000;

struct Request
{
    Request(std::string _target, std::string _host = {}, std::optional<std::string> _origin = std::nullopt)
        : Target(std::move(_target)), Host(std::move(_host)), Origin(std::move(_origin))
    {
    }

    std::string Target;
    std::string Host;                  // empty: "127.0.0.1:<port>"
    std::optional<std::string> Origin; // none: no Origin header
};

inline std::string HostOf(std::uint16_t _port, const Request& _request)
{
    return _request.Host.empty() ? fmt::format("127.0.0.1:{}", _port) : _request.Host;
}

// True when something accepts TCP connections on _address:_port.
inline bool CanConnect(std::uint16_t _port,
                       const asio::ip::address_v4& _address = asio::ip::address_v4::loopback())
{
    asio::io_context io;
    tcp::socket socket(io);
    beast::error_code ec;
    socket.connect(tcp::endpoint(_address, _port), ec);
    return !ec;
}

struct HttpReply
{
    int Status = 0;
    std::string Body;
};

// One HTTP GET; with `_upgrade`, a websocket upgrade request whose answer is read as plain HTTP (the
// websocket client keeps a refusal's status to itself).
inline HttpReply Get(std::uint16_t _port, const Request& _request, bool _upgrade = false)
{
    asio::io_context io;
    beast::tcp_stream stream(io);
    stream.connect(tcp::endpoint(asio::ip::address_v4::loopback(), _port));
    http::request<http::empty_body> request(http::verb::get, _request.Target, 11);
    request.set(http::field::host, HostOf(_port, _request));
    if (_request.Origin)
        request.set(http::field::origin, *_request.Origin);
    if (_upgrade)
    {
        request.set(http::field::connection, "Upgrade");
        request.set(http::field::upgrade, "websocket");
        request.set(http::field::sec_websocket_key, "dGhlIHNhbXBsZSBub25jZQ==");
        request.set(http::field::sec_websocket_version, "13");
    }
    http::write(stream, request);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response);
    return {static_cast<int>(response.result_int()), response.body()};
}

// A terminal connection. Connect() is true once the handshake has succeeded.
class Terminal
{
public:
    bool Connect(std::uint16_t _port, const Request& _request)
    {
        beast::get_lowest_layer(m_Socket).connect(tcp::endpoint(asio::ip::address_v4::loopback(), _port));
        if (_request.Origin)
            m_Socket.set_option(
                websocket::stream_base::decorator([origin = *_request.Origin](websocket::request_type& _r)
                                                  { _r.set(http::field::origin, origin); }));
        beast::error_code ec;
        m_Socket.handshake(HostOf(_port, _request), _request.Target, ec);
        return !ec;
    }

    void SendText(const std::string& _text)
    {
        m_Socket.text(true);
        m_Socket.write(asio::buffer(_text));
    }
    void SendBinary(const std::string& _bytes)
    {
        m_Socket.binary(true);
        m_Socket.write(asio::buffer(_bytes));
    }

    // The next message that is not an engine log line, running frames meanwhile; none when the
    // connection ends first.
    std::optional<nlohmann::json> NextAnswer()
    {
        while (true)
        {
            auto message = NextMessage();
            if (!message || message->value("kind", "") != "log")
                return message;
        }
    }

    // Sends a line and returns the text of its answer ("" when none came).
    std::string Command(const std::string& _line)
    {
        SendText(_line);
        const auto answer = NextAnswer();
        return answer ? answer->value("text", "") : std::string();
    }

    std::optional<nlohmann::json> NextMessage(int _maxSteps = kMaxWaitSteps)
    {
        bool done = false;
        beast::error_code result;
        beast::flat_buffer buffer;
        m_Socket.async_read(buffer,
                            [&](beast::error_code _ec, std::size_t)
                            {
                                result = _ec;
                                done = true;
                            });
        for (int step = 0; !done && step < _maxSteps; ++step)
        {
            m_Io.restart();
            m_Io.poll();
            if (done)
                break;
            Engine::FrameLoop::RunFrame(Engine::kUnitsPerHeadlessFrame);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        if (!done)
        {
            beast::get_lowest_layer(m_Socket).cancel();
            m_Io.restart();
            m_Io.run();
            return std::nullopt;
        }
        if (result)
            return std::nullopt;
        return nlohmann::json::parse(beast::buffers_to_string(buffer.data()));
    }

private:
    asio::io_context m_Io;
    websocket::stream<beast::tcp_stream> m_Socket{m_Io};
};

} // namespace ConsoleTest
