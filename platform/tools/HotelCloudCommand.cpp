/*
 * Runs one command against a cloud store kept in a folder. RunHotelCloud checks the leading --dir
 * option, opens the store and passes the remaining arguments to Run, which picks the command by
 * its name and argument count together. Keys, numbers, Base64 text and reason or status names are
 * checked before the store is asked to change anything. Every path returns an exit status, with
 * results on one stream and errors on the other.
 */
#include "HotelCloudCommand.h"

#include <platform/cloud/DirectoryCloudStore.h>

#include <db/Base64.h>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <algorithm>
#include <charconv>
#include <ostream>
#include <string>

namespace Platform::Tools
{
namespace
{

constexpr std::string_view kUsage =
    "usage: hotel-cloud --dir FOLDER COMMAND\n"
    "commands:\n"
    "  list                                            every key with its type\n"
    "  get KEY                                         the value (bytes as Base64)\n"
    "  set KEY (--text T | --int N | --bytes-base64 B) store a value\n"
    "  remove KEY                                      remove a key\n"
    "  changed REASON                                  announce a data change: ServerChange, "
    "InitialSyncChange,\n"
    "                                                  QuotaViolationChange or AccountChange\n"
    "  user-changed ID STATUS                          announce an account change: Available, NoAccount,\n"
    "                                                  Restricted, CouldNotDetermine or "
    "TemporarilyUnavailable\n";

// What a command needs to read its arguments and report. In Run, Args starts with the command
// name, so its first real argument is Args[1]. The span and the streams are only referenced and
// must outlive this object.
struct Command
{
    std::span<const std::string_view> Args;
    std::ostream& Out;
    std::ostream& Err;

    // Returns the status so that a caller can report and leave in one statement. The usage text
    // follows the reason here, but not in Failed, where the command itself was well formed.
    int BadUse(std::string_view _why) const
    {
        fmt::print(Err, "hotel-cloud: {0}\n{1}", _why, kUsage);
        return kExitBadUse;
    }
    int Failed(std::string_view _why) const
    {
        fmt::print(Err, "hotel-cloud: {0}\n", _why);
        return kExitFailed;
    }
    // Exactly _count arguments after the command name.
    bool HasArgs(std::size_t _count) const { return Args.size() == _count + 1; }
};

// Accepts a decimal number only if it fills the whole text. "12x" stops at the x and is refused,
// "2147483648" is out of range, and a leading plus sign or space is not accepted by from_chars.
std::optional<std::int32_t> ParseInt(std::string_view _text)
{
    std::int32_t value = 0;
    const auto [last, error] = std::from_chars(_text.data(), _text.data() + _text.size(), value);
    if (_text.empty() || error != std::errc() || last != _text.data() + _text.size())
        return std::nullopt;
    return value;
}

// Looks the key up in the listing first, because the entry's type decides which getter to call and
// how to print the value. A missing key and a listed value that its getter does not return give
// different messages.
int Get(const Command& _c, DirectoryCloudStore& _store, std::string_view _key)
{
    const std::vector<CloudEntry> entries = _store.List();
    const auto entry =
        std::find_if(entries.begin(), entries.end(), [_key](const CloudEntry& _e) { return _e.Key == _key; });
    if (entry == entries.end())
        return _c.Failed(fmt::format("no key \"{0}\"", _key));
    switch (entry->Type)
    {
    case eCloudValueType::Bytes:
        if (const auto bytes = _store.GetBytes(_key))
        {
            fmt::print(_c.Out, "{0}\n", Db::Base64Encode(*bytes));
            return kExitOk;
        }
        // A getter that returned nothing leaves the switch for the shared "cannot be read" error
        // at the end.
        break;
    case eCloudValueType::Text:
        if (const auto text = _store.GetText(_key))
        {
            fmt::print(_c.Out, "{0}\n", *text);
            return kExitOk;
        }
        break;
    case eCloudValueType::Int32:
        if (const auto number = _store.GetInt(_key))
        {
            fmt::print(_c.Out, "{0}\n", *number);
            return kExitOk;
        }
        break;
    }
    return _c.Failed(fmt::format("the value of \"{0}\" cannot be read", _key));
}

// Converts the value before calling the store, so a malformed number or Base64 text is bad use and
// writes nothing. A write the store turns down is a failure instead.
int Set(const Command& _c, DirectoryCloudStore& _store, std::string_view _key, std::string_view _option,
        std::string_view _value)
{
    bool written = false;
    if (_option == "--text")
        written = _store.SetText(_key, _value);
    else if (_option == "--int")
    {
        const std::optional<std::int32_t> number = ParseInt(_value);
        if (!number)
            return _c.BadUse(fmt::format("\"{0}\" is not a 32-bit integer", _value));
        written = _store.SetInt(_key, *number);
    }
    else if (_option == "--bytes-base64")
    {
        std::string error;
        const auto bytes = Db::Base64Decode(_value, &error);
        if (!bytes)
            return _c.BadUse(fmt::format("the bytes are not Base64 text: {0}", error));
        written = _store.SetBytes(_key, *bytes);
    }
    else
        return _c.BadUse(fmt::format("set needs --text, --int or --bytes-base64, not \"{0}\"", _option));
    return written ? kExitOk : _c.Failed(fmt::format("\"{0}\" was not written", _key));
}

// Needs at least the command name in Args. A known name with the wrong number of arguments matches
// no branch and reaches the last error, together with unknown names.
int Run(const Command& _c, DirectoryCloudStore& _store)
{
    const std::string_view name = _c.Args.front();
    // Reads Args[1] without a size check, so it may be called only after HasArgs has confirmed
    // that a key is there.
    const auto keyArgument = [&_c]() -> std::optional<std::string_view>
    {
        const std::string_view key = _c.Args[1];
        return IsValidCloudKey(key) ? std::optional(key) : std::nullopt;
    };
    if (name == "list" && _c.HasArgs(0))
    {
        for (const CloudEntry& entry : _store.List())
            fmt::print(_c.Out, "{0}\t{1}\n", entry.Key, ToName(entry.Type));
        return kExitOk;
    }
    // The three commands that take a key share one validity check, so none of them reaches the
    // store with a malformed key.
    if ((name == "get" && _c.HasArgs(1)) || (name == "remove" && _c.HasArgs(1)) ||
        (name == "set" && _c.HasArgs(3)))
    {
        const std::optional<std::string_view> key = keyArgument();
        if (!key)
            return _c.BadUse(fmt::format("\"{0}\" is not a valid key (1 to {1} of A-Z a-z 0-9 _ - ., not "
                                         "starting with .)",
                                         _c.Args[1], kMaxCloudKeyLength));
        if (name == "get")
            return Get(_c, _store, *key);
        if (name == "set")
            return Set(_c, _store, *key, _c.Args[2], _c.Args[3]);
        return _store.RemoveKey(*key) ? kExitOk : _c.Failed(fmt::format("no key \"{0}\"", *key));
    }
    if (name == "changed" && _c.HasArgs(1))
    {
        const auto reason = ParseCloudChangeReason(_c.Args[1]);
        if (!reason)
            return _c.BadUse(fmt::format("unknown change reason \"{0}\"", _c.Args[1]));
        return _store.AnnounceDataChanged(*reason) ? kExitOk : _c.Failed("the change was not announced");
    }
    // Only the status is checked here; the ID goes to the store as it was typed.
    if (name == "user-changed" && _c.HasArgs(2))
    {
        const auto status = ParseCloudAccountStatus(_c.Args[2]);
        if (!status)
            return _c.BadUse(fmt::format("unknown account status \"{0}\"", _c.Args[2]));
        return _store.AnnounceUserChanged({std::string(_c.Args[1]), *status})
                   ? kExitOk
                   : _c.Failed("the change was not announced");
    }
    return _c.BadUse(fmt::format("unknown command or wrong number of arguments: \"{0}\"", name));
}

} // namespace

int RunHotelCloud(std::span<const std::string_view> _args, std::ostream& _out, std::ostream& _err)
{
    // Serves only to report errors before the command is split off, so it holds the full argument
    // list.
    const Command usage{_args, _out, _err};
    // Three arguments are the least that work: --dir, the folder and a command name. This also
    // guarantees that Run finds a name at the front.
    if (_args.size() < 3 || _args[0] != "--dir")
        return usage.BadUse("the folder (--dir FOLDER) and a command are needed");
    if (_args[1].empty())
        return usage.BadUse("the folder is empty");
    DirectoryCloudStoreOptions options;
    options.Folder = std::string(_args[1]);
    DirectoryCloudStore store(std::move(options));
    // Drops --dir and the folder. For "--dir saves get coins" Run sees "get" and "coins", two
    // entries, which HasArgs(1) accepts.
    return Run(Command{_args.subspan(2), _out, _err}, store);
}

} // namespace Platform::Tools
