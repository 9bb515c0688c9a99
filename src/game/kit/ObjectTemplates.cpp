#include "game/kit/ObjectTemplates.h"

#include "game/characters/CustomerTemplate.h"
#include "game/characters/Investor.h"
#include "game/floors/FloorTemplates.h"

#include <engine/GameObject.h>
#include <engine/Log.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

namespace QF::Game::Kit
{
namespace
{

struct TemplateEntry
{
    std::string_view Path;
    std::string_view Name;
    void (*Build)(Engine::GameObject& _root);
};

constexpr std::array kTemplates = {
    TemplateEntry{ObjectTemplates::kTip, "Tip", &Components::BuildTipTemplate},
    TemplateEntry{ObjectTemplates::kUnlockerChest, "UnlockerChest", &Components::BuildUnlockerChestTemplate},
    TemplateEntry{ObjectTemplates::kCustomer, "Customer",
                  &Components::Characters::Customers::BuildCustomerTemplate},
    TemplateEntry{ObjectTemplates::kInvestor, "Investor",
                  &Components::Characters::Customers::BuildInvestorTemplate},
};

// Built templates by path (templates live until the process ends).
std::unordered_map<std::string_view, Engine::GameObject*>& Built()
{
    static std::unordered_map<std::string_view, Engine::GameObject*> built;
    return built;
}

} // namespace

Engine::GameObject* ObjectTemplates::Find(std::string_view _path)
{
    const auto* entry = std::ranges::find(kTemplates, _path, &TemplateEntry::Path);
    if (entry == kTemplates.end())
    {
        Engine::Debug::LogError(fmt::format("No object template is built for \"{0}\"", _path));
        return nullptr;
    }
    Engine::GameObject*& built = Built()[entry->Path];
    if (built == nullptr)
    {
        built = Engine::GameObject::CreateTemplate(std::string(entry->Name));
        entry->Build(*built);
    }
    return built;
}

Engine::GameObject* ObjectTemplates::Instantiate(const Db::ObjectTemplateRef& _template,
                                                 Engine::GameObject* _parent)
{
    const Engine::GameObject* original = Find(_template);
    return original != nullptr ? Engine::GameObject::InstantiateLocal(*original, _parent) : nullptr;
}

} // namespace QF::Game::Kit
