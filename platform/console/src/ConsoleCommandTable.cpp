/*
 * Keeps the console's commands and runs typed lines against them. Run splits a line into words,
 * looks up the first one, checks the others against the command's argument kinds and calls its
 * handler with the converted values. Refusals and std::exception failures come back as reply text,
 * so the terminal gets an answer either way. Bind and BindAnyArguments both pass through Add,
 * which enforces the naming rules that Run's lookup relies on.
 */
#include "platform/console/ConsoleCommandTable.h"

#include <engine/Log.h>

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <exception>
#include <optional>

namespace Platform
{
namespace
{

bool IsBlank(char _c)
{
    return _c == ' ' || _c == '\t';
}

std::string_view KindName(eArgumentType _type)
{
    return _type == eArgumentType::Int32 ? "<int>" : "<text>";
}

// The argument part of a help line, such as "<int> <text>"; empty for a command that takes none.
std::string Signature(const ConsoleCommandTable::Command& _command)
{
    if (_command.AnyArguments)
        return "[words...]";
    std::string signature;
    for (eArgumentType type : _command.Arguments)
        signature += fmt::format("{}{}", signature.empty() ? "" : " ", KindName(type));
    return signature;
}

// Splits at blanks; "..." makes one word (possibly empty). None when a quote is left open or a closing
// quote runs into more text.
std::optional<std::vector<std::string>> SplitWords(std::string_view _line)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < _line.size())
    {
        if (IsBlank(_line[i]))
        {
            ++i;
            continue;
        }
        // A quote counts only at the start of a word; in a"b it is an ordinary character. The line
        // say "a b" "" gives three words: say, a b and an empty one.
        if (_line[i] == '"')
        {
            const std::size_t close = _line.find('"', i + 1);
            if (close == std::string_view::npos)
                return std::nullopt;
            if (close + 1 < _line.size() && !IsBlank(_line[close + 1]))
                return std::nullopt;
            words.emplace_back(_line.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        const std::size_t start = i;
        while (i < _line.size() && !IsBlank(_line[i]))
            ++i;
        words.emplace_back(_line.substr(start, i - start));
    }
    return words;
}

} // namespace

bool ConsoleCommandTable::Bind(std::string _name, std::string _help, std::vector<eArgumentType> _arguments,
                               Handler _handler)
{
    if (_arguments.size() > kMaxArguments)
        return false;
    return Add({std::move(_name), std::move(_help), std::move(_arguments), false, std::move(_handler)});
}

bool ConsoleCommandTable::BindAnyArguments(std::string _name, std::string _help, Handler _handler)
{
    return Add({std::move(_name), std::move(_help), {}, true, std::move(_handler)});
}

// Names with blanks are refused because SplitWords would break them up when typed unquoted, and
// "help" because Run answers it before looking at the table, so a handler bound to it would never
// be called.
bool ConsoleCommandTable::Add(Command _command)
{
    const std::string& name = _command.Name;
    const bool wellFormed = !name.empty() && std::none_of(name.begin(), name.end(), IsBlank) &&
                            name.find('"') == std::string::npos;
    if (!wellFormed || name == kHelpCommand || Find(name) != nullptr || !_command.Run)
        return false;
    // `name` refers into `_command`, so it must not be read after this move.
    m_Commands.push_back(std::move(_command));
    return true;
}

std::optional<std::int32_t> ConsoleCommandTable::ParseInt32(std::string_view _word)
{
    std::int32_t value = 0;
    const char* end = _word.data() + _word.size();
    const auto [ptr, ec] = std::from_chars(_word.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12x" is caught by `ptr != end`.
    // It takes no leading blank or "+", and 2147483648 fails as out of range.
    if (_word.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// Matches the exact name, including case. The pointer is good only until the next successful Add,
// which may move the vector's elements.
const ConsoleCommandTable::Command* ConsoleCommandTable::Find(std::string_view _name) const
{
    const auto it = std::find_if(m_Commands.begin(), m_Commands.end(),
                                 [_name](const Command& _command) { return _command.Name == _name; });
    return it == m_Commands.end() ? nullptr : &*it;
}

std::string ConsoleCommandTable::Run(std::string_view _line) const
{
    const auto words = SplitWords(_line);
    if (!words)
        return "Malformed command line: unbalanced quotes";
    if (words->empty())
        return "Empty command line";
    const std::string& name = words->front();
    // Words after "help" are ignored.
    if (name == kHelpCommand)
        return Help();
    const Command* command = Find(name);
    if (command == nullptr)
        return fmt::format("Unknown command \"{}\"; type help for the list", name);

    std::vector<ConsoleArguments::Value> values;
    const std::size_t given = words->size() - 1;
    if (command->AnyArguments)
    {
        // Every word stays text here, even one that looks like a number, so the handler must read
        // them with Text().
        values.assign(words->begin() + 1, words->end());
    }
    else
    {
        // The count has to match exactly, as there are no optional arguments. This also keeps the
        // index i + 1 below within the words, where word 0 is the command's name.
        if (given != command->Arguments.size())
            return fmt::format("{} takes {} argument(s) ({}), got {}", name, command->Arguments.size(),
                               Signature(*command), given);
        for (std::size_t i = 0; i < given; ++i)
        {
            const std::string& word = (*words)[i + 1];
            if (command->Arguments[i] == eArgumentType::Text)
            {
                values.emplace_back(word);
                continue;
            }
            const auto number = ParseInt32(word);
            // Nothing has run yet at this point, so a bad argument leaves the command without
            // effect. The number in the message counts from 1.
            if (!number)
                return fmt::format("Argument {} of {} must be a 32-bit integer, got \"{}\"", i + 1, name,
                                   word);
            values.emplace_back(*number);
        }
    }

    // A handler that asks for a missing argument or the wrong kind throws a std::exception type
    // from at() or std::get, so that too ends up as a reply. Other thrown types pass through to
    // the caller.
    try
    {
        return command->Run(ConsoleArguments(std::move(values)));
    }
    catch (const std::exception& _error)
    {
        Engine::Debug::LogError(fmt::format("Console command {} failed: {}", name, _error.what()));
        return fmt::format("{} failed: {}", name, _error.what());
    }
}

// "help" is not in `m_Commands`, so its line is written by hand first. Each later entry brings its
// own leading newline, which leaves none at the end.
std::string ConsoleCommandTable::Help() const
{
    std::string text = fmt::format("{} - Lists the commands", kHelpCommand);
    for (const Command& command : m_Commands)
    {
        const std::string signature = Signature(command);
        text +=
            fmt::format("\n{}{}{} - {}", command.Name, signature.empty() ? "" : " ", signature, command.Help);
    }
    return text;
}

} // namespace Platform
