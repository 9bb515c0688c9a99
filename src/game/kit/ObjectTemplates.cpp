/*
 * Keeps a process-wide table that maps a path to a build recipe and to the object made from it.
 * Register stores only the recipe; Find creates the root and runs the build function on the first
 * lookup, then hands out the same object; Instantiate clones what Find returns. A path therefore
 * has to be registered before it is looked up.
 */
#include "game/kit/ObjectTemplates.h"

#include <engine/GameObject.h>
#include <engine/Log.h>

#include <fmt/format.h>

#include <functional>
#include <map>
#include <string>

namespace QF::Game::Kit
{
namespace
{

struct TemplateEntry
{
    std::string Name;
    ObjectTemplates::BuildFunction Build = nullptr;
    // Built on first use; templates live until the process ends.
    Engine::GameObject* Built = nullptr;
};

std::map<std::string, TemplateEntry, std::less<>>& Entries()
{
    static std::map<std::string, TemplateEntry, std::less<>> entries;
    return entries;
}

} // namespace

void ObjectTemplates::Register(std::string_view _path, std::string_view _name, BuildFunction _build)
{
    TemplateEntry& entry = Entries()[std::string(_path)];
    if (entry.Name == _name && entry.Build == _build)
        return;
    // Built is left out and so falls back to null, which makes the next Find build again.
    entry = TemplateEntry{std::string(_name), _build};
}

Engine::GameObject* ObjectTemplates::Find(std::string_view _path)
{
    const auto found = Entries().find(_path);
    if (found == Entries().end())
    {
        Engine::Debug::LogError(fmt::format("No object template is built for \"{0}\"", _path));
        return nullptr;
    }
    TemplateEntry& entry = found->second;
    if (entry.Built == nullptr)
    {
        // Stored before the build runs, so a build function that looks up its own path gets this
        // root instead of recursing.
        entry.Built = Engine::GameObject::CreateTemplate(entry.Name);
        entry.Build(*entry.Built);
    }
    return entry.Built;
}

Engine::GameObject* ObjectTemplates::Instantiate(const Db::ObjectTemplateRef& _template,
                                                 Engine::GameObject* _parent)
{
    const Engine::GameObject* original = Find(_template);
    return original != nullptr ? Engine::GameObject::InstantiateLocal(*original, _parent) : nullptr;
}

} // namespace QF::Game::Kit
