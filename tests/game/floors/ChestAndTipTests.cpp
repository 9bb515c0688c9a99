/*
 * Plays through the life of an unlocker chest and a tip pile: cloning from a template, being
 * tapped or picked, reporting to the owner, wallet and daily challenges, and disappearing after a
 * delay. Time passes only through RunFrames, so frame counts stand for durations. Handles show
 * whether an object still exists, since the component references do not survive its destruction.
 */
#include "FloorSceneTest.h"
#include "support/RecordingAudioDevice.h"

#include "game/floors/FloorTemplates.h"
#include "game/floors/ObjectUnlockerChest.h"
#include "game/floors/Tip.h"
#include "game/kit/ObjectTemplates.h"

#include <DB_CurrencyBalance.h>
#include <DB_SharedPrefabs.h>
#include <engine/ui/Text.h>

#include <string>
#include <vector>

namespace FloorTests
{
namespace
{

using QF::Game::Components::ObjectUnlockerChest;
using QF::Game::Components::Tip;
using QF::Game::Kit::ObjectTemplates;

constexpr int kFramesPerSecond = 60; // headless frames of 1/60 s

// The chest and the tip pile cloned from their templates, with the wallet and the daily challenges loaded.
class ChestAndTipTest : public FloorSceneTest
{
protected:
    // The base set-up has to come first. The tip point is created by the callback given to Load,
    // and NewTip needs it as a parent.
    void SetUp() override
    {
        FloorSceneTest::SetUp();
        Load({}, [this] { m_TipPoint = Engine::GameObject::Create("TipPoint"); });
    }

    // Returns a reference to a component owned by its game object. It dangles once the chest has
    // destroyed itself, so a test running that long must ask a handle instead.
    static ObjectUnlockerChest& NewChest()
    {
        Engine::GameObject* chest =
            ObjectTemplates::Instantiate(DB_SharedPrefabs::E_UnlockerChest()->Prefab(), nullptr);
        return *chest->GetComponent<ObjectUnlockerChest>();
    }
    // Tips are cloned under the tip point, which lets a test see from its child count whether a
    // pile is standing there.
    Tip& NewTip() const
    {
        Engine::GameObject* tip =
            ObjectTemplates::Instantiate(DB_SharedPrefabs::E_Tip()->Prefab(), m_TipPoint);
        return *tip->GetComponent<Tip>();
    }
    // Advances the scene frame by frame; 30 frames are half a second and 60 a full one.
    static void RunFrames(int _count)
    {
        for (int i = 0; i < _count; ++i)
            RunFrame();
    }

    Engine::GameObject* m_TipPoint = nullptr;
};

TEST_F(ChestAndTipTest, TheTemplatesAreFoundByTheirDatabasePaths)
{
    // The path in the database row and the constant in the code must match, because the clone is
    // looked up by the database path.
    EXPECT_EQ(DB_SharedPrefabs::E_Tip()->Prefab().Path, QF::Game::Components::kTipTemplate);
    EXPECT_EQ(DB_SharedPrefabs::E_UnlockerChest()->Prefab().Path,
              QF::Game::Components::kUnlockerChestTemplate);
    Engine::GameObject* tip = ObjectTemplates::Find(QF::Game::Components::kTipTemplate);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->IsTemplate());
    EXPECT_EQ(ObjectTemplates::Find(QF::Game::Components::kTipTemplate), tip) << "built once";
    // Emptying the log first makes the single error line below attributable to the failed lookup
    // alone.
    m_Log.Lines.clear();
    EXPECT_EQ(ObjectTemplates::Find("prefab/no-such-thing"), nullptr);
    ASSERT_EQ(m_Log.Lines.size(), 1u);
    EXPECT_EQ(m_Log.Lines[0].first, Engine::LogType::Error);
}

TEST_F(ChestAndTipTest, AChestOpensOnceForTwoTapsThenTellsItsOwnerAndGoes)
{
    ObjectUnlockerChest& chest = NewChest();
    const Engine::Handle<ObjectUnlockerChest> handle(&chest);
    // The counters are attached before the first frame, so no play of either feedback can be
    // missed.
    PlayCounter idle;
    idle.Watch(*chest.fbIdle);
    PlayCounter opening;
    opening.Watch(*chest.fbUnlock);
    int interacted = 0;
    int unlocked = 0;
    chest.SetOnInteracted([&] { ++interacted; });
    Engine::Connection opened = chest.ActionChestUnlocked.Connect([&] { ++unlocked; });

    RunFrames(kFramesPerSecond / 2);
    EXPECT_EQ(idle.Plays, 1) << "idle after the appearing";

    Engine::Audio::ClearHistory();
    // Two taps with no frame between them: the first sets isInteracted, and the second must stop
    // there without a callback, sound or second opening.
    chest.Interact();
    chest.Interact();
    EXPECT_EQ(interacted, 1);
    EXPECT_EQ(opening.Plays, 1);
    EXPECT_EQ(TestSupport::SoundsPlayed(), std::vector<std::string>{"ChestOpen"});
    EXPECT_TRUE(chest.isInteracted);

    // The owner's signal and the challenge step belong to the end of the opening, not to the tap,
    // so half a second has to pass before they are checked.
    RunFrames(kFramesPerSecond / 2);
    EXPECT_EQ(unlocked, 1) << "the opening has ended";
    EXPECT_EQ(ChallengeSteps(DB_DailyChallengeType::E_OpenCrates()), 1);
    EXPECT_TRUE(handle);
    RunFrames(kFramesPerSecond);
    EXPECT_FALSE(handle) << "destroyed 1 s after the opening";
}

TEST_F(ChestAndTipTest, UnlockOpensAChestWithoutTheTapGuard)
{
    ObjectUnlockerChest& chest = NewChest();
    PlayCounter opening;
    opening.Watch(*chest.fbUnlock);
    int interacted = 0;
    chest.SetOnInteracted([&] { ++interacted; });

    // Unlock neither reads nor sets isInteracted, so two calls play the opening twice and leave
    // the tap guard open for the Interact below.
    chest.Unlock();
    chest.Unlock();
    EXPECT_EQ(opening.Plays, 2);
    EXPECT_FALSE(chest.isInteracted);
    chest.Interact();
    EXPECT_EQ(interacted, 1) << "a tap still counts after Unlock";
}

TEST_F(ChestAndTipTest, TipsAddUpAndAPickPaysThePileOnce)
{
    // A known start makes the payout exact: 100 plus the tips 5 + 7 + 1 = 13 gives 113.
    Cash().SetBalance(100);
    Tip& tip = NewTip();
    const Engine::Handle<Tip> handle(&tip);
    for (int amount : {5, 7, 1})
        tip.IncreaseAmount(amount);
    EXPECT_EQ(tip.amount, Db::BigInteger(13));
    EXPECT_EQ(tip.tipAmountText->text(), "13");
    PlayCounter pickup;
    pickup.Watch(*tip.fbPickup);
    std::vector<Engine::GameObject*> senders;
    std::vector<float> durations;
    Engine::Connection added = Cash().ActionAddBalance.Connect(
        [&](Engine::GameObject* _sender, float _duration, bool _override)
        {
            senders.push_back(_sender);
            durations.push_back(_duration);
            EXPECT_FALSE(_override);
        });

    Engine::Audio::ClearHistory();
    tip.PickTip();
    // The second pick must find the pile already at 0. Each single entry checked below, from the
    // sound to the currency event, would be doubled if it paid again.
    tip.PickTip();
    EXPECT_EQ(TestSupport::SoundsPlayed(), std::vector<std::string>{"Tip"});

    EXPECT_EQ(Cash().Amount(), Db::BigInteger(113));
    EXPECT_EQ(senders, std::vector<Engine::GameObject*>{&tip.gameObject()});
    EXPECT_EQ(durations, std::vector<float>{0.25f});
    EXPECT_EQ(tip.amount, Db::BigInteger(0));
    EXPECT_EQ(ChallengeSteps(DB_DailyChallengeType::E_CollectTip()), 1);
    EXPECT_EQ(pickup.Plays, 1);
    // The picked tip has left the tip point although its object lives on for a second, so a tip
    // arriving meanwhile does not join a pile already paid.
    EXPECT_EQ(m_TipPoint->childCount(), 0) << "the next tip starts a new pile";
    const auto sources = NamedEvents("currency_source");
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].value("source", ""), "Tip");

    // Pins the delay to the frame: after 59 frames the tip is still there, and the 60th removes
    // it.
    RunFrames(kFramesPerSecond - 1);
    EXPECT_TRUE(handle);
    RunFrame();
    EXPECT_FALSE(handle) << "destroyed 1 s after the pick";
}

TEST_F(ChestAndTipTest, APickNearTheCashMaximumIsCapped)
{
    const Db::BigInteger max = DB_CurrencyBalance::GetEntity("Cash")->MaxAmount();
    // Only 5 fit below the maximum, so a pile of 13 would overshoot by 8. The balance must stop
    // exactly at the maximum.
    Cash().SetBalance(max - 5);
    Tip& tip = NewTip();
    tip.IncreaseAmount(13);

    tip.PickTip();

    EXPECT_EQ(Cash().Amount(), max);
}

} // namespace
} // namespace FloorTests
