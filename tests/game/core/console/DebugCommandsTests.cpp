/*
 * Sends command lines through the connected terminal and checks both the reply and what the
 * command did to the wallet, the player progress, the save file or the cloud store. The lines
 * travel over the console's own socket, so its refusals of a wrong argument count or type are
 * covered along with the replies of the commands. The steps inside a test share one scene and
 * often build on each other, so their order matters. Chapter loads are only counted, which shows
 * whether a command started one.
 */
#include "DebugCommandsTest.h"

#include "core/data/PlayerDataSo.h"

#include <DB_Chapter.h>
#include <DB_Stage.h>
#include <db/Base64.h>
#include <db/DateTime.h>
#include <db/GameDatabase.h>

#include <filesystem>
#include <vector>

namespace
{

using Db::BigInteger;

TEST_F(DebugCommandsTest, HelpListsTheElevenCommandsInBindingOrder)
{
    // The whole text is compared, so a moved command or a changed signature fails here. The line
    // for help comes on top of the eleven.
    EXPECT_EQ(Run("help"),
              "help - Lists the commands\n"
              "add-balance <text> <text> <text> - Add Balance To Wallet [Currency Type] [Value]\n"
              "spend-balance <text> <text> <text> - Spent Balance From Wallet [Currency Type] [Value]\n"
              "reload-stage [words...] - Stage Level\n"
              "go-to-stage <int> <int> - Go to stage [Chapter] [Stage]\n"
              "cloud-synctime - Cloud Last Save Time\n"
              "local-synctime - Local Last Save Time\n"
              "get-cloud-save - Cloud Save\n"
              "cloud-service-sync - Cloud Service Sync\n"
              "repo-to-cloud - Repo to Cloud\n"
              "cloud-to-repo - Cloud To Repo\n"
              "remove-cloud-save - Cloud To Repo");
}

TEST_F(DebugCommandsTest, BalanceCommandsCheckTheirArgumentsAndChangeTheGems)
{
    struct Case
    {
        std::string Line;
        std::string Reply;
        long Change; // of the Gem balance
    };
    // K multiplies by 1000 and M by 1000000, so 5 K changes the balance by 5000. A quoted "" is an
    // empty suffix that still counts as the third argument. The value must be a whole number above
    // 0 that fits 32 bits; 2147483648 is one past the largest. Currency names are case-sensitive,
    // so gem is not found.
    const std::vector<Case> cases = {
        {"add-balance Gem 5 K", "5K Gem added to balance", 5000},
        {"spend-balance Gem 5 K", "5 Gem spent from balance", -5000},
        {"add-balance Gem 7 \"\"", "7 Gem added to balance", 7},
        {"spend-balance Gem 1 \"\"", "1 Gem spent from balance", -1},
        {"add-balance Gem 2 M", "2M Gem added to balance", 2000000},
        // An unlisted suffix gives the value 0.
        {"add-balance Gem 5 Q", "5Q Gem added to balance", 0},
        {"add-balance Gem 0 K", "Invalid arguments", 0},
        {"add-balance Gem abc K", "Invalid arguments", 0},
        {"add-balance Gem -5 K", "Invalid arguments", 0},
        {"add-balance Gem 2147483648 K", "Invalid arguments", 0},
        {"add-balance Gem 5.0 K", "Invalid arguments", 0},
        {"add-balance \"\" 5 K", "Invalid arguments", 0},
        {"spend-balance \"\" 0 K", "Invalid arguments", 0},
        {"add-balance Diamond 5 K", "Currency Type not found.", 0},
        {"add-balance gem 5 K", "Currency Type not found.", 0},
        {"spend-balance Ruby 1 K", "Currency Type not found.", 0},
        {"add-balance Gem 5", "add-balance takes 3 argument(s) (<text> <text> <text>), got 2", 0},
    };
    const BigInteger start(100000);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Line);
        // Set back for every case, so earlier changes do not carry over and there is enough to
        // spend.
        Balance("Gem").SetBalance(start);
        EXPECT_EQ(Run(c.Line), c.Reply);
        EXPECT_EQ(Balance("Gem").Amount(), start + c.Change);
    }
    // Other balances are untouched by the Gem commands.
    const BigInteger cash = Balance("Cash").Amount();
    EXPECT_EQ(Run("add-balance Cash 3 \"\""), "3 Cash added to balance");
    EXPECT_EQ(Balance("Cash").Amount(), cash + 3);
}

TEST_F(DebugCommandsTest, GoToStageCountsFromOneAndRefusesIndicesOutsideTheChapters)
{
    const int chapters = DB_Chapter::CountEntities();
    ASSERT_GE(chapters, 1);
    // The upper bounds are tried on the last chapter. A missing stage list counts as 0 stages and
    // stops the test below.
    const auto stages = DB_Chapter::GetEntity(chapters - 1)->Stage();
    const int lastStages = stages ? static_cast<int>(stages->size()) : 0;
    ASSERT_GE(lastStages, 1);
    // The command counts from 1, the stored indices from 0. This known position must survive every
    // refused line.
    Progress()->SetCurrentChapterIndex(0);
    Progress()->SetCurrentStageIndex(0);

    struct Case
    {
        std::string Line;
        std::string Reply;
    };
    // Numbers below 1 and numbers one past the end get different replies. Text in place of a
    // number, or a missing argument, is answered with the declared parameter types.
    const std::vector<Case> refused = {
        {"go-to-stage 0 1", "Invalid arguments"},
        {"go-to-stage 1 0", "Invalid arguments"},
        {"go-to-stage -3 1", "Invalid arguments"},
        {fmt::format("go-to-stage {} 1", chapters + 1), "Invalid chapter index"},
        // The chapter test comes first: an index past the chapters is refused as such even with stage 0.
        {fmt::format("go-to-stage {} 0", chapters + 1), "Invalid chapter index"},
        {fmt::format("go-to-stage {} {}", chapters, lastStages + 1), "Invalid stage index"},
        {"go-to-stage 1 x", "Argument 2 of go-to-stage must be a 32-bit integer, got \"x\""},
        {"go-to-stage 1", "go-to-stage takes 2 argument(s) (<int> <int>), got 1"},
    };
    for (const Case& c : refused)
    {
        SCOPED_TRACE(c.Line);
        EXPECT_EQ(Run(c.Line), c.Reply);
        EXPECT_EQ(Progress()->CurrentChapterIndex(), 0);
        EXPECT_EQ(Progress()->CurrentStageIndex(), 0);
        EXPECT_EQ(m_Levels->Loads, 0);
    }

    // The highest pair that is accepted. With 5 chapters and 10 stages in the last one, 5 10 would
    // be stored as 4 and 9.
    EXPECT_EQ(Run(fmt::format("go-to-stage {} {}", chapters, lastStages)),
              fmt::format("{}/{} Stage Loaded", chapters, lastStages));
    EXPECT_EQ(Progress()->CurrentChapterIndex(), chapters - 1);
    EXPECT_EQ(Progress()->CurrentStageIndex(), lastStages - 1);
    EXPECT_EQ(m_Levels->Loads, 1);
}

TEST_F(DebugCommandsTest, ReloadStageKeepsThePositionAndResetsEverythingElse)
{
    const BigInteger shippedGems = Balance("Gem").Amount();
    Progress()->SetCurrentChapterIndex(1);
    Progress()->SetCurrentStageIndex(2);
    Progress()->SetShopCloudSaveWarningShown(!Progress()->ShopCloudSaveWarningShown());
    // The flag has just been flipped, so negating it gives the shipped value back: false became
    // true, and !true is false.
    const bool shippedWarning = !Progress()->ShopCloudSaveWarningShown();
    Balance("Gem").SetBalance(shippedGems + 12345);
    RunFrame(); // the balance change is saved
    const std::filesystem::path save = QF::Core::Data::PlayerDataSo::SavePath();
    // Without a file at this point, the later check that the reload removed it would prove
    // nothing.
    ASSERT_TRUE(std::filesystem::exists(save));

    EXPECT_EQ(Run("reload-stage now please"), "Stage Reloaded") << "extra words are ignored";
    EXPECT_FALSE(std::filesystem::exists(save));
    EXPECT_EQ(Progress()->CurrentChapterIndex(), 1);
    EXPECT_EQ(Progress()->CurrentStageIndex(), 2);
    EXPECT_EQ(Progress()->ShopCloudSaveWarningShown(), shippedWarning);
    EXPECT_EQ(Balance("Gem").Amount(), shippedGems);
    EXPECT_EQ(m_Levels->Loads, 1);
}

TEST_F(DebugCommandsTest, CloudReadsShowTheStoreAsItIs)
{
    EXPECT_EQ(Run("cloud-synctime"), "");
    EXPECT_EQ(Run("get-cloud-save"), "");

    const std::vector<std::uint8_t> bytes = {1, 2, 3, 250};
    // Written from another device, so the replies have to come from the cloud store and not from
    // local progress.
    const auto other = OtherDevice();
    ASSERT_TRUE(other->SetText("CloudSyncTime", "2026-03-01T12:00:05+01:00"));
    ASSERT_TRUE(other->SetBytes("Default", bytes));
    EXPECT_EQ(Run("cloud-synctime"), "2026-03-01T12:00:05+01:00");
    // The bytes are shown in Base64: 1, 2, 3 become AQID, and the lone 250 becomes +g with two
    // padding signs.
    EXPECT_EQ(Run("get-cloud-save"), "AQID+g==");

    // The local time is formatted without an offset, while the cloud time above is returned as the
    // stored text.
    Progress()->SetLastCloudSyncTime(*Db::DateTime::FromParts(2026, 3, 1, 9, 4, 5, Db::eDateTimeKind::Local));
    EXPECT_EQ(Run("local-synctime"), "2026-03-01 09:04:05");
}

TEST_F(DebugCommandsTest, CloudOperationsReachTheStoreAndTheCloudSaveManager)
{
    Platform::ServiceRecorder::Clear();
    EXPECT_EQ(Run("cloud-service-sync"), "Cloud Service Sync");
    const auto syncs = Platform::ServiceRecorder::Records("cloud");
    EXPECT_TRUE(std::any_of(syncs.begin(), syncs.end(),
                            [](const Platform::ServiceRecord& _r) {
                                // The default of true makes a record without the callback field
                                // fail as well.
                                return _r.Event == "synchronize" &&
                                       _r.Fields.value("callback", true) == false;
                            }));

    // The upload's reply is the cloud copy right after it: the bytes of the local save slot.
    const std::string uploaded = Run("repo-to-cloud");
    EXPECT_EQ(uploaded, Db::Base64Encode(*m_Store->GetBytes("Default")));
    EXPECT_EQ(KeysWritten().front(), "Default");
    // An empty cloud copy would also match its own empty encoding, so the upload must have carried
    // data.
    EXPECT_FALSE(uploaded.empty());

    EXPECT_EQ(Run("cloud-to-repo"), uploaded) << "the cloud bytes as they are when the restore starts";
    EXPECT_TRUE(Logged("Cloud To Repo"));

    // Removal takes the sync time along with the save, and a read then gives the same empty reply
    // as a store never written to.
    EXPECT_EQ(Run("remove-cloud-save"), "Cloud Save Removed");
    EXPECT_FALSE(m_Store->HasKey("Default"));
    EXPECT_FALSE(m_Store->HasKey("CloudSyncTime"));
    EXPECT_EQ(Run("get-cloud-save"), "");
}

} // namespace
