/*
 * Runs a worker's chain of steps and shows its progress. Initialize finds the owner, which DOWork
 * and the label both read. DOWork then awaits one DOStep after another while CanContinue holds and
 * rewrites the label after each.
 */
#include "game/characters/VehicleBrain.h"

#include "game/characters/Plane.h"

#include <engine/GameObject.h>
#include <engine/LogWhenStopped.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/Text.h>

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace QF::Game::Components::Characters::Planes
{
namespace
{

// The class name without its namespaces ("WorkerAction_WaitForWork"); template arguments stay whole.
std::string ShortTypeName(const std::type_info& _type)
{
    int status = 0;
    // The demangler allocates its result with malloc, so free must release it; when it fails, the
    // mangled name is used.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(_type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled != nullptr ? demangled.get() : _type.name();
    // The search for the last "::" starts at the first '<', so one inside template arguments is
    // not taken: "A::B<C::D>" becomes "B<C::D>".
    if (const auto last = name.rfind("::", name.find('<')); last != std::string::npos)
        name.erase(0, last + 2);
    return name;
}

} // namespace

void VehicleBrain::Initialize()
{
    owner = GetComponentInParent<Plane>(true);
    AIBrain::Initialize();
}

void VehicleBrain::WriteInfoText() const
{
    const Plane* plane = owner.Get();
    Engine::UI::Text* label = plane != nullptr ? plane->m_InfoText.Get() : nullptr;
    if (label == nullptr)
        return;
    const Action* step = CurrentAction();
    label->SetText(fmt::format("{0}-> {1}", step != nullptr ? ShortTypeName(typeid(*step)) : std::string(),
                               plane->gameObject().GetInstanceID()));
}

Engine::Task<void> VehicleBrain::DOWork()
{
    // A local of the coroutine, so it is destroyed however the chain ends, by return or by
    // exception.
    const IdleOnExit idle(*this);
    if (const Plane* plane = owner.Get())
        if (Engine::FeedbackPlayer* idleFeedback = plane->FbIdle.Get())
            idleFeedback->StopFeedbacks();
    Engine::LogWhenStopped stopped{std::string(kCanceled)};
    while (CanContinue())
    {
        co_await stopped.Wait(DOStep());
        WriteInfoText();
    }
}

} // namespace QF::Game::Components::Characters::Planes
