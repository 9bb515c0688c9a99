/*
 * Checks that the debug console opens its port only when debugging is switched on. Each run binds
 * the commands through SetupDebugger and then runs the settings start-up step, which either leaves
 * the console running or destroys it. The switch in the game settings therefore has to be set
 * before the step.
 */
#include "support/ManagerSceneTest.h"

#include "core/managers/SettingsManager.h"

#include <DB_GameSettings.h>
#include <engine/Log.h>
#include <engine/fx/Haptics.h>
#include <platform/console/DebugConsole.h>

#include <string>
#include <vector>

namespace
{

using QF::Core::Managers::SettingsManager;

// The settings manager's object with the debug console, as the start scene has it.
class SettingsDebuggerTest : public ManagerSceneTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        ManagerSceneTest::SetUp();
        Build("SettingsScene",
              []
              {
                  Engine::GameObject* object = Engine::GameObject::Create("Settings");
                  object->AddComponent<SettingsManager>();
                  object->AddComponent<Platform::DebugConsole>();
              });
        ASSERT_NE(SettingsManager::Instance(), nullptr);
    }
    // The log and haptics switches are global, so they are put back for the tests that follow.
    void TearDown() override
    {
        Engine::Debug::SetEnabled(true);
        Engine::Haptics::Reset();
        ManagerSceneTest::TearDown();
    }

    static SettingsManager& Manager() { return *SettingsManager::Instance(); }
    // Looked up anew at each call, because the start-up step may destroy the console and a kept
    // pointer would dangle.
    static Platform::DebugConsole* Console() { return Manager().GetComponent<Platform::DebugConsole>(); }
};

TEST_P(SettingsDebuggerTest, ConsoleListensOnlyOnceTheSettingsStepFindsDebuggingOn)
{
    const bool debugEnabled = GetParam();
    DB_GameSettings::E_Default()->SetIsDebugEnabled(debugEnabled);

    Manager().SetupDebugger();
    Manager().SetupDebugger(); // the commands are bound once
    ASSERT_NE(Console(), nullptr);
    // Refers into the console, so it must not be used after the step below, which may destroy its
    // owner.
    const std::vector<Platform::ConsoleCommandTable::Command>& commands = Console()->Commands().Commands();
    ASSERT_EQ(commands.size(), 11u);
    EXPECT_EQ(commands.front().Name, "add-balance");
    EXPECT_EQ(commands.back().Name, "remove-cloud-save");
    EXPECT_EQ(Console()->Port(), 0) << "no port is opened before the settings step";
    EXPECT_FALSE(Console()->IsRunning());
    Console()->Setup(0); // any free port, so that tests may run side by side

    Engine::Task<void> step = Manager().DOInitialization();
    RunFrame();
    ASSERT_TRUE(step.IsDone());
    if (!debugEnabled)
    {
        // The checks after this block need a console, so the run with debugging off ends here.
        EXPECT_EQ(Console(), nullptr) << "destroyed with debugging off";
        return;
    }
    ASSERT_NE(Console(), nullptr);
    EXPECT_TRUE(Console()->IsRunning());
    EXPECT_NE(Console()->Port(), 0);
    EXPECT_TRUE(Console()->IsOverlayVisible());
}

INSTANTIATE_TEST_SUITE_P(DebugSwitch, SettingsDebuggerTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& _info)
                         { return std::string(_info.param ? "DebugOn" : "DebugOff"); });

} // namespace
