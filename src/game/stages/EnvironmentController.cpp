/*
 * Shows, hides and animates a floor's scenery according to the player's environment setting, the
 * floor's lock and requests for a pop-in. UpdateList pairs the objects with their rest positions
 * by index, and both the direct path and the animated one read those positions through RestOf.
 * CheckEnvironmentActive puts the objects in their final state at once, while
 * UpgradeEnvironmentObjects runs one task per object inside a single routine slot. Stopping that
 * slot leaves objects midway, so a cancel is followed by a check wherever the final state is
 * wanted.
 */
#include "game/stages/EnvironmentController.h"

#include "core/managers/SettingsManager.h"
#include "game/floors/CentralAirport.h"

#include <DB_PlayerSettings.h>
#include <engine/GameObject.h>
#include <engine/LogWhenStopped.h>
#include <engine/Scheduler.h>
#include <engine/Time.h>
#include <engine/WhenAll.h>

#include <algorithm>
#include <string>

namespace QF::Game::Components::Stages::Upgrade
{
namespace
{

bool IsEnvironmentOn()
{
    return DB_PlayerSettings::E_Default()->IsEnvironmentOn();
}

void SetActive(const Engine::Handle<Engine::GameObject>& _object, bool _active)
{
    if (Engine::GameObject* object = _object.Get())
        object->SetActive(_active);
}

} // namespace

void EnvironmentController::OnEnabled()
{
    if (auto* settings = Core::Managers::SettingsManager::Instance())
        m_Connections +=
            settings->onEnvironmentSettingsChanged.Connect([this](bool _isOn) { SettingsChange(_isOn); });
}

void EnvironmentController::SettingsChange(bool /*_isOn*/)
{
    // The pop-in is stopped before the state is applied, otherwise its later frames would write
    // scale and position over what the check has just set.
    CancelUpgrade();
    CheckEnvironmentActive();
}

void EnvironmentController::Initialize(CentralAirport& _centralAirport)
{
    m_CentralAirport = &_centralAirport;
    CheckEnvironmentActive();
}

void EnvironmentController::CancelUpgrade()
{
    m_PopIn.Stop();
}

void EnvironmentController::CheckEnvironmentActive()
{
    if (!IsEnvironmentOn())
    {
        SetActive(m_EnvironmentContainer, false);
        return;
    }
    SetActive(m_EnvironmentContainer, true);
    const CentralAirport* floor = m_CentralAirport.Get();
    // No floor counts as open, so scenery without an assigned floor is shown whenever the setting
    // is on.
    const bool locked = floor != nullptr && floor->IsLocked();
    for (std::size_t i = 0; i < m_EnvironmentObjects.size(); ++i)
    {
        Engine::GameObject* object = m_EnvironmentObjects[i].Get();
        if (object == nullptr)
            continue;
        object->SetActive(!locked);
        if (!locked)
        {
            // An open floor shows all of its scenery, also after a pop-in that was cancelled or skipped.
            object->transform().localScale = Engine::Vector3::one();
            object->transform().localPosition = RestOf(i);
        }
    }
}

void EnvironmentController::UpdateList()
{
    m_EnvironmentObjects.clear();
    m_RestPositions.clear();
    Engine::GameObject* container = m_EnvironmentContainer.Get();
    if (container == nullptr)
        return;
    std::vector<Engine::GameObject*> children;
    for (const auto& child : container->children())
        children.push_back(child.get());
    // The sort reads local z, so the pop-in order is set by where the objects stand: z values 5,
    // 1, 3 pop in as 1, 3, 5.
    std::ranges::stable_sort(
        children, {}, [](const Engine::GameObject* _object) { return _object->transform().localPosition.z; });
    for (Engine::GameObject* child : children)
    {
        m_EnvironmentObjects.emplace_back(child);
        // Both lists grow together, which keeps index i on the same object in each. The position
        // is taken as it is now, so this must not run during a pop-in: an object still dropping
        // would get its momentary place recorded as its rest.
        m_RestPositions.push_back(child->transform().localPosition);
    }
}

Engine::Vector3 EnvironmentController::RestOf(std::size_t _index) const
{
    // The object list is public and can be filled without UpdateList; an object with no recorded
    // position rests where it currently is.
    if (_index < m_RestPositions.size())
        return m_RestPositions[_index];
    const Engine::GameObject* object = m_EnvironmentObjects[_index].Get();
    return object != nullptr ? object->transform().localPosition : Engine::Vector3{};
}

void EnvironmentController::UpgradeEnvironmentObjects()
{
    if (!IsEnvironmentOn())
        return;
    // Not awaited: the pop-in is this component's routine.
    m_PopIn.Restart(*this, [this](Engine::CancellationToken _token)
                    { return UpgradeEnvironmentObjectsAsync(_token); });
}

Engine::Task<void> EnvironmentController::UpgradeEnvironmentObjectsAsync(Engine::CancellationToken _token)
{
    Engine::LogWhenStopped stopped{std::string(kPopInCanceled)};
    std::vector<Engine::Task<void>> popIns;
    for (std::size_t i = 0; i < m_EnvironmentObjects.size(); ++i)
    {
        const Engine::Handle<Engine::GameObject> object = m_EnvironmentObjects[i];
        if (!object)
            continue;
        object->SetActive(false);
        // With a delay of 2, objects 0, 1 and 2 start after 0, 2 and 4 seconds. An empty entry is
        // skipped but still uses up its index, so it leaves a gap in the sequence.
        popIns.push_back(LerpScaleAndPosition(object, RestOf(i), delay * static_cast<float>(i), _token));
    }
    co_await stopped.Wait(Engine::WhenAll(std::move(popIns)));
    SetActive(m_EnvironmentContainer, true);
}

Engine::Task<void> EnvironmentController::LerpScaleAndPosition(Engine::Handle<Engine::GameObject> _object,
                                                               Engine::Vector3 _rest, float _startDelay,
                                                               Engine::CancellationToken _token)
{
    // The name is copied up front because the object may already be destroyed when the message
    // needs it.
    const std::string objectName = _object ? _object->name : std::string();
    Engine::LogWhenStopped stopped(objectName + std::string(kObjectCanceled));
    co_await stopped.Wait(Engine::Scheduler::WaitForSeconds(_startDelay, _token));
    // The object can be destroyed during a wait, so the handle is tested again after each one
    // before it is used.
    if (!_object)
        co_return;
    _object->SetActive(true);
    const Engine::Vector3 start = _rest + Engine::Vector3{0.0f, m_Height, 0.0f};
    _object->transform().localPosition = start;
    float elapsed = 0.0f;
    while (elapsed < duration)
    {
        // Time is added after the pose is set, so the first pass shows scale 0 at the full height.
        // With duration 2 and height 10, elapsed 1 gives t = 0.5: half size, 5 units above the
        // rest position.
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        _object->transform().localScale = {t, t, t};
        _object->transform().localPosition = start + (_rest - start) * t;
        elapsed += Engine::Time::deltaTime();
        co_await stopped.Wait(Engine::Scheduler::NextFrame(_token));
        if (!_object)
            co_return;
    }
    // The loop ends without ever posing t = 1, so the exact final pose is set here. A duration of
    // 0 skips the loop and puts the object in place at once.
    _object->transform().localScale = Engine::Vector3::one();
    _object->transform().localPosition = _rest;
}

} // namespace QF::Game::Components::Stages::Upgrade
