#pragma once

#include "platform/core/ChildPrograms.h"

#include <memory>
#include <string_view>

namespace Platform
{

// Opens web pages in the system's browser.
class IBrowser
{
public:
    virtual ~IBrowser() = default;
    // False when the address is refused (see Browser::IsOpenableUrl) or the page could not be handed on.
    virtual bool OpenUrl(std::string_view _url) = 0;
};

// Where the game reaches the browser. Main thread only.
class Browser
{
public:
    Browser() = delete;

    // The browser in use; the recording one (headless: nothing is opened) when none was set.
    static IBrowser& Instance();
    static void Set(std::unique_ptr<IBrowser> _browser);
    // Drops the browser in use; the next Instance() makes a fresh recording one.
    static void Reset();

    // Only an "https://" or "http://" address with a host and no space or control character is handed to
    // the system: anything else (a file path, an option such as "--help", a "javascript:" address) could
    // make the opener do something other than show a page.
    static bool IsOpenableUrl(std::string_view _url);
};

// Headless runs and tests: every request is recorded (channel Services, service "browser", event "open"
// with the address and whether it was accepted) and no page is opened.
class RecordingBrowser final : public IBrowser
{
public:
    static constexpr std::string_view kService = "browser";

    bool OpenUrl(std::string_view _url) override;
};

// The desktop: the page goes to xdg-open, started directly with the address as its one argument (no shell).
// Recorded like the headless one.
class SystemBrowser final : public IBrowser
{
public:
    static constexpr std::string_view kProgram = "xdg-open";

    bool OpenUrl(std::string_view _url) override;

private:
    ChildPrograms m_Programs;
};

} // namespace Platform
