/*
 * Drives a running debug console over real loopback sockets, with page requests, WebSocket
 * upgrades and terminal messages. The fixture puts a console on a game object, binds one echo
 * command, starts the server and keeps the port; tests then connect with the token they read from
 * the console. A command arrives on the network thread, passes through the main thread queue and
 * runs on the test's own thread, and its reply goes back over the connection it came from. The
 * fixture also collects log lines and the thread of every echo run, so tests can tell what was
 * announced and what really reached the handler.
 */
#include "support/CaseName.h"
#include "support/ConsoleTestClient.h"

#include <platform/console/DebugConsole.h>
#include <platform/core/MainThreadQueue.h>

#include <engine/FrameLoop.h>
#include <engine/GameObject.h>
#include <engine/Log.h>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

using ConsoleTest::Request;
using Platform::ConsoleArguments;
using Platform::DebugConsole;
using Platform::eArgumentType;

class DebugConsoleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The frame loop and the queue are shared by the whole process, so whatever an earlier
        // test left there is dropped before the console exists.
        Engine::FrameLoop::Reset();
        Platform::MainThreadQueue::Clear();
        // Connected before the server starts, because the line with the console's address is
        // logged during the start and a test looks for it.
        m_LogHandler = Engine::Debug::Connect(
            [this](const std::string& _line, const std::string&, Engine::LogType)
            {
                // Logged takes the same mutex, so the list can be searched while another thread is
                // logging.
                std::lock_guard lock(m_LogMutex);
                m_LogLines.push_back(_line);
            });
        m_Object = Engine::GameObject::Create("Console");
        m_Console = m_Object->AddComponent<DebugConsole>();
        // Port 0 lets the system pick a free port, so test runs don't collide. The real number is
        // known only after StartServer, which is why m_Port is read last.
        m_Console->Setup(0);
        ASSERT_TRUE(m_Console->Bind("echo", "Echoes [Text] [Count]",
                                    {eArgumentType::Text, eArgumentType::Int32},
                                    [this](const ConsoleArguments& _a)
                                    {
                                        // Reached only when the arguments have passed their
                                        // checks, so the size of this list counts the echo
                                        // commands that truly ran. It needs no lock, as handlers
                                        // run on the test's thread.
                                        m_CommandThreads.push_back(std::this_thread::get_id());
                                        return fmt::format("{} x{}", _a.Text(0), _a.Int(1));
                                    }));
        ASSERT_TRUE(m_Console->StartServer());
        // Kept as a copy because Port() goes back to 0 once the server stops, and later checks
        // still need the old number.
        m_Port = m_Console->Port();
    }
    void TearDown() override
    {
        // The handler captures this and writes to the fixture's members, so it is cut off before
        // the rest is taken down.
        m_LogHandler.Disconnect();
        Engine::FrameLoop::Reset();
        Platform::MainThreadQueue::Clear();
    }

    // The query brings its own "?", so an empty one gives the bare page path. "/debugger/" is the
    // path used when Setup gets no second argument.
    std::string Target(std::string_view _query) const { return fmt::format("/debugger/{}", _query); }
    // Reads the token on each call, since a restart of the server changes it.
    std::string TokenQuery() const { return fmt::format("?token={}", m_Console->Token()); }
    // Compares whole lines, so the expected text must match the logged line exactly.
    bool Logged(const std::string& _line)
    {
        std::lock_guard lock(m_LogMutex);
        return std::find(m_LogLines.begin(), m_LogLines.end(), _line) != m_LogLines.end();
    }
    // Connects the fixture's single terminal. A failed connection is only noted here, because an
    // ASSERT can't be used in a function that returns a reference; the test goes on and fails at
    // its next exchange.
    ConsoleTest::Terminal& Open()
    {
        EXPECT_TRUE(m_Terminal.Connect(m_Port, {Target(TokenQuery())}));
        return m_Terminal;
    }

    Engine::GameObject* m_Object = nullptr;
    DebugConsole* m_Console = nullptr;
    std::uint16_t m_Port = 0;
    // One entry for each echo run, in the order they ran.
    std::vector<std::thread::id> m_CommandThreads;
    ConsoleTest::Terminal m_Terminal;
    Engine::Connection m_LogHandler;
    std::mutex m_LogMutex;
    std::vector<std::string> m_LogLines;
};

TEST_F(DebugConsoleTest, ServesThePageAtTheLoggedAddressWithARandomToken)
{
    // Taken as a copy, to be compared with the token after the restart below.
    const std::string token = m_Console->Token();
    ASSERT_EQ(token.size(), 32u);
    // Accepts digits and the letters a to f in lower case only: '7' and 'a' pass, 'A' doesn't.
    EXPECT_TRUE(std::all_of(token.begin(), token.end(),
                            [](char _c) { return std::isxdigit(_c) && !std::isupper(_c); }));
    const std::string address = fmt::format("http://127.0.0.1:{}/debugger/?token={}", m_Port, token);
    EXPECT_EQ(m_Console->Address(), address);
    EXPECT_TRUE(Logged("Debug console at " + address));

    EXPECT_FALSE(m_Console->IsOverlayVisible());
    m_Console->SetOverlayVisible(true);
    EXPECT_TRUE(m_Console->IsOverlayVisible());
    EXPECT_EQ(m_Console->OverlayText(), "Debug console: " + address);

    // The token travels in the query of the page's address, so opening the logged address is all a
    // user has to do.
    const auto page = ConsoleTest::Get(m_Port, {Target(TokenQuery())});
    EXPECT_EQ(page.Status, 200);
    EXPECT_NE(page.Body.find("<title>Debug console</title>"), std::string::npos);
    EXPECT_NE(page.Body.find("new WebSocket("), std::string::npos);
    // A path inside the console with the token is simply not there.
    EXPECT_EQ(ConsoleTest::Get(m_Port, {"/debugger/other" + TokenQuery()}).Status, 404);

    // After a restart the old token must be gone from the address too, not just replaced in
    // Token().
    m_Console->StopServer();
    ASSERT_TRUE(m_Console->StartServer());
    EXPECT_NE(m_Console->Token(), token) << "every start makes a new token";
    EXPECT_EQ(m_Console->Address().find(token), std::string::npos);
}

// One request and the status it should get. Status defaults to 403, so rows that leave it out
// expect a refusal and only the accepted ones name 200.
struct RefusedCase
{
    const char* Name;
    // {token} and {port} are filled in.
    std::string Query;
    std::string Host;
    // No value means the request is given no origin, which is not the same as the text "null" used
    // by one row.
    std::optional<std::string> Origin;
    int Status = 403;
};

using TestSupport::PrintTo;

class DebugConsoleGateTest : public DebugConsoleTest, public ::testing::WithParamInterface<RefusedCase>
{
};

// Sends each row three times: as a plain page request, as an upgrade request and as a real
// terminal connection. All three must agree, so neither the page nor the socket can be stricter or
// looser than the other.
TEST_P(DebugConsoleGateTest, PageAndUpgradeGetTheSameAnswer)
{
    // The token and port exist only once the server runs, so rows carry placeholders that are
    // filled in here. fmt::runtime is needed because the format text isn't known at compile time;
    // a text without placeholders passes through unchanged.
    const auto fill = [this](const std::string& _text) {
        return fmt::format(fmt::runtime(_text), fmt::arg("token", m_Console->Token()),
                           fmt::arg("port", m_Port));
    };
    const RefusedCase& c = GetParam();
    const Request request{Target(fill(c.Query)), fill(c.Host),
                          c.Origin ? std::optional<std::string>(fill(*c.Origin)) : std::nullopt};
    EXPECT_EQ(ConsoleTest::Get(m_Port, request).Status, c.Status);
    // A successful upgrade answers 101, Switching Protocols, where the page answers 200. Refusals
    // keep the same status on both.
    EXPECT_EQ(ConsoleTest::Get(m_Port, request, true).Status, c.Status == 200 ? 101 : c.Status);
    ConsoleTest::Terminal terminal;
    EXPECT_EQ(terminal.Connect(m_Port, request), c.Status == 200);
}

// The first two rows are accepted; the second shows that the token may follow other parameters and
// that the host name ignores case. TokenPrefix sends the right token with one more character, so
// the comparison has to cover the full length. OriginLookingLikeLoopback starts with the right
// address and port but goes on into another host name, so matching only the beginning would let it
// in.
INSTANTIATE_TEST_SUITE_P(
    Requests, DebugConsoleGateTest,
    ::testing::Values(
        RefusedCase{.Name = "WithToken",
                    .Query = "?token={token}",
                    .Host = "",
                    .Origin = std::nullopt,
                    .Status = 200},
        RefusedCase{.Name = "LocalhostAndLoopbackOrigin",
                    .Query = "?x=1&token={token}",
                    .Host = "LocalHost:{port}",
                    .Origin = "http://localhost:{port}",
                    .Status = 200},
        RefusedCase{.Name = "NoToken", .Query = "", .Host = "", .Origin = std::nullopt},
        RefusedCase{.Name = "EmptyToken", .Query = "?token=", .Host = "", .Origin = std::nullopt},
        RefusedCase{.Name = "WrongToken",
                    .Query = "?token=00000000000000000000000000000000",
                    .Host = "",
                    .Origin = std::nullopt},
        RefusedCase{.Name = "TokenPrefix", .Query = "?token={token}0", .Host = "", .Origin = std::nullopt},
        RefusedCase{
            .Name = "TokenUnderAnotherName", .Query = "?key={token}", .Host = "", .Origin = std::nullopt},
        RefusedCase{.Name = "ForeignHost",
                    .Query = "?token={token}",
                    .Host = "example.com:{port}",
                    .Origin = std::nullopt},
        RefusedCase{.Name = "HostWithOtherPort",
                    .Query = "?token={token}",
                    .Host = "127.0.0.1:1",
                    .Origin = std::nullopt},
        RefusedCase{.Name = "HostWithoutPort",
                    .Query = "?token={token}",
                    .Host = "localhost",
                    .Origin = std::nullopt},
        RefusedCase{
            .Name = "ForeignOrigin", .Query = "?token={token}", .Host = "", .Origin = "http://example.com"},
        RefusedCase{.Name = "OriginLookingLikeLoopback",
                    .Query = "?token={token}",
                    .Host = "",
                    .Origin = "http://127.0.0.1:{port}.example.com"},
        RefusedCase{.Name = "NullOrigin", .Query = "?token={token}", .Host = "", .Origin = "null"}),
    TestSupport::CaseName());

TEST_F(DebugConsoleTest, RunsEachCommandOnTheMainThreadAndRepliesOnItsConnection)
{
    ConsoleTest::Terminal& terminal = Open();
    EXPECT_EQ(terminal.Command("echo hi 3"), "hi x3");
    EXPECT_EQ(terminal.Command("echo hi"), "echo takes 2 argument(s) (<text> <int>), got 1");
    EXPECT_EQ(terminal.Command("echo hi three"),
              "Argument 2 of echo must be a 32-bit integer, got \"three\"");
    EXPECT_EQ(terminal.Command("help"),
              "help - Lists the commands\necho <text> <int> - Echoes [Text] [Count]");
    // Of the four commands sent so far only "echo hi 3" ran: two were stopped by the argument
    // checks, and help never reaches the echo handler.
    ASSERT_EQ(m_CommandThreads.size(), 1u);
    EXPECT_EQ(m_CommandThreads[0], std::this_thread::get_id());

    // A second terminal gets only its own replies.
    ConsoleTest::Terminal other;
    ASSERT_TRUE(other.Connect(m_Port, {Target(TokenQuery())}));
    EXPECT_EQ(other.Command("echo b 2"), "b x2");
    // The first terminal has read nothing since the other one spoke, so a reply sent to both would
    // turn up here as "b x2".
    EXPECT_EQ(terminal.Command("echo a 1"), "a x1");
}

TEST_F(DebugConsoleTest, DropsOversizedBinaryAndMalformedMessagesWithAnErrorAndStaysOpen)
{
    ConsoleTest::Terminal& terminal = Open();
    // Reads the next answer and expects an error with this text. The ASSERT ends only the lambda,
    // so the test goes on after a missing answer; a missing field reads as an empty string and
    // fails the comparison.
    const auto expectError = [&terminal](const std::string& _text)
    {
        const auto answer = terminal.NextAnswer();
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->value("kind", ""), "error");
        EXPECT_EQ(answer->value("text", ""), _text);
    };
    // "echo " takes 5 bytes and " 1" takes 2, so 4096 - 7 = 4089 letters fill the limit exactly.
    // The limit itself is still accepted.
    const std::string limitLine = "echo " + std::string(4096 - 7, 'x') + " 1"; // exactly 4096 bytes
    ASSERT_EQ(limitLine.size(), 4096u);
    EXPECT_EQ(terminal.Command(limitLine), std::string(4089, 'x') + " x1");

    // One blank more makes 4097 bytes. The blank would not change the command, so only the length
    // can be the reason for the refusal.
    terminal.SendText(limitLine + " ");
    expectError("Message dropped: longer than 4096 bytes");
    // A message far over the limit gets the same error, and the connection has to survive it as
    // well.
    terminal.SendText("echo " + std::string(100000, 'y') + " 1");
    expectError("Message dropped: longer than 4096 bytes");
    // The same text would be a valid command in a text message, so only the message type is at
    // fault.
    terminal.SendBinary("echo hi 1");
    expectError("Message dropped: only text messages are accepted");
    // The line break would otherwise count as mere space between words; the message is refused
    // before it is split.
    terminal.SendText("echo hi\n 1");
    expectError("Message dropped: control characters in the command line");
    // The one run is the line of exactly 4096 bytes.
    EXPECT_TRUE(m_CommandThreads.size() == 1u) << "no dropped message reached a command";

    EXPECT_EQ(terminal.Command("echo still 2"), "still x2");
}

TEST_F(DebugConsoleTest, ShowsEngineLogLinesOnOpenTerminals)
{
    ConsoleTest::Terminal& terminal = Open();
    // A first round trip: the terminal counts as open once its handshake has been handled.
    ASSERT_EQ(terminal.Command("echo ready 1"), "ready x1");
    Engine::Debug::LogWarning("the lift is stuck");
    // Other lines may be logged in between, so messages are skipped until the expected text comes.
    // An empty result also ends the loop, and the ASSERT after it then fails instead of the test
    // waiting forever.
    std::optional<nlohmann::json> message;
    do
        message = terminal.NextMessage();
    while (message && message->value("text", "") != "the lift is stuck");
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->value("kind", ""), "log");
    EXPECT_EQ(message->value("type", ""), "warning");
}

TEST_F(DebugConsoleTest, StoppingClosesThePortAndDropsQueuedCommands)
{
    ConsoleTest::Terminal& terminal = Open();
    EXPECT_TRUE(ConsoleTest::CanConnect(m_Port));
    terminal.SendText("echo late 1");
    // Wait, without running a frame, until the network thread has handed the command over.
    for (int i = 0; i < ConsoleTest::kMaxWaitSteps && Platform::MainThreadQueue::PendingCount() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    // Proves the command really was waiting when the server stops. Without this, the check below
    // that it never ran could pass simply because it had not arrived.
    ASSERT_EQ(Platform::MainThreadQueue::PendingCount(), 1u);

    m_Console->StopServer();
    EXPECT_FALSE(m_Console->IsRunning());
    // Port and address are empty from here on, so the remaining checks use the number saved in
    // SetUp.
    EXPECT_EQ(m_Console->Port(), 0);
    EXPECT_EQ(m_Console->Address(), "");
    EXPECT_FALSE(ConsoleTest::CanConnect(m_Port));
    EXPECT_FALSE(terminal.NextMessage().has_value()) << "the open terminal is closed";
    EXPECT_TRUE(m_CommandThreads.empty()) << "the queued command never ran";
    EXPECT_TRUE(Logged(fmt::format("Debug console on port {} stopped", m_Port)));
}

TEST_F(DebugConsoleTest, ListensOn127001Only)
{
    // Shows that the listener is up, so the refusal below can only come from the address.
    EXPECT_TRUE(ConsoleTest::CanConnect(m_Port));
    // Another loopback address of this machine: a listener on every interface would answer there too.
    EXPECT_FALSE(ConsoleTest::CanConnect(m_Port, boost::asio::ip::make_address_v4("127.0.0.2")));
}

TEST_F(DebugConsoleTest, DestroyingTheComponentClosesThePort)
{
    // No StopServer call comes first: the component has to close its port as it goes. m_Console
    // points to a destroyed object from here on and must not be used again.
    Engine::GameObject::Destroy(m_Console);
    EXPECT_FALSE(ConsoleTest::CanConnect(m_Port));
}

TEST_F(DebugConsoleTest, APortInUseIsReportedAndNothingStarts)
{
    // A second console is pointed at the port the first one already holds. Its path name is given
    // without slashes and gets one on each side.
    DebugConsole* second = Engine::GameObject::Create("Second")->AddComponent<DebugConsole>();
    second->Setup(m_Port, "other");
    EXPECT_EQ(second->Path(), "/other/");
    EXPECT_FALSE(second->StartServer());
    EXPECT_FALSE(second->IsRunning());
    // A failed start leaves no token behind, so the console doesn't look half started.
    EXPECT_EQ(second->Token(), "");
    EXPECT_EQ(ConsoleTest::Get(m_Port, {Target(TokenQuery())}).Status, 200)
        << "the first console is untouched";
}

} // namespace
