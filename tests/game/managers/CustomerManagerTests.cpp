#include "game/characters/CharacterSceneTest.h"
#include "support/CaseName.h"
#include "support/PlayerLevel.h"
#include "support/PublishingGameManager.h"

#include "core/managers/AdManager.h"
#include "game/characters/Customer.h"
#include "game/characters/CustomerMovement.h"
#include "game/characters/Investor.h"
#include "game/managers/CustomerManager.h"
#include "game/simulation/LiveCustomers.h"

#include <DB_Chapter.h>
#include <DB_CurrencyBalance.h>
#include <DB_PlayerLevel.h>
#include <DB_StatsBase.h>
#include <DB_StatsPlayer.h>
#include <engine/GameObject.h>
#include <engine/Time.h>
#include <platform/ads/AdMediation.h>
#include <platform/ads/SimulatedAdMediation.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using QF::Game::Components::Characters::Customers::Customer;
using QF::Game::Components::Characters::Customers::Investor;
using QF::Game::Managers::CustomerManager;
using GameManager = QF::Core::Managers::GameManager;

constexpr int kFps = 60;

int Frames(double _seconds)
{
    return static_cast<int>(_seconds * kFps + 0.5);
}

// Chapter1 loaded and its stages started, with a game manager (its state set by the tests) and an ad manager
// whose rewarded ad is ready only once a test loads one. The guest loops start when a test calls Initialize.
class CustomerManagerTest : public CharacterSceneTest
{
protected:
    void SetUp() override
    {
        CharacterSceneTest::SetUp();
        Build("GuestManagers",
              []
              {
                  Engine::GameObject::Create("Game")->AddComponent<PublishingGameManager>();
                  Engine::GameObject::Create("Ads")->AddComponent<QF::Core::Managers::AdManager>();
              });
        GameManager::Instance()->GameState = GameManager::eGameState::Game;
        Start();
        SetPlayerLevel(1);
        Stats()->SetInvestorStartTime(1.0f);
        Stats()->SetInvestorSpawnCoolDown(2.0f);
        Stats()->SetInvestorStayDuration(3.0f);
    }

    static CustomerManager& Guests() { return *CustomerManager::Instance(); }
    static void RunFrames(int _count)
    {
        for (int i = 0; i < _count; ++i)
            RunFrame();
    }
    static DB_StatsBase::Ptr Stats() { return DB_StatsBase::E_Default(); }
    static void SetGuests(int _count, float _interval)
    {
        ChapterRow(0)->SetBaseCustomerCount(_count);
        Stats()->SetCustomerSpawnInterval(_interval);
    }
    static void SetPlayerLevel(int _level) { TestSupport::SetPlayerLevel(_level); }
    static void LoadRewardedAd()
    {
        Platform::Ads::AdMediation::Simulation()->LoadRewardedAd(
            QF::Core::Managers::AdManager::REWARDED_UNIT_ID());
    }
    static bool AdReady() { return QF::Core::Managers::AdManager::Instance()->IsRewardedAdReady(); }
    static Customer& GuestAt(std::size_t _index) { return *Guests().spawnedCustomers.at(_index); }
    // What the guest's exit step does: the event, then the object goes.
    static void Leave(Customer& _guest)
    {
        _guest.OnCustomerDestroyed.Invoke(&_guest);
        Engine::GameObject::Destroy(&_guest.gameObject());
    }
    // Frames from now until the listed guests first number `_count`; -1 when not within `_maxFrames`.
    static int FramesUntilCount(std::size_t _count, int _maxFrames)
    {
        for (int frame = 0; frame <= _maxFrames; ++frame)
        {
            if (Guests().spawnedCustomers.size() == _count)
                return frame;
            RunFrame();
        }
        return -1;
    }
};

// A guest count and spawn interval, and the frames (from Initialize) at which guests are created.
struct SpawnCase
{
    std::string Name;
    int Count = 0;
    float Interval = 0.0f;
    std::vector<int> CreatedAt;
};

using TestSupport::PrintTo;

class SpawnTest : public CustomerManagerTest, public testing::WithParamInterface<SpawnCase>
{
};

TEST_P(SpawnTest, GuestsAreCreatedOneIntervalApartUpToTheChapterCount)
{
    const SpawnCase& c = GetParam();
    SetGuests(c.Count, c.Interval);
    std::vector<int> createdAt;
    Guests().Initialize();
    const int span = c.CreatedAt.empty() ? Frames(5.0) : c.CreatedAt.back() + Frames(3.0);
    for (int frame = 0; frame <= span; ++frame)
    {
        while (createdAt.size() < Guests().spawnedCustomers.size())
            createdAt.push_back(frame);
        RunFrame();
    }
    EXPECT_EQ(createdAt, c.CreatedAt);
    EXPECT_EQ(Guests().CurrentCustomerCount(), c.Count);
    EXPECT_EQ(QF::Game::Simulation::LiveCustomers().CurrentCustomerCount(), c.Count)
        << "the live-guest source";
    for (const auto& guest : Guests().spawnedCustomers)
    {
        ASSERT_TRUE(guest);
        EXPECT_EQ(guest->gameObject().transform().parent(), nullptr) << "at the top level";
    }
}

// The first guest is created inside Initialize; a 2 s wait is 120 frames, 0.25 s 15; a wait is due in the
// frame after the one it ends in.
INSTANTIATE_TEST_SUITE_P(
    Chapter1, SpawnTest,
    testing::Values(SpawnCase{.Name = "NoGuestsAtCountZero", .Interval = 2.0f, .CreatedAt = {}},
                    SpawnCase{.Name = "FiveGuestsTwoSecondsApart",
                              .Count = 5,
                              .Interval = 2.0f,
                              .CreatedAt = {0, 120, 240, 360, 480}},
                    SpawnCase{.Name = "IntervalTruncatedToMilliseconds",
                              .Count = 3,
                              .Interval = 0.2509f,
                              .CreatedAt = {0, 15, 30}}),
    TestSupport::CaseName());

TEST_F(CustomerManagerTest, ALeaverIsReplacedWithinASecondAndARaisedCountIsFilled)
{
    SetGuests(5, 2.0f);
    Guests().Initialize();
    ASSERT_GE(FramesUntilCount(5, Frames(9.0)), 0);
    RunFrames(Frames(3.0)); // settled into the one-second waits

    const Engine::Handle<Customer> leaver(&GuestAt(1));
    Leave(*leaver);
    EXPECT_EQ(Guests().CurrentCustomerCount(), 4);
    EXPECT_EQ(std::ranges::count(Guests().spawnedCustomers, leaver), 0);
    const int replacedAfter = FramesUntilCount(5, kFps + 1);
    EXPECT_GE(replacedAfter, 1);
    EXPECT_LE(replacedAfter, kFps + 1) << "within a second";

    // The count is read at every test: a raised count is filled one interval apart.
    RunFrames(Frames(3.0));
    ChapterRow(0)->SetBaseCustomerCount(7);
    const int sixth = FramesUntilCount(6, kFps + 1);
    EXPECT_GE(sixth, 1);
    const int seventh = FramesUntilCount(7, Frames(2.0) + 1);
    EXPECT_GE(seventh, Frames(2.0));
    RunFrames(Frames(4.0));
    EXPECT_EQ(Guests().CurrentCustomerCount(), 7);
}

TEST_F(CustomerManagerTest, DisablingTheManagerEndsTheGuestLoopWithItsMessage)
{
    SetGuests(3, 1.0f);
    Guests().Initialize();
    RunFrame();
    Guests().SetEnabled(false);
    RunFrames(Frames(3.0));
    EXPECT_EQ(Guests().spawnedCustomers.size(), 1u);
    EXPECT_EQ(LinesWith(std::string(CustomerManager::kSpawnLoopCanceled)).size(), 1u);
}

// Investor timings in seconds from Initialize (start delay 1 s, cooldown 2 s, stay 3 s): when the level
// reaches 2, when a rewarded ad becomes ready, when the player taps it; and the visits seen.
struct InvestorCase
{
    std::string Name;
    double LevelTwoAt = 0.0; // < 0: never
    double AdReadyAt = 0.0;
    double TapAt = -1.0; // < 0: no tap
    struct Visit
    {
        double From;
        double To;
    };
    std::vector<Visit> Visits;
};

class InvestorTest : public CustomerManagerTest, public testing::WithParamInterface<InvestorCase>
{
};

TEST_P(InvestorTest, TheInvestorComesAtLevelTwoWithAnAdReadyStaysAndComesAgain)
{
    const InvestorCase& c = GetParam();
    SetGuests(0, 1.0f);
    if (c.LevelTwoAt == 0.0)
        SetPlayerLevel(2);
    if (c.AdReadyAt == 0.0)
        LoadRewardedAd();
    Guests().Initialize();
    std::vector<InvestorCase::Visit> visits;
    bool present = false;
    const int span = Frames(14.0);
    for (int frame = 0; frame <= span; ++frame)
    {
        const double now = static_cast<double>(frame) / kFps;
        if (c.LevelTwoAt > 0.0 && frame == Frames(c.LevelTwoAt))
            SetPlayerLevel(2);
        if (c.AdReadyAt > 0.0 && frame == Frames(c.AdReadyAt))
            LoadRewardedAd();
        Investor* investor = Guests().spawnedInvestor.Get();
        if (c.TapAt > 0.0 && frame == Frames(c.TapAt) && investor != nullptr)
            investor->Interact();
        investor = Guests().spawnedInvestor.Get();
        if ((investor != nullptr) != present)
        {
            present = !present;
            if (present)
                visits.push_back({now, -1.0});
            else
                visits.back().To = now;
        }
        RunFrame();
    }
    ASSERT_EQ(visits.size(), c.Visits.size());
    for (std::size_t i = 0; i < visits.size(); ++i)
    {
        // A wait ends at most a frame or two after its length (the frame it is due in, then ours).
        EXPECT_NEAR(visits[i].From, c.Visits[i].From, 2.5 / kFps) << "visit " << i;
        EXPECT_NEAR(visits[i].To, c.Visits[i].To, 2.5 / kFps) << "visit " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chapter1, InvestorTest,
    testing::Values(
        InvestorCase{.Name = "NeverAtLevelOne", .LevelTwoAt = -1.0, .Visits = {}},
        // 1 s start, 2 s cooldown, 3 s stay, 2 s cooldown, 3 s stay …
        InvestorCase{.Name = "LevelTwoFromTheStart", .Visits = {{3, 6}, {8, 11}, {13, -1}}},
        // The level is tested at 0 s and 5 s: the first visit at 5 + 1 + 2 s.
        InvestorCase{.Name = "LevelTestedEveryFiveSeconds", .LevelTwoAt = 2.0, .Visits = {{8, 11}, {13, -1}}},
        // Each pass waits for a ready ad before its cooldown.
        InvestorCase{.Name = "NotBeforeAnAdIsReady", .AdReadyAt = 5.0, .Visits = {{7, 10}, {12, -1}}},
        // Tapped at 4 s, gone at once; the stay still runs to 6 s, the next comes at 8 s.
        InvestorCase{
            .Name = "TappedAwayNotRemovedAgain", .TapAt = 4.0, .Visits = {{3, 4}, {8, 11}, {13, -1}}}),
    TestSupport::CaseName());

TEST_F(CustomerManagerTest, TheInvestorWalksToItsWaitPointAtTwiceItsStartSpeed)
{
    SetGuests(0, 1.0f);
    SetPlayerLevel(2);
    LoadRewardedAd();
    Guests().Initialize();
    int frames = 0;
    while (!Guests().spawnedInvestor && frames++ < Frames(4.0))
        RunFrame();
    Investor* investor = Guests().spawnedInvestor.Get();
    ASSERT_NE(investor, nullptr);
    EXPECT_EQ(investor->gameObject().transform().parent(), &Guests().vipCustomerSpawnPoint->transform());
    // A plain movement doubles its speed at a speed change: 1 becomes 2, not CustomerWalkSpeed.
    EXPECT_FLOAT_EQ(investor->CharacterMovement->Speed, 2.0f);
    const Engine::Vector3 wait = Guests().vipCustomerWaitPoint->transform().position();
    const Engine::Handle<Investor> handle(investor);
    RunFrames(Frames(2.5));
    ASSERT_TRUE(handle);
    const Engine::Vector3 at = handle->transform().position();
    EXPECT_NEAR(at.x, wait.x, 0.1f);
    EXPECT_NEAR(at.z, wait.z, 0.1f);
}

TEST_F(CustomerManagerTest, TheWalkingSpeedReachesGuestsWithinTwoSecondsInGameOnlyAndSpareASpedUpOne)
{
    SetGuests(3, 0.1f);
    Guests().Initialize();
    ASSERT_GE(FramesUntilCount(3, Frames(1.0)), 0);
    const float walking = DB_StatsPlayer::E_Default()->CustomerWalkSpeed();
    for (const auto& guest : Guests().spawnedCustomers)
        EXPECT_FLOAT_EQ(guest->CharacterMovement->Speed, walking);

    GameManager::Instance()->GameState = GameManager::eGameState::Paused;
    Stats()->SetCustomerWalkSpeed(Stats()->CustomerWalkSpeed() * 2.0f);
    const float faster = DB_StatsPlayer::E_Default()->CustomerWalkSpeed();
    ASSERT_NE(faster, walking);
    RunFrames(Frames(4.0));
    for (const auto& guest : Guests().spawnedCustomers)
        EXPECT_FLOAT_EQ(guest->CharacterMovement->Speed, walking) << "no refresh while paused";

    // A tap speed-up keeps its own speed through a refresh.
    Customer& tapped = GuestAt(0);
    tapped.Interact();
    EXPECT_FLOAT_EQ(tapped.CharacterMovement->Speed, faster * Customer::kClickSpeedMultiplier);
    GameManager::Instance()->GameState = GameManager::eGameState::Game;
    RunFrames(Frames(2.0) + 1);
    // Falling from its factor at the new walking speed: above it, untouched by the refresh.
    EXPECT_GT(tapped.CharacterMovement->Speed, faster);
    EXPECT_TRUE(tapped.CharacterMovement->isFastClicking);
    for (std::size_t i = 1; i < Guests().spawnedCustomers.size(); ++i)
        EXPECT_FLOAT_EQ(GuestAt(i).CharacterMovement->Speed, faster) << "within 2 s in Game";

    // After the speed-up's fall it walks at the normal speed, and the refresh leaves it there.
    RunFrames(Frames(8.0));
    EXPECT_FALSE(tapped.CharacterMovement->isFastClicking);
    EXPECT_FLOAT_EQ(tapped.CharacterMovement->Speed, faster);
}

} // namespace
