#pragma once

#include <db/ValueTypes.h>

#include <string_view>

namespace Engine
{
class GameObject;
}

namespace QF::Game::Kit
{

// The object templates of the game, built in code and found by the template path that the database
// names (a SharedPrefabs row's Prefab, ObjectTemplateRef.Path). Each subsystem registers its own at start-up;
// each is built once, on first use; it lives in no scene and receives no hooks, only its clones do.
class ObjectTemplates
{
public:
    // Builds a template's content under its root object.
    using BuildFunction = void (*)(Engine::GameObject& _root);

    ObjectTemplates() = delete;

    // The template at `_path` is an object named `_name` built by `_build`. Registering the same again keeps
    // the template already built; another name or build function replaces it, built anew on its next use.
    static void Register(std::string_view _path, std::string_view _name, BuildFunction _build);

    // The template at this path; none (logged as an error) for a path no template is registered for.
    static Engine::GameObject* Find(std::string_view _path);
    static Engine::GameObject* Find(const Db::ObjectTemplateRef& _template) { return Find(_template.Path); }
    // A clone of the template under `_parent` at local zero; none for an unknown path.
    static Engine::GameObject* Instantiate(const Db::ObjectTemplateRef& _template,
                                           Engine::GameObject* _parent);
};

} // namespace QF::Game::Kit
