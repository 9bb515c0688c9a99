/*
 * Puts single HUD widgets into a known state and checks the texts, sprites, visibility and
 * feedback they end up with. The income boost and the ticket icon are tested in a started game,
 * the timed offer in the loaded interface scene, and the pool, ad overlay, price label and tint on
 * objects the tests build themselves. Most tests follow one path: write rows or call the widget,
 * let some frames pass where it has to react by itself, then read its public fields. Tables supply
 * the cases where only the input and the expected output differ.
 */
#include "support/CaseName.h"
#include "support/InterfaceSceneTest.h"
#include "support/ManagerSceneTest.h"
#include "support/RunningGameTest.h"

#include "core/ui/Button/UIButton.h"
#include "core/ui/Slider/UISlider.h"
#include "core/utilities/LocalNow.h"
#include "game/boost/BoostManager.h"
#include "game/characters/Character.h"
#include "game/extensions/DBExtensions.h"
#include "game/helpers/ObjectPoolHelper.h"
#include "game/ui/ColorableGraphic.h"
#include "game/ui/UIRewardedAdChecker.h"
#include "game/ui/UISkipItHelper.h"
#include "game/ui/gameplay/PricePerMilInfoUI.h"
#include "game/ui/gameplay/UIBoosterRewarded.h"
#include "game/ui/screens/UIButtonAdRewardBoost.h"
#include "game/ui/screens/UIScreenGame.h"

#include <DB_ActiveBoost.h>
#include <DB_Boost.h>
#include <DB_CharacterItem.h>
#include <DB_CharacterItemBluePrint.h>
#include <DB_Currency.h>
#include <DB_CurrencyBalance.h>
#include <DB_LootBox.h>
#include <DB_ShopBundle.h>
#include <DB_ShopCashPack.h>
#include <DB_ShopNoAds.h>
#include <DB_ViewReward.h>
#include <engine/GameObject.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/fx/UIParticleEffect.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using QF::Game::UI::Gameplay::UIBoosterRewarded;
using QF::Game::UI::Screens::Game::UIButtonAdRewardBoost;
using QF::Game::UI::Screens::Game::UIScreenGame;
using UIButton = QF::UI::Core::Components::Button::UIButton;

// ---- the income boost, on the running game's screen

struct BoostCase
{
    const char* Name;
    // The defaults 2 and 5 give "Income x2" and "+5 min", which the rows that set neither field
    // expect.
    float Multiplier = 2;
    float Minutes = 5;
    // Seconds of the active row before and after now; no row when both are 0.
    double StartedAgo = 0;
    // Together with StartedAgo this fixes the expected share, EndsIn / (StartedAgo + EndsIn).
    double EndsIn;
    // Takes precedence over the two times: a row with this set never touches the active row's
    // start and end.
    bool Forever = false;
    const char* Factor;
    const char* Duration;
    bool SliderOn;
    // Compared only when SliderOn is true; the rows without a slider leave it empty.
    const char* Remaining; // with the slider
    float Share;
};

using TestSupport::PrintTo;

// Gives every test a started game and access to the boost button. It stays separate from the
// parameterised class below so that the loop test can use it without a table row.
class IncomeBoostLoopTest : public RunningGameTest
{
protected:
    void SetUp() override
    {
        RunningGameTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test looks for the button
        // in a game that did not start.
        ASSERT_TRUE(StartGame());
    }
    // Looks the button up by name at each call instead of keeping a pointer. The object and its
    // component must exist, because the results are dereferenced at once.
    static UIButtonAdRewardBoost& Boost()
    {
        return *TapDriver::FindObject("BtnAdRewardBoost")->GetComponent<UIButtonAdRewardBoost>();
    }
};

// Adds nothing but the table row to the started game.
class IncomeBoostTest : public IncomeBoostLoopTest, public ::testing::WithParamInterface<BoostCase>
{
};

// Writes the row into the ad boost, activates it if the row asks for that, redraws the button and
// compares what it shows. Rows with neither Forever nor a time leave the boost inactive.
TEST_P(IncomeBoostTest, TheButtonShowsFactorMinutesAndTheMinutesAndSecondsLeft)
{
    const BoostCase& row = GetParam();
    const auto boost = DB_Boost::E_AdBoost();
    boost->SetBaseMultiplier(row.Multiplier);
    boost->SetBaseDuration(row.Minutes);
    // A forever boost keeps the times that activation gave it; the table expects a full slider and
    // "00:00" for it.
    if (row.Forever)
    {
        boost->SetBoostEffectType(eBoostEffectType::Forever);
        QF::Game::Components::Boost::BoostManager::Instance()->ActivateBoost(boost);
    }
    else if (row.StartedAgo > 0 || row.EndsIn > 0)
    {
        // Activation comes first because it creates the active row whose times are then replaced.
        QF::Game::Components::Boost::BoostManager::Instance()->ActivateBoost(boost);
        // The predicate accepts any row, which is enough as long as the boost just activated is
        // the only active one.
        const auto active = DB_ActiveBoost::FindEntity([](const DB_ActiveBoost&) { return true; });
        // Read once for both ends, so the whole span is exactly StartedAgo + EndsIn: 3297 + 3903 =
        // 7200 seconds in the "AnHourIsNotShown" row.
        const Db::DateTime now = QF::Core::Utilities::LocalNow();
        active->SetStartTime(now.AddSeconds(-row.StartedAgo));
        active->SetEndTime(now.AddSeconds(row.EndsIn));
    }
    // Redraws by hand, so the comparison does not depend on when the button refreshes itself.
    Boost().UpdateUI();
    EXPECT_EQ(Boost().boostMultiplierText->text(), row.Factor);
    EXPECT_EQ(Boost().boostTimeText->text(), row.Duration);
    // Fatal on a mismatch, because the checks of the remaining time and the share make sense only
    // if the slider is in the expected state.
    ASSERT_EQ(Boost().slider->gameObject().activeSelf(), row.SliderOn);
    if (!row.SliderOn)
        return;
    EXPECT_EQ(Boost().remainingTimeText->text(), row.Remaining);
    // A tolerance is needed because the share is a float quotient, such as 3903 / 7200, about
    // 0.542.
    EXPECT_NEAR(Boost().slider->value(), row.Share, 1e-4f);
}

// 3903 seconds are 1 hour, 5 minutes and 3 seconds; the label drops the hour and shows "05:03",
// while the slider still uses the full 3903 of 7200. "JustStarted" has 300 of 300 seconds left,
// hence a share of 1. The first two rows leave both times at 0, so no boost is activated.
INSTANTIATE_TEST_SUITE_P(Table, IncomeBoostTest,
                         ::testing::Values(BoostCase{.Name = "InactiveHidesTheTimeLeft",
                                                     .EndsIn = 0,
                                                     .Factor = "Income x2",
                                                     .Duration = "+5 min",
                                                     .SliderOn = false,
                                                     .Remaining = "",
                                                     .Share = 0},
                                           BoostCase{.Name = "FloatsInTheirShortestForm",
                                                     .Multiplier = 1.5f,
                                                     .Minutes = 0.5f,
                                                     .EndsIn = 0,
                                                     .Factor = "Income x1.5",
                                                     .Duration = "+0.5 min",
                                                     .SliderOn = false,
                                                     .Remaining = "",
                                                     .Share = 0},
                                           BoostCase{.Name = "AnHourIsNotShown",
                                                     .StartedAgo = 7200 - 3903,
                                                     .EndsIn = 3903,
                                                     .Factor = "Income x2",
                                                     .Duration = "+5 min",
                                                     .SliderOn = true,
                                                     .Remaining = "05:03",
                                                     .Share = 3903.0f / 7200.0f},
                                           BoostCase{.Name = "JustStarted",
                                                     .EndsIn = 300,
                                                     .Factor = "Income x2",
                                                     .Duration = "+5 min",
                                                     .SliderOn = true,
                                                     .Remaining = "05:00",
                                                     .Share = 1},
                                           BoostCase{.Name = "ForeverHasNoTimeLeft",
                                                     .EndsIn = 0,
                                                     .Forever = true,
                                                     .Factor = "Income x2",
                                                     .Duration = "+5 min",
                                                     .SliderOn = true,
                                                     .Remaining = "00:00",
                                                     .Share = 1}),
                         TestSupport::CaseName());

// Never calls UpdateUI, so the slider can change only through the button's own refresh. The boost
// is activated while the game is paused, half a second passes without effect, and the slider has
// to come on after the state returns to Game.
TEST_F(IncomeBoostLoopTest, TheLoopCatchesUpWithinATenthOfASecondInGameStateGameOnly)
{
    // The pause has to come before the activation; otherwise a refresh in between could already
    // show the boost.
    Game().GameState = GameManager::eGameState::Paused;
    QF::Game::Components::Boost::BoostManager::Instance()->ActivateBoost(DB_Boost::E_AdBoost());
    TapDriver::WaitSeconds(0.5);
    EXPECT_FALSE(Boost().slider->gameObject().activeSelf()) << "paused: no refresh";
    Game().GameState = GameManager::eGameState::Game;
    EXPECT_TRUE(TapDriver::WaitUntil([] { return Boost().slider->gameObject().activeSelf(); }, 7));
    EXPECT_EQ(Boost().remainingTimeText->text(), "05:00") << "the test clock stands still";
}

// ---- the SkipIt icon and burst, on the running game's income boost

class SkipItTest : public RunningGameTest, public ::testing::WithParamInterface<int>
{
};

// Runs once with no ticket and once with one. The balance alone decides the icon, the log line and
// the burst.
TEST_P(SkipItTest, WithTicketsTheIconIsTheTicketAndAClickBurstsAndLogs)
{
    const int tickets = GetParam();
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(FinishConversation());
    DB_CurrencyBalance::E_SkipIt()->SetAmount(Db::BigInteger(tickets));
    // The helper is not told about the new balance here; it gets two frames to pick it up before
    // its icon is read.
    TapDriver::Wait(2);
    auto& helper = *TapDriver::FindObject("BtnAdRewardBoost")->GetComponent<QF::Game::UI::UISkipItHelper>();
    EXPECT_EQ(helper.targetImage->sprite(), tickets > 0 ? "icon/skip-it" : "icon/ad-watch");

    // Called directly instead of through a tap, so only the helper's own reaction is measured and
    // no input handling takes part.
    helper.OnClick();
    // Counting the lines also catches a click that logs twice, and with no ticket the click has to
    // stay silent.
    EXPECT_EQ(LinesWith("[SkipItHelper] Skip it!").size(), tickets > 0 ? 1u : 0u);
    EXPECT_EQ(helper.particleEffect->IsPlaying(), tickets > 0);
}

// The generator turns the ticket count into a readable suffix; gtest allows only letters, digits
// and underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(Tickets, SkipItTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& _info)
                         { return _info.param == 0 ? std::string("NoTicket") : std::string("OneTicket"); });

// ---- the timed offer, on the "PlaneSpeed" button of "SceneUI"

class TimedOfferTest : public InterfaceSceneTest
{
protected:
    // Shows the screen first, then the button, and lets one frame pass, so that each test starts
    // with a visible button and an offer without a countdown started by the test.
    void SetUp() override
    {
        InterfaceSceneTest::SetUp();
        LoadInterface();
        UIScreenGame::Instance()->Show(false);
        m_Button = UIScreenGame::Instance()->GetButton("PlaneSpeed");
        ASSERT_NE(m_Button, nullptr);
        // The offer sits on the same object as the button, so the pointer has to be checked before
        // this lookup.
        m_Offer = m_Button->GetComponent<UIBoosterRewarded>();
        m_Button->Show(false);
        TapDriver::Wait(1);
    }
    UIButton* m_Button = nullptr;
    UIBoosterRewarded* m_Offer = nullptr;
    // Taps go through the mouse path of the driver.
    TapDriver m_Mouse{TapDriver::eVia::Mouse};
};

// A second SetTimer during a countdown is ignored: the slider's maximum stays 3, not 10. The
// button is still visible after 2.9 seconds and gone after 3.1, which brackets the end of the
// three seconds.
TEST_F(TimedOfferTest, ARunningCountdownKeepsItsTimeAndHidesTheButtonWhenItEnds)
{
    m_Offer->SetTimer(3);
    m_Offer->SetTimer(10);
    EXPECT_FLOAT_EQ(m_Offer->slider->maxValue(), 3);
    TapDriver::WaitSeconds(2.9);
    EXPECT_TRUE(m_Button->IsVisible());
    TapDriver::WaitSeconds(0.2);
    EXPECT_FALSE(m_Button->IsVisible());
    EXPECT_FALSE(m_Offer->isCountingDown);

    // The countdown has ended, so this call is accepted although the button is hidden, unlike the
    // call with 10 above.
    m_Offer->SetTimer(10);
    EXPECT_TRUE(m_Offer->isCountingDown) << "a hidden button takes a new countdown";
    EXPECT_FLOAT_EQ(m_Offer->timeRemaining, 10);
}

// Arms the default countdown, then calls Setup, which has to cancel it. The button staying visible
// after 6 seconds shows that no countdown was left to hide it.
TEST_F(TimedOfferTest, SetupAfterSetTimerStopsTheCountdown)
{
    m_Offer->SetTimer();
    EXPECT_FLOAT_EQ(m_Offer->timeRemaining, UIBoosterRewarded::kDefaultDuration);
    m_Offer->Setup("", {});
    TapDriver::WaitSeconds(6);
    EXPECT_TRUE(m_Button->IsVisible());
}

// Arms the offer twice with a hide in between, then clicks. Only the second action may run, and
// only once, since hiding removes the listener of the first.
TEST_F(TimedOfferTest, AClickRunsTheActionOfTheLastArmingOnceAndHidesTheButton)
{
    int first = 0;
    int second = 0;
    m_Offer->Setup("icon/boost-type-investor", [&first] { ++first; });
    EXPECT_EQ(m_Offer->m_Icon->sprite(), "icon/boost-type-investor");
    m_Button->Hide(false);
    EXPECT_EQ(m_Offer->SetupListenerCount(), 0u) << "a hide drops the arming";

    // Arming a hidden button is allowed; the action waits until the button is shown again and
    // tapped.
    m_Offer->Setup("", [&second] { ++second; });
    // Far longer than the test runs, so the button can be hidden only by the click and not by a
    // countdown that runs out.
    m_Offer->SetTimer(99999);
    // The hide above left the button invisible, so it must be shown, with a frame to settle,
    // before a tap can reach it.
    m_Button->Show(false);
    TapDriver::Wait(1);
    ASSERT_TRUE(m_Mouse.TapObject("BtnPlaneSpeed"));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(m_Button->IsVisible());
    EXPECT_FALSE(m_Offer->isCountingDown);
    EXPECT_EQ(m_Offer->SetupListenerCount(), 0u);
}

// ---- reward icons

struct IconCase
{
    const char* Name;
    // A function instead of a pointer because the table is evaluated when the tests are
    // registered, before any fixture has set up its data. The test body calls it once the world
    // exists.
    std::function<const DB_ViewReward*()> Reward;
    const char* Icon;
};

class RewardIconTest : public GameWorldTest, public ::testing::WithParamInterface<IconCase>
{
};

// Returns a function that looks the row up only when called. The name is captured as a pointer, so
// it must outlive the function; the string literals in the table do.
template <class Row> std::function<const DB_ViewReward*()> RowNamed(const char* _name)
{
    return [_name]
    {
        // Keeps the row alive after the function returns its raw pointer. There is one holder for
        // each Row type, so a later lookup of the same type replaces the row held before.
        static std::shared_ptr<Row> held;
        held = Row::GetEntity(_name);
        return held.get();
    };
}

TEST_P(RewardIconTest, EachRewardTableHasItsIcon)
{
    EXPECT_EQ(QF::Game::Extensions::DBExtensions::GetRewardIcon(GetParam().Reward()), GetParam().Icon);
}

// Some rewards show the icon of what they give: a blueprint that of its item, a cash pack that of
// cash, a boost that of its type. A null reward, the no-ads row and a bundle yield an empty
// string.
INSTANTIATE_TEST_SUITE_P(
    Table, RewardIconTest,
    ::testing::Values(
        IconCase{"NoRow", [] { return static_cast<const DB_ViewReward*>(nullptr); }, ""},
        IconCase{"Currency", RowNamed<DB_Currency>("Gem"), "icon/gem"},
        IconCase{"CharacterItem", RowNamed<DB_CharacterItem>("Bellhop Cap"), "icon/item-bellhop-cap"},
        IconCase{"BlueprintGivesItsItems", RowNamed<DB_CharacterItemBluePrint>("Concierge Hat Blueprint"),
                 "icon/item-concierge-hat"},
        IconCase{"LootBox", RowNamed<DB_LootBox>("Silver Crate"), "icon/loot-box-silver-crate"},
        IconCase{"CashPackGivesCash", RowNamed<DB_ShopCashPack>("Small Cash Pack"), "icon/cash"},
        IconCase{"BoostGivesItsType", RowNamed<DB_Boost>("Plane Speed x2"), "icon/boost-type-planespeed"},
        IconCase{"NoAdsHasNone", RowNamed<DB_ShopNoAds>("Default"), ""},
        IconCase{"BundleHasNone", RowNamed<DB_ShopBundle>("Starter Bundle"), ""}),
    TestSupport::CaseName());

// ---- the object pool

// A scene of the test's own objects.
class HudSceneTest : public ManagerSceneTest
{
};

// Fills a pool for the "Coin" template only. "Stray" is created but never added to poolItems,
// which makes it the template without a pool.
class ObjectPoolTest : public HudSceneTest
{
protected:
    using Pool = QF::Game::Scripts::Helpers::ObjectPoolHelper;

    void SetUp() override
    {
        HudSceneTest::SetUp();
        m_Template = Engine::GameObject::CreateTemplate("Coin");
        m_Stray = Engine::GameObject::CreateTemplate("Stray");
        Build("Pool", [this] { m_Pool = Engine::GameObject::Create("Pool")->AddComponent<Pool>(); });
        // Must be set before FillThePool, which creates the instances listed here.
        m_Pool->poolItems = {{m_Template, Pool::kDefaultInitialSize}};
        m_Pool->FillThePool();
    }

    Engine::GameObject* m_Template = nullptr;
    Engine::GameObject* m_Stray = nullptr;
    Pool* m_Pool = nullptr;
};

// Takes 12 objects from a pool of 10, so the last two have to be created on demand. The objects
// returned afterwards come out first in, first out: number 11 was returned before number 3 and is
// handed out before it.
TEST_F(ObjectPoolTest, TenPooledInstancesThenNewOnesAndReturnedOnesInTheOrderReturned)
{
    EXPECT_EQ(m_Pool->gameObject().childCount(), 10);
    std::vector<Engine::GameObject*> handed;
    for (int i = 0; i < 12; ++i)
    {
        Engine::GameObject* coin = m_Pool->GetFromPool(*m_Template);
        ASSERT_NE(coin, nullptr);
        EXPECT_TRUE(coin->activeSelf());
        handed.push_back(coin);
    }
    EXPECT_EQ(m_Pool->PooledCount(*m_Template), 0);
    EXPECT_EQ(m_Pool->gameObject().childCount(), 12) << "two made when the pool ran dry";

    m_Pool->ReturnToPool(*handed[11], *m_Template);
    m_Pool->ReturnToPool(*handed[3], *m_Template);
    // Returning an object switches it off, and GetFromPool hands it out active, as the loop above
    // checks.
    EXPECT_FALSE(handed[11]->activeSelf());
    EXPECT_EQ(m_Pool->GetFromPool(*m_Template), handed[11]);
    EXPECT_EQ(m_Pool->GetFromPool(*m_Template), handed[3]);
}

// Uses the stray template in three calls: two GetFromPool variants, which give null, and one
// ReturnToPool, which destroys the coin. Each logs one error, hence the count of 3.
TEST_F(ObjectPoolTest, ATemplateWithoutAPoolGivesNothingAndAnObjectReturnedToNoneIsDestroyed)
{
    EXPECT_EQ(m_Pool->GetFromPool(*m_Stray), nullptr);
    EXPECT_EQ(m_Pool->GetFromPool<Engine::UI::Image>(*m_Stray), nullptr);
    Engine::GameObject* coin = m_Pool->GetFromPool(*m_Template);
    // The raw pointer would dangle once the coin is destroyed; the handle then gives null instead
    // and can be checked.
    const Engine::Handle<Engine::GameObject> handle(coin);
    m_Pool->ReturnToPool(*coin, *m_Stray);
    // Gives the destruction a frame to take effect before the handle is read.
    TapDriver::Wait(1);
    EXPECT_EQ(handle.Get(), nullptr) << "nothing would hand it out again";
    int errors = 0;
    // The Turkish message says that no pool was found for this object, followed by the template's
    // name. The comparison is exact, so a change of wording breaks the count.
    for (const auto& [type, line] : m_Log.Lines)
        errors += line == "Bu obje için havuz bulunamadı: Stray" ? 1 : 0;
    EXPECT_EQ(errors, 3);
}

// ---- the rewarded-ad overlay without a button

TEST_F(HudSceneTest, AnAdOverlayWithoutAButtonSaysSoOnceAndStillShowsAndHides)
{
    QF::Game::UI::UIRewardedAdChecker* checker = nullptr;
    // The overlay is the root of its own little tree, so a search through its parents finds no
    // button. Container is assigned in the same step, before the first frames run.
    Build("Overlay",
          [&checker]
          {
              Engine::UI::RectTransform& rect = Engine::UI::RectTransform::CreateObject("AdUnavailable");
              checker = rect.gameObject().AddComponent<QF::Game::UI::UIRewardedAdChecker>();
              checker->Container =
                  &Engine::UI::RectTransform::CreateObject("Container", &rect.gameObject()).gameObject();
          });
    TapDriver::Wait(3);
    EXPECT_TRUE(checker->IsVisible()) << "no ad manager: no ad is ready";
    EXPECT_TRUE(checker->Container->activeSelf());
    // Three more rounds of hiding and showing give the report a chance to repeat; the count below
    // must still be 1.
    for (int i = 0; i < 3; ++i)
    {
        checker->Hide(false);
        checker->Show(false);
    }
    int reports = 0;
    for (const auto& [type, line] : m_Log.Lines)
        reports += line.find("has no button among its parents") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reports, 1);
}

// ---- the price label over a character

TEST_F(HudSceneTest, ThePriceLabelShowsTheShortAmountAndPopsUpAtEveryPayment)
{
    QF::Game::UI::Gameplay::PricePerMilInfoUI* label = nullptr;
    QF::Game::Components::Characters::Character* guest = nullptr;
    Engine::FeedbackPlayer* show = nullptr;
    Engine::FeedbackPlayer* hide = nullptr;
    // Puts the label on the guest's own object and wires its text and both feedbacks by hand. The
    // pointers are captured by reference so the test can use them after the build.
    Build("Guest",
          [&]
          {
              Engine::GameObject* object = Engine::GameObject::Create("Guest");
              guest = object->AddComponent<QF::Game::Components::Characters::Character>();
              Engine::UI::RectTransform& text = Engine::UI::RectTransform::CreateObject("Price", object);
              show = Engine::GameObject::Create("Show", object)->AddComponent<Engine::FeedbackPlayer>();
              hide = Engine::GameObject::Create("Hide", object)->AddComponent<Engine::FeedbackPlayer>();
              label = object->AddComponent<QF::Game::UI::Gameplay::PricePerMilInfoUI>();
              label->m_Character = guest;
              label->m_PricePerMilText = text.gameObject().AddComponent<Engine::UI::Text>();
              label->m_ShowFB = show;
              label->m_HideFB = hide;
          });
    int shows = 0;
    int hides = 0;
    // Both counters are connected before the first frames run; otherwise the hide expected at the
    // start would be missed.
    const Engine::Connection showing = show->Events.OnPlay.Connect([&shows] { ++shows; });
    const Engine::Connection hiding = hide->Events.OnPlay.Connect([&hides] { ++hides; });
    TapDriver::Wait(2);
    EXPECT_EQ(hides, 1) << "hidden before the first frame";

    // 1500 is shortened to "1.5K". The show count is 1 after this call and the first payment
    // together.
    label->SetPricePerMil(Db::BigInteger(1500));
    guest->ActionDoWork.Invoke();
    EXPECT_EQ(label->m_PricePerMilText->text(), "1.5K");
    EXPECT_EQ(shows, 1);
    // Pays again without a new amount: the popup depends on the payment and not on a changed
    // price.
    guest->ActionDoWork.Invoke();
    EXPECT_EQ(shows, 2);
}

TEST_F(HudSceneTest, AColorableGraphicRemembersItsDefaultColourAndRestoresItAfterATint)
{
    Engine::UI::Image* image = nullptr;
    Build("Item",
          [&image] {
              image = Engine::UI::RectTransform::CreateObject("Item")
                          .gameObject()
                          .AddComponent<Engine::UI::Image>();
          });
    // The colour has to be on the image before RememberDefaultColor reads it, since that is the
    // value restored after the red tint.
    image->SetColor({0.2f, 0.4f, 0.6f, 1});
    QF::Game::UI::ColorableGraphic graphic{image};
    graphic.RememberDefaultColor();
    graphic.SetColor({1, 0, 0, 1});
    // The extra parentheses keep the preprocessor from splitting the braced colour at its commas
    // into several macro arguments.
    EXPECT_EQ(image->color(), (Engine::UI::Color{1, 0, 0, 1}));
    graphic.RestoreDefaultColor();
    EXPECT_EQ(image->color(), (Engine::UI::Color{0.2f, 0.4f, 0.6f, 1}));
}

} // namespace
