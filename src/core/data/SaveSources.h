#pragma once

#include <array>
#include <string_view>

namespace QF::Core::Data
{

// The sources of the saves that the game makes by itself. The local file and the cloud copy decide by these
// sets alone; the other sources ("" after a change, "Cloud To Repo", …) only label their log lines.
inline constexpr std::string_view kSourceAppFocus = "App Focus";
inline constexpr std::string_view kSourceAppQuit = "App Quit";
inline constexpr std::string_view kSourcePeriodicSave = "Periodic Save";

// Leaving the game: the local file is written at once, over whatever is pending.
inline constexpr std::array<std::string_view, 2> kLeaveSaveSources = {kSourceAppFocus, kSourceAppQuit};
// Leaving and the save timer: the local write is synced to storage, and while the player has not chosen
// between differing local and cloud copies these do not upload.
inline constexpr std::array<std::string_view, 3> kAutomaticSaveSources = {kSourceAppFocus, kSourceAppQuit,
                                                                          kSourcePeriodicSave};

template <std::size_t N>
constexpr bool IsAmong(const std::array<std::string_view, N>& _sources, std::string_view _source)
{
    for (const std::string_view source : _sources)
        if (source == _source)
            return true;
    return false;
}

constexpr bool IsLeaveSave(std::string_view _source)
{
    return IsAmong(kLeaveSaveSources, _source);
}

constexpr bool IsAutomaticSave(std::string_view _source)
{
    return IsAmong(kAutomaticSaveSources, _source);
}

} // namespace QF::Core::Data
