/*
 * Holds process-wide application state: the data folder, the main thread's identity and the sleep
 * handler. Each lives in a function-local static, so it is built on first use and can be reached
 * during static initialization. The data folder is chosen by the first read unless it was set
 * before.
 */
#include "engine/Application.h"

#include "engine/Log.h"
#include "engine/PrivateFiles.h"

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace Engine
{

std::string Application::DefaultPersistentDataPath()
{
    namespace fs = std::filesystem;
    // A relative XDG_DATA_HOME is skipped, as the XDG rules ask; HOME comes next, then the temp
    // folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/')
        return (fs::path(xdg) / "hotel").string();
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return (fs::path(home) / ".local" / "share" / "hotel").string();
    return (fs::temp_directory_path() / "hotel").string();
}

namespace
{

std::string& DataPath()
{
    static std::string path;
    return path;
}

std::thread::id& MainThreadId()
{
    // Until MarkMainThread runs, the thread that first asks counts as the main one.
    static std::thread::id id = std::this_thread::get_id();
    return id;
}

std::function<void(bool)>& SleepHandler()
{
    static std::function<void(bool)> handler;
    return handler;
}

} // namespace

const std::string& Application::persistentDataPath()
{
    auto& path = DataPath();
    if (path.empty())
        SetPersistentDataPath(DefaultPersistentDataPath());
    return path;
}

bool Application::SetPersistentDataPath(const std::string& _path)
{
    std::string error;
    const bool made = CreatePrivateFolder(_path, error);
    // Stored even when creation failed, so later reads return this path without trying or logging
    // again.
    DataPath() = _path;
    if (!made)
        Debug::LogError("Cannot create the data folder " + _path + ": " + error);
    return made;
}

const std::string& Application::version()
{
    static const std::string text = HOTEL_VERSION;
    return text;
}

void Application::SetNeverSleep(bool _never)
{
    s_NeverSleep = _never;
    if (SleepHandler())
        SleepHandler()(_never);
}

void Application::Quit()
{
    s_QuitRequested = true;
}

void Application::MarkMainThread()
{
    MainThreadId() = std::this_thread::get_id();
}

bool Application::IsMainThread()
{
    return MainThreadId() == std::this_thread::get_id();
}

void Application::SetSleepHandler(std::function<void(bool)> _handler)
{
    SleepHandler() = std::move(_handler);
}

} // namespace Engine
