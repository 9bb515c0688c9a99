#pragma once

#include "game/characters/CharacterSceneTest.h"

#include "game/characters/CharacterTemplates.h"
#include "game/characters/Customer.h"
#include "game/characters/CustomerAction_DoWork.h"
#include "game/characters/CustomerAction_Exit.h"
#include "game/characters/CustomerAction_MoveNextAction.h"
#include "game/characters/CustomerAction_WaitReception.h"
#include "game/characters/CustomerBrain.h"
#include "game/characters/CustomerWorkTracker.h"
#include "game/kit/ObjectTemplates.h"
#include "game/managers/WorkManager.h"

#include <DB_StatsBase.h>
#include <engine/Time.h>
#include <engine/ui/Text.h>
#include <engine/world/ParticleSystem.h>

#include <functional>
#include <string>
#include <vector>

// Guests made from the guest template by hand, as the guest manager makes them.
namespace Guests
{

using Customer = QF::Game::Components::Characters::Customers::Customer;

// A clone of the guest template at `_position`, not started.
inline Customer& NewGuest(Engine::Vector3 _position, int _totalWorkCount = 3)
{
    const Engine::GameObject* original =
        QF::Game::Kit::ObjectTemplates::Find(QF::Game::Components::Characters::kCustomerTemplate);
    Engine::GameObject& object =
        *Engine::GameObject::Instantiate(*original, _position, Engine::Quaternion::identity());
    Customer& guest = *object.GetComponent<Customer>();
    guest.WorkTracker->totalWorkCount = _totalWorkCount;
    return guest;
}
// A guest started as the guest manager starts it: its chain runs up to its first wait.
inline Customer& PlaceGuest(Engine::Vector3 _position, int _totalWorkCount = 3)
{
    Customer& guest = NewGuest(_position, _totalWorkCount);
    guest.Initialize();
    return guest;
}
// The first of Chapter1's guest spawn points, and others beside it.
inline Engine::Vector3 GuestSpawn(int _index)
{
    return {4.6f, 0.0f, 1.3f + 0.6f * static_cast<float>(_index)};
}

} // namespace Guests

// Chapter1's scene started (its work queue with it, no worker set up: jobs only queue), and guests placed by
// hand from the guest template.
class GuestSceneTest : public CharacterSceneTest
{
protected:
    using Customer = QF::Game::Components::Characters::Customers::Customer;
    using CustomerWorkTracker = QF::Game::Components::Characters::Customers::CustomerWorkTracker;
    using WaitReception = QF::Game::Components::Characters::Customers::AI::CustomerAction_WaitReception;
    using MoveNextAction = QF::Game::Components::Characters::Customers::AI::CustomerAction_MoveNextAction;
    using DoWork = QF::Game::Components::Characters::Customers::AI::CustomerAction_DoWork;
    using Exit = QF::Game::Components::Characters::Customers::AI::CustomerAction_Exit;
    using WorkManager = QF::Game::Managers::WorkManager;

    // Frames of a 300 ms wait at 60 frames a second.
    static constexpr int kPauseFrames = 18;
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override
    {
        CharacterSceneTest::SetUp();
        Start();
    }

    static WorkManager& Work() { return *WorkManager::Instance(); }
    // Buys the rooms' floor (stage 1), which opens its first room.
    static void BuyRooms()
    {
        Cash().AddBalance(Db::BigInteger(1'000'000'000), "Test");
        ASSERT_TRUE(FloorAt(1).UnlockStation());
    }
    static Station_Reception& Reception()
    {
        return *dynamic_cast<Station_Reception*>(FloorAt(0).airports.front().Get());
    }
    static Station& Slot(int _stage, const std::string& _name) { return *FloorAt(_stage).GetSlot(_name); }
    static StationWorkLogic::StationWorkPoint& PointOf(Station& _station, std::size_t _index = 0)
    {
        return _station.m_StationWorkLogic->workPoints.at(_index);
    }
    static Engine::Vector3 GuestSpawn(int _index) { return Guests::GuestSpawn(_index); }
    static Customer& NewGuest(Engine::Vector3 _position, int _totalWorkCount = 3)
    {
        return Guests::NewGuest(_position, _totalWorkCount);
    }
    static Customer& PlaceGuest(Engine::Vector3 _position, int _totalWorkCount = 3)
    {
        return Guests::PlaceGuest(_position, _totalWorkCount);
    }
    static CustomerWorkTracker& Tracker(const Customer& _guest) { return *_guest.WorkTracker; }
    static bool IsAngry(const Customer& _guest) { return _guest.m_AngryParticle->isPlaying(); }
    static std::string InfoOf(const Customer& _guest) { return _guest.m_InfoText->text(); }
    // The jobs queued for `_station`.
    static int JobsAt(const Station& _station)
    {
        int count = 0;
        for (const auto& work : Work().workQueue)
            count += work->station.Get() == &_station ? 1 : 0;
        return count;
    }
    // Runs frames until `_done` holds (true) or `_maxSeconds` of game time have passed (false).
    static bool RunUntil(const std::function<bool()>& _done, float _maxSeconds = 60.0f)
    {
        const int frames = static_cast<int>(_maxSeconds * 60.0f);
        for (int i = 0; i < frames; ++i)
        {
            if (_done())
                return true;
            RunFrame();
        }
        return _done();
    }
    static bool AtHeadOfReception(const Customer& _guest) { return _guest.m_SpeechContainer->activeSelf(); }
};
