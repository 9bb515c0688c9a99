/*
 * Turns the argument list into Options and a frame limit. ParseCommandLine walks the arguments
 * once; its two helpers take an option's value from the following argument, and ParseNumber checks
 * the numeric ones. The first mistake ends the walk with a message in the result's error, so a
 * caller must look at that before using the options. FrameBudget later reduces the two length
 * options to one count of frames.
 */
#include "CommandLine.h"

#include "game/scenes/InterfaceScene.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <limits>
#include <string_view>
#include <vector>

namespace Hotel
{
namespace
{

// The largest --seconds: about 32 years of play.
constexpr double kMaxSeconds = 1e9;

// The whole text must be the number: from_chars takes no leading space or plus sign, and "60x"
// stops at the x and fails. It also fails on a value too large for T. In the "60x" case _out
// already holds 60, so it must not be used after a false.
template <class T> bool ParseNumber(const std::string& _text, T& _out)
{
    if (_text.empty())
        return false;
    const char* end = _text.data() + _text.size();
    auto [ptr, ec] = std::from_chars(_text.data(), end, _out);
    return ec == std::errc() && ptr == end;
}

} // namespace

const char* Usage()
{
    // Nothing ties this text to the parser, so a new option has to be added in both places.
    return "usage: hotel [--headless] [--frames N] [--seconds S] [--seed N] [--data-dir DIR] [--screenshot "
           "FILE]\n"
           "             [--open NAME] [--autoplay] [--no-tutorial] [--verbose] [--help]\n"
           "  --headless         run without a window on a virtual clock, frames back to back\n"
           "  --frames N         stop after N frames\n"
           "  --seconds S        stop after S simulated seconds (60 frames a second)\n"
           "  --seed N           seed of the shared random generator (default 0)\n"
           "  --data-dir DIR     folder for the save, settings and log files\n"
           "  --screenshot FILE  write the picture of the last frame to FILE as a PNG\n"
           "  --open NAME        show the screen or popup of type NAME on top once the game runs (the\n"
           "                     story waits); with --screenshot the picture is taken a second after\n"
           "                     it has shown\n"
           "  --autoplay         a greedy player taps through the story and buys the cheapest floor or\n"
           "                     level it can afford; the summary shows cash and income per minute\n"
           "  --no-tutorial      play without the tutorial (its game setting kept off)\n"
           "  --verbose          every log line on standard error too (else warnings and errors only;\n"
           "                     the whole log is in hotel.log in the data folder)\n"
           "  --help             show this text\n";
}

// Expects the arguments without the program name, which would be refused as an unknown option. A
// repeated option overwrites the earlier one, so "--frames 5 --frames 9" gives 9. The help option
// does not end the walk, so a later mistake is still reported.
ParseResult ParseCommandLine(const std::vector<std::string>& _args)
{
    ParseResult result;
    Options& o = result.options;
    for (std::size_t i = 0; i < _args.size(); ++i)
    {
        const std::string& arg = _args[i];
        // Advancing i makes the loop skip the value. The reference arg still names the option
        // afterwards, so messages built later quote the right one. The value itself is not judged
        // here: in "--frames --seconds" it is the number check that refuses it.
        auto value = [&](std::string& _out)
        {
            if (i + 1 >= _args.size())
            {
                result.error = fmt::format("{0} needs a value", arg);
                return false;
            }
            _out = _args[++i];
            return true;
        };
        // A folder or file name: never the next option (a forgotten value would swallow it).
        auto name = [&](std::string& _out, std::string_view _what)
        {
            if (!value(_out))
                return false;
            // The empty test must come first, since front() on an empty string is undefined. A
            // folder whose name starts with a dash can be given as "./-name".
            if (_out.empty() || _out.front() == '-')
            {
                result.error = _out.empty()
                                   ? fmt::format("{0} needs {1}", arg, _what)
                                   : fmt::format("{0} needs {1}, not the option '{2}'", arg, _what, _out);
                return false;
            }
            return true;
        };
        std::string text;
        if (arg == "--headless")
            o.headless = true;
        else if (arg == "--autoplay")
            o.autoplay = true;
        else if (arg == "--no-tutorial")
            o.noTutorial = true;
        else if (arg == "--verbose")
            o.verbose = true;
        else if (arg == "--help" || arg == "-h")
            o.help = true;
        else if (arg == "--frames")
        {
            std::int64_t frames = 0;
            if (!value(text))
                return result;
            // The type is signed, so "-5" parses and needs its own test; 0 is accepted.
            if (!ParseNumber(text, frames) || frames < 0)
            {
                result.error = fmt::format("--frames takes a whole number from 0 to {0}, not '{1}'",
                                           std::numeric_limits<std::int64_t>::max(), text);
                return result;
            }
            o.frames = frames;
        }
        else if (arg == "--seconds")
        {
            double seconds = 0;
            if (!value(text))
                return result;
            // from_chars also reads "inf" and "nan", and a NaN would pass both range tests because
            // its comparisons are false. The upper limit keeps the frame count of FrameBudget, at
            // most 6e10, well within 64 bits.
            if (!ParseNumber(text, seconds) || !std::isfinite(seconds) || seconds < 0 ||
                seconds > kMaxSeconds)
            {
                result.error = fmt::format("--seconds takes a number of seconds from 0 to {0:.0f}, not '{1}'",
                                           kMaxSeconds, text);
                return result;
            }
            o.seconds = seconds;
        }
        else if (arg == "--seed")
        {
            if (!value(text))
                return result;
            // The seed is unsigned, so from_chars already refuses a minus sign and no range test
            // is needed.
            if (!ParseNumber(text, o.seed))
            {
                result.error = fmt::format("--seed takes a whole number from 0 to {0}, not '{1}'",
                                           std::numeric_limits<std::uint64_t>::max(), text);
                return result;
            }
        }
        else if (arg == "--data-dir")
        {
            if (!name(o.dataDir, "a folder"))
                return result;
        }
        else if (arg == "--screenshot")
        {
            if (!name(o.screenshot, "a file name"))
                return result;
        }
        else if (arg == "--open")
        {
            if (!name(o.open, "a window name"))
                return result;
            // Checking the name here reports a misspelt window at once, together with the valid
            // names, rather than after the game has started.
            if (QF::Game::Scenes::FindInterfaceWindow(o.open) == nullptr)
            {
                std::vector<std::string_view> known;
                for (const auto& window : QF::Game::Scenes::InterfaceWindows())
                    known.push_back(window.Name);
                result.error = fmt::format("--open knows no window '{0}'; the windows are: {1}", o.open,
                                           fmt::join(known, ", "));
                return result;
            }
        }
        else
        {
            // A stray value lands here too, such as the 60 in "--headless 60".
            result.error = fmt::format("unknown option '{0}'", arg);
            return result;
        }
    }
    return result;
}

// With both "--frames 100" and "--seconds 10" the result is 100, not 600. The tests ask whether an
// option was given, not whether it is nonzero, so "--frames 0" is a budget of no frames and not an
// endless run.
std::optional<std::int64_t> FrameBudget(const Options& _options)
{
    if (_options.frames)
        return _options.frames;
    // Rounds to the nearest frame: 1.5 seconds give 90, 0.01 gives 1 (from 0.6) and 0.005 gives 0
    // (from 0.3).
    if (_options.seconds)
        return static_cast<std::int64_t>(std::llround(*_options.seconds * 60.0));
    // RunGame puts its own default length in place of none for a headless run.
    return std::nullopt;
}

} // namespace Hotel
