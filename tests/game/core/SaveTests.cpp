#include "support/GameWorldTest.h"
#include "support/SaveLogCapture.h"

#include "core/data/PlayerDataSo.h"
#include "core/data/SaveSources.h"
#include "core/utilities/LocalNow.h"

#include <DB_PlayerProgress.h>
#include <db/Base64.h>
#include <engine/Application.h>
#include <engine/FrameLoop.h>
#include <engine/Random.h>

#include <climits>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/fs.h>
#include <sstream>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using QF::Core::Data::eLoadResult;
using QF::Core::Data::kSourceAppFocus;
using QF::Core::Data::kSourceAppQuit;
using QF::Core::Data::kSourcePeriodicSave;
using QF::Core::Data::PlayerDataSo;

// Kills of a process that saves in a tight loop: 200 in all, in batches that ctest can run side by side.
constexpr int kCrashBatches = 4;
constexpr int kCrashRunsPerBatch = 50;

class SaveTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        m_OldDataPath = Engine::Application::persistentDataPath();
        m_Folder = fs::temp_directory_path() / fmt::format("coresave-{0}", ::getpid());
        fs::remove_all(m_Folder);
        ASSERT_TRUE(Engine::Application::SetPersistentDataPath(m_Folder.string()));
        PlayerDataSo::SetWallClock([this] { return m_Wall; });
        m_Asset.IsLoggingEnabled = true;
    }
    void TearDown() override
    {
        PlayerDataSo::SetWallClock(nullptr);
        Engine::Application::SetPersistentDataPath(m_OldDataPath);
        fs::remove_all(m_Folder);
        GameWorldTest::TearDown();
    }

    static DB_PlayerProgress& Progress() { return *DB_PlayerProgress::E_Default(); }
    static void RunFrame() { Engine::FrameLoop::RunFrame(Engine::kUnitsPerSecond / 60); }
    static std::string ReadFile(const fs::path& _path)
    {
        std::ifstream in(_path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void WriteFile(const fs::path& _path, const std::string& _text)
    {
        std::ofstream(_path, std::ios::binary) << _text;
    }
    std::vector<fs::path> FilesStartingWith(const std::string& _prefix) const
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(m_Folder))
            if (entry.path().filename().string().rfind(_prefix, 0) == 0)
                found.push_back(entry.path());
        return found;
    }

    fs::path m_Folder;
    std::string m_OldDataPath;
    // Wall time, moved by the test alone.
    PlayerDataSo::WallClock::time_point m_Wall;
    PlayerDataSo m_Asset;
    QF::Tests::LogCapture m_Log;
};

TEST_F(SaveTest, NoFileKeepsShippedValuesAndTheFirstSaveCreatesIt)
{
    const int shipped = Progress().CurrentChapterIndex();
    EXPECT_FALSE(m_Asset.FileExists());
    EXPECT_EQ(m_Asset.LoadFile(), eLoadResult::NoFile);
    EXPECT_TRUE(HasLine(m_Log, "[Player Data] Player Data Can't Load"));
    EXPECT_EQ(Progress().CurrentChapterIndex(), shipped);
    m_Asset.SaveToFile(kSourceAppQuit);
    EXPECT_TRUE(m_Asset.FileExists());
    EXPECT_EQ(PlayerDataSo::SavePath(), (m_Folder / "DefaultSave.json").string());
    EXPECT_TRUE(HasLine(m_Log, "[Player Data] Player Data Saved App Quit"));
    EXPECT_TRUE(ErrorLines(m_Log).empty());
}

TEST_F(SaveTest, RoundTripRestoresPlayerStateAndStampsTheTimeOfTheWrite)
{
    Progress().SetCurrentChapterIndex(3);
    Progress().SetPlayTimeMinute(42.5f);
    m_Asset.SaveToFile("");
    Advance(std::chrono::minutes{5});
    const Db::DateTime writeTime = QF::Core::Utilities::LocalNow();
    RunFrame();
    ASSERT_EQ(m_Asset.WriteCount(), 1U);
    const std::string text = ReadFile(PlayerDataSo::SavePath());
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    EXPECT_TRUE(Db::Base64Decode(text).has_value());

    Progress().SetCurrentChapterIndex(0);
    Progress().SetPlayTimeMinute(0.0f);
    EXPECT_EQ(m_Asset.LoadFile(), eLoadResult::Loaded);
    EXPECT_EQ(Progress().CurrentChapterIndex(), 3);
    EXPECT_FLOAT_EQ(Progress().PlayTimeMinute(), 42.5f);
    EXPECT_EQ(Progress().LastSaveTime(), writeTime);
    EXPECT_TRUE(HasLine(m_Log, "[Player Data] Player Data Loaded"));
    EXPECT_TRUE(HasLine(m_Log, "[Player Data] File Path : " + PlayerDataSo::SavePath()));
    EXPECT_TRUE(ErrorLines(m_Log).empty());
}

TEST_F(SaveTest, RequestsOfOneFrameAreWrittenOnceAtItsEnd)
{
    for (int i = 0; i < 1000; ++i)
    {
        Progress().SetCurrentChapterIndex(i % 7);
        m_Asset.SaveToFile(i == 500 ? kSourcePeriodicSave : "");
    }
    EXPECT_TRUE(m_Asset.HasPendingSave());
    EXPECT_FALSE(m_Asset.FileExists());
    RunFrame();
    EXPECT_EQ(m_Asset.WriteCount(), 1U);
    EXPECT_FALSE(m_Asset.HasPendingSave());
    RunFrame();
    EXPECT_EQ(m_Asset.WriteCount(), 1U);
    EXPECT_TRUE(HasLine(m_Log, "[Player Data] Player Data Saved Periodic Save"));
}

// Fast-forward asks for many writes per second of wall time; a player in real time loses at most one window.
TEST_F(SaveTest, RequestsWithinAWindowOfWallTimeBecomeOneWriteAtItsEnd)
{
    using std::chrono::milliseconds;
    const auto savedChapter = [this]
    {
        const int now = Progress().CurrentChapterIndex();
        EXPECT_EQ(m_Asset.LoadFile(), eLoadResult::Loaded);
        const int saved = Progress().CurrentChapterIndex();
        Progress().SetCurrentChapterIndex(now);
        return saved;
    };
    Progress().SetCurrentChapterIndex(1);
    m_Asset.SaveToFile("");
    RunFrame();
    ASSERT_EQ(m_Asset.WriteCount(), 1U)
        << "the first request after a quiet window is written at its frame's end";

    for (int ms = 10; ms < 250; ms += 10)
    {
        m_Wall += milliseconds(10);
        Progress().SetCurrentChapterIndex(2 + ms % 3);
        m_Asset.SaveToFile("");
        RunFrame();
    }
    EXPECT_EQ(m_Asset.WriteCount(), 1U);
    EXPECT_TRUE(m_Asset.HasPendingSave());
    EXPECT_EQ(savedChapter(), 1);

    // 250 ms after the write the window ends: one write with the latest state (240 % 3 = 0, so chapter 2).
    m_Wall += milliseconds(10);
    RunFrame();
    EXPECT_EQ(m_Asset.WriteCount(), 2U);
    EXPECT_FALSE(m_Asset.HasPendingSave());
    EXPECT_EQ(savedChapter(), 2);
    m_Wall += milliseconds(500);
    RunFrame();
    EXPECT_EQ(m_Asset.WriteCount(), 2U);
}

TEST_F(SaveTest, BoundedWritesSyncAtMostOnceASecondAndAWaitingSyncIsPaidLater)
{
    using std::chrono::milliseconds;
    const struct
    {
        int AtMs;            // wall time of the frame
        const char* Request; // saved in that frame; none: no request
        std::uint64_t Writes;
        std::uint64_t Syncs;
    } steps[] = {
        {0, "Periodic Save", 1, 1},    // the first sync
        {300, "Periodic Save", 2, 1},  // 300 ms after it: written, the sync waits
        {600, "", 3, 1},               // a change: written, nothing more to sync
        {900, "Periodic Save", 4, 1},  // still within the second
        {1000, nullptr, 4, 2},         // a second after the last sync: the waiting sync, without a write
        {1300, "Periodic Save", 5, 2}, // the sync waits again
        {1600, "Periodic Save", 6, 2},
        {1999, nullptr, 6, 2},
        {2000, nullptr, 6, 3},
        {2300, "", 7, 3}, // nothing owed
        {3500, nullptr, 7, 3},
        {3600, "Periodic Save", 8, 4}, // more than a second since the last sync: synced with the write
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.AtMs);
        m_Wall = PlayerDataSo::WallClock::time_point() + milliseconds(step.AtMs);
        if (step.Request != nullptr)
            m_Asset.SaveToFile(step.Request);
        RunFrame();
        EXPECT_EQ(m_Asset.WriteCount(), step.Writes);
        EXPECT_EQ(m_Asset.SyncCount(), step.Syncs);
    }
}

TEST_F(SaveTest, FocusLossAndQuitWriteAtOnceAndTakeOverPendingRequests)
{
    for (const std::string_view source : {kSourceAppFocus, kSourceAppQuit})
    {
        // Within the window and the second of the write before: neither bound holds them back.
        const auto before = m_Asset.WriteCount();
        const auto syncsBefore = m_Asset.SyncCount();
        m_Asset.SaveToFile("");
        m_Asset.SaveToFile(source);
        EXPECT_EQ(m_Asset.WriteCount(), before + 1) << source;
        EXPECT_EQ(m_Asset.SyncCount(), syncsBefore + 1) << source;
        EXPECT_FALSE(m_Asset.HasPendingSave()) << source;
        RunFrame();
        EXPECT_EQ(m_Asset.WriteCount(), before + 1) << source;
    }
}

// A paid purchase is written before the store is told: inside the window of the last write, over a pending
// request, and answering whether the file was written.
TEST_F(SaveTest, ASaveNowWritesAtOnceAndAnswersWhetherItDid)
{
    m_Asset.SaveToFile(kSourceAppQuit);
    m_Asset.SaveToFile("");
    ASSERT_TRUE(m_Asset.HasPendingSave()) << "held back by the window";
    const auto before = m_Asset.WriteCount();
    Progress().SetCurrentChapterIndex(4);
    EXPECT_TRUE(m_Asset.SaveToFileNow(""));
    EXPECT_EQ(m_Asset.WriteCount(), before + 1);
    EXPECT_FALSE(m_Asset.HasPendingSave());
    RunFrame();
    EXPECT_EQ(m_Asset.WriteCount(), before + 1) << "the pending request was taken over";
    Progress().SetCurrentChapterIndex(0);
    ASSERT_EQ(m_Asset.LoadFile(), eLoadResult::Loaded);
    EXPECT_EQ(Progress().CurrentChapterIndex(), 4);

    fs::create_directory(PlayerDataSo::SavePath() + ".tmp");
    EXPECT_FALSE(m_Asset.SaveToFileNow(""));
}

TEST_F(SaveTest, FailedWriteKeepsTheOldFileAndLogsAnError)
{
    m_Asset.SaveToFile(kSourceAppQuit);
    const std::string old = ReadFile(PlayerDataSo::SavePath());
    // A folder in the way of the temporary file makes the write fail.
    fs::create_directory(PlayerDataSo::SavePath() + ".tmp");
    Progress().SetCurrentChapterIndex(5);
    m_Asset.SaveToFile(kSourceAppQuit);
    EXPECT_EQ(ReadFile(PlayerDataSo::SavePath()), old);
    ASSERT_EQ(ErrorLines(m_Log).size(), 1U);
    EXPECT_NE(ErrorLines(m_Log)[0].find("not saved"), std::string::npos) << ErrorLines(m_Log)[0];
}

struct CorruptCase
{
    const char* Name;
    std::string Text;
};

TEST_F(SaveTest, UnreadableFileIsMovedAsideAndShippedValuesRemain)
{
    const std::vector<std::uint8_t> notASlot = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<CorruptCase> cases = {
        {"empty", ""},
        {"not Base64", "{\"this\": is not base64}"},
        {"Base64 of no slot", Db::Base64Encode(notASlot)},
        {"truncated slot", Db::Base64Encode(Db::GameDatabase::Instance().SaveSlot("Default")).substr(0, 40)},
    };
    const int shipped = Progress().CurrentChapterIndex();
    for (const CorruptCase& entry : cases)
    {
        SCOPED_TRACE(entry.Name);
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        m_Log.Lines.clear();
        WriteFile(PlayerDataSo::SavePath(), entry.Text);
        EXPECT_EQ(m_Asset.LoadFile(), eLoadResult::MovedAside);
        EXPECT_FALSE(m_Asset.FileExists());
        const auto aside = FilesStartingWith("DefaultSave.json.corrupt-");
        ASSERT_EQ(aside.size(), 1U);
        EXPECT_EQ(aside[0].filename().string(), "DefaultSave.json.corrupt-20260301-120000");
        EXPECT_EQ(ReadFile(aside[0]), entry.Text);
        ASSERT_EQ(ErrorLines(m_Log).size(), 1U);
        EXPECT_NE(ErrorLines(m_Log)[0].find(aside[0].string()), std::string::npos) << ErrorLines(m_Log)[0];
        EXPECT_EQ(Progress().CurrentChapterIndex(), shipped);
        // Saving again leaves the kept file alone.
        m_Asset.SaveToFile(kSourceAppQuit);
        EXPECT_EQ(ReadFile(aside[0]), entry.Text);
    }
}

TEST_F(SaveTest, DeleteSaveRemovesTheFileAndIsHarmlessWithout)
{
    m_Asset.SaveToFile(kSourceAppQuit);
    ASSERT_TRUE(m_Asset.FileExists());
    m_Asset.DeleteSave();
    EXPECT_FALSE(m_Asset.FileExists());
    m_Asset.DeleteSave();
    EXPECT_FALSE(m_Asset.FileExists());
    EXPECT_TRUE(ErrorLines(m_Log).empty());
}

// An unreadable file that cannot be moved aside. Permission bits do not stop root, so as root the immutable
// flag of the file system locks a file or folder; a test that cannot lock what it needs is skipped.
class HeldSaveTest : public SaveTest
{
protected:
    static constexpr const char* kCorrupt = "not a save at all";

    void TearDown() override
    {
        for (const fs::path& path : m_Locked)
            Unlock(path);
        SaveTest::TearDown();
    }

    // Refuses new names in a folder (or renames of a file) to every user; false when this machine cannot.
    bool Lock(const fs::path& _path)
    {
        const bool locked = ::geteuid() == 0 ? SetImmutable(_path, true)
                                             : fs::is_directory(_path) && ::chmod(_path.c_str(), 0500) == 0;
        if (locked)
            m_Locked.push_back(_path);
        return locked;
    }
    static void Unlock(const fs::path& _path)
    {
        if (::geteuid() == 0)
            SetImmutable(_path, false);
        else
            ::chmod(_path.c_str(), 0700);
    }
    static bool SetImmutable(const fs::path& _path, bool _on)
    {
        const int fd = ::open(_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done)
        {
            flags = _on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    std::vector<fs::path> m_Locked;
};

TEST_F(HeldSaveTest, AFileThatCannotBeKeptAsideIsNeverWrittenOverAndIsKeptOnceTheFolderIsWritable)
{
    fs::create_directories(m_Folder);
    WriteFile(PlayerDataSo::SavePath(), kCorrupt);
    if (!Lock(m_Folder))
        GTEST_SKIP() << "this file system cannot make a folder unwritable for root (no immutable flag)";

    EXPECT_EQ(m_Asset.LoadFile(), eLoadResult::LeftInPlace);
    EXPECT_TRUE(m_Asset.IsSavingHeld());
    ASSERT_EQ(ErrorLines(m_Log).size(), 1U);
    EXPECT_NE(ErrorLines(m_Log)[0].find(PlayerDataSo::SavePath() + " was not loaded"), std::string::npos)
        << ErrorLines(m_Log)[0];
    // Every kind of save is held back, without an error line each.
    m_Asset.SaveToFile("");
    RunFrame();
    m_Asset.SaveToFile(kSourceAppQuit);
    EXPECT_EQ(m_Asset.WriteCount(), 0U);
    EXPECT_EQ(ReadFile(PlayerDataSo::SavePath()), kCorrupt);
    EXPECT_EQ(ErrorLines(m_Log).size(), 1U);

    // Writable again: the next save first keeps the file aside, then writes.
    Unlock(m_Folder);
    Progress().SetCurrentChapterIndex(4);
    m_Asset.SaveToFile(kSourceAppQuit);
    EXPECT_EQ(m_Asset.WriteCount(), 1U);
    EXPECT_FALSE(m_Asset.IsSavingHeld());
    const auto aside = FilesStartingWith("DefaultSave.json.corrupt-");
    ASSERT_EQ(aside.size(), 1U);
    EXPECT_EQ(ReadFile(aside[0]), kCorrupt);
    EXPECT_TRUE(HasLine(m_Log, "[Player Data] The unreadable save file " + PlayerDataSo::SavePath() +
                                   " was kept as " + aside[0].string() + "; saving again."));
    Progress().SetCurrentChapterIndex(0);
    EXPECT_EQ(m_Asset.LoadFile(), eLoadResult::Loaded);
    EXPECT_EQ(Progress().CurrentChapterIndex(), 4);
}

TEST_F(HeldSaveTest, AFileThatCannotBeMovedIsCopiedAside)
{
    fs::create_directories(m_Folder);
    WriteFile(PlayerDataSo::SavePath(), kCorrupt);
    if (::geteuid() != 0 || !Lock(PlayerDataSo::SavePath()))
        GTEST_SKIP()
            << "only root can make a file that may be read and copied but not renamed (immutable flag)";

    EXPECT_EQ(m_Asset.LoadFile(), eLoadResult::MovedAside);
    EXPECT_FALSE(m_Asset.IsSavingHeld());
    const auto aside = FilesStartingWith("DefaultSave.json.corrupt-");
    ASSERT_EQ(aside.size(), 1U);
    EXPECT_EQ(ReadFile(aside[0]), kCorrupt);
    EXPECT_EQ(ReadFile(PlayerDataSo::SavePath()), kCorrupt);
    ASSERT_EQ(ErrorLines(m_Log).size(), 1U);
    EXPECT_NE(ErrorLines(m_Log)[0].find("it was kept as " + aside[0].string()), std::string::npos)
        << ErrorLines(m_Log)[0];

    // The copy is safe, so the next save may replace the file.
    Unlock(PlayerDataSo::SavePath());
    m_Asset.SaveToFile(kSourceAppQuit);
    EXPECT_EQ(m_Asset.WriteCount(), 1U);
    EXPECT_EQ(ReadFile(aside[0]), kCorrupt);
}

// A name that does not fit the system's path limit fails for every user, root too: the file can be read but
// no aside name ("<path>.corrupt-<time>", 24 bytes longer) can be made next to it.
TEST_F(SaveTest, AFileWithoutRoomForAnAsideNameIsNeverWrittenOver)
{
    const std::size_t savePathLength = PATH_MAX - 16; // room for "<path>.tmp", none for the aside name
    fs::path folder = m_Folder;
    const std::size_t folderLength = savePathLength - std::string("/DefaultSave.json").size();
    while (folder.string().size() < folderLength)
        folder /= std::string(std::min<std::size_t>(200, folderLength - folder.string().size() - 1), 'f');
    ASSERT_EQ(folder.string().size(), folderLength);
    fs::create_directories(folder);
    ASSERT_TRUE(Engine::Application::SetPersistentDataPath(folder.string()));
    WriteFile(PlayerDataSo::SavePath(), "not a save at all");

    EXPECT_EQ(m_Asset.LoadFile(), eLoadResult::LeftInPlace);
    m_Asset.SaveToFile("");
    RunFrame();
    m_Asset.SaveToFile(kSourceAppQuit);
    m_Asset.DeleteSave();
    EXPECT_EQ(m_Asset.WriteCount(), 0U);
    EXPECT_EQ(ReadFile(PlayerDataSo::SavePath()), "not a save at all");
    ASSERT_EQ(ErrorLines(m_Log).size(), 1U) << ErrorLines(m_Log).front();
    EXPECT_NE(ErrorLines(m_Log)[0].find("could not be kept aside"), std::string::npos)
        << ErrorLines(m_Log)[0];
}

// A process killed at any moment of its saves leaves a file that loads.
class SaveCrashTest : public SaveTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(SaveCrashTest, KilledWhileSavingLeavesALoadableFile)
{
    Engine::Random::InitState(static_cast<std::uint64_t>(GetParam()) + 1);
    m_Asset.IsLoggingEnabled = false;
    m_Asset.SaveToFile(kSourceAppQuit);
    int changed = 0;
    for (int run = 0; run < kCrashRunsPerBatch; ++run)
    {
        const std::string before = ReadFile(PlayerDataSo::SavePath());
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            for (int i = 0;; ++i)
            {
                // A write every frame, synced every fourth.
                m_Wall += PlayerDataSo::kWriteWindow;
                Progress().SetCurrentChapterIndex(i % 5);
                m_Asset.SaveToFile(i % 2 == 0 ? kSourcePeriodicSave : "");
                RunFrame();
            }
        }
        ::usleep(static_cast<useconds_t>(Engine::Random::Range(5000, 50000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        changed += ReadFile(PlayerDataSo::SavePath()) != before ? 1 : 0;
        ASSERT_EQ(m_Asset.LoadFile(), eLoadResult::Loaded) << "run " << run;
        ASSERT_TRUE(ErrorLines(m_Log).empty()) << "run " << run << ": " << ErrorLines(m_Log).front();
    }
    // The kills must have met a process that was saving.
    EXPECT_GT(changed, 0);
}

INSTANTIATE_TEST_SUITE_P(Batches, SaveCrashTest, ::testing::Range(0, kCrashBatches));

} // namespace
