/*
 * Checks that a restore replaces the local game state with the cloud copy, or leaves it wholly
 * untouched when the copy can't be used. A second device first puts a record into the shared
 * store, either from a forked process or through another store handle. Start-up then finds the
 * record and opens the popup, and the player's choice loads the bytes, rewrites the local file and
 * reloads the game. The record has to be in the store before start-up runs, and the popup has to
 * show before its button is pressed. Later tests start the restore routine directly to overlap two
 * restores or to ask for one with no record read.
 */
#include "support/CaseName.h"
#include "support/CloudSaveTest.h"

#include <DB_CurrencyBalance.h>
#include <DB_GameSettings.h>
#include <db/Base64.h>
#include <db/GameDatabase.h>

#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using namespace std::chrono_literals;

class CloudRestoreTest : public CloudSaveTest
{
protected:
    static Db::BigInteger Cash() { return DB_CurrencyBalance::E_Cash()->Amount(); }

    // Another device's record of chapter 2, stage 1 with 5000 cash, made from this device's state, which
    // is then put back.
    static void UploadOtherProgress(Platform::CloudKeyValueStore& _device)
    {
        // The other device's save is made by changing the live database, so the own state is kept
        // here first. Without putting it back, local and cloud progress would agree and no popup
        // would open.
        const std::vector<std::uint8_t> mine = Db::GameDatabase::Instance().SaveSlot("Default");
        Progress()->SetCurrentChapterIndex(2);
        Progress()->SetCurrentStageIndex(1);
        DB_CurrencyBalance::E_Cash()->SetAmount(Db::BigInteger(5000));
        // The keys are written straight to the store, so this device's cloud manager takes no part
        // in the upload.
        ASSERT_TRUE(_device.SetBytes("Default", Db::GameDatabase::Instance().SaveSlot("Default")));
        ASSERT_TRUE(_device.SetInt("ChapterIndex", 2));
        ASSERT_TRUE(_device.SetInt("StageIndex", 1));
        ASSERT_TRUE(_device.SetText("CloudSyncTime", "2026-03-01T12:30:00+00:00"));
        ASSERT_TRUE(Db::GameDatabase::Instance().LoadSlot("Default", mine, {"Remote"}));
    }
    // Start-up finds the record and, the indices differing, shows the popup.
    static void ReachThePopup()
    {
        Cloud().StartRoutine(Cloud().DOInitialization());
        ASSERT_TRUE(RunUntil(60, [] { return PopupShows() == 1; }));
    }
    // The local file holds the save as Base64 text, so it is decoded before being compared with
    // slot bytes. Text that doesn't decode gives an empty vector, which makes the comparison fail.
    static std::vector<std::uint8_t> SaveFileBytes()
    {
        std::ifstream in(QF::Core::Data::PlayerDataSo::SavePath(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return Db::Base64Decode(text.str()).value_or(std::vector<std::uint8_t>());
    }
};

TEST_F(CloudRestoreTest, ACopyUploadedByASecondProcessReplacesTheLocalState)
{
    DB_CurrencyBalance::E_Cash()->SetAmount(Db::BigInteger(100));
    // The child gets its own copy of the database and the managers. What it changes in memory
    // can't reach the parent, which leaves the store folder as the way across.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // The player's other device, sharing the store folder: it plays on and uploads.
        Progress()->SetCurrentChapterIndex(1);
        Progress()->SetCurrentStageIndex(2);
        DB_CurrencyBalance::E_Cash()->SetAmount(Db::BigInteger(777777));
        // The game clock goes from 12:00:00 to 12:01:30, the sync time the parent expects after
        // the restore.
        Advance(90s);
        // The result reaches the parent as the exit code. Leaving through _exit keeps the child
        // from running the rest of the test and the exit handlers it inherited.
        Cloud().RepoToCloud("Debugger");
        ::_exit(Cloud().IsSyncCompleted() ? 0 : 1);
    }
    int status = 0;
    // Waiting here ensures the upload is finished before the parent looks at the store. A child
    // killed by a signal fails the WIFEXITED check.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(Progress()->CurrentChapterIndex(), 0);
    // A value of slot "Remote", as remote configuration would have set it.
    const float shippedInterval = DB_GameSettings::E_Default()->CloudSaveInterval();
    // Moved by 100 so that the check after the restore can tell a value that was put back from one
    // that never changed.
    DB_GameSettings::E_Default()->SetCloudSaveInterval(shippedInterval + 100.0f);

    const std::uint64_t writes = Data().WriteCount();
    Cloud().StartRoutine(Cloud().DOInitialization());
    ASSERT_TRUE(RunUntil(60, [] { return PopupShows() == 1; }));
    ASSERT_TRUE(Press("BtnCloud"));
    // The recorded state shows that the reload has begun; the three frames after it let the
    // restore finish before the results are read.
    ASSERT_TRUE(RunUntil(60, [this] { return !m_ReloadStates.empty(); }));
    RunFrames(3);

    EXPECT_TRUE(Logged("Saved Data Change: ServerChange"));
    EXPECT_TRUE(Logged("Local Save and Cloud Save are different 0 != 1 || 0 != 2"));
    EXPECT_TRUE(Logged("Cloud To Repo"));
    EXPECT_EQ(Progress()->CurrentChapterIndex(), 1);
    EXPECT_EQ(Progress()->CurrentStageIndex(), 2);
    EXPECT_EQ(Cash(), Db::BigInteger(777777));
    EXPECT_EQ(Progress()->LastCloudSyncTime(),
              *Db::DateTime::FromParts(2026, 3, 1, 12, 1, 30, Db::eDateTimeKind::Local));
    EXPECT_EQ(m_ReloadStates, std::vector<GameManager::eGameState>{GameManager::eGameState::Initializing})
        << "the game stops playing before the rows are replaced";
    EXPECT_EQ(DB_GameSettings::E_Default()->CloudSaveInterval(), shippedInterval) << "until the next start";
    EXPECT_GT(Data().WriteCount(), writes);
    EXPECT_EQ(SaveFileBytes(), Db::GameDatabase::Instance().SaveSlot("Default"))
        << "the local file holds the cloud state";
    EXPECT_TRUE(Cloud().IsSyncCompleted());
    EXPECT_FALSE(Cloud().IsConflictUnresolved());
    EXPECT_FALSE(Cloud().IsRestoring());
}

TEST_F(CloudRestoreTest, ASecondRestoreWhileOneRunsIsIgnored)
{
    UploadOtherProgress(*OtherDevice());
    ReachThePopup();
    // Makes the reload outlast the three frames run below, so the third request comes in the
    // middle of it.
    m_ReloadFrames = 5;
    Cloud().StartRoutine(Cloud().DOCloudToRepo());
    Cloud().StartRoutine(Cloud().DOCloudToRepo());
    EXPECT_TRUE(Cloud().IsRestoring());
    RunFrames(3); // the reload has started and runs on
    ASSERT_EQ(m_ReloadStates.size(), 1u);
    Cloud().StartRoutine(Cloud().DOCloudToRepo());
    ASSERT_TRUE(RunUntil(10, [] { return !Cloud().IsRestoring(); }));
    EXPECT_EQ(m_ReloadStates.size(), 1u);
    const auto ignored = std::count_if(
        m_Log.Lines.begin(), m_Log.Lines.end(),
        [](const auto& _line)
        { return _line.second == "[CloudSaveManager] Cloud To Repo ignored: a restore is already running"; });
    // The second request, made straight after the first, and the third, made during the reload.
    EXPECT_EQ(ignored, 2);
    EXPECT_EQ(Progress()->CurrentChapterIndex(), 2);

    // Once the reload is over, a new restore runs.
    Cloud().StartRoutine(Cloud().DOCloudToRepo());
    ASSERT_TRUE(RunUntil(10, [this] { return m_ReloadStates.size() == 2; }));
}

// The bytes under "Default"; none: no record is read before the restore is asked for.
std::optional<std::vector<std::uint8_t>> NotASave()
{
    return std::vector<std::uint8_t>{'n', 'o', 't', 0, 1, 2};
}
std::optional<std::vector<std::uint8_t>> NoBytes()
{
    // A record that exists but holds no bytes, which is not the same as std::nullopt, where no
    // record is uploaded.
    return std::vector<std::uint8_t>{};
}
std::optional<std::vector<std::uint8_t>> HalfOfASave()
{
    // The first half of a real save, so it begins correctly and then breaks off: 1001 bytes would
    // leave 500.
    const std::vector<std::uint8_t> bytes = Db::GameDatabase::Instance().SaveSlot("Default");
    return std::vector<std::uint8_t>(bytes.begin(),
                                     bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
}
std::optional<std::vector<std::uint8_t>> NothingRead()
{
    return std::nullopt;
}

struct UnreadableCase
{
    const char* Name;
    // A function and not the bytes themselves, because the parameters are made before a fixture
    // has set up the database that HalfOfASave reads.
    std::optional<std::vector<std::uint8_t>> (*Bytes)();
};

using TestSupport::PrintTo;

// The fixture already has a test base class through CloudRestoreTest, so only the parameter
// interface is added.
class CloudUnreadableTest : public CloudRestoreTest, public ::testing::WithParamInterface<UnreadableCase>
{
};

TEST_P(CloudUnreadableTest, LeaveTheLocalStateAsItWas)
{
    DB_CurrencyBalance::E_Cash()->SetAmount(Db::BigInteger(100));
    const std::optional<std::vector<std::uint8_t>> bytes = GetParam().Bytes();
    if (bytes)
    {
        const auto device = OtherDevice();
        UploadOtherProgress(*device);
        // Replaces just the save bytes. Chapter 2 and stage 1 stay in the record, so the
        // comparison still finds a difference and opens the popup.
        ASSERT_TRUE(device->SetBytes("Default", *bytes));
        ReachThePopup();
    }
    // Taken after the popup has opened, so that what start-up itself did isn't counted against the
    // restore.
    const std::vector<std::uint8_t> before = Db::GameDatabase::Instance().SaveSlot("Default");
    const std::uint64_t writes = Data().WriteCount();
    const bool wasCompleted = Cloud().IsSyncCompleted();

    // Without a record read the popup never opens; the restore is asked for all the same.
    if (bytes)
        ASSERT_TRUE(Press("BtnCloud"));
    else
        Cloud().StartRoutine(Cloud().DOCloudToRepo());
    RunFrames(3);

    EXPECT_EQ(Db::GameDatabase::Instance().SaveSlot("Default"), before);
    EXPECT_EQ(Progress()->CurrentChapterIndex(), 0);
    EXPECT_EQ(Cash(), Db::BigInteger(100));
    EXPECT_EQ(Data().WriteCount(), writes) << "the local file is not rewritten";
    EXPECT_FALSE(Data().HasPendingSave());
    EXPECT_TRUE(m_ReloadStates.empty());
    // The game never stopped playing: the bytes are refused before the state would change to
    // Initializing.
    EXPECT_EQ(Game().GameState, GameManager::eGameState::Game);
    EXPECT_EQ(Cloud().IsSyncCompleted(), wasCompleted);
    // With a record the conflict stays open after the failure; with nothing read there was no
    // conflict to begin with.
    EXPECT_EQ(Cloud().IsConflictUnresolved(), bytes.has_value()) << "the player may still choose";
    EXPECT_FALSE(Cloud().IsRestoring());
    EXPECT_TRUE(std::any_of(m_Log.Lines.begin(), m_Log.Lines.end(),
                            [](const auto& _line)
                            {
                                return _line.first == Engine::LogType::Error &&
                                       _line.second.find("Cloud To Repo failed, the local save is kept") !=
                                           std::string::npos;
                            }));
}

INSTANTIATE_TEST_SUITE_P(CloudBytes, CloudUnreadableTest,
                         ::testing::Values(UnreadableCase{"NotASave", NotASave},
                                           UnreadableCase{"Empty", NoBytes},
                                           UnreadableCase{"Truncated", HalfOfASave},
                                           UnreadableCase{"NothingRead", NothingRead}),
                         TestSupport::CaseName());

} // namespace
