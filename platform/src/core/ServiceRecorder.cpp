/*
 * Keeps a bounded history of service events in memory and, once an output folder is set, also
 * appends each event as one line of JSON to one of two files. Record chooses the file by channel,
 * while Records and Clear deal with the history alone. The state is shared behind one mutex, so
 * lines and history keep the same order.
 */
#include "platform/core/ServiceRecorder.h"

#include <engine/Log.h>
#include <engine/PrivateFiles.h>
#include <engine/Time.h>

#include <fmt/format.h>

#include <deque>
#include <fstream>
#include <mutex>

namespace Platform
{
namespace
{

struct RecorderState
{
    std::mutex mutex;
    std::deque<ServiceRecord> records; // the latest kMaxKeptRecords: a long run would otherwise only grow
    std::string folder;
    std::ofstream analytics;
    std::ofstream services;
};

RecorderState& State()
{
    static RecorderState state;
    return state;
}

void Open(std::ofstream& _out, const std::string& _folder, std::string_view _name)
{
    const std::string path = fmt::format("{0}/{1}", _folder, _name);
    // The stream is opened only if MakePrivateFile succeeds. After either failure it stays closed,
    // and Record then skips the file.
    if (Engine::MakePrivateFile(path))
        _out.open(path, std::ios::app);
    if (!_out.is_open())
        Engine::Debug::LogError(fmt::format("[Services] cannot open {0}; records stay in memory.", path));
}

} // namespace

nlohmann::json ServiceRecord::ToJson() const
{
    // The channel is left out, since it already decides which file the line goes to.
    return {{"frame", Frame}, {"service", Service}, {"event", Event}, {"fields", Fields}};
}

void ServiceRecorder::Record(eServiceChannel _channel, std::string_view _service, std::string_view _event,
                             nlohmann::json _fields)
{
    ServiceRecord record{_channel, Engine::Time::frameCount(), std::string(_service), std::string(_event),
                         std::move(_fields)};
    RecorderState& state = State();
    std::lock_guard lock(state.mutex);
    std::ofstream& out = _channel == eServiceChannel::Analytics ? state.analytics : state.services;
    // This must come before the move below, which empties record. The flush hands each line to the
    // system at once, so it does not sit in the stream's buffer.
    if (out.is_open())
        out << record.ToJson().dump() << '\n' << std::flush;
    state.records.push_back(std::move(record));
    if (state.records.size() > ServiceRecorder::kMaxKeptRecords)
        state.records.pop_front();
}

std::vector<ServiceRecord> ServiceRecorder::Records(std::string_view _service)
{
    RecorderState& state = State();
    std::lock_guard lock(state.mutex);
    // An empty name selects the records of all services. Copies are returned, so the caller needs
    // no lock to read them.
    if (_service.empty())
        return {state.records.begin(), state.records.end()};
    std::vector<ServiceRecord> out;
    for (const ServiceRecord& record : state.records)
        if (record.Service == _service)
            out.push_back(record);
    return out;
}

void ServiceRecorder::Clear()
{
    RecorderState& state = State();
    std::lock_guard lock(state.mutex);
    state.records.clear();
}

void ServiceRecorder::SetOutputFolder(const std::string& _folder)
{
    RecorderState& state = State();
    std::lock_guard lock(state.mutex);
    // The old files are closed first because opening a stream that is already open fails. With an
    // empty folder both stay closed.
    state.analytics.close();
    state.services.close();
    state.folder = _folder;
    if (_folder.empty())
        return;
    Open(state.analytics, _folder, kAnalyticsFile);
    Open(state.services, _folder, kServicesFile);
}

} // namespace Platform
