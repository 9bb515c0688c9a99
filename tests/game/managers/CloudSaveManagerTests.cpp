/*
 * Checks the cloud save from switching it on to switching it off: the upload, the comparison at
 * start-up, the player's choice, the removal of the record, stores that fail or stay silent, and
 * the text form of the sync time. A test sets the local progress and the store's content, starts a
 * manager routine and runs frames until it ends or the popup shows. The outcome is then read from
 * the store through a second device handle, from the recorded service events and from the log. A
 * store with special options has to be in place before the routine starts. The recorder is cleared
 * after the preparation where a test must see just the events of the step it checks.
 */
#include "support/CaseName.h"
#include "support/CloudSaveTest.h"

#include <DB_CurrencyBalance.h>
#include <DB_GameSettings.h>
#include <db/GameDatabase.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace std::chrono_literals;

// The moment at which the game clock stands when a test begins; the expected times are offsets
// from it.
const Db::DateTime kBase = *Db::DateTime::FromParts(2026, 3, 1, 12, 0, 0, Db::eDateTimeKind::Local);

// The cloud text for a moment before or after the base time, at zero offset: 1 gives
// "2026-03-01T12:00:01+00:00" and -3600 gives 11:00:00 of the same day. Parts of a second are
// lost.
std::string CloudTime(double _secondsAfterBase)
{
    return QF::Game::Managers::CloudSaveManager::FormatCloudSyncTime(kBase.AddSeconds(_secondsAfterBase),
                                                                     0min);
}

TEST_F(CloudSaveTest, SwitchingOnWithAnEmptyStoreUploadsTheLocalStateAndCompletes)
{
    DB_PlayerSettings::E_Default()->SetCloudSaveEnabled(false);
    Progress()->SetCurrentChapterIndex(1);
    Progress()->SetCurrentStageIndex(2);
    int completions = 0;
    Cloud().StartRoutine(Cloud().DOEnableCloudSave([&] { ++completions; }));
    // No frame has run yet, so the routine must set the option and show the loading screen before
    // its first wait.
    EXPECT_TRUE(DB_PlayerSettings::E_Default()->CloudSaveEnabled());
    EXPECT_EQ(Loading().VisibilityState(), LoadingScreen::eVisibility::Shown);

    // With no routine left, the callback has had its chance to run, so a count of 1 also rules out
    // a second call.
    ASSERT_TRUE(RunUntil(30, [&] { return Cloud().RoutineCount() == 0; }));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Loading().VisibilityState(), LoadingScreen::eVisibility::Hidden);
    EXPECT_EQ(PopupShows(), 0);
    EXPECT_TRUE(Cloud().IsSyncCompleted());
    EXPECT_TRUE(Logged("Cloud Save Not Found"));
    EXPECT_TRUE(Logged("Repo To Cloud Sync Complete"));
    EXPECT_TRUE(Logged("Cloud Save Sync Completed"));

    // Comparing vectors fixes the order too: the save bytes go first, the sync time goes last, and
    // no key is written twice.
    EXPECT_EQ(KeysWritten(), (std::vector<std::string>{"Default", "Version", "ChapterIndex", "StageIndex",
                                                       "CloudSyncTime"}));
    const auto device = OtherDevice();
    EXPECT_EQ(device->GetBytes("Default"), Db::GameDatabase::Instance().SaveSlot("Default"));
    EXPECT_EQ(device->GetText("Version"), Engine::Application::version());
    EXPECT_EQ(device->GetInt("ChapterIndex"), 1);
    EXPECT_EQ(device->GetInt("StageIndex"), 2);
    // The game clock stands at 12:00 UTC with no offset; the text keeps whole seconds.
    EXPECT_EQ(device->GetText("CloudSyncTime"), "2026-03-01T12:00:00+00:00");
    EXPECT_EQ(Progress()->LastCloudSyncTime(), kBase);
}

TEST_F(CloudSaveTest, DestroyedWhileWaitingForTheSynchronisationItsRoutineNeverResumes)
{
    Platform::DirectoryCloudStoreOptions options;
    // The answer has to come later than the five frames run below, or the routine would be over
    // before the manager is destroyed.
    options.Sync.SetDefault({Platform::eSimulatedOutcome::Succeeds, 0, "", 30, 0}); // answers after 30 frames
    UseStore(std::move(options));
    DB_PlayerSettings::E_Default()->SetCloudSaveEnabled(false);
    int completions = 0;
    Cloud().StartRoutine(Cloud().DOEnableCloudSave([&] { ++completions; }));
    for (int frame = 0; frame < 5; ++frame)
        RunFrame();
    ASSERT_EQ(Cloud().RoutineCount(), 1u) << "still waiting for the store";
    // From here on the test reads its own counter and the recorder, as the manager is gone.
    Engine::GameObject::Destroy(&Cloud().gameObject());
    // Runs far past frame 30, when the store's answer would have resumed the routine.
    for (int frame = 0; frame < 120; ++frame)
        RunFrame();
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(KeysWritten().empty()) << "nothing uploaded by a destroyed manager";
}

TEST_F(CloudSaveTest, TheUploadsTextIsNeverLaterThanTheLocalTimeThatMadeIt)
{
    // Half a second past a whole one, to show which way the text is cut: 12:00:01.5 becomes
    // 12:00:01. Rounding up to 12:00:02 would make the device's own upload look newer than its
    // local state, and the next start would ask the player for no reason.
    Advance(1500ms);
    Cloud().RepoToCloud("Debugger");
    const Db::DateTime local = Progress()->LastCloudSyncTime();
    const std::optional<std::string> text = OtherDevice()->GetText("CloudSyncTime");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "2026-03-01T12:00:01+00:00");
    const auto read = CloudSaveManager::ParseCloudSyncTime(*text);
    ASSERT_TRUE(read);
    EXPECT_LE(*read, local);
    EXPECT_EQ(local - *read, Db::TimeSpan::FromSeconds(0.5));
}

TEST_F(CloudSaveTest, NothingIsUploadedOrRestoredWhileCloudSaveIsOff)
{
    DB_PlayerSettings::E_Default()->SetCloudSaveEnabled(false);
    Cloud().RepoToCloud("Debugger");
    Cloud().StartRoutine(Cloud().DOCloudToRepo());
    RunFrames(3);
    EXPECT_TRUE(KeysWritten().empty());
    // The restore ends before its first log line, so being switched off is not reported as a
    // failed restore.
    EXPECT_FALSE(Logged("Cloud To Repo"));
    EXPECT_TRUE(m_ReloadStates.empty());
}

// One local state against one cloud record. The defaults put both in chapter 0 and the cloud at
// stage 3, so a case names a chapter only where it differs.
struct CompareCase
{
    const char* Name;
    int LocalChapter = 0;
    int LocalStage;
    double LocalSeconds; // local LastCloudSyncTime after the base time
    int CloudChapter = 0;
    int CloudStage = 3;
    // Without a value the record has no sync time.
    std::optional<std::string> CloudTimeText;
    // True where the popup must open and the conflict stay unresolved; false where the local state
    // is kept and the sync counts as completed.
    bool Asks;
};

using TestSupport::PrintTo;

class CloudCompareTest : public CloudSaveTest, public ::testing::WithParamInterface<CompareCase>
{
};

// The local state is kept silently when chapter and stage agree and the cloud time can be read and
// is not later than the local one. In the other cases the player is asked.
TEST_P(CloudCompareTest, TheRecordFoundAtStartUpIsKeptSilentlyOrThePlayerIsAsked)
{
    const CompareCase& c = GetParam();
    WriteRecord(*OtherDevice(), c.CloudChapter, c.CloudStage, c.CloudTimeText);
    Progress()->SetCurrentChapterIndex(c.LocalChapter);
    Progress()->SetCurrentStageIndex(c.LocalStage);
    Progress()->SetLastCloudSyncTime(kBase.AddSeconds(c.LocalSeconds));
    // Drops the events of the preparation, so that KeysWritten reports what the comparison itself
    // wrote.
    Platform::ServiceRecorder::Clear();

    Cloud().StartRoutine(Cloud().DOInitialization());
    // A silent case ends with the routine, an asking case with the popup. The frames after it
    // would let a popup that comes late show up in the count.
    ASSERT_TRUE(RunUntil(30, [] { return Cloud().RoutineCount() == 0 || PopupShows() > 0; }));
    RunFrames(3);

    EXPECT_TRUE(Logged("Cloud Save Found"));
    EXPECT_EQ(Cloud().ChapterIndex(), c.CloudChapter);
    EXPECT_EQ(Cloud().StageIndex(), c.CloudStage);
    EXPECT_EQ(Cloud().Version(), "0.9");
    EXPECT_EQ(PopupShows(), c.Asks ? 1 : 0);
    EXPECT_EQ(Cloud().IsSyncCompleted(), !c.Asks);
    EXPECT_EQ(Cloud().IsConflictUnresolved(), c.Asks);
    EXPECT_TRUE(KeysWritten().empty()) << "a comparison uploads nothing";
}

// Different progress outweighs the time: local stage 2 against cloud stage 3 asks even though the
// cloud is an hour older. With equal progress the time decides: local 12:00:00.4 against cloud
// 12:00:00 is silent, while a cloud time one second ahead asks. "3/1/2026 12:00:00 PM" names the
// base time, but not in the form the manager reads, so it counts like a missing time.
INSTANTIATE_TEST_SUITE_P(Cases, CloudCompareTest,
                         ::testing::Values(CompareCase{.Name = "SameProgressLocalNewer",
                                                       .LocalStage = 3,
                                                       .LocalSeconds = 60,
                                                       .CloudTimeText = CloudTime(0),
                                                       .Asks = false},
                                           CompareCase{.Name = "SameProgressWithinTheSameSecond",
                                                       .LocalStage = 3,
                                                       .LocalSeconds = 0.4,
                                                       .CloudTimeText = CloudTime(0),
                                                       .Asks = false},
                                           CompareCase{.Name = "SameProgressCloudNewer",
                                                       .LocalStage = 3,
                                                       .LocalSeconds = 0,
                                                       .CloudTimeText = CloudTime(1),
                                                       .Asks = true},
                                           CompareCase{.Name = "OtherChapterLocalNewer",
                                                       .LocalChapter = 1,
                                                       .LocalStage = 0,
                                                       .LocalSeconds = 3600,
                                                       .CloudTimeText = CloudTime(0),
                                                       .Asks = true},
                                           CompareCase{.Name = "OtherStageCloudOlder",
                                                       .LocalStage = 2,
                                                       .LocalSeconds = 0,
                                                       .CloudTimeText = CloudTime(-3600),
                                                       .Asks = true},
                                           CompareCase{.Name = "SameProgressTimeInAnotherForm",
                                                       .LocalStage = 3,
                                                       .LocalSeconds = 60,
                                                       .CloudTimeText = "3/1/2026 12:00:00 PM",
                                                       .Asks = true},
                                           CompareCase{.Name = "SameProgressNoTime",
                                                       .LocalStage = 3,
                                                       .LocalSeconds = 60,
                                                       .CloudTimeText = std::nullopt,
                                                       .Asks = true}),
                         TestSupport::CaseName());

TEST_F(CloudSaveTest, StartUpGoesOnAfterTwoFramesAndTheComparisonWaitsForPlay)
{
    // Start-up is not over in this state, so the comparison must hold back its popup.
    Game().GameState = GameManager::eGameState::Initializing;
    WriteRecord(*OtherDevice(), 2, 0, CloudTime(0));
    // The task is held directly instead of being handed to StartRoutine, so the test can see when
    // start-up's own part is done while the comparison goes on without it.
    Engine::Task<void> step = Cloud().DOInitialization();
    RunFrames(2);
    EXPECT_TRUE(step.IsDone());

    // Two seconds at 60 frames a second, long enough for a popup that doesn't wait for play to
    // appear.
    RunFrames(120);
    EXPECT_TRUE(Logged("Checking Changes"));
    EXPECT_FALSE(Logged("Waiting"));
    EXPECT_EQ(PopupShows(), 0);
    Game().GameState = GameManager::eGameState::Game;
    ASSERT_TRUE(RunUntil(2, [] { return PopupShows() == 1; }));
    // The chapters differ and the stages agree; the message prints both pairs either way.
    EXPECT_TRUE(Logged("Local Save and Cloud Save are different 0 != 2 || 0 != 0"));
}

TEST_F(CloudSaveTest, OnlyThePlayersChoiceOverwritesACloudCopyThatDiffers)
{
    WriteRecord(*OtherDevice(), 1, 4, CloudTime(0));
    Cloud().StartRoutine(Cloud().DOInitialization());
    ASSERT_TRUE(RunUntil(30, [] { return PopupShows() == 1; }));
    Platform::ServiceRecorder::Clear();

    // These uploads happen without the player asking. While the conflict is open they must write
    // nothing, or the copy the player may want to choose would be lost.
    for (const char* source : {"App Focus", "App Quit", "Periodic Save"})
        Cloud().RepoToCloud(source);
    EXPECT_TRUE(KeysWritten().empty());
    EXPECT_FALSE(Cloud().IsSyncCompleted());
    EXPECT_EQ(OtherDevice()->GetInt("ChapterIndex"), 1) << "the cloud copy is kept for the player's choice";

    ASSERT_TRUE(Press("BtnLocal"));
    EXPECT_EQ(PopupCloudSave().VisibilityState(), Popup::eVisibility::Hidden);
    // No frame has run since the press, so the button uploads at once: local chapter 0 replaces
    // the cloud's chapter 1.
    EXPECT_EQ(OtherDevice()->GetInt("ChapterIndex"), 0);
    EXPECT_TRUE(Cloud().IsSyncCompleted());
    EXPECT_FALSE(Cloud().IsConflictUnresolved());
    // Without this the keys written by the button's upload would be counted together with those of
    // the next one.
    Platform::ServiceRecorder::Clear();
    Cloud().RepoToCloud("App Focus");
    EXPECT_EQ(KeysWritten().size(), 5u) << "once chosen, leaving uploads again";
}

TEST_F(CloudSaveTest, SwitchingOffRemovesTheRecordWithoutASynchronisation)
{
    // The store is empty, so start-up uploads the local state. That supplies the five keys to be
    // removed.
    Cloud().StartRoutine(Cloud().DOInitialization());
    ASSERT_TRUE(RunUntil(30, [] { return Cloud().IsSyncCompleted(); }));
    RunFrames(3);
    ASSERT_EQ(m_Store->List().size(), 5u);
    Platform::ServiceRecorder::Clear();

    Cloud().DisableCloudSave();
    EXPECT_FALSE(DB_PlayerSettings::E_Default()->CloudSaveEnabled());
    EXPECT_TRUE(m_Store->List().empty());
    std::vector<std::string> removed;
    // Collects the removed keys in the order of the events, which must match the order in which an
    // upload writes them.
    for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records("cloud"))
        if (record.Event == "remove")
            removed.push_back(record.Fields.value("key", ""));
    EXPECT_EQ(removed, (std::vector<std::string>{"Default", "Version", "ChapterIndex", "StageIndex",
                                                 "CloudSyncTime"}));
    EXPECT_EQ(CountRecords("synchronize"), 0u);
    EXPECT_TRUE(Cloud().IsSyncCompleted());

    // Its handlers are gone: the store's answers are no longer logged.
    m_Log.Lines.clear();
    // The test synchronises the store itself, because the manager no longer does. The log was
    // emptied first, so an answer from the earlier start-up can't be mistaken for this one.
    m_Store->Synchronize();
    RunFrames(2);
    EXPECT_FALSE(Logged("Synchronize Complete: True"));
    // An upload after switching off would bring the removed record back.
    Cloud().RepoToCloud("Periodic Save");
    EXPECT_TRUE(m_Store->List().empty());
}

TEST_F(CloudSaveTest, AFailedSynchronisationIsLoggedAndTheStoreReadAsItIs)
{
    Platform::DirectoryCloudStoreOptions options;
    options.Sync.SetDefault({Platform::eSimulatedOutcome::Fails, 1, "offline", 1, 0});
    UseStore(std::move(options));
    Cloud().StartRoutine(Cloud().DOInitialization());
    // A failure is still an answer, so start-up goes on to read the store as it stands and
    // completes without waiting for the time limit.
    ASSERT_TRUE(RunUntil(30, [] { return Cloud().IsSyncCompleted(); }));
    EXPECT_TRUE(Logged("Synchronize Complete: False"));
    EXPECT_TRUE(Logged("Cloud Save Not Found"));
}

TEST_F(CloudSaveTest, OutsideChangesAndAccountChangesAreOnlyLogged)
{
    Cloud().StartRoutine(Cloud().DOInitialization());
    ASSERT_TRUE(RunUntil(30, [] { return Cloud().IsSyncCompleted(); }));
    const auto device = OtherDevice();
    // Both announcements come from the other device's handle; this device's store then
    // synchronises and runs two frames before the log is read.
    ASSERT_TRUE(device->AnnounceDataChanged(Platform::eCloudChangeReason::AccountChange));
    ASSERT_TRUE(device->AnnounceUserChanged({"player-7", Platform::eCloudAccountStatus::NoAccount}));
    m_Store->Synchronize();
    RunFrames(2);
    EXPECT_TRUE(Logged("Saved Data Change: AccountChange"));
    EXPECT_TRUE(Logged("User Change: player-7 NoAccount"));
    EXPECT_EQ(PopupShows(), 0);
}

// A store that never answers holds neither start-up nor the player: each wait ends after
// GameSettings.OutsideServiceTimeout seconds of game time.
struct SilentStoreCase
{
    const char* Name;
    // The first wait runs out: the store never reports that it can be used.
    bool NeverAvailable;
    // The second wait runs out: the store is available, but its synchronisation gets no answer.
    bool SyncNeverAnswers;
    // Part of the warning, enough to tell which of the two waits ended.
    const char* Warning;
    bool Completes;
};

class CloudSilentStoreTest : public CloudSaveTest, public ::testing::WithParamInterface<SilentStoreCase>
{
};

TEST_P(CloudSilentStoreTest, TheWaitEndsAfterTheTimeLimit)
{
    const SilentStoreCase& c = GetParam();
    Platform::DirectoryCloudStoreOptions options;
    options.NeverAvailable = c.NeverAvailable;
    if (c.SyncNeverAnswers)
        options.Sync.SetDefault({Platform::eSimulatedOutcome::NeverAnswers, 0, "", 0, 0});
    UseStore(std::move(options));
    // Pins the shipped limit before it is shortened. The limit of 2 seconds keeps the run short
    // and appears in the expected warnings.
    ASSERT_FLOAT_EQ(DB_GameSettings::E_Default()->OutsideServiceTimeout(), 10.0f);
    DB_GameSettings::E_Default()->SetOutsideServiceTimeout(2.0f);
    DB_PlayerSettings::E_Default()->SetCloudSaveEnabled(false);
    int completions = 0;
    Cloud().StartRoutine(Cloud().DOEnableCloudSave([&] { ++completions; }));

    // At 60 frames a second 110 frames stay below the limit of 2 seconds, so an earlier end would
    // mean that the limit is not kept.
    RunFrames(110); // 1.83 s
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Loading().VisibilityState(), LoadingScreen::eVisibility::Shown);
    ASSERT_TRUE(RunUntil(20, [&] { return Cloud().RoutineCount() == 0; }));
    // The callback runs and the loading screen closes after a time-out as well, so the player is
    // not left behind it.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Loading().VisibilityState(), LoadingScreen::eVisibility::Hidden);
    EXPECT_TRUE(std::any_of(m_Log.Lines.begin(), m_Log.Lines.end(),
                            [&c](const auto& _line) {
                                return _line.first == Engine::LogType::Warning &&
                                       _line.second.find(c.Warning) != std::string::npos;
                            }));
    // A store that never became available leaves the sync incomplete. One that only failed to
    // answer can still be read and written, so the sync completes.
    EXPECT_EQ(Cloud().IsSyncCompleted(), c.Completes);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, CloudSilentStoreTest,
    ::testing::Values(SilentStoreCase{.Name = "NeverAvailable",
                                      .NeverAvailable = true,
                                      .SyncNeverAnswers = false,
                                      .Warning = "Cloud Save Manager did not answer within 2 s",
                                      .Completes = false},
                      SilentStoreCase{.Name = "SynchronisationNeverAnswers",
                                      .NeverAvailable = false,
                                      .SyncNeverAnswers = true,
                                      .Warning = "Cloud Save Service did not answer within 2 s",
                                      .Completes = true}),
    TestSupport::CaseName());

struct SyncTimeText
{
    const char* Text;
    // Without a value the text must be refused.
    std::optional<Db::DateTime> Expected;
};

TEST(CloudSyncTimeText, IsWrittenAndReadInOneInvariantForm)
{
    using QF::Game::Managers::CloudSaveManager;
    const Db::DateTime time = *Db::DateTime::FromParts(2026, 11, 5, 7, 8, 9, Db::eDateTimeKind::Local);
    // The 0.9 seconds are cut off, not rounded to 10. An offset of 60 minutes is written as
    // +01:00, and -330 minutes, five and a half hours, as -05:30. Zero is written as +00:00,
    // although reading also takes Z.
    EXPECT_EQ(CloudSaveManager::FormatCloudSyncTime(time.AddSeconds(0.9), 60min),
              "2026-11-05T07:08:09+01:00");
    EXPECT_EQ(CloudSaveManager::FormatCloudSyncTime(time, -330min), "2026-11-05T07:08:09-05:30");
    EXPECT_EQ(CloudSaveManager::FormatCloudSyncTime(time, 0min), "2026-11-05T07:08:09+00:00");

    // The offset must be there but doesn't move the time: +01:00, -05:30 and Z all give 07:08:09.
    // The refused texts each break the form or a range: a space for the T, no offset, a fraction
    // of a second, an offset without a colon or of 24 hours, month 13, hour 24. The calendar
    // counts too: 29 February is taken in 2028, a leap year, and refused in 2027.
    const SyncTimeText texts[] = {
        {"2026-11-05T07:08:09+01:00", time},
        {"2026-11-05T07:08:09-05:30", time},
        {"2026-11-05T07:08:09Z", time},
        {"2028-02-29T23:59:59+14:00",
         Db::DateTime::FromParts(2028, 2, 29, 23, 59, 59, Db::eDateTimeKind::Local)},
        {"", std::nullopt},
        {"11/5/2026 7:08:09 AM", std::nullopt},
        {"05.11.2026 07:08:09", std::nullopt},
        {"2026-11-05 07:08:09+01:00", std::nullopt},
        {"2026-11-05T07:08:09", std::nullopt},
        {"2026-11-05T07:08:09.5+01:00", std::nullopt},
        {"2026-11-05T07:08:09+0100", std::nullopt},
        {"2026-11-05T07:08:09+24:00", std::nullopt},
        {"2026-13-05T07:08:09+01:00", std::nullopt},
        {"2027-02-29T07:08:09+01:00", std::nullopt},
        {"2026-11-05T24:00:00+01:00", std::nullopt},
        {"2026-11-05T07:08:9a+01:00", std::nullopt},
    };
    for (const SyncTimeText& text : texts)
    {
        const std::optional<Db::DateTime> read = CloudSaveManager::ParseCloudSyncTime(text.Text);
        EXPECT_EQ(read, text.Expected) << text.Text;
        // A refused text has no value, and reading its kind would be undefined.
        if (read)
        {
            EXPECT_EQ(read->Kind(), Db::eDateTimeKind::Local);
        }
    }
}

} // namespace
