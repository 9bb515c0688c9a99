/*
 * Checks which addresses may be opened and what opening one does. IsOpenableUrl is tried alone on
 * a table of addresses; the fixture tests then call OpenUrl on the shared instance, which starts
 * no program here, or on a SystemBrowser made in the test. A FakeProgram named xdg-open tells
 * whether it ran and with which arguments, and the service recorder shows what was logged.
 * Services are shared by the whole process, so the fixture resets them before and after each test.
 */
#include "support/CaseName.h"
#include "support/FakeProgram.h"

#include <platform/Services.h>
#include <platform/browser/Browser.h>
#include <platform/core/ServiceRecorder.h>

#include <engine/FrameLoop.h>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

namespace fs = std::filesystem;

struct UrlCase
{
    const char* Name;
    const char* Url;
    bool Openable;
};

using TestSupport::PrintTo;

class BrowserUrlTest : public ::testing::TestWithParam<UrlCase>
{
};

TEST_P(BrowserUrlTest, OnlyWebAddressesAreHandedOn)
{
    EXPECT_EQ(Platform::Browser::IsOpenableUrl(GetParam().Url), GetParam().Openable);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, BrowserUrlTest,
    ::testing::Values(UrlCase{"Https", "https://example.com/privacy", true},
                      UrlCase{"Http", "http://example.com/terms?x=1#a", true},
                      UrlCase{"NoHost", "https://", false},
                      UrlCase{"SlashHost", "https:///etc/passwd", false},
                      UrlCase{"File", "file:///etc/passwd", false}, UrlCase{"Path", "/etc/passwd", false},
                      UrlCase{"Option", "--help", false}, UrlCase{"Script", "javascript:alert(1)", false},
                      UrlCase{"Space", "https://example.com/a b", false},
                      UrlCase{"NewLine", "https://example.com/\n--help", false},
                      UrlCase{"UpperScheme", "HTTPS://example.com", false}, UrlCase{"Empty", "", false}),
    TestSupport::CaseName());

class BrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::FrameLoop::Reset();
        Platform::ResetServicesForTests();
        // The process id keeps test programs running at the same time apart; removing the folder
        // first clears what an earlier process with the same id left.
        m_Folder = fs::temp_directory_path() / fmt::format("browser-{0}", ::getpid());
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
    }
    void TearDown() override
    {
        Platform::ResetServicesForTests();
        fs::remove_all(m_Folder);
    }

    static std::vector<nlohmann::json> Opened()
    {
        std::vector<nlohmann::json> fields;
        for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records("browser"))
            if (record.Event == "open")
                fields.push_back(record.Fields);
        return fields;
    }

    fs::path m_Folder;
};

TEST_F(BrowserTest, HeadlessRequestsAreRecordedAndNothingStarts)
{
    FakeProgram opener(m_Folder, "xdg-open");
    EXPECT_TRUE(Platform::Browser::Instance().OpenUrl("https://example.com/privacy"));
    EXPECT_FALSE(Platform::Browser::Instance().OpenUrl("file:///etc/passwd"));
    // A refused address is recorded too, with accepted false, and the records keep the order of
    // the calls.
    EXPECT_EQ(Opened(), (std::vector<nlohmann::json>{
                            {{"url", "https://example.com/privacy"}, {"accepted", true}, {"opener", "none"}},
                            {{"url", "file:///etc/passwd"}, {"accepted", false}, {"opener", "none"}}}));
    EXPECT_FALSE(opener.HasRun());
}

TEST_F(BrowserTest, TheDesktopHandsTheAddressToXdgOpenAsItsOneArgument)
{
    FakeProgram opener(m_Folder, "xdg-open");
    Platform::SystemBrowser browser;
    // A shell would expand $(id) and `id` and split at & and ;. Getting the same text back as a
    // single argument shows that none of this happens on the way.
    const std::string url = "https://example.com/terms?a=$(id)&b=`id`;c='d'";
    ASSERT_TRUE(browser.OpenUrl(url));
    EXPECT_EQ(opener.Arguments(), std::vector<std::string>{url});
    EXPECT_EQ(Opened().back().value("opener", ""), "xdg-open");
}

TEST_F(BrowserTest, TheDesktopRefusesAnythingButAWebAddressBeforeStartingAProgram)
{
    FakeProgram opener(m_Folder, "xdg-open");
    Platform::SystemBrowser browser;
    EXPECT_FALSE(browser.OpenUrl("--help"));
    EXPECT_FALSE(browser.OpenUrl("/etc/passwd"));
    EXPECT_FALSE(opener.HasRun());
}

TEST_F(BrowserTest, WithoutXdgOpenTheDesktopReportsFailure)
{
    const char* path = std::getenv("PATH");
    // Copied at once, because the pointer from getenv may no longer hold the old value after
    // setenv. No FakeProgram is made in this test, so the folder PATH is about to name holds no
    // xdg-open.
    const std::string old = path != nullptr ? path : "";
    ::setenv("PATH", m_Folder.string().c_str(), 1);
    Platform::SystemBrowser browser;
    // EXPECT rather than ASSERT, so that a failure still reaches the line that restores PATH for
    // the tests that follow.
    EXPECT_FALSE(browser.OpenUrl("https://example.com/privacy"));
    ::setenv("PATH", old.c_str(), 1);
}

} // namespace
