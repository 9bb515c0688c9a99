/*
 * Drives the two popups in which the player chooses something for a structure: the plane type it
 * acts on, and its normal or upgraded form. A test first sets the locks or shows the chest, then
 * calls the handlers or presses the buttons, lets frames run, and compares the database row with
 * what the popup and the scene show. In the upgrade popup, selecting an option changes the buttons
 * alone, and the row changes when the option is taken. Both popups are reached through their
 * shared instance.
 */
#include "StructureSceneTest.h"
#include "support/CaseName.h"

#include "core/ui/Button/UIButton.h"
#include "game/floors/ObjectUnlockerChest.h"
#include "game/structures/UIStructurePlaneSelect.h"
#include "game/structures/UIStructureUpgrade.h"

#include <DB_Plane.h>
#include <engine/GameObject.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include <string>
#include <vector>

namespace
{

using QF::Game::UI::Gameplay::UIPlaneSelect;
using QF::Game::UI::Gameplay::UIStructurePlaneSelect;
using QF::Game::UI::Gameplay::UIStructureUpgrade;

using StructurePlaneSelectTest = StructureSceneTest;

// The live items of the list, in order.
std::vector<UIPlaneSelect*> Items(const UIStructurePlaneSelect& _popup)
{
    std::vector<UIPlaneSelect*> items;
    // A destroyed child can still hang in the container, so the dead are skipped; otherwise the
    // items of an earlier listing would be counted with the new ones.
    for (const auto& child : _popup.m_UIPlaneSelectContainer->children())
        if (child->IsAlive())
            items.push_back(child->GetComponent<UIPlaneSelect>());
    return items;
}

TEST_F(StructurePlaneSelectTest, OneItemPerStageWhoseFirstWorkerIsUnlockedAndAPickIsTheStructuresType)
{
    const auto stages = DB_Chapter::E_Chapter1()->FillStage();
    ASSERT_EQ(stages.size(), 4u);
    // Sets the first worker of all four stages, whatever the data held: indices 1 and 3 locked, 0
    // and 2 unlocked. The list should then show stage 0 followed by stage 2.
    for (std::size_t i = 0; i < stages.size(); ++i)
        stages[i]->FillPlane().front()->SetIsLocked(i == 1 || i == 3);
    // A later worker of a stage whose first is locked does not count.
    stages[1]->FillPlane().back()->SetIsLocked(false);
    Structure& cart = StructureNamed("Espresso Cart");
    Unlock(cart);
    UIStructurePlaneSelect& popup = *UIStructurePlaneSelect::Instance();

    // No frame runs between the two shows, so the first listing has to be dropped by the second:
    // two items are expected, not four.
    cart.structureWindow->OnClickPlaneSelectBtn();
    cart.structureWindow->OnClickPlaneSelectBtn(); // a second show lists them anew
    RunFrame();
    ASSERT_TRUE(popup.IsVisible());
    const std::vector<UIPlaneSelect*> items = Items(popup);
    ASSERT_EQ(items.size(), 2u);
    const auto first = stages[0]->FillPlane().front()->Type();
    const auto third = stages[2]->FillPlane().front()->Type();
    EXPECT_EQ(items[0]->m_PlaneType->Id(), first->Id());
    EXPECT_EQ(items[0]->m_PlaneImage->sprite(), first->DefaultIcon().Path);
    EXPECT_EQ(items[1]->m_PlaneType->Id(), third->Id());

    // The second item belongs to the third stage, so a pick that used the list's index as a stage
    // number would write the wrong type.
    items[1]->OnClick();
    EXPECT_FALSE(popup.IsVisible()) << "hidden at once";
    // The choice must reach both places: the structure's row, and the icon in its window.
    EXPECT_EQ(RowOf(cart).EffectPlaneType()->Id(), third->Id());
    EXPECT_EQ(cart.structureWindow->infoIcon->sprite(), third->DefaultIcon().Path);
}

struct ChoiceCase
{
    // PickNormal and Earned say what the player does and how the ad ends; HasUpgrade, Unlocked and
    // Model are the state expected afterwards.
    const char* Name;
    bool PickNormal;
    bool Earned = true;
    bool HasUpgrade;
    bool Unlocked;
    const char* Model; // none: no model
};

using TestSupport::PrintTo;

const ChoiceCase kChoices[] = {
    {.Name = "TheFreeNormalStructure",
     .PickNormal = true,
     .HasUpgrade = false,
     .Unlocked = true,
     .Model = "Bell Tower"},
    {.Name = "AnEarnedAdGivesTheUpgrade",
     .PickNormal = false,
     .HasUpgrade = true,
     .Unlocked = true,
     .Model = "Bell Tower Upgraded"},
    {.Name = "AnAdNotEarnedKeepsTheChestClosed",
     .PickNormal = false,
     .Earned = false,
     .HasUpgrade = false,
     .Unlocked = false,
     .Model = nullptr},
};

class StructureUpgradeChoiceTest : public StructureSceneTest, public ::testing::WithParamInterface<ChoiceCase>
{
protected:
    static Structure& Bell() { return StructureNamed("Bell Tower"); }
    static UIStructureUpgrade& Popup() { return *UIStructureUpgrade::Instance(); }
    // The name of the model under the model container, or "" for none.
    static std::string ModelName()
    {
        // Returns the first live child, passing over models already destroyed.
        for (const auto& child : Bell().modelContainer->children())
            if (child->IsAlive())
                return child->name;
        return {};
    }
};

TEST_P(StructureUpgradeChoiceTest, OnlyTakingAnOptionWritesItsUpgradeAndOpensTheChest)
{
    const ChoiceCase& test = GetParam();
    // The chest has to be there before the popup, since taking an option is what opens it.
    Bell().ShowUnlockerPack();
    ASSERT_NE(Bell().unlockerChest.Get(), nullptr);
    UIStructureUpgrade::ShowFor(Bell());
    RunSeconds(0.7);
    ASSERT_TRUE(Popup().IsVisible());
    EXPECT_FALSE(RowOf(Bell()).HasUpgrade()) << "the upgraded option is selected, nothing is written";
    EXPECT_TRUE(Popup().m_GetBtn->IsVisible());
    EXPECT_FALSE(Popup().m_ApplyBtn->IsVisible());
    // The bell cools down for 10 minutes, 5 once upgraded.
    EXPECT_EQ(Popup().m_UIStructureUpgradeButton_Normal->m_StructureInfoText->text(),
              "Collect all tips, available every 10s");
    EXPECT_EQ(Popup().m_UIStructureUpgradeButton_Upgraded->m_StructureInfoText->text(),
              "Collect all tips, available every 5s");
    // No way out but an option: the background does not close it.
    m_Tap.Tap({20, 20});
    EXPECT_TRUE(Popup().IsVisible());

    // Taken once the popup is up, so the comparison at the end counts what the choice wrote and
    // not what showing the popup did.
    const std::uint64_t writes = WritesAfterFrame();
    // The ad's outcome is set before the press on the Get button that asks for it.
    AdsEarn(test.Earned);
    if (test.PickNormal)
    {
        // Selecting the normal option swaps Get for Apply and leaves the row alone until Apply is
        // pressed.
        Popup().m_UIStructureUpgradeButton_Normal->Press();
        EXPECT_TRUE(Popup().m_ApplyBtn->IsVisible());
        EXPECT_FALSE(Popup().m_GetBtn->IsVisible());
        EXPECT_FALSE(RowOf(Bell()).HasUpgrade());
        Popup().m_ApplyBtn->Press();
    }
    else
        Popup().m_GetBtn->Press();
    RunSeconds(1.0);

    EXPECT_EQ(RowOf(Bell()).HasUpgrade(), test.HasUpgrade);
    EXPECT_EQ(!RowOf(Bell()).IsLocked(), test.Unlocked);
    // An ad that was not earned leaves the popup open, so the player can still choose.
    EXPECT_EQ(Popup().IsVisible(), !test.Unlocked);
    // A std::string must not be built from a null pointer, so a case without a model is turned
    // into the empty text that ModelName gives for none.
    EXPECT_EQ(ModelName(), test.Model != nullptr ? test.Model : "");
    EXPECT_EQ(Bell().container->activeSelf(), test.Unlocked);
    // Holds in both directions: with the chest still closed, no write may have happened.
    EXPECT_EQ(WritesAfterFrame() > writes, test.Unlocked) << "the unlock is saved at once";
}

INSTANTIATE_TEST_SUITE_P(Choices, StructureUpgradeChoiceTest, ::testing::ValuesIn(kChoices),
                         TestSupport::CaseName());

// The chest is tapped open while the popup is still up. Applying afterwards may only close the
// popup: the structure is unlocked already, and the upgraded option selected at the start must not
// be written to it.
TEST_F(StructureSceneTest, TakingAnOptionAfterTheChestWasTappedOpenUnlocksOnce)
{
    Structure& bell = StructureNamed("Bell Tower");
    bell.ShowUnlockerPack();
    UIStructureUpgrade::ShowFor(bell);
    bell.unlockerChest->Interact();
    RunSeconds(1.5);
    ASSERT_FALSE(RowOf(bell).IsLocked());
    ASSERT_EQ(bell.unlockerChest.Get(), nullptr) << "gone a second after its opening";

    UIStructureUpgrade::Instance()->Apply();
    EXPECT_FALSE(UIStructureUpgrade::Instance()->IsVisible());
    EXPECT_FALSE(RowOf(bell).HasUpgrade());
}

} // namespace
