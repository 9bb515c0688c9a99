/*
 * Checks when the periodic cloud loop uploads. It runs SaveManager's loop next to a cloud save
 * manager, moves game time forward and counts the uploads recorded in each stretch. Uploads need
 * both cloud save switched on and a completed synchronisation.
 */
#include "support/CloudSaveTest.h"

#include "game/managers/SaveManager.h"

#include <DB_GameSettings.h>

namespace
{

using QF::Game::Managers::SaveManager;

constexpr int kFramesPerSecond = 60;

// The cloud loop of the save manager next to a cloud save manager over a store of the test's own.
class SaveManagerCloudTest : public CloudSaveTest
{
protected:
    void SetUp() override
    {
        CloudSaveTest::SetUp();
        // The local interval is far longer than these tests run, so the local loop stays out of
        // the way.
        DB_GameSettings::E_Default()->SetLocalSaveInterval(1000.0f);
        DB_GameSettings::E_Default()->SetCloudSaveInterval(5.0f);
        Engine::GameObject::Create("Saves")->AddComponent<SaveManager>();
    }

    void CompleteSync()
    {
        // Switched off first so that the routine goes through enabling from the start.
        DB_PlayerSettings::E_Default()->SetCloudSaveEnabled(false);
        Cloud().StartRoutine(Cloud().DOEnableCloudSave());
        ASSERT_TRUE(RunUntil(30, [&] { return Cloud().RoutineCount() == 0; }));
        ASSERT_TRUE(Cloud().IsSyncCompleted());
    }
    // Uploads (the first key of each record) during `_seconds` of game time.
    static std::size_t UploadsDuring(int _seconds)
    {
        // Clearing first limits the count to this stretch, so other record checks must come before
        // the next call.
        Platform::ServiceRecorder::Clear();
        RunFrames(_seconds * kFramesPerSecond);
        const auto keys = KeysWritten();
        return static_cast<std::size_t>(std::count(keys.begin(), keys.end(), "Default"));
    }
};

// With wakes every 5 s, 16 s contain those at 5, 10 and 15.
TEST_F(SaveManagerCloudTest, UploadsEveryIntervalOnlyWhileCloudSaveIsOnAndSynchronised)
{
    CompleteSync();
    Engine::Forget(SaveManager::Instance()->DOInitialization());
    RunFrames(1);
    EXPECT_EQ(UploadsDuring(16), 3u) << "one upload per 5 s wake";
    EXPECT_GE(CountRecords("synchronize"), 3u);

    DB_PlayerSettings::E_Default()->SetCloudSaveEnabled(false);
    EXPECT_EQ(UploadsDuring(16), 0u) << "cloud save off: the loop wakes and uploads nothing";

    DB_PlayerSettings::E_Default()->SetCloudSaveEnabled(true);
    EXPECT_EQ(UploadsDuring(6), 1u) << "switching on is picked up at the next wake";
}

TEST_F(SaveManagerCloudTest, NoPeriodicUploadBeforeTheSynchronisationHasCompleted)
{
    ASSERT_FALSE(Cloud().IsSyncCompleted());
    Engine::Forget(SaveManager::Instance()->DOInitialization());
    EXPECT_EQ(UploadsDuring(16), 0u);
}

} // namespace
