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
// names (a SharedPrefabs row's Prefab, ObjectTemplateRef.Path). Each is built once, on first use; it lives
// in no scene and receives no hooks, only its clones do.
class ObjectTemplates
{
public:
    ObjectTemplates() = delete;

    static constexpr std::string_view kTip = "prefab/tip";
    static constexpr std::string_view kUnlockerChest = "prefab/unlocker-chest";
    // The guest manager's guest template.
    static constexpr std::string_view kCustomer = "prefab/guest";
    // The guest manager's investor template.
    static constexpr std::string_view kInvestor = "prefab/investor";

    // The template at this path; none (logged as an error) for a path no template is built for.
    static Engine::GameObject* Find(std::string_view _path);
    static Engine::GameObject* Find(const Db::ObjectTemplateRef& _template) { return Find(_template.Path); }
    // A clone of the template under `_parent` at local zero; none for an unknown path.
    static Engine::GameObject* Instantiate(const Db::ObjectTemplateRef& _template,
                                           Engine::GameObject* _parent);
};

} // namespace QF::Game::Kit
