#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Platform
{

// The kinds of argument a console command can take.
enum class eArgumentType
{
    Text,
    Int32,
};

// The parsed arguments of one command line, in the order they were given.
class ConsoleArguments
{
public:
    using Value = std::variant<std::string, std::int32_t>;

    explicit ConsoleArguments(std::vector<Value> _values) : m_Values(std::move(_values)) {}

    std::size_t Count() const { return m_Values.size(); }
    // The argument at `_index` must exist and be of the asked kind.
    const std::string& Text(std::size_t _index) const { return std::get<std::string>(m_Values.at(_index)); }
    std::int32_t Int(std::size_t _index) const { return std::get<std::int32_t>(m_Values.at(_index)); }

private:
    std::vector<Value> m_Values;
};

// The named commands of the console and the parsing of a command line. Main thread only.
//
// A line is split at blanks; a word in double quotes may hold blanks or be empty (""). The first word
// names the command, the others are its arguments.
class ConsoleCommandTable
{
public:
    using Handler = std::function<std::string(const ConsoleArguments&)>;

    static constexpr std::size_t kMaxArguments = 3;
    // Built in: lists every command with its help text.
    static constexpr std::string_view kHelpCommand = "help";

    struct Command
    {
        std::string Name;
        std::string Help;
        std::vector<eArgumentType> Arguments;
        // Takes any number of words, all as texts, instead of `Arguments`.
        bool AnyArguments = false;
        Handler Run;
    };

    // False (and nothing bound) for an empty name or one with blanks, a name already bound or "help",
    // more than kMaxArguments arguments, or no handler.
    bool Bind(std::string _name, std::string _help, std::vector<eArgumentType> _arguments, Handler _handler);
    // A command that accepts and hands over whatever words follow its name.
    bool BindAnyArguments(std::string _name, std::string _help, Handler _handler);

    // Parses and runs one line; returns the command's reply or the reason it was refused.
    std::string Run(std::string_view _line) const;
    // One line per command, in binding order: "name <argument kinds> - help".
    std::string Help() const;

    const std::vector<Command>& Commands() const { return m_Commands; }
    const Command* Find(std::string_view _name) const;

    // A whole decimal number in 32 bits ("-" allowed, nothing else around it); none otherwise.
    static std::optional<std::int32_t> ParseInt32(std::string_view _word);

private:
    bool Add(Command _command);

    std::vector<Command> m_Commands;
};

} // namespace Platform
