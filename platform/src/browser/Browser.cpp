/*
 * Decides whether an address may be opened and hands accepted ones on. One process-wide browser
 * sits behind Instance(), which creates a recording one on first use unless Set has supplied
 * another. Both OpenUrl versions pass through Accept, which records the request whether or not it
 * is accepted and logs a refusal; only SystemBrowser then starts a program.
 */
#include "platform/browser/Browser.h"

#include "platform/core/ServiceRecorder.h"

#include <engine/Log.h>

#include <fmt/format.h>

#include <string>

namespace Platform
{
namespace
{

// Never destroyed at exit: the browser may still be reached while other statics go away.
IBrowser* g_Browser = nullptr;

// Records the request; true when the address may be opened.
bool Accept(std::string_view _url, std::string_view _opener)
{
    const bool openable = Browser::IsOpenableUrl(_url);
    ServiceRecorder::Record(
        eServiceChannel::Services, RecordingBrowser::kService, "open",
        {{"url", std::string(_url)}, {"accepted", openable}, {"opener", std::string(_opener)}});
    if (!openable)
        Engine::Debug::LogError(fmt::format("[Browser] refused to open \"{0}\": not a web address", _url));
    return openable;
}

} // namespace

IBrowser& Browser::Instance()
{
    if (g_Browser == nullptr)
        g_Browser = new RecordingBrowser();
    return *g_Browser;
}

void Browser::Set(std::unique_ptr<IBrowser> _browser)
{
    // References handed out by Instance() end here. After a null argument the next Instance() call
    // creates a new recording browser.
    delete g_Browser;
    g_Browser = _browser.release();
}

void Browser::Reset()
{
    Set(nullptr);
}

bool Browser::IsOpenableUrl(std::string_view _url)
{
    std::string_view rest;
    for (const std::string_view scheme : {std::string_view("https://"), std::string_view("http://")})
        if (_url.starts_with(scheme))
            rest = _url.substr(scheme.size());
    if (rest.empty() || rest.front() == '/')
        return false;
    // The cast keeps UTF-8 bytes above 0x7f from comparing as negative where char is signed; they
    // pass, while blanks and control characters are refused.
    for (const char c : _url)
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f')
            return false;
    return true;
}

bool RecordingBrowser::OpenUrl(std::string_view _url)
{
    return Accept(_url, "none");
}

bool SystemBrowser::OpenUrl(std::string_view _url)
{
    if (!Accept(_url, kProgram))
        return false;
    return m_Programs.Start(kProgram, {std::string(_url)}, "Browser");
}

} // namespace Platform
