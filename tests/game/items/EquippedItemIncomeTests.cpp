#include "support/ManagerSceneTest.h"

#include "core/managers/AnalyticManager.h"
#include "game/managers/MainCharacterInventoryManager.h"

#include <DB_CharacterItem.h>
#include <DB_MainCharacterItemInventory.h>
#include <DB_MainPlaneStats.h>
#include <DB_Plane.h>
#include <DB_PlaneType.h>
#include <DB_RateData.h>
#include <DB_StatsPlayer.h>

namespace
{

using QF::Game::Managers::MainCharacterInventoryManager;

// Worn items through the real manager and the real level columns: the floors' cash-profit factor and the
// workers' speeds read them at every read.
class EquippedItemIncomeTest : public ManagerSceneTest
{
protected:
    void SetUp() override
    {
        ManagerSceneTest::SetUp();
        Build(
            "ItemIncomeScene",
            []
            {
                Engine::GameObject::Create("Analytics")->AddComponent<QF::Core::Managers::AnalyticManager>();
                Engine::GameObject::Create("Inventory")->AddComponent<MainCharacterInventoryManager>();
            });
        // No rating profit, so that only the equipment moves the factor.
        DB_RateData::ForEachEntity([](DB_RateData& _band) { _band.SetProfitValue(0.0f); });
    }

    static MainCharacterInventoryManager& Manager() { return *MainCharacterInventoryManager::Instance(); }
    static DB_MainCharacterItemInventory::Ptr Own(const char* _item, std::int32_t _experience)
    {
        Manager().AddItem(*DB_CharacterItem::GetEntity(_item), "Test", _experience, false);
        return DB_MainCharacterItemInventory::GetEntity(DB_MainCharacterItemInventory::CountEntities() - 1);
    }
    static float CashFactor() { return DB_StatsPlayer::E_Default()->TotalCashBoostProfit(); }
};

TEST_F(EquippedItemIncomeTest, TwoWornItemsRaiseTheCashFactorAndTheSpeedsByTheirLevelsAndBuffs)
{
    const auto worker = DB_Plane::GetEntity("C1_Worker1");
    ASSERT_NE(worker, nullptr);
    worker->Type()->SetBaseSpeed(2.0f);
    auto& own = *DB_MainPlaneStats::E_Default();
    own.SetBaseMainPlaneSpeed(3.0f);
    const float workerSpeed = worker->CurrentSpeed();
    const float ownSpeed = own.CurrentMainPlaneSpeed();
    EXPECT_FLOAT_EQ(CashFactor(), 1.0f);

    // Chef Toque: Epic head, level 1 (profit 0.05), walk +15 % for the own worker, +5 % for the others.
    // Master Key: Legendary tool, 300 XP is level 3 (profit 0.07 + 0.09 * 2 / 7 = 0.096), walk +15 % and +10
    // %.
    const auto toque = Own("Chef Toque", 0);
    const auto key = Own("Master Key", 300);
    Manager().EquipItem(toque);
    Manager().EquipItem(key);
    EXPECT_EQ(key->CurrentLevel(), 3);
    EXPECT_FLOAT_EQ(CashFactor(), 1.0f + 0.05f + 0.096f);
    // Slot by slot the running walk total multiplies again: head 5, then the tool 5 + 10.
    EXPECT_FLOAT_EQ(worker->CurrentSpeed(), workerSpeed * 1.05f * 1.15f);
    EXPECT_FLOAT_EQ(own.CurrentMainPlaneSpeed(), ownSpeed * 1.15f * 1.3f);

    // 100 XP of salvage lifts the toque to level 2: 0.05 + 0.07 / 6 = 0.062.
    Manager().UpgradeItem(toque, {Own("Bellhop Cap", 100)});
    EXPECT_EQ(toque->CurrentLevel(), 2);
    EXPECT_FLOAT_EQ(CashFactor(), 1.0f + 0.062f + 0.096f);

    Manager().UnEquipItem(toque);
    Manager().UnEquipItem(key);
    EXPECT_FLOAT_EQ(CashFactor(), 1.0f);
    EXPECT_FLOAT_EQ(worker->CurrentSpeed(), workerSpeed);
    EXPECT_FLOAT_EQ(own.CurrentMainPlaneSpeed(), ownSpeed);
}

} // namespace
