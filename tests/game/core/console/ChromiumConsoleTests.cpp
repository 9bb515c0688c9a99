#include "DebugCommandsTest.h"
#include "support/ChildProcess.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

// How long the browser may take to come up and load the page (a hang guard, not a speed check).
constexpr int kMaxStartPolls = 600;
constexpr std::chrono::milliseconds kStartPoll{50};
constexpr int kMaxEvaluateSteps = 120000;
constexpr int kMaxEvaluateAttempts = 20;

std::optional<std::filesystem::path> FindOnPath(std::string_view _program)
{
    const char* path = std::getenv("PATH");
    if (path == nullptr)
        return std::nullopt;
    std::string_view rest(path);
    while (!rest.empty())
    {
        const std::size_t colon = rest.find(':');
        const std::filesystem::path candidate = std::filesystem::path(rest.substr(0, colon)) / _program;
        if (!candidate.parent_path().empty() && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (colon == std::string_view::npos)
            break;
        rest.remove_prefix(colon + 1);
    }
    return std::nullopt;
}

// Enters `_line` at the terminal page's prompt once its socket is open, and resolves with the first reply
// the page prints.
std::string TypeAtThePrompt(std::string_view _line)
{
    return fmt::format(R"js(new Promise((resolve) => {{
  const replies = () => Array.from(document.querySelectorAll("#output .reply")).map((e) => e.textContent);
  const waitForReply = () => replies().length ? resolve(replies().join("\n")) : setTimeout(waitForReply, 20);
  const submit = () => {{
    document.getElementById("line").value = {0};
    document.getElementById("prompt").requestSubmit();
    waitForReply();
  }};
  const isOpen = () => document.body !== null && document.body.dataset.state === "open";
  const waitForSocket = () => isOpen() ? submit() : setTimeout(waitForSocket, 20);
  waitForSocket();
}}))js",
                       nlohmann::json(_line).dump());
}

class ChromiumConsoleTest : public DebugCommandsTest
{
protected:
    // The page target of the browser's debugging endpoint showing `_address`: its websocket path.
    static std::optional<std::string> FindPageTarget(std::uint16_t _debugPort, const std::string& _address)
    {
        const auto list = ConsoleTest::Get(_debugPort, {"/json/list"});
        const auto targets = nlohmann::json::parse(list.Body, nullptr, false);
        if (list.Status != 200 || !targets.is_array())
            return std::nullopt;
        for (const auto& target : targets)
            if (target.value("type", "") == "page" && target.value("url", "") == _address)
            {
                const std::string socket = target.value("webSocketDebuggerUrl", "");
                const std::size_t path = socket.find("/devtools/");
                if (path != std::string::npos)
                    return socket.substr(path);
            }
        return std::nullopt;
    }
};

TEST_F(ChromiumConsoleTest, TheTerminalPageAddsGemsInAHeadlessBrowser)
{
    const auto chromium = FindOnPath("chromium");
    if (!chromium)
    {
        // scripts/install-deps --test installs it: under CI a missing browser is a fault of the set-up.
        if (const char* ci = std::getenv("CI"); ci != nullptr && *ci != '\0')
            FAIL() << "chromium is not on PATH (CI is set): the browser test of the console page cannot run";
        GTEST_SKIP() << "chromium is not on PATH: the browser test of the console page is skipped";
    }

    // A fresh profile, and nothing the browser would fetch or start on its own.
    const std::filesystem::path profile = m_Folder / "chromium-profile";
    std::filesystem::create_directories(profile);
    const std::string address = m_Console->Address();
    std::vector<std::string> arguments = {"--headless",
                                          "--disable-gpu",
                                          "--disable-quic",
                                          "--no-first-run",
                                          "--no-default-browser-check",
                                          "--disable-background-networking",
                                          "--disable-component-update",
                                          "--disable-sync",
                                          "--remote-debugging-port=0",
                                          "--user-data-dir=" + profile.string()};
    // Its sandbox cannot start under root, and is kept for every other user.
    if (::geteuid() == 0)
        arguments.emplace_back("--no-sandbox");
    arguments.push_back(address);
    ChildProcess browser;
    ChildProcess::Options output;
    output.OwnProcessGroup = true;
    ASSERT_TRUE(browser.Start(*chromium, arguments, output));

    // The browser names its debugging port in the profile folder, then lists the page once it is open.
    std::optional<std::uint16_t> debugPort;
    std::optional<std::string> page;
    for (int poll = 0; poll < kMaxStartPolls && !page; ++poll)
    {
        std::this_thread::sleep_for(kStartPoll);
        if (!debugPort)
        {
            std::ifstream file(profile / "DevToolsActivePort");
            int port = 0;
            if (file >> port && port > 0)
                debugPort = static_cast<std::uint16_t>(port);
            continue;
        }
        page = FindPageTarget(*debugPort, address);
    }
    ASSERT_TRUE(page.has_value()) << "the browser did not open " << address;

    ConsoleTest::Terminal devtools;
    ASSERT_TRUE(devtools.Connect(*debugPort, {*page}));
    const Db::BigInteger gems = Balance("Gem").Amount();
    const nlohmann::json evaluate = {{"id", 1},
                                     {"method", "Runtime.evaluate"},
                                     {"params",
                                      {{"expression", TypeAtThePrompt("add-balance Gem 5 K")},
                                       {"awaitPromise", true},
                                       {"returnByValue", true}}}};
    // While the page is still loading, an evaluation can fail (its document replaced); it is asked again.
    std::optional<nlohmann::json> answer;
    for (int attempt = 0; attempt < kMaxEvaluateAttempts; ++attempt)
    {
        std::this_thread::sleep_for(attempt == 0 ? std::chrono::milliseconds(0) : kStartPoll);
        devtools.SendText(evaluate.dump());
        do
            answer = devtools.NextMessage(kMaxEvaluateSteps);
        while (answer && answer->value("id", 0) != 1);
        if (!answer || (!answer->contains("error") && !answer->at("result").contains("exceptionDetails")))
            break;
    }
    ASSERT_TRUE(answer.has_value()) << "no answer from the page";

    const nlohmann::json::json_pointer value("/result/result/value");
    EXPECT_EQ(answer->value(value, ""), "5K Gem added to balance") << answer->dump();
    EXPECT_EQ(Balance("Gem").Amount(), gems + 5000);
}

} // namespace
