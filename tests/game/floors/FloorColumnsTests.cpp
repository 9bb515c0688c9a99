/*
 * Checks the calculated columns of a floor: its price, the worker and guest work speeds, the
 * number of active planes and the price per minute. Prepare picks one floor and neutralises the
 * rating; the tests then add upgrade cards, vault items or boosts and read the column back. Prices
 * multiply their factors, whereas speeds take the smallest time on offer. The table-driven tests
 * clear the fixture's rows before each case so that effects do not pile up.
 */
#include "support/HotelDbTest.h"

#include "game/floors/CalculatedWorkerWorkSpeed.h"

#include <DB_Plane.h>
#include <DB_PlaneType.h>
#include <DB_StatsBase.h>
#include <engine/Log.h>

#include <string>
#include <vector>

namespace
{

// Floor "C1_Rooms" (stage 1 of Chapter1) with the rating paying nothing, so that the total cash profit is 1.
class FloorColumnsTest : public HotelDbTest
{
protected:
    void SetUp() override
    {
        HotelDbTest::SetUp();
        Prepare();
    }

    // After every load of the database.
    void Prepare()
    {
        // With the rating paying nothing, the cash profit factor is 1 and the expected prices
        // depend only on what a case adds.
        SetRatingProfit(0.0f);
        m_Chapter = DB_Chapter::E_Chapter1();
        m_Floor = FloorOf(StageOf(m_Chapter, 1));
        // The tests rely on this particular floor, so a change in the stage order has to stop them
        // here.
        ASSERT_EQ(m_Floor->name(), "C1_Rooms");
    }

    DB_Stage::Ptr Stage(int _index) const { return StageOf(m_Chapter, _index); }

    // A second floor with this floor's row name, on another stage.
    DB_CentralAirport::Ptr NamesakeFloor()
    {
        // Same name but a different row: this separates matching by row from matching by name,
        // which prices and worker speeds do differently.
        return Made(DB_CentralAirport::NewEntity(*Stage(2), [this](DB_CentralAirport& _row)
                                                 { _row.SetName(m_Floor->name()); }));
    }

    // A worker type with this floor's row name.
    DB_PlaneType::Ptr NamesakeType()
    {
        // The namesake even sits in another table, which shows that the worker speed compares
        // nothing but the row name.
        return Made(DB_PlaneType::NewEntity([this](DB_PlaneType& _row) { _row.SetName(m_Floor->name()); }));
    }

    // Both pointers refer to rows of the loaded database and are set by Prepare, so they must be
    // fetched again after a reload.
    DB_Chapter::Ptr m_Chapter;
    DB_CentralAirport::Ptr m_Floor;
};

// The row a card is aimed at. Namesake stands for a second floor in the price test and for a
// worker type in the worker speed test.
enum class eTarget
{
    ThisFloor,
    Namesake, // another floor of the same row name
    OtherFloor,
};

// One upgrade card of a case. The defaults describe a used card for the tested floor, so a case
// spells out only what differs.
struct CardCase
{
    int Stage; // of Chapter1; -1: stage 0 of Chapter2
    float Value;
    eTarget Target = eTarget::ThisFloor;
    bool Used = true;
};

TEST_F(FloorColumnsTest, PriceTakesLevelProfitCardsSkillFactorAndCashProfit)
{
    const struct
    {
        const char* Name;
        // At -1 no level is bought and the price is 0, whatever the cards and boosts say.
        int Level;
        int LevelPrice;
        // Each card's product is cut to a whole number before the next one: 5 x 1.5 = 7.5 becomes
        // 7, then 7 x 1.5 = 10.5 becomes 10. Multiplying both cards first would give 11.
        std::vector<CardCase> Cards;
        // Applied only when above 0, and then by its whole part: 2.7 counts as 2, 0.5 as 0 and so
        // wipes out the price, while 0 and -1 leave it alone.
        float ExtraPricePerMil;
        float CashBoost; // 0: none
        // The last case chains all factors: 100 x 1.5 = 150, x 3 = 450, x 2 = 900.
        int Expected;
    } cases[] = {
        {"nothing bought", -1, 100, {{1, 1.5f}}, 0.0f, 2.0f, 0},
        {"the level row's price", 3, 100, {}, 0.0f, 0.0f, 100},
        {"a card of another stage of the chapter", 3, 100, {{3, 1.5f}}, 0.0f, 0.0f, 150},
        {"each product truncated", 3, 3, {{1, 1.5f}}, 0.0f, 0.0f, 4},
        {"cards multiply one after another", 3, 5, {{1, 1.5f}, {2, 1.5f}}, 0.0f, 0.0f, 10},
        {"a card for a namesake floor", 3, 100, {{1, 1.5f, eTarget::Namesake}}, 0.0f, 0.0f, 100},
        {"a card for another floor", 3, 100, {{1, 1.5f, eTarget::OtherFloor}}, 0.0f, 0.0f, 100},
        {"an unused card", 3, 100, {{1, 1.5f, eTarget::ThisFloor, false}}, 0.0f, 0.0f, 100},
        {"a card of another chapter", 3, 100, {{-1, 1.5f}}, 0.0f, 0.0f, 100},
        {"skill factor below 1 zeroes", 3, 100, {}, 0.5f, 0.0f, 0},
        {"skill factor 2.7 doubles", 3, 100, {}, 2.7f, 0.0f, 200},
        {"negative skill factor ignored", 3, 100, {}, -1.0f, 0.0f, 100},
        {"cash profit 1.9 counts as 1", 3, 100, {}, 0.0f, 1.9f, 100},
        {"cash profit 2 doubles", 3, 100, {}, 0.0f, 2.0f, 200},
        {"all together", 3, 100, {{2, 1.5f}}, 3.0f, 2.0f, 900},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.Name);
        // Cards left over from the case before would multiply into this one.
        RemoveFixtureRows();
        const auto profit = DB_StageUpgradeType::E_Profit();
        m_Floor->SetCurrentIncrementalLevel(test.Level);
        // Level -1 has no row, so the price goes to level 0 instead. The expected 0 then proves
        // that an unbought floor does not fall back on that row.
        LevelOf(m_Floor, std::max(test.Level, 0))->SetPricePerMil(test.LevelPrice);
        for (const auto& card : test.Cards)
        {
            // The branches yield different pointer types, so each is converted to Db::RowPtr to
            // give the conditional one common type.
            const Db::RowPtr target = card.Target == eTarget::ThisFloor  ? Db::RowPtr(m_Floor)
                                      : card.Target == eTarget::Namesake ? Db::RowPtr(NamesakeFloor())
                                                                         : Db::RowPtr(FloorOf(Stage(2)));
            const auto stage = card.Stage < 0 ? StageOf(DB_Chapter::E_Chapter2(), 0) : Stage(card.Stage);
            AddCard(stage, profit, card.Value, {target}, card.Used);
        }
        // Written in each case, even when 0, because the floor row is shared and would keep the
        // factor of the case before.
        m_Floor->SetExtraPricePerMil(test.ExtraPricePerMil);
        if (test.CashBoost > 0.0f)
            ActivateBoost(DB_BoostType::E_CashProfit(), test.CashBoost);
        EXPECT_EQ(PriceOf(*m_Floor), test.Expected);
    }
}

TEST_F(FloorColumnsTest, PriceFollowsEveryLevelBought)
{
    for (int level = 0; level < 5; ++level)
    {
        // Only the level changes between reads, so a price remembered from the previous level
        // would fail here.
        m_Floor->SetCurrentIncrementalLevel(level);
        EXPECT_EQ(PriceOf(*m_Floor), LevelOf(m_Floor, level)->PricePerMil()) << level;
    }
}

TEST_F(FloorColumnsTest, WorkerJobTakesTheFastestMatchingCardOfTheChapterAndTheVault)
{
    // The result is the smallest of the base time and the matching cards, divided by the vault
    // effect: min(5, 4, 3) = 3, and 3 / 2 = 1.5. A slower card of 6 changes nothing, and the order
    // of the cards does not matter.
    const struct
    {
        const char* Name;
        std::vector<CardCase> Cards;
        double VaultEffect; // 0: none
        float Expected;
    } cases[] = {
        {"base", {}, 0.0, 5.0f},
        {"cards 4 then 3", {{1, 4.0f}, {1, 3.0f}}, 0.0, 3.0f},
        {"cards 3 then 4", {{1, 3.0f}, {1, 4.0f}}, 0.0, 3.0f},
        {"a slower card", {{1, 6.0f}}, 0.0, 5.0f},
        {"cards and a vault effect of 2", {{1, 4.0f}, {1, 3.0f}}, 2.0, 1.5f},
        {"a card of another stage of the chapter", {{3, 2.0f}}, 0.0, 2.0f},
        {"a card for a namesake row", {{1, 2.0f, eTarget::Namesake}}, 0.0, 2.0f},
        {"a card for another floor", {{1, 2.0f, eTarget::OtherFloor}}, 0.0, 5.0f},
        {"an unused card", {{1, 2.0f, eTarget::ThisFloor, false}}, 0.0, 5.0f},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.Name);
        RemoveFixtureRows();
        const auto type = DB_StageUpgradeType::E_WorkerWorkSpeed();
        m_Floor->SetBaseWorkerWorkSpeed(5.0f);
        for (const auto& card : test.Cards)
        {
            // Speeds match by row name: any row named like the floor counts.
            const Db::RowPtr target = card.Target == eTarget::ThisFloor  ? Db::RowPtr(m_Floor)
                                      : card.Target == eTarget::Namesake ? Db::RowPtr(NamesakeType())
                                                                         : Db::RowPtr(FloorOf(Stage(2)));
            AddCard(Stage(card.Stage), type, card.Value, {target}, card.Used);
        }
        if (test.VaultEffect > 0.0)
            AddVaultItem(eVaultItemEffectType::WorkerWorkSpeed, test.VaultEffect);
        EXPECT_FLOAT_EQ(m_Floor->WorkerWorkSpeed(), test.Expected);
    }
}

TEST_F(FloorColumnsTest, WorkerJobOfAFloorOutsideAChapterLogsOnEveryRead)
{
    // Collects error messages only, so other log output cannot disturb the exact comparison at the
    // end.
    std::vector<std::string> errors;
    Engine::Connection handler = Engine::Debug::Connect(
        [&errors](const std::string& _message, const std::string&, Engine::LogType _type)
        {
            if (_type == Engine::LogType::Error)
                errors.push_back(_message);
        });
    // This stage has no chapter, so the cards cannot be gathered, yet the vault still counts: 6 /
    // 2 = 3.
    const auto looseStage = DB_Stage::NewEntity();
    const auto floor = DB_CentralAirport::NewEntity(*looseStage, [](DB_CentralAirport& _row)
                                                    { _row.SetBaseWorkerWorkSpeed(6.0f); });
    const auto stageless =
        DB_CentralAirport::NewEntity([](DB_CentralAirport& _row) { _row.SetBaseWorkerWorkSpeed(6.0f); });
    AddVaultItem(eVaultItemEffectType::WorkerWorkSpeed, 2.0);
    EXPECT_FLOAT_EQ(floor->WorkerWorkSpeed(), 3.0f);
    // The second read shows that the value is worked out anew, with a second error. The floor
    // without a stage adds none, which leaves two messages for three reads.
    EXPECT_FLOAT_EQ(floor->WorkerWorkSpeed(), 3.0f);
    EXPECT_FLOAT_EQ(stageless->WorkerWorkSpeed(), 6.0f)
        << "a floor without stage keeps its base, vault or not";
    // The handler writes into the local vector by reference, so it is detached before that vector
    // goes away.
    handler.Disconnect();
    const std::string expected =
        "Stage upgrades cannot be loaded because currentStage, Chapter, or Stage is null.";
    EXPECT_EQ(errors, (std::vector<std::string>{expected, expected}));
}

TEST_F(FloorColumnsTest, WorkerJobAskedOfAnotherRowTakesTenSeconds)
{
    const auto stage = Stage(1);
    // The calculator is called directly with a stage row, which is no floor and has no base time
    // to offer, so the fixed 10 comes back.
    QF::Game::Components::Stations::Production::CalculatedWorkerWorkSpeed calculator;
    EXPECT_FLOAT_EQ(calculator.Get({DB_Stage::Col_name(), *stage}), 10.0f);
}

TEST_F(FloorColumnsTest, GuestVisitTakesTheFastestMatchingCardOfTheFloorsOwnStage)
{
    const auto type = DB_StageUpgradeType::E_CustomerWorkSpeed();
    m_Floor->SetBaseCustomerWorkSpeed(6.0f);
    // The next four rows must all be ignored. Each would bring the time below 6 if counted, with
    // the vault effect halving it to 3, so an unchanged 6 rules them out together.
    AddCard(Stage(2), type, 2.0f, {m_Floor});
    AddCard(Stage(1), DB_StageUpgradeType::E_WorkerWorkSpeed(), 2.0f, {m_Floor});
    AddCard(Stage(1), type, 3.0f, {m_Floor}, false);
    AddVaultItem(eVaultItemEffectType::WorkerWorkSpeed, 2.0);
    EXPECT_FLOAT_EQ(m_Floor->CustomerWorkSpeed(), 6.0f) << "other stage, other card type, unused card, vault";
    AddCard(Stage(1), type, 4.0f, {m_Floor});
    AddCard(Stage(1), type, 5.0f, {m_Floor});
    // The smaller of 4 and 5 wins, while the 2 on the other stage stays ignored although it would
    // be faster.
    EXPECT_FLOAT_EQ(m_Floor->CustomerWorkSpeed(), 4.0f);
}

TEST_F(FloorColumnsTest, ActivePlaneCountAndPricePerMinute)
{
    const auto lobby = FloorOf(Stage(0));
    EXPECT_EQ(lobby->ActivePlaneCount(), 1) << "the shipped lobby has one unlocked worker";
    const auto workers = Stage(0)->Plane();
    ASSERT_TRUE(workers.has_value());
    // Unlocking all workers of the stage shows that the count follows the lock flag and reaches
    // the full number of workers.
    for (const auto& worker : *workers)
        worker->SetIsLocked(false);
    EXPECT_EQ(lobby->ActivePlaneCount(), static_cast<int>(workers->size()));
    EXPECT_EQ(m_Floor->ActivePlaneCount(), 0);

    // A level must be bought for the floor to have a price: 7 x 2.5 = 17.5, which is cut to 17
    // when read as a whole number.
    m_Floor->SetCurrentIncrementalLevel(0);
    LevelOf(m_Floor, 0)->SetPricePerMil(7);
    DB_StatsBase::E_Default()->SetPricePerMinuteMultiplier(2.5f);
    EXPECT_EQ(m_Floor->PricePerMinute().ToBigInteger(), 17);
}

} // namespace
