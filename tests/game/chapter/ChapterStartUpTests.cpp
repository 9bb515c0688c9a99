#include "game/characters/WorkerSceneTest.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/WalletManager.h"
#include "game/characters/CustomerTemplate.h"
#include "game/floors/CentralAirport.h"
#include "game/floors/UICentralAirportUnlockWindow.h"
#include "game/managers/CustomerManager.h"

#include <DB_Chapter.h>
#include <DB_Currency.h>
#include <DB_StatsBase.h>
#include <engine/Component.h>
#include <engine/GameObject.h>

#include <string>
#include <vector>

namespace
{

using QF::Game::Managers::CustomerManager;

// What the chapter start had done at a moment: stages started, workers listed, unlock windows shown, waiting
// points set.
struct StartUpState
{
    bool StagesStarted = false;
    bool WorkersListed = false;
    bool UnlockWindowShown = false;
    bool WaitingPointsSet = false;

    friend bool operator==(const StartUpState&, const StartUpState&) = default;
};

// The last stage's first floor, found in the scene (its stage lists it only once started).
FloorTests::CentralAirport& LastStageFloor()
{
    auto& chapter = *QF::Game::Components::Chapter::ChapterController::Instance();
    return *chapter.m_ListStageController.back()
                ->GetComponentsInChildren<FloorTests::CentralAirport>(true)
                .front();
}

StartUpState Now()
{
    auto& chapter = *QF::Game::Components::Chapter::ChapterController::Instance();
    StartUpState state;
    state.StagesStarted =
        !chapter.m_ListStageController.back()->centralAirports.empty() && !LastStageFloor().airports.empty();
    state.WorkersListed = !QF::Game::Managers::WorkManager::Instance()->Workers.empty();
    state.UnlockWindowShown = LastStageFloor().UnlockWindow->IsVisible();
    state.WaitingPointsSet =
        !QF::Game::Components::Elevator::ElevatorManager::Instance()->m_WaitingPointDataList.empty();
    return state;
}

// On the first guest: what the chapter start had done when the guest loop created it.
class StartUpProbe : public Engine::Component
{
public:
    static inline std::vector<StartUpState> s_Seen;

protected:
    void OnEnabled() override { s_Seen.push_back(Now()); }
};

class ChapterStartUpTest : public WorkerSceneTest
{
protected:
    void TearDown() override
    {
        StartUpProbe::s_Seen.clear();
        if (m_ProbeGuest != nullptr)
            Engine::GameObject::Destroy(m_ProbeGuest);
        WorkerSceneTest::TearDown();
    }

    Engine::GameObject* m_ProbeGuest = nullptr;
};

TEST_F(ChapterStartUpTest,
       StagesThenGuestsThenWorkersWorkQueueUnlockWindowsAndWaitingPointsAndIncomeOnlyInGame)
{
    OpenRooms();
    ChapterRow(0)->SetBaseCustomerCount(1);
    auto& level = Level();
    level.StartRoutine(level.DOInitialization());
    ASSERT_TRUE(TapDriver::WaitUntil([] { return CustomerManager::Instance() != nullptr; }, kLoadFrames));
    // Before the stages start: the chapter's guests carry the probe.
    m_ProbeGuest = Engine::GameObject::CreateTemplate("ProbeGuest");
    QF::Game::Components::Characters::Customers::BuildCustomerTemplate(*m_ProbeGuest);
    m_ProbeGuest->AddComponent<StartUpProbe>();
    CustomerManager::Instance()->CustomerTemplate = m_ProbeGuest;
    std::vector<StartUpState> atWindowShow;
    Engine::Connections connections;
    auto& window = *LastStageFloor().UnlockWindow;
    connections += window.ActionShowStart.Connect([&atWindowShow] { atWindowShow.push_back(Now()); });

    auto& cash = *QF::Core::Managers::WalletManager::Instance()->GetCurrencyBalance(DB_Currency::E_Cash());
    // Nothing is spent: the balance rises above the stage's start cash only by income.
    const Db::BigInteger startCash = DB_StatsBase::E_Default()->StageStartCash();
    bool earnedEarly = false;
    for (int frame = 0; frame < kLoadFrames && Game().GameState != GameManager::eGameState::Game; ++frame)
    {
        RunFrame();
        earnedEarly = earnedEarly || cash.Amount() > startCash;
    }
    ASSERT_EQ(Game().GameState, GameManager::eGameState::Game);
    EXPECT_FALSE(earnedEarly) << "no income before Game";

    ASSERT_EQ(StartUpProbe::s_Seen.size(), 1u);
    EXPECT_EQ(StartUpProbe::s_Seen.front(), (StartUpState{.StagesStarted = true})) << "stages, then guests";
    ASSERT_EQ(atWindowShow.size(), 1u);
    EXPECT_TRUE(atWindowShow.front().WorkersListed) << "workers and work queue, then unlock windows";
    EXPECT_FALSE(atWindowShow.front().WaitingPointsSet) << "unlock windows, then waiting points";
    EXPECT_EQ(Now(), (StartUpState{.StagesStarted = true,
                                   .WorkersListed = true,
                                   .UnlockWindowShown = true,
                                   .WaitingPointsSet = true}));

    // The lobby's worker checks the guest in once Game has come: the first income.
    EXPECT_GT(FramesUntil([&] { return cash.Amount() > startCash; }, 30 * kFramesPerSecond), 0);
}

} // namespace
