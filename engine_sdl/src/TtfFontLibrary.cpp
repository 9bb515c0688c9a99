/*
 * Finds TrueType files by key, opens them through SDL_ttf, and measures or renders text with them.
 * The measuring and rendering methods go through Impl::Get, which resolves the key to a file with
 * PathOf and keeps one open font per file and size. A key without a file falls back to the default
 * face. If that face is missing or SDL_ttf did not start, Get returns null and the callers answer
 * 0 or an empty image.
 */
#include "engine_sdl/TtfFontLibrary.h"

#include "SurfaceImage.h"

#include "engine/Log.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>

namespace Engine
{

// Owns the open fonts. A null in `opened` marks a file and size that failed to open.
struct TtfFontLibrary::Impl
{
    std::vector<std::string> searchPath;
    bool ttfStarted = false;
    std::string defaultPath;                                 // empty: the default face is missing
    std::unordered_map<std::string, std::string> paths;      // key → file ("" = use the default face)
    std::map<std::pair<std::string, int>, TTF_Font*> opened; // (file, size) → font
    std::set<std::string> warned;

    std::string FindFile(const std::string& _key) const;
    const std::string& PathOf(const std::string& _key);
    TTF_Font* Get(const std::string& _key, int _size);
};

namespace
{

// The key becomes a file name, so separators and dots are refused: "../x" fails at its first
// character and cannot lead to another folder.
bool IsSafeKey(const std::string& _key)
{
    if (_key.empty())
        return false;
    for (const char c : _key)
    {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum && c != '-' && c != '_')
            return false;
    }
    return true;
}

} // namespace

// The first folder holding the file wins, so the order of `searchPath` matters; subfolders are not
// searched. With the error_code overload, a folder that cannot be read counts as a miss instead of
// throwing.
std::string TtfFontLibrary::Impl::FindFile(const std::string& _key) const
{
    if (!IsSafeKey(_key))
        return {};
    for (const std::string& folder : searchPath)
    {
        std::error_code error;
        const std::filesystem::path file = std::filesystem::path(folder) / (_key + ".ttf");
        if (std::filesystem::is_regular_file(file, error))
            return file.string();
    }
    return {};
}

// Misses are stored too, so the disk is searched once per key and a font installed later is not
// noticed. The returned reference stays valid as the map grows, since unordered_map does not move
// its elements.
const std::string& TtfFontLibrary::Impl::PathOf(const std::string& _key)
{
    auto it = paths.find(_key);
    if (it == paths.end())
    {
        std::string file = FindFile(_key);
        if (file.empty() && !defaultPath.empty() && warned.insert(_key).second)
            Debug::LogWarning(fmt::format("Font \"{}\" not found; using \"{}\"", _key, UI::kDefaultFont));
        it = paths.emplace(_key, std::move(file)).first;
    }
    return it->second.empty() ? defaultPath : it->second;
}

// Without the default face this refuses every key, even one whose own file exists.
TTF_Font* TtfFontLibrary::Impl::Get(const std::string& _key, int _size)
{
    if (defaultPath.empty() || _size <= 0)
        return nullptr;
    const std::string& file = PathOf(_key);
    // Keyed by file rather than by key, so all keys that fall back to the default share one font
    // per size. The null goes in first and stays there if opening fails, so the error is logged
    // once and the file is not tried again.
    auto [it, added] = opened.emplace(std::make_pair(file, _size), nullptr);
    if (added)
    {
        it->second = TTF_OpenFont(file.c_str(), _size);
        if (it->second == nullptr)
            Debug::LogError(
                fmt::format("Cannot open the font {} at size {}: {}", file, _size, TTF_GetError()));
    }
    return it->second;
}

std::vector<std::string> TtfFontLibrary::DefaultSearchPath()
{
    return {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
            "/usr/share/fonts/truetype",        "/usr/local/share/fonts",  "/usr/share/fonts"};
}

TtfFontLibrary::TtfFontLibrary(std::vector<std::string> _searchPath) : m_Impl(std::make_unique<Impl>())
{
    m_Impl->searchPath = std::move(_searchPath);
    // Returning here leaves `defaultPath` empty, which makes IsReady false and keeps Get from
    // calling a library that has not started.
    if (TTF_Init() != 0)
    {
        Debug::LogError(fmt::format("Cannot start the font library: {}", TTF_GetError()));
        return;
    }
    m_Impl->ttfStarted = true;
    m_Impl->defaultPath = m_Impl->FindFile(UI::kDefaultFont);
    if (m_Impl->defaultPath.empty())
    {
        std::string folders;
        for (const std::string& folder : m_Impl->searchPath)
            folders += (folders.empty() ? "" : ", ") + folder;
        Debug::LogError(fmt::format("Font \"{}.ttf\" not found in: {}; text cannot be measured or drawn",
                                    UI::kDefaultFont, folders.empty() ? "(no folders)" : folders));
    }
}

TtfFontLibrary::~TtfFontLibrary()
{
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& [key, font] : m_Impl->opened)
        if (font != nullptr)
            TTF_CloseFont(font);
    if (m_Impl->ttfStarted)
        TTF_Quit();
}

bool TtfFontLibrary::IsReady() const
{
    return !m_Impl->defaultPath.empty();
}

float TtfFontLibrary::Ascent(const std::string& _font, int _size)
{
    TTF_Font* font = m_Impl->Get(_font, _size);
    return font != nullptr ? static_cast<float>(TTF_FontAscent(font)) : 0.0f;
}

// SDL_ttf gives the descent as a negative offset from the baseline; the sign is flipped, so -5 is
// returned as 5.
float TtfFontLibrary::Descent(const std::string& _font, int _size)
{
    TTF_Font* font = m_Impl->Get(_font, _size);
    return font != nullptr ? static_cast<float>(-TTF_FontDescent(font)) : 0.0f;
}

float TtfFontLibrary::LineHeight(const std::string& _font, int _size)
{
    TTF_Font* font = m_Impl->Get(_font, _size);
    return font != nullptr ? static_cast<float>(TTF_FontLineSkip(font)) : 0.0f;
}

float TtfFontLibrary::MeasureWidth(const std::string& _font, int _size, std::string_view _utf8)
{
    TTF_Font* font = m_Impl->Get(_font, _size);
    int width = 0;
    // The view may lack a terminating zero, which SDL_ttf needs, hence the copy into a string.
    if (font == nullptr || _utf8.empty() ||
        TTF_SizeUTF8(font, std::string(_utf8).c_str(), &width, nullptr) != 0)
        return 0.0f;
    return static_cast<float>(width);
}

// The surface SDL_ttf returns belongs to this method, so it is freed once its pixels are copied.
RgbaImage TtfFontLibrary::RenderText(const std::string& _font, int _size, const std::string& _utf8,
                                     Rgba8 _color)
{
    TTF_Font* font = m_Impl->Get(_font, _size);
    if (font == nullptr || _utf8.empty())
        return {};
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, _utf8.c_str(), SDL_Color{_color.r, _color.g, _color.b, _color.a});
    if (rendered == nullptr)
        return {};
    RgbaImage image = ImageFromSurface(rendered);
    SDL_FreeSurface(rendered);
    return image;
}

} // namespace Engine
