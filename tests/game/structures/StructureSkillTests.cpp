/*
 * Drives structure skills through real frames and checks what they add to worker speeds and floor
 * prices, when that is taken back, and which cooldowns remain. A table of cases feeds one
 * parameterised test, which arranges the rows, unlocks and uses the structures, then reads the
 * addends right after the uses, midway and at the end. Further tests follow the progress ring, the
 * collection of tips and a save taken during a skill. Waits are counted in frames, 60 to the
 * second.
 */
#include "StructureSceneTest.h"
#include "support/CaseName.h"

#include "game/floors/Tip.h"
#include "game/kit/ObjectTemplates.h"
#include "game/kit/Style.h"

#include <DB_SharedPrefabs.h>
#include <engine/GameObject.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{

namespace Style = QF::Game::Kit::Style;

// An addend as the floors and workers read it: a worker type's ExtraSpeed or a floor's ExtraPricePerMil.
struct Addend
{
    enum eKind
    {
        Speed,
        Price,
    };
    // Picks the table in which Row is looked up, so the two must match: a floor's name needs
    // Price, a worker type's Speed.
    eKind Kind;
    const char* Row;
    float Value;
};

struct Use
{
    const char* Structure;
    // What UseSkill must return; false marks a use that is refused because the skill is already
    // running.
    bool Started = true;
};

struct SkillCase
{
    const char* Name;
    std::function<void()> Arrange = [] {};
    std::vector<Use> Uses;
    // Right after the uses.
    std::vector<Addend> During;
    bool UsingDuring = true;
    // Seconds after the uses: Midway runs, then AtMidway holds.
    double MidwaySeconds = 0.25;
    std::function<void()> Midway = [] {};
    std::vector<Addend> AtMidway = {};
    // Once every skill has had its time.
    std::vector<Addend> After;
    // Records expected in the player's progress at the end: one for each skill that ran out, none
    // for a refused use or a cancelled skill.
    std::size_t Cooldowns;
};

using TestSupport::PrintTo;

float AddendOf(const Addend& _addend)
{
    if (_addend.Kind == Addend::Speed)
        return DB_PlaneType::GetEntity(std::string_view(_addend.Row))->ExtraSpeed();
    return DB_CentralAirport::GetEntity(std::string_view(_addend.Row))->ExtraPricePerMil();
}

DB_Structure& Row(const char* _name)
{
    return *DB_Structure::GetEntity(std::string_view(_name));
}

// The cases call this before the use; a length of 0 makes the skill end inside UseSkill itself.
void Lasting(const char* _name, float _seconds)
{
    Row(_name).SetSkillDuration(_seconds);
}

// The Espresso Cart raises PlaneType1_3 by 1 and the Grand Piano the lobby's price by 2 (the other three
// floors it names are locked), each for the seconds a case gives it.
const SkillCase kSkills[] = {
    {.Name = "NoLengthAppliesAndTakesBackInTheCall",
     .Arrange = [] { Lasting("Espresso Cart", 0); },
     .Uses = {{"Espresso Cart"}},
     .During = {{Addend::Speed, "PlaneType1_3", 0}},
     .UsingDuring = false,
     .After = {{Addend::Speed, "PlaneType1_3", 0}},
     .Cooldowns = 1},
    {.Name = "TwoSpeedSkillsOnOneTypeAddUpAndEachTakesBackItsOwn",
     .Arrange =
         []
     {
         // Both skills act on one type with different values and lengths. Right after the uses the
         // addend is 1 + 0.25 = 1.25; at 0.75 s the cart's 0.5 s are over and its 1 is gone, while
         // the bar's 0.25 stays until 1 s.
         Lasting("Espresso Cart", 0.5f);
         Row("Juice Bar").SetEffectPlaneType(DB_PlaneType::E_PlaneType1_3());
         Row("Juice Bar").SetEffectValue(0.25f);
         Lasting("Juice Bar", 1.0f);
     },
     .Uses = {{"Espresso Cart"}, {"Juice Bar"}},
     .During = {{Addend::Speed, "PlaneType1_3", 1.25f}},
     .MidwaySeconds = 0.75,
     .AtMidway = {{Addend::Speed, "PlaneType1_3", 0.25f}},
     .After = {{Addend::Speed, "PlaneType1_3", 0}},
     .Cooldowns = 2},
    {.Name = "AFloorLockedAtTheStartGetsNothingAndLosesNothing",
     .Arrange = [] { Lasting("Grand Piano", 0.5f); },
     .Uses = {{"Grand Piano"}},
     .During = {{Addend::Price, "C1_Lobby", 2}, {Addend::Price, "C1_Rooms", 0}},
     .Midway = [] { DB_CentralAirport::GetEntity(std::string_view("C1_Rooms"))->SetIsLocked(false); },
     .After = {{Addend::Price, "C1_Lobby", 0}, {Addend::Price, "C1_Rooms", 0}},
     .Cooldowns = 1},
    {.Name = "AnotherTypeChosenMidSkillLeavesTheRaisedOneToBeTakenBack",
     .Arrange = [] { Lasting("Espresso Cart", 0.5f); },
     .Uses = {{"Espresso Cart"}},
     .During = {{Addend::Speed, "PlaneType1_3", 1}},
     .Midway = [] { Row("Espresso Cart").SetEffectPlaneType(DB_PlaneType::E_PlaneType1_4()); },
     .AtMidway = {{Addend::Speed, "PlaneType1_3", 1}, {Addend::Speed, "PlaneType1_4", 0}},
     .After = {{Addend::Speed, "PlaneType1_3", 0}, {Addend::Speed, "PlaneType1_4", 0}},
     .Cooldowns = 1},
    {.Name = "ASecondUseWhileItRunsChangesNothing",
     .Arrange = [] { Lasting("Espresso Cart", 0.5f); },
     .Uses = {{"Espresso Cart"}, {"Espresso Cart", false}},
     .During = {{Addend::Speed, "PlaneType1_3", 1}},
     .After = {{Addend::Speed, "PlaneType1_3", 0}},
     .Cooldowns = 1},
    {.Name = "ACancelWindsTheSkillsUpWithoutACooldown",
     .Arrange =
         []
     {
         Lasting("Espresso Cart", 0.5f);
         Lasting("Grand Piano", 0.5f);
     },
     .Uses = {{"Espresso Cart"}, {"Grand Piano"}},
     .During = {{Addend::Speed, "PlaneType1_3", 1}, {Addend::Price, "C1_Lobby", 2}},
     // As a chapter unload disables them.
     .Midway =
         []
     {
         // Deactivating the stages must end the skills within this call, as AtMidway is read
         // straight afterwards with no frame between. The chapter still lists its stages, so
         // StructureNamed goes on finding the inactive structures.
         for (const auto& stage : ChapterScene::Chapter().m_ListStageController)
             stage->gameObject().SetActive(false);
     },
     .AtMidway = {{Addend::Speed, "PlaneType1_3", 0}, {Addend::Price, "C1_Lobby", 0}},
     .After = {{Addend::Speed, "PlaneType1_3", 0}, {Addend::Price, "C1_Lobby", 0}},
     .Cooldowns = 0},
};

class StructureSkillTest : public StructureSceneTest, public ::testing::WithParamInterface<SkillCase>
{
protected:
    static void ExpectAddends(const std::vector<Addend>& _addends, const char* _when)
    {
        for (const Addend& addend : _addends)
            EXPECT_FLOAT_EQ(AddendOf(addend), addend.Value) << addend.Row << " " << _when;
    }
};

TEST_P(StructureSkillTest, AddsAtTheStartAndTakesBackExactlyThatAtTheEnd)
{
    const SkillCase& test = GetParam();
    test.Arrange();
    for (const Use& use : test.Uses)
    {
        Structure& structure = StructureNamed(use.Structure);
        Unlock(structure);
        EXPECT_EQ(structure.UseSkill(), use.Started) << use.Structure;
    }
    // Read before another frame runs, so the addends must be in place when UseSkill returns.
    ExpectAddends(test.During, "during");
    for (const Use& use : test.Uses)
        EXPECT_EQ(RowOf(StructureNamed(use.Structure)).IsUsing(), test.UsingDuring) << use.Structure;

    RunSeconds(test.MidwaySeconds);
    // What changes here must not alter what is taken back later. C1_Rooms, locked at the use,
    // would end at -2 if the open floors were looked up again at the end, and PlaneType1_4 would
    // end at -1 if the structure's type were read again.
    test.Midway();
    ExpectAddends(test.AtMidway, "midway");
    // Ninety more frames outlast the longest skill, 1 s, even after a Midway at 0.25 s, so an
    // addend left now was not taken back.
    RunSeconds(1.5);
    ExpectAddends(test.After, "after");
    for (const Use& use : test.Uses)
        EXPECT_FALSE(RowOf(StructureNamed(use.Structure)).IsUsing()) << use.Structure;
    EXPECT_EQ(Cooldowns().size(), test.Cooldowns);
}

INSTANTIATE_TEST_SUITE_P(Skills, StructureSkillTest, ::testing::ValuesIn(kSkills), TestSupport::CaseName());

using StructureTimerTest = StructureSceneTest;

// The use itself takes the first 1/60 s off, so the steps taken are one more than the frames run.
TEST_F(StructureTimerTest, TheRingEmptiesFrameByFrameThroughItsGradient)
{
    Structure& cart = StructureNamed("Espresso Cart");
    Unlock(cart);
    Lasting("Espresso Cart", 1.0f);
    ASSERT_TRUE(cart.UseSkill());
    ASSERT_TRUE(cart.ProgressCircle->activeSelf());
    EXPECT_EQ(cart.structureWindow->buttonText->text(), "ACTIVE");
    EXPECT_EQ(ChallengeSteps(DB_DailyChallengeType::E_UseStructure()), -1)
        << "no challenge of that type today";

    // Each frame takes its 1/60 s off: after the call and 29 frames, half is left.
    RunFrames(29);
    // orderProgress counts down in percent and the slider's fill in parts of 1: after 30 of 60
    // steps they read 50 and 0.5.
    EXPECT_NEAR(cart.orderProgress, 50.0f, 0.01f);
    EXPECT_NEAR(cart.ProgressSlider->fillAmount(), 0.5f, 1e-4f);
    const auto amber = cart.ProgressSlider->color();
    EXPECT_NEAR(amber.r, Style::kSecondary.r, 1e-3f);
    EXPECT_NEAR(amber.g, Style::kSecondary.g, 1e-3f);
    RunFrames(15);
    EXPECT_NEAR(cart.ProgressSlider->fillAmount(), 0.25f, 1e-4f);
    EXPECT_TRUE(RowOf(cart).IsUsing());

    // This makes 62 steps against a nominal 60, which leaves room for rounding in the repeated
    // subtraction of the frame time.
    RunFrames(17);
    EXPECT_FALSE(RowOf(cart).IsUsing()) << "a second and a frame after the use";
    EXPECT_FALSE(cart.ProgressCircle->activeSelf());
    EXPECT_TRUE(Manager().IsCooldownActive(RowOf(cart)));
}

TEST_F(StructureTimerTest, CollectAllTipPicksThePileOfEveryOpenStationOfTheChapter)
{
    Structure& bell = StructureNamed("Bell Tower");
    Unlock(bell);
    Cash().SetBalance(0);
    // The reception, and a room of the next floor opened now.
    FloorAt(1).SetIsLocked(false);
    FloorAt(1).airports.at(0)->ShowUnlockerPack();
    std::vector<Station*> open = StageAt(0).GetActiveStation();
    for (Station* station : StageAt(1).GetActiveStation())
        open.push_back(station);
    ASSERT_EQ(open.size(), 2u);
    const auto tipAt = [](Station& _station, int _amount)
    {
        Engine::GameObject* pile = QF::Game::Kit::ObjectTemplates::Instantiate(
            DB_SharedPrefabs::E_Tip()->Prefab(), _station.TipPoint.Get());
        pile->GetComponent<QF::Game::Components::Tip>()->IncreaseAmount(_amount);
    };
    tipAt(*open[0], 30);
    tipAt(*open[1], 12);
    // A locked floor's station keeps its pile.
    Station& closed = *FloorAt(2).airports.front();
    tipAt(closed, 500);
    RunFrame();
    // Drops the events of the set-up, so the two currency_source events counted below come from
    // the skill, one for each pile collected.
    Platform::ServiceRecorder::Clear();

    ASSERT_TRUE(bell.UseSkill());
    // 30 + 12 on a balance of 0; the locked floor's 500 must not be in it.
    EXPECT_EQ(Cash().Amount(), 42);
    const auto sources = NamedEvents("currency_source");
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0].value("source", ""), "Tip");
    EXPECT_NE(closed.TipPoint->GetComponentInChildren<QF::Game::Components::Tip>(), nullptr);
}

TEST_F(StructureTimerTest, ARestartFindsNeitherARunningSkillNorItsBoost)
{
    Structure& cart = StructureNamed("Espresso Cart");
    Unlock(cart);
    ASSERT_TRUE(cart.UseSkill());
    // The boost is in force when the save is taken, so a zero after the load shows that it was not
    // carried over.
    ASSERT_FLOAT_EQ(DB_PlaneType::E_PlaneType1_3()->ExtraSpeed(), 1.0f);
    // Saved while it runs, then loaded into a fresh database as the next launch does.
    const auto bytes = Db::GameDatabase::Instance().SaveSlot("Default");
    // The rows are looked up by name again below, because cart was bound to a row of the database
    // dropped here.
    Db::GameDatabase::ResetInstance();
    Db::GameDatabase::Instance();
    ASSERT_TRUE(Db::GameDatabase::Instance().LoadSlot("Default", bytes));
    EXPECT_FALSE(DB_Structure::GetEntity(std::string_view("Espresso Cart"))->IsUsing());
    EXPECT_FALSE(DB_Structure::GetEntity(std::string_view("Espresso Cart"))->IsLocked()) << "loaded";
    EXPECT_EQ(DB_PlaneType::E_PlaneType1_3()->ExtraSpeed(), 0.0f);
}

} // namespace
