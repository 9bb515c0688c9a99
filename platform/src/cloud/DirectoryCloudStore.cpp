/*
 * Keeps a key-value store in a folder, one file per key, and simulates the delayed answers of a
 * cloud service on top of it. Reads and writes go straight to the files. When the answer to
 * Synchronize runs, the folder is compared with the remembered snapshot m_Known and new lines of a
 * shared journal file are read, and both can raise events. The store's own writes update m_Known
 * and its own journal lines carry m_WriterId, so neither comes back to it as a change from
 * outside.
 */
#include "platform/cloud/DirectoryCloudStore.h"

#include "CloudValueFile.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/ServiceRecorder.h"
#include "platform/core/ServiceSettings.h"

#include <engine/Application.h>
#include <engine/Log.h>
#include <engine/Time.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform
{
namespace
{

// An announced event is a short JSON object; longer lines are not ours and are skipped.
constexpr std::size_t kMaxJournalLine = 4096;

void Record(std::string_view _event, nlohmann::json _fields = nlohmann::json::object())
{
    ServiceRecorder::Record(eServiceChannel::Services, DirectoryCloudStore::kServiceName, _event,
                            std::move(_fields));
}

void LogError(std::string_view _message)
{
    Engine::Debug::LogError(fmt::format("[cloud] {0}", _message));
}

// A text member of an announced event; empty when absent or of another type.
std::string TextField(const nlohmann::json& _event, const char* _name)
{
    const auto it = _event.find(_name);
    return it != _event.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string NewWriterId()
{
    // The process id separates processes and the serial separates stores within one: "812-1" and
    // "812-2" hear each other's announcements but not their own.
    static std::atomic<unsigned> s_Serial{0};
    return fmt::format("{0}-{1}", ::getpid(), ++s_Serial);
}

// A latency of N frames answers in the Nth frame from now (0 and 1: the next one).
void Post(const SimulatedResponse& _response, MainThreadQueue::Callback _callback)
{
    // A latency in milliseconds takes precedence over one in frames. In the other branch 3 frames
    // are passed on as 2, and 0 is held at 0 where the subtraction would give -1.
    if (_response.LatencyMilliseconds > 0)
        MainThreadQueue::PostAfterMilliseconds(_response.LatencyMilliseconds, std::move(_callback));
    else
        MainThreadQueue::PostAfterFrames(std::max(_response.LatencyFrames - 1, 0), std::move(_callback));
}

} // namespace

DirectoryCloudStoreOptions DirectoryCloudStoreOptions::FromSettings()
{
    DirectoryCloudStoreOptions options;
    const std::string service(DirectoryCloudStore::kServiceName);
    // Without a "folder" setting the values live in "cloud" below the application's persistent
    // data path.
    options.Folder =
        ServiceSettings::GetString(service, "folder", Engine::Application::persistentDataPath() + "/cloud");
    const nlohmann::json& section = ServiceSettings::Section(service);
    if (const auto it = section.find("availability"); it != section.end())
    {
        // A value that is neither "never" nor accepted as a whole number is logged and leaves the
        // default availability in place.
        if (it->is_string() && *it == "never")
            options.NeverAvailable = true;
        else if (const std::optional<int> frames = ServiceSettings::WholeNumberIn(*it, 0))
            options.AvailableAfterFrames = *frames;
        else
            LogError(fmt::format("\"availability\" must be \"never\" or a number of frames ({0}), not {1}",
                                 ServiceSettings::WholeRangeText(0, std::numeric_limits<int>::max()),
                                 it->dump()));
    }
    options.Sync = ServiceSettings::GetPlan(service, "sync", options.Sync);
    return options;
}

DirectoryCloudStore::DirectoryCloudStore(DirectoryCloudStoreOptions _options)
    : m_Options(std::move(_options)), m_WriterId(NewWriterId()), m_CreatedFrame(Engine::Time::frameCount())
{
    // What is already in the folder is the baseline: existing files are not reported as changes,
    // and existing journal lines are skipped by starting at the current end of the journal.
    m_Known = TakeSnapshot();
    std::error_code error;
    const auto journalSize =
        std::filesystem::file_size(std::filesystem::path(m_Options.Folder) / kJournalFile, error);
    // With no journal yet the offset is 0, so one created later by another store is read from its
    // first line.
    m_JournalOffset = error ? 0 : journalSize;
}

bool DirectoryCloudStore::IsAvailable()
{
    const std::int64_t frame = Engine::Time::frameCount();
    // Otherwise the difference below would be negative, and the store would stay unavailable until
    // the count had caught up with the old start.
    if (frame < m_CreatedFrame) // the frame loop was reset
        m_CreatedFrame = frame;
    // A store created in frame 10 with a delay of 3 becomes available in frame 13.
    const bool available =
        !m_Options.NeverAvailable && frame - m_CreatedFrame >= m_Options.AvailableAfterFrames;
    // Callers poll this every frame: only a new answer is recorded.
    if (m_LastAvailability != available)
        Record("is_available", {{"available", available}});
    m_LastAvailability = available;
    return available;
}

void DirectoryCloudStore::Synchronize(SyncCallback _onComplete)
{
    const SimulatedResponse response = m_Options.Sync.Next();
    Record("synchronize", {{"callback", static_cast<bool>(_onComplete)}});
    // The callback is dropped, SyncCompleted is not raised and outside changes are not looked for
    // by this call.
    if (response.Outcome == eSimulatedOutcome::NeverAnswers)
        return;
    const bool success = response.Outcome == eSimulatedOutcome::Succeeds;
    // The weak pointer lets a queued answer neither prolong the store's life nor reach a destroyed
    // one; in that case the callback is not called. The store must be owned by a shared_ptr, since
    // otherwise weak_from_this() is empty and no answer arrives.
    Post(response,
         [weak = weak_from_this(), success, onComplete = std::move(_onComplete)]
         {
             if (const auto self = weak.lock())
                 self->AnswerSync(success, onComplete);
         });
}

void DirectoryCloudStore::AnswerSync(bool _success, const SyncCallback& _onComplete)
{
    // Changes go out before the completion, so listeners have heard of new data by the time they
    // learn that the sync ended. This happens for a failed sync too.
    DeliverOutsideChanges();
    Record("sync_complete", {{"success", _success}});
    SyncCompleted.Invoke(_success);
    if (_onComplete)
        _onComplete(_success);
}

bool DirectoryCloudStore::CheckKey(std::string_view _key, std::string_view _call)
{
    // The key becomes a file name. As a valid key has no '/' and no leading dot, the joined path
    // names an entry directly in the folder.
    if (IsValidCloudKey(_key))
        return true;
    Record("refused", {{"call", _call}, {"key", _key}});
    LogError(fmt::format("{0}: \"{1}\" is not a valid key", _call, _key));
    return false;
}

std::optional<std::string> DirectoryCloudStore::Read(std::string_view _key, eCloudValueType _type,
                                                     std::string_view _call)
{
    if (!CheckKey(_key, _call))
        return std::nullopt;
    const std::string path = (std::filesystem::path(m_Options.Folder) / _key).string();
    std::string error;
    std::optional<CloudFiles::CloudValue> value;
    if (const std::optional<std::string> content = CloudFiles::ReadFile(path, &error))
        value = CloudFiles::Decode(*content, &error);
    // ReadFile leaves the error empty for a missing file, so an absent key is an ordinary miss;
    // only unreadable or malformed files are logged.
    if (!error.empty())
        LogError(fmt::format("{0}: the value of \"{1}\" cannot be read ({2})", _call, _key, error));
    // A value stored under another type counts as not found and is recorded as such, without a log
    // message.
    const bool found = value && value->Type == _type;
    Record(_call, {{"key", _key}, {"found", found}});
    if (!found)
        return std::nullopt;
    return std::move(value->Payload);
}

bool DirectoryCloudStore::HasKey(std::string_view _key)
{
    if (!CheckKey(_key, "has_key"))
        return false;
    std::error_code error;
    // Looks only for a regular file and does not decode it, so this can be true for a key whose
    // typed getter returns nothing. The error_code form answers false where the other would throw.
    const bool found =
        std::filesystem::is_regular_file(std::filesystem::path(m_Options.Folder) / _key, error);
    Record("has_key", {{"key", _key}, {"found", found}});
    return found;
}

std::optional<std::vector<std::uint8_t>> DirectoryCloudStore::GetBytes(std::string_view _key)
{
    const std::optional<std::string> payload = Read(_key, eCloudValueType::Bytes, "get_bytes");
    if (!payload)
        return std::nullopt;
    return std::vector<std::uint8_t>(payload->begin(), payload->end());
}

std::optional<std::string> DirectoryCloudStore::GetText(std::string_view _key)
{
    return Read(_key, eCloudValueType::Text, "get_text");
}

std::optional<std::int32_t> DirectoryCloudStore::GetInt(std::string_view _key)
{
    const std::optional<std::string> payload = Read(_key, eCloudValueType::Int32, "get_int");
    // Decode has already refused Int32 payloads that do not parse, so a payload that arrives here
    // converts.
    return payload ? CloudFiles::ParseInt32(*payload) : std::nullopt;
}

bool DirectoryCloudStore::SetBytes(std::string_view _key, std::span<const std::uint8_t> _value)
{
    // A view of the caller's bytes, copied when Write encodes them. Only their number goes into
    // the record, while SetText and SetInt record the value itself.
    const std::string_view payload(reinterpret_cast<const char*>(_value.data()), _value.size());
    return Write(_key, eCloudValueType::Bytes, payload, {{"size", _value.size()}});
}

bool DirectoryCloudStore::SetText(std::string_view _key, std::string_view _value)
{
    return Write(_key, eCloudValueType::Text, _value, {{"value", _value}});
}

bool DirectoryCloudStore::SetInt(std::string_view _key, std::int32_t _value)
{
    return Write(_key, eCloudValueType::Int32, fmt::format("{0}", _value), {{"value", _value}});
}

bool DirectoryCloudStore::Write(std::string_view _key, eCloudValueType _type, std::string_view _payload,
                                nlohmann::json _fields)
{
    if (!CheckKey(_key, "set"))
        return false;
    // The caller's fields carry the value or its size; key, type and result are added here so that
    // every kind of set is recorded in one form.
    _fields["key"] = _key;
    _fields["type"] = ToName(_type);
    std::error_code folderError;
    // Done for each write because the folder may not exist yet or may have been removed; an
    // existing folder is no error.
    std::filesystem::create_directories(m_Options.Folder, folderError);
    std::string error;
    const std::string path = (std::filesystem::path(m_Options.Folder) / _key).string();
    // A folder error skips the write, and the message below then comes from folderError instead of
    // error.
    const bool ok =
        !folderError && CloudFiles::ReplaceFile(path, CloudFiles::Encode(_type, _payload), &error);
    _fields["ok"] = ok;
    Record("set", std::move(_fields));
    if (!ok)
    {
        LogError(fmt::format("set \"{0}\" failed: {1}", _key, folderError ? folderError.message() : error));
        return false;
    }
    // Without this the next sync answer would find a new stamp and report the store's own write as
    // a ServerChange.
    Remember(_key);
    return true;
}

bool DirectoryCloudStore::RemoveKey(std::string_view _key)
{
    if (!CheckKey(_key, "remove"))
        return false;
    std::error_code error;
    // Removing a missing file returns false without setting error, so it is recorded as not found
    // and nothing is logged.
    const bool removed = std::filesystem::remove(std::filesystem::path(m_Options.Folder) / _key, error);
    if (error)
        LogError(fmt::format("remove \"{0}\" failed: {1}", _key, error.message()));
    Record("remove", {{"key", _key}, {"found", removed}});
    // Runs whatever the outcome. If another process had already deleted the file, its absence is
    // taken over here and no longer counts as an outside change.
    Remember(_key);
    return removed;
}

std::vector<CloudEntry> DirectoryCloudStore::List()
{
    std::vector<CloudEntry> entries;
    // The snapshot supplies only the candidate names; each file is then decoded for its type, so
    // one damaged file costs its own entry and not the whole list.
    for (const auto& [key, stamp] : TakeSnapshot())
    {
        std::string error;
        const std::optional<std::string> content =
            CloudFiles::ReadFile((std::filesystem::path(m_Options.Folder) / key).string(), &error);
        // A file deleted since the snapshot gives no content and an empty error, and is left out
        // silently.
        if (const auto value = content ? CloudFiles::Decode(*content, &error) : std::nullopt)
            entries.push_back({key, value->Type});
        else if (!error.empty())
            LogError(fmt::format("list: \"{0}\" is skipped ({1})", key, error));
    }
    Record("list", {{"count", entries.size()}});
    return entries;
}

DirectoryCloudStore::Snapshot DirectoryCloudStore::TakeSnapshot() const
{
    Snapshot snapshot;
    std::error_code error;
    // With the error_code forms a missing or unreadable folder ends the loop instead of throwing,
    // so a folder not yet created gives an empty snapshot.
    for (std::filesystem::directory_iterator it(m_Options.Folder, error), end; !error && it != end;
         it.increment(error))
    {
        const std::string name = it->path().filename().string();
        struct stat info
        {
        };
        // Skips subfolders, names that cannot be keys, such as the dot-named temporary files of a
        // write in progress, and files that vanished since the iterator saw them.
        if (!IsValidCloudKey(name) || ::stat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        // Writes replace the file by renaming, which normally brings a new inode, so a rewrite of
        // equal size within one clock tick still shows. The time is in nanoseconds: 5 s and 20 ns
        // become 5000000020.
        snapshot.emplace(name,
                         FileStamp{info.st_ino, info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec,
                                   static_cast<std::uintmax_t>(info.st_size)});
    }
    return snapshot;
}

void DirectoryCloudStore::Remember(std::string_view _key)
{
    // Only the stamp of this one key is taken over. Storing the whole snapshot would swallow
    // changes that others made to other keys before they were reported.
    const Snapshot now = TakeSnapshot();
    const auto it = now.find(_key);
    if (it == now.end())
    {
        if (const auto known = m_Known.find(_key); known != m_Known.end())
            m_Known.erase(known);
    }
    else
        m_Known.insert_or_assign(it->first, it->second);
}

void DirectoryCloudStore::DeliverOutsideChanges()
{
    Snapshot now = TakeSnapshot();
    const bool changed = now != m_Known;
    // Updated before the event is raised, because a handler may write keys and so call Remember;
    // assigning afterwards would put the older stamps back.
    m_Known = std::move(now);
    if (changed)
    {
        Record("data_changed", {{"reason", ToName(eCloudChangeReason::ServerChange)}});
        // One event covers any number of added, replaced or deleted files; it does not say which
        // keys changed.
        SavedDataChanged.Invoke(eCloudChangeReason::ServerChange);
    }
    DeliverJournal();
}

void DirectoryCloudStore::DeliverJournal()
{
    const std::string path = (std::filesystem::path(m_Options.Folder) / kJournalFile).string();
    // Binary mode keeps the bytes as they are in the file, which the offset arithmetic below
    // relies on.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::uintmax_t>(in.tellg());
    // With an offset of 500 and a file of 120 bytes, reading resumes at 120.
    if (size < m_JournalOffset) // replaced by a shorter file: only what comes next is new
        m_JournalOffset = size;
    in.seekg(static_cast<std::streamoff>(m_JournalOffset));
    std::string line;
    // Only whole lines count; a line still being written is read at the next look.
    while (std::getline(in, line) && !in.eof())
    {
        // Moved on before the line is handled, so a line that is skipped or not understood is not
        // read again. The 1 is for the newline getline removes: a line "{}" advances by 3.
        m_JournalOffset += line.size() + 1;
        if (line.size() > kMaxJournalLine)
            LogError("an announced event is too long and is skipped");
        else
            DeliverJournalLine(line);
    }
}

void DirectoryCloudStore::DeliverJournalLine(std::string_view _line)
{
    // With exceptions off, malformed text gives a discarded value, which is not an object either,
    // so the one check below covers both cases.
    const nlohmann::json event = nlohmann::json::parse(_line, nullptr, false);
    if (!event.is_object())
    {
        LogError(fmt::format("an announced event is not a JSON object: {0}", _line));
        return;
    }
    // The journal is shared, so the store's own announcements come back here and are dropped. A
    // line without a writer gives an empty text, which never equals an id, and is delivered.
    if (TextField(event, "writer") == m_WriterId)
        return;
    const std::string kind = TextField(event, "event");
    if (kind == "data_changed")
    {
        // An unknown reason, like an unknown status or event kind, falls through to the error at
        // the end.
        if (const auto reason = ParseCloudChangeReason(TextField(event, "reason")))
        {
            Record("data_changed", {{"reason", ToName(*reason)}});
            SavedDataChanged.Invoke(*reason);
            return;
        }
    }
    else if (kind == "user_changed")
    {
        if (const auto status = ParseCloudAccountStatus(TextField(event, "status")))
        {
            const CloudUser user{TextField(event, "id"), *status};
            const std::string error = TextField(event, "error");
            Record("user_changed", {{"id", user.Id}, {"status", ToName(*status)}, {"error", error}});
            UserChanged.Invoke(user, error);
            return;
        }
    }
    LogError(fmt::format("an announced event is not understood: {0}", _line));
}

bool DirectoryCloudStore::AppendToJournal(nlohmann::json _event)
{
    _event["writer"] = m_WriterId;
    std::error_code folderError;
    std::filesystem::create_directories(m_Options.Folder, folderError);
    std::string error;
    const std::string path = (std::filesystem::path(m_Options.Folder) / kJournalFile).string();
    // dump() without indentation escapes newlines inside texts and so yields a single line, which
    // the line-by-line reader depends on.
    const bool ok = !folderError && CloudFiles::AppendLine(path, _event.dump(), &error);
    if (!ok)
        LogError(
            fmt::format("the event cannot be announced: {0}", folderError ? folderError.message() : error));
    return ok;
}

bool DirectoryCloudStore::AnnounceDataChanged(eCloudChangeReason _reason)
{
    Record("announce_data_changed", {{"reason", ToName(_reason)}});
    // Other stores on the same folder raise SavedDataChanged with this reason when they next read
    // the journal; this store does not raise it for itself.
    return AppendToJournal({{"event", "data_changed"}, {"reason", ToName(_reason)}});
}

bool DirectoryCloudStore::AnnounceUserChanged(const CloudUser& _user, std::string_view _error)
{
    Record("announce_user_changed",
           {{"id", _user.Id}, {"status", ToName(_user.AccountStatus)}, {"error", _error}});
    // These member names are the ones DeliverJournalLine looks up, so both must change together.
    return AppendToJournal({{"event", "user_changed"},
                            {"id", _user.Id},
                            {"status", ToName(_user.AccountStatus)},
                            {"error", _error}});
}

} // namespace Platform
