/*
 * These tests put one RateManager in a scene and check how it clamps ratings, adds up profit
 * bands, draws verdicts and guests, and how the face lookup and the star sign read the same
 * rating. The tables of cases feed parameterised fixtures that all derive from RateManagerTest. A
 * case writes its rating into the current chapter first, then calls the manager or lets frames
 * run, and compares the result with numbers worked out by hand. Several tests delete or replace
 * database rows after the manager is built, so they also rely on it reading the rows at the time
 * of the call.
 */
#include "game/structures/RatingTestSupport.h"
#include "support/CaseName.h"
#include "support/ManagerSceneTest.h"

#include "game/managers/RateManager.h"
#include "game/structures/RateSignWorld.h"
#include "game/structures/RateUI.h"
#include "game/structures/RatingSigns.h"

#include <DB_FaceData.h>
#include <DB_NamePool.h>
#include <DB_RateBubblePool.h>
#include <DB_RateData.h>
#include <DB_StatsPlayer.h>
#include <engine/GameObject.h>
#include <engine/Random.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using QF::Game::Components::Structures::RateSignWorld;
using QF::Game::Components::Structures::RateUI;
using QF::Game::Managers::RateManager;
using TestSupport::PrintTo;
using namespace RatingTests;

// The rating manager alone in a scene over the shipped rows, the player in Chapter1.
class RateManagerTest : public ManagerSceneTest
{
protected:
    void SetUp() override
    {
        // The base scene has to exist before Build adds to it. The manager registers itself as the
        // instance, and a failed assertion here keeps the test body from running.
        ManagerSceneTest::SetUp();
        Build("Rating", [] { Engine::GameObject::Create("RateManager")->AddComponent<RateManager>(); });
        ASSERT_NE(RateManager::Instance(), nullptr);
    }

    // Dereferences without a check of its own; the assertion in SetUp is what guarantees an
    // instance.
    static RateManager& Manager() { return *RateManager::Instance(); }
};

// The change is a callable, so that one test body can cover AddRate, DecreaseRate and SetRate
// alike.
struct ChangeCase
{
    const char* Name;
    float Start = 0.0f;
    std::function<void(RateManager&)> Change;
    float Expected = 0.0f;
};

class RatingChangeTest : public RateManagerTest, public ::testing::WithParamInterface<ChangeCase>
{
};

TEST_P(RatingChangeTest, StaysWithinZeroToFive)
{
    const ChangeCase& test = GetParam();
    SetRating(test.Start);
    // DecreaseRate takes a signed amount: from 0.3 a change of -0.7 would give -0.4, which is
    // clamped to 0. In the same way 4.7 + 0.5 = 5.2 becomes 5.
    test.Change(Manager());
    EXPECT_FLOAT_EQ(Rating(), test.Expected);
    // With no such line in the log, the expected value came from a real change to a chapter and
    // not from a call that gave up early.
    EXPECT_TRUE(LinesWith(std::string(RateManager::kNoChapter)).empty());
}

const ChangeCase kChangeCases[] = {
    {.Name = "RiseStopsAtFive",
     .Start = 4.7f,
     .Change = [](RateManager& _m) { _m.AddRate(0.5f, nullptr); },
     .Expected = 5.0f},
    {.Name = "RiseBelowFiveAddsAll",
     .Start = 3.0f,
     .Change = [](RateManager& _m) { _m.AddRate(0.5f, nullptr); },
     .Expected = 3.5f},
    {.Name = "FallStopsAtZero",
     .Start = 0.3f,
     .Change = [](RateManager& _m) { _m.DecreaseRate(-0.7f); },
     .Expected = 0.0f},
    {.Name = "SetAboveFiveIsFive",
     .Start = 2.0f,
     .Change = [](RateManager& _m) { _m.SetRate(7.0f); },
     .Expected = 5.0f},
    {.Name = "SetBelowZeroIsZero",
     .Start = 2.0f,
     .Change = [](RateManager& _m) { _m.SetRate(-1.0f); },
     .Expected = 0.0f},
};
INSTANTIATE_TEST_SUITE_P(Clamps, RatingChangeTest, ::testing::ValuesIn(kChangeCases),
                         TestSupport::CaseName());

TEST_F(RateManagerTest, WithoutACurrentChapterNothingChangesAndTheErrorIsLogged)
{
    // Every chapter gets the same value, so a write that reaches the wrong chapter shows up as
    // well.
    DB_Chapter::ForEachEntity([](DB_Chapter& _chapter) { _chapter.SetRateValue(2.0f); });
    // No chapter has index 7, which the next assertion confirms before the calls are made.
    DB_PlayerProgress::E_Default()->SetCurrentChapterIndex(7);
    ASSERT_EQ(CurrentChapter(), nullptr);
    Manager().AddRate(1.0f, nullptr);
    Manager().DecreaseRate(-1.0f);
    Manager().SetRate(4.0f);
    // One line for each of the three changing calls. The count is taken before the two reading
    // calls below, so it says nothing about what those log.
    EXPECT_EQ(LinesWith(std::string(RateManager::kNoChapter)).size(), 3U);
    DB_Chapter::ForEachEntity([](DB_Chapter& _chapter) { EXPECT_FLOAT_EQ(_chapter.RateValue(), 2.0f); });
    EXPECT_FLOAT_EQ(Manager().GetRateProfit(), 0.0f);
    EXPECT_EQ(Manager().CalculateBubble(), nullptr);
}

// Percent is the sum over the bands that hold the rating, not the value of a single band.
struct ProfitCase
{
    const char* Name;
    float Rating = 0.0f;
    float Percent = 0.0f;
};

class RateProfitTest : public RateManagerTest, public ::testing::WithParamInterface<ProfitCase>
{
protected:
    // Two bands that share the end 2.5: [0, 2.5] pays 5 %, [2.5, 5] pays 10 %.
    void SetUp() override
    {
        RateManagerTest::SetUp();
        const auto system = DB_RateSystem::E_Default();
        // The shipped bands go first; any left over would add its own percent to the sums expected
        // below.
        for (const auto& band : system->FillRateData())
            band->Delete();
        // Only the first element spells out std::pair. It fixes the element type of the list, and
        // the bare braces after it convert to that type.
        for (const auto& [range, percent] : {std::pair{Db::Vector2{0.0f, 2.5f}, 5.0f}, {{2.5f, 5.0f}, 10.0f}})
            DB_RateData::NewEntity(*system,
                                   [range, percent](DB_RateData& _band)
                                   {
                                       _band.SetMinMaxValue(range);
                                       _band.SetProfitValue(percent);
                                   });
    }
};

// For a rating of 2.5 both bands pay, 5 + 10 = 15 percent, and the cash factor is 1 + 15 / 100 =
// 1.15.
TEST_P(RateProfitTest, EveryBandHoldingTheRatingPaysAndTheCashProfitFollows)
{
    const ProfitCase& test = GetParam();
    SetRating(test.Rating);
    EXPECT_FLOAT_EQ(Manager().GetRateProfit(), test.Percent);
    // No boost and no item ships active: the rating's factor is the whole cash profit.
    EXPECT_FLOAT_EQ(DB_StatsPlayer::E_Default()->TotalCashBoostProfit(), 1.0f + test.Percent / 100.0f);
}

// 2.5 is exact in binary, so the comparison with the shared end does not depend on rounding.
const ProfitCase kProfitCases[] = {
    {.Name = "SharedEndCountsBoth", .Rating = 2.5f, .Percent = 15.0f},
    {.Name = "UpperBandOnly", .Rating = 3.0f, .Percent = 10.0f},
    {.Name = "LowerBandOnly", .Rating = 1.0f, .Percent = 5.0f},
    {.Name = "TopEndIncluded", .Rating = 5.0f, .Percent = 10.0f},
};
INSTANTIATE_TEST_SUITE_P(Bands, RateProfitTest, ::testing::ValuesIn(kProfitCases), TestSupport::CaseName());

// Both ends belong to the range, which is why two bands with a common end both pay at that rating.
TEST_F(RateManagerTest, RangesHoldBothEnds)
{
    EXPECT_TRUE(RateManager::IsInRange({1.0f, 2.0f}, 1.0f));
    EXPECT_TRUE(RateManager::IsInRange({1.0f, 2.0f}, 2.0f));
    EXPECT_FALSE(RateManager::IsInRange({1.0f, 2.0f}, 2.01f));
    EXPECT_FALSE(RateManager::IsInRange({1.0f, 2.0f}, 0.99f));
}

struct BubbleCase
{
    const char* Name;
    float Rating = 0.0f;
    // 100 - trunc(rating x 20), by hand.
    int PositiveChance = 0;
};

class RateBubbleTest : public RateManagerTest, public ::testing::WithParamInterface<BubbleCase>
{
};

// The verdict's sign is one draw below 100 against the chance; its row is a second draw among the rows of
// that sign. A generator seeded alike draws the same numbers.
TEST_P(RateBubbleTest, ThePositiveChanceFallsWithTheRating)
{
    const BubbleCase& test = GetParam();
    SetRating(test.Rating);
    std::vector<DB_RateBubblePool::Ptr> positive, negative;
    // The row is picked by its position, so both lists keep the order in which the pool is
    // returned. A row of value 0 would land in the negative list here although the manager puts it
    // in neither, so the comparison needs a pool without such rows.
    for (const auto& bubble : DB_RateSystem::E_Default()->FillRateBubblePool())
        (bubble->RateValue() > 0.0f ? positive : negative).push_back(bubble);
    ASSERT_FALSE(positive.empty());
    ASSERT_FALSE(negative.empty());

    constexpr std::uint64_t kSeed = 20260301;
    // Both generators are seeded just before the loop. Any extra draw from either one would shift
    // every later number and break the comparison.
    Manager().random.Seed(kSeed);
    Engine::RandomGenerator expected(kSeed);
    int positives = 0;
    constexpr int kDraws = 400;
    for (int draw = 0; draw < kDraws; ++draw)
    {
        // The draw runs from 0 to 99, so a chance of 100 is always met and a chance of 0 never is.
        // This draw must come before the one for the row, in the same order as in the manager.
        const bool isPositive = expected.Range(0, 100) < test.PositiveChance;
        const auto& pool = isPositive ? positive : negative;
        const auto& row = pool[static_cast<std::size_t>(expected.Next(static_cast<int>(pool.size())))];
        const auto bubble = Manager().CalculateBubble();
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(*bubble, *row) << "draw " << draw;
        positives += bubble->RateValue() > 0.0f ? 1 : 0;
    }
    // Only the two certain chances fix the number of positive verdicts. For the chances in
    // between, the row-by-row comparison above is the check.
    if (test.PositiveChance == 100)
    {
        EXPECT_EQ(positives, kDraws);
    }
    if (test.PositiveChance == 0)
    {
        EXPECT_EQ(positives, 0);
    }
}

// 4.96 x 20 = 99.2 is cut to 99 and leaves a chance of 1; rounding up instead would leave 0.
const BubbleCase kBubbleCases[] = {
    {.Name = "ZeroAlwaysRises", .Rating = 0.0f, .PositiveChance = 100},
    {.Name = "TwoAndAHalfOneInTwo", .Rating = 2.5f, .PositiveChance = 50},
    {.Name = "FourPointNineSixOneInAHundred", .Rating = 4.96f, .PositiveChance = 1},
    {.Name = "FiveAlwaysFalls", .Rating = 5.0f, .PositiveChance = 0},
};
INSTANTIATE_TEST_SUITE_P(Signs, RateBubbleTest, ::testing::ValuesIn(kBubbleCases), TestSupport::CaseName());

TEST_F(RateManagerTest, WithoutNegativeRowsAFallingVerdictIsNoBubble)
{
    for (const auto& bubble : DB_RateSystem::E_Default()->FillRateBubblePool())
        if (bubble->RateValue() < 0.0f)
            bubble->Delete();
    // A row of value 0 is in neither pool.
    DB_RateBubblePool::NewEntity(*DB_RateSystem::E_Default(),
                                 [](DB_RateBubblePool& _row) { _row.SetRateValue(0.0f); });
    // At 5 the positive chance is 0, so every draw asks for a negative row and finds none.
    SetRating(5.0f);
    for (int draw = 0; draw < 50; ++draw)
        EXPECT_EQ(Manager().CalculateBubble(), nullptr);
    EXPECT_EQ(Manager().GetRateBubbleInPool(false), nullptr);
    // The positive pool must still deliver, which shows that only the missing sign leads to null
    // and that the manager does not swap in the other one.
    ASSERT_NE(Manager().GetRateBubbleInPool(true), nullptr);
    EXPECT_GT(Manager().GetRateBubbleInPool(true)->RateValue(), 0.0f);
}

TEST_F(RateManagerTest, GuestsAreDrawnAmongThoseOfTheQuestionsKind)
{
    for (const eRateCustomerType kind :
         {eRateCustomerType::Customer, eRateCustomerType::Partner, eRateCustomerType::Object})
        for (int draw = 0; draw < 30; ++draw)
        {
            const auto guest = Manager().GetRandomCustomer(kind);
            ASSERT_NE(guest, nullptr);
            EXPECT_EQ(guest->RateCustomerType(), kind);
        }
    // Once its kind has no guests left, a request returns null and does not fall back to a guest
    // of another kind.
    for (const auto& guest : DB_RateSystem::E_Default()->FillNamePool())
        if (guest->RateCustomerType() == eRateCustomerType::Object)
            guest->Delete();
    EXPECT_EQ(Manager().GetRandomCustomer(eRateCustomerType::Object), nullptr);
    for (const auto& question : DB_RateSystem::E_Default()->FillQuestionPool())
        question->Delete();
    EXPECT_EQ(Manager().GetQuestion(), nullptr);
}

// Face is the path of the expected picture, empty when no band holds the rating.
struct FaceCase
{
    const char* Name;
    float Rating = 0.0f;
    const char* Face = "";
};

class RateFaceTest : public RateManagerTest, public ::testing::WithParamInterface<FaceCase>
{
protected:
    // Bands [2, 2.2], [2.3, 2.95] and [3, 3.5], compared with the rating rounded to one decimal.
    void SetUp() override
    {
        RateManagerTest::SetUp();
        const auto system = DB_RateSystem::E_Default();
        // The lookup takes the first band that fits, so a shipped face left in place could win
        // over the three below.
        for (const auto& face : system->FillFaceData())
            face->Delete();
        // The gaps between the bands make the rounding visible: 2.96 and 2.25 lie in no band as
        // they stand, and only find one as 3.0 and 2.2.
        const struct
        {
            Db::Vector2 Band;
            const char* Sprite;
        } faces[] = {{{2.0f, 2.2f}, "icon/face-low"},
                     {{2.3f, 2.95f}, "icon/face-mid"},
                     {{3.0f, 3.5f}, "icon/face-high"}};
        for (const auto& face : faces)
            DB_FaceData::NewEntity(*system,
                                   [&face](DB_FaceData& _row)
                                   {
                                       _row.SetMinMaxValue(face.Band);
                                       // Pictures have no setter: design data.
                                       DB_FaceData::Col_FaceSprite().Set(_row.Index(),
                                                                         Db::PictureRef{face.Sprite});
                                   });
    }
};

// GetSprite is called on the class, so the lookup is tested without a widget in the scene.
TEST_P(RateFaceTest, TheRatingRoundedToATenthPicksTheFirstBandHoldingIt)
{
    EXPECT_EQ(RateUI::GetSprite(GetParam().Rating), GetParam().Face);
}

const FaceCase kFaceCases[] = {
    {.Name = "TwoNinetySixIsThree", .Rating = 2.96f, .Face = "icon/face-high"},
    {.Name = "TwoNinetyFourIsTwoNine", .Rating = 2.94f, .Face = "icon/face-mid"},
    // 2.25 is exact in binary: the half goes to the even tenth, 2.2.
    {.Name = "AHalfGoesToEven", .Rating = 2.25f, .Face = "icon/face-low"},
    {.Name = "JustAboveAHalfGoesUp", .Rating = 2.26f, .Face = "icon/face-mid"},
    {.Name = "NoBandNoFace", .Rating = 1.0f, .Face = ""},
};
INSTANTIATE_TEST_SUITE_P(Faces, RateFaceTest, ::testing::ValuesIn(kFaceCases), TestSupport::CaseName());

// Lit counts whole stars only: 3.99 lights three, because the fraction is dropped and not rounded.
struct StarCase
{
    const char* Name;
    float Rating = 0.0f;
    int Lit = 0;
};

class RateSignTest : public RateManagerTest, public ::testing::WithParamInterface<StarCase>
{
protected:
    void SetUp() override
    {
        RateManagerTest::SetUp();
        Build("Sign",
              [this] {
                  m_Sign = &QF::Game::Components::Structures::BuildRateSign(
                      *Engine::GameObject::Create("Hotel"), {});
              });
        // The test indexes stars 0 to 4 directly, so the count is settled before any of them is
        // touched.
        ASSERT_EQ(m_Sign->m_StarList.size(), 5U);
    }

    // Set while the scene is built and not deleted by the fixture.
    RateSignWorld* m_Sign = nullptr;
};

TEST_P(RateSignTest, LightsTheWholeStarsOfTheRatingWithinHalfASecond)
{
    // A first rating, lit in the sign's first pass.
    SetRating(5.0f);
    RunFrame();
    // Starting from five lit stars makes each case switch some off; a sign that only ever added
    // stars would fail.
    ASSERT_EQ(m_Sign->LitStarCount(), 5);
    SetRating(GetParam().Rating);
    TapDriver::WaitSeconds(0.5);
    EXPECT_EQ(m_Sign->LitStarCount(), GetParam().Lit);
    // The lit stars have to be the first ones in the list, so the right number in the wrong places
    // still fails.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m_Sign->m_StarList[static_cast<std::size_t>(i)]->activeSelf(), i < GetParam().Lit) << i;
}

const StarCase kStarCases[] = {
    {.Name = "ThreeNinetyNineLightsThree", .Rating = 3.99f, .Lit = 3},
    {.Name = "ZeroNineLightsNone", .Rating = 0.9f, .Lit = 0},
    {.Name = "OneLightsOne", .Rating = 1.0f, .Lit = 1},
    {.Name = "FourPointFiveLightsFour", .Rating = 4.5f, .Lit = 4},
};
INSTANTIATE_TEST_SUITE_P(Stars, RateSignTest, ::testing::ValuesIn(kStarCases), TestSupport::CaseName());

// Covers two ways in which the sign stops following the rating: no chapter to read from, and
// having been switched off.
TEST_F(RateManagerTest, TheSignKeepsItsStarsWithoutACurrentChapterAndStopsWhenDisabled)
{
    RateSignWorld* sign = nullptr;
    Build("Sign",
          [&sign] {
              sign =
                  &QF::Game::Components::Structures::BuildRateSign(*Engine::GameObject::Create("Hotel"), {});
          });
    SetRating(2.0f);
    RunFrame();
    ASSERT_EQ(sign->LitStarCount(), 2);
    DB_PlayerProgress::E_Default()->SetCurrentChapterIndex(7);
    // One second is twice the time in which the sign is expected to follow a change, so unchanged
    // stars mean that it kept them.
    TapDriver::WaitSeconds(1);
    EXPECT_EQ(sign->LitStarCount(), 2);

    // The chapter comes back before the sign is switched off and on. After that a missing chapter
    // can no longer explain why the stars stay at 2 when the rating is 4.
    DB_PlayerProgress::E_Default()->SetCurrentChapterIndex(0);
    sign->gameObject().SetActive(false);
    sign->gameObject().SetActive(true);
    SetRating(4.0f);
    TapDriver::WaitSeconds(1);
    EXPECT_EQ(sign->LitStarCount(), 2) << "a sign enabled again does not start its loop again";
}

} // namespace
