/*
 * Checks the timing of the periodic local save and that the loops end with their manager. Set-up
 * starts the initialization as a routine of the manager, which ties the loops to it. RunSeconds
 * then steps the game and reports when saves were written.
 */
#include "support/ManagerSceneTest.h"

#include "game/managers/SaveManager.h"

#include <DB_GameSettings.h>
#include <engine/Time.h>

#include <vector>

namespace
{

using QF::Game::Managers::SaveManager;

constexpr int kFramesPerSecond = 60;

class SaveManagerTest : public ManagerSceneTest
{
protected:
    void SetUp() override
    {
        ManagerSceneTest::SetUp();
        DB_GameSettings::E_Default()->SetLocalSaveInterval(60.0f);
        // Keeps the cloud loop asleep while local timing is measured.
        DB_GameSettings::E_Default()->SetCloudSaveInterval(1000.0f);
        Build("SaveScene", [] { Engine::GameObject::Create("Saves")->AddComponent<SaveManager>(); });
        m_Log.Lines.clear();
        SaveManager* manager = SaveManager::Instance();
        manager->StartRoutine(manager->DOInitialization());
    }

    // Runs whole seconds of game time and returns the game seconds at which periodic saves were written.
    std::vector<int> RunSeconds(int _seconds)
    {
        std::vector<int> writes;
        for (int frame = 0; frame < _seconds * kFramesPerSecond; ++frame)
        {
            const std::uint64_t before = Data().WriteCount();
            RunFrame();
            // Adding 0.5 rounds to the nearest second.
            if (Data().WriteCount() > before)
                writes.push_back(static_cast<int>(Engine::Time::time() + 0.5));
        }
        return writes;
    }
};

TEST_F(SaveManagerTest, TheLocalLoopSavesEveryIntervalFirstAfterOne)
{
    const std::vector<int> writes = RunSeconds(125);
    EXPECT_EQ(writes, (std::vector<int>{60, 120})) << "one interval after the step, then one more";
}

// The change at 30 s leaves the first save at 60 s; the next ones follow 10 s apart.
TEST_F(SaveManagerTest, AChangedIntervalAppliesAfterTheRunningWait)
{
    RunSeconds(30);
    DB_GameSettings::E_Default()->SetLocalSaveInterval(10.0f);
    const std::vector<int> writes = RunSeconds(60);
    EXPECT_EQ(writes, (std::vector<int>{60, 70, 80})) << "the running 60 s wait ends first";
}

TEST_F(SaveManagerTest, DestroyedInTheMiddleOfItsWaitsItsLoopsNeverResume)
{
    RunSeconds(30);
    Engine::GameObject::Destroy(&SaveManager::Instance()->gameObject());
    // Read after the destroy, so a save made by the destroy itself would not count.
    const std::uint64_t writes = Data().WriteCount();
    EXPECT_TRUE(RunSeconds(1000).empty()) << "both intervals (60 s and 1000 s) came due after the destroy";
    EXPECT_EQ(Data().WriteCount(), writes);
}

// At 70 s one save is done and the next wait is running. Enabling the manager again does not
// restart the loops, or saves would appear from 120 s on.
TEST_F(SaveManagerTest, DisablingTheManagerStopsTheLoopsForGood)
{
    RunSeconds(70);
    SaveManager::Instance()->SetEnabled(false);
    SaveManager::Instance()->SetEnabled(true);
    EXPECT_TRUE(RunSeconds(200).empty());
    EXPECT_EQ(Engine::Scheduler::PendingDelayCount(), 0u) << "no loop is left waiting";
}

} // namespace
