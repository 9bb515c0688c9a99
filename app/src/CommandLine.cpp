#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace Hotel
{
namespace
{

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
    return "usage: hotel [--headless] [--frames N] [--seconds S] [--seed N] [--data-dir DIR] [--screenshot "
           "FILE]\n"
           "             [--help]\n"
           "  --headless         run without a window on a virtual clock, frames back to back\n"
           "  --frames N         stop after N frames\n"
           "  --seconds S        stop after S simulated seconds (60 frames a second)\n"
           "  --seed N           seed of the shared random generator (default 0)\n"
           "  --data-dir DIR     folder for the save, settings and log files\n"
           "  --screenshot FILE  write the picture of the last frame to FILE as a PNG\n"
           "  --help             show this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& _args)
{
    ParseResult result;
    Options& o = result.options;
    for (std::size_t i = 0; i < _args.size(); ++i)
    {
        const std::string& arg = _args[i];
        auto value = [&](std::string& _out)
        {
            if (i + 1 >= _args.size())
            {
                result.error = fmt::format("{} needs a value", arg);
                return false;
            }
            _out = _args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless")
            o.headless = true;
        else if (arg == "--help" || arg == "-h")
            o.help = true;
        else if (arg == "--frames")
        {
            std::int64_t frames = 0;
            if (!value(text))
                return result;
            if (!ParseNumber(text, frames) || frames < 0)
            {
                result.error = fmt::format("--frames takes a whole number >= 0, not '{}'", text);
                return result;
            }
            o.frames = frames;
        }
        else if (arg == "--seconds")
        {
            double seconds = 0;
            if (!value(text))
                return result;
            if (!ParseNumber(text, seconds) || !std::isfinite(seconds) || seconds < 0 || seconds > 1e9)
            {
                result.error = fmt::format("--seconds takes a number of seconds >= 0, not '{}'", text);
                return result;
            }
            o.seconds = seconds;
        }
        else if (arg == "--seed")
        {
            if (!value(text))
                return result;
            if (!ParseNumber(text, o.seed))
            {
                result.error = fmt::format("--seed takes a whole number >= 0, not '{}'", text);
                return result;
            }
        }
        else if (arg == "--data-dir")
        {
            if (!value(o.dataDir))
                return result;
            if (o.dataDir.empty())
            {
                result.error = "--data-dir needs a folder";
                return result;
            }
        }
        else if (arg == "--screenshot")
        {
            if (!value(o.screenshot))
                return result;
            if (o.screenshot.empty())
            {
                result.error = "--screenshot needs a file name";
                return result;
            }
        }
        else
        {
            result.error = fmt::format("unknown option '{}'", arg);
            return result;
        }
    }
    return result;
}

std::optional<std::int64_t> FrameBudget(const Options& _options)
{
    if (_options.frames)
        return _options.frames;
    if (_options.seconds)
        return static_cast<std::int64_t>(std::llround(*_options.seconds * 60.0));
    return std::nullopt;
}

} // namespace Hotel
