/*
 * Tests the cloud store that keeps its values in a directory, from both sides: values set through
 * the store are checked as raw files, and raw files written by hand are read back through the
 * store. Further tests cover key names, simulated latency and failure, availability, settings and
 * records. Synchronize only queues an answer; the events and callbacks come when a later Frame
 * runs, so the tests look at their event lists before and after each frame. Two stores on one
 * folder play two devices, which learn of each other's changes at their next synchronisation.
 */
#include "CloudStoreTest.h"
#include "support/CaseName.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using Platform::CloudEntry;
using Platform::eCloudAccountStatus;
using Platform::eCloudChangeReason;
using Platform::eCloudValueType;

// Binary mode keeps every byte as stored, so the length in a file's header can be compared with
// its content. A file that can't be opened gives an empty string.
std::string FileText(const std::filesystem::path& _path)
{
    std::ifstream in(_path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteRaw(const std::filesystem::path& _path, const std::string& _content)
{
    // The temporary stream closes at the end of the statement, so the content is in the file
    // before the store reads it.
    std::ofstream(_path, std::ios::binary) << _content;
}

TEST_F(CloudStoreTest, ValuesKeepTheirTypeAndAReadOfAnotherTypeFindsNothing)
{
    const auto store = MakeStore();
    // Zero bytes, a line feed and 0xFF would be cut or changed by code that handled the value as a
    // C string or line by line.
    const std::vector<std::uint8_t> bytes{0, 1, '\n', 0xFF, 0};
    ASSERT_TRUE(store->SetBytes("Default", bytes));
    ASSERT_TRUE(store->SetText("Version", "1.2 \xC3\xA9\n second line"));
    ASSERT_TRUE(store->SetText("Empty", ""));
    ASSERT_TRUE(store->SetInt("ChapterIndex", std::numeric_limits<std::int32_t>::min()));
    ASSERT_TRUE(store->SetInt("StageIndex", std::numeric_limits<std::int32_t>::max()));

    EXPECT_EQ(store->GetBytes("Default"), bytes);
    EXPECT_EQ(store->GetText("Version"), "1.2 \xC3\xA9\n second line");
    EXPECT_EQ(store->GetText("Empty"), "");
    EXPECT_EQ(store->GetInt("ChapterIndex"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->GetInt("StageIndex"), std::numeric_limits<std::int32_t>::max());

    // A getter doesn't convert: asking for the wrong type gives an empty optional, just as a
    // missing key does. HasKey ignores the type.
    EXPECT_FALSE(store->GetText("Default"));
    EXPECT_FALSE(store->GetInt("Version"));
    EXPECT_FALSE(store->GetBytes("ChapterIndex"));
    EXPECT_FALSE(store->GetText("Missing"));
    EXPECT_FALSE(store->HasKey("Missing"));
    EXPECT_TRUE(store->HasKey("Empty"));

    const std::vector<CloudEntry> entries = store->List();
    // ASSERT, because the loop below indexes entries up to the expected count. The list comes
    // sorted by key, not in the order of writing.
    ASSERT_EQ(entries.size(), 5u);
    const std::vector<std::pair<std::string, eCloudValueType>> expected{
        {"ChapterIndex", eCloudValueType::Int32},
        {"Default", eCloudValueType::Bytes},
        {"Empty", eCloudValueType::Text},
        {"StageIndex", eCloudValueType::Int32},
        {"Version", eCloudValueType::Text}};
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(entries[i].Key, expected[i].first);
        EXPECT_EQ(entries[i].Type, expected[i].second);
    }

    // A key takes the type of its latest write; a removed key is gone.
    ASSERT_TRUE(store->SetInt("Version", 7));
    EXPECT_FALSE(store->GetText("Version"));
    EXPECT_EQ(store->GetInt("Version"), 7);
    EXPECT_TRUE(store->RemoveKey("Version"));
    // RemoveKey tells whether there was something to remove, so the second call returns false.
    EXPECT_FALSE(store->RemoveKey("Version"));
    EXPECT_FALSE(store->HasKey("Version"));
}

TEST_F(CloudStoreTest, EachKeyIsOneFileReplacedWholeWithNoTemporaryFileLeft)
{
    const auto store = MakeStore();
    ASSERT_TRUE(store->SetText("Version", "first, and longer than the second"));
    ASSERT_TRUE(store->SetText("Version", "second"));
    ASSERT_TRUE(store->SetInt("StageIndex", -12));

    // A file holds the type, a space, the payload's length in bytes, a line feed and the payload:
    // "second" has 6 bytes and "-12" has 3. The longer first value would leave a tail here if the
    // file were overwritten in place without being cut.
    EXPECT_EQ(FileText(m_Folder / "Version"), "text 6\nsecond");
    EXPECT_EQ(FileText(m_Folder / "StageIndex"), "int32 3\n-12");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_Folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"StageIndex", "Version"}));
}

TEST_F(CloudStoreTest, AFileNotInTheValueFormIsNotReadAndNotListed)
{
    const auto store = MakeStore();
    // This write also makes sure the store folder exists before the raw files go into it.
    ASSERT_TRUE(store->SetText("Good", "ok"));
    // Each row breaks one rule. "bytes 10" promises ten bytes and three follow, while "text 2" is
    // followed by three. 2147483648 does have the ten digits its header states, but is one more
    // than the largest 32-bit integer.
    const std::vector<std::pair<std::string, std::string>> broken{
        {"Truncated", "bytes 10\nabc"},
        {"TooLong", "text 2\nabc"},
        {"NoHeader", "just text"},
        {"UnknownType", "float 1\n1"},
        {"BadLength", "text -1\n"},
        {"NotAnInt", "int32 3\nabc"},
        {"IntOutOfRange", "int32 10\n2147483648"},
    };
    for (const auto& [key, content] : broken)
        WriteRaw(m_Folder / key, content);

    for (const auto& [key, content] : broken)
    {
        // All three getters are tried, so a broken file can't be accepted under a type other than
        // the one it claims.
        EXPECT_FALSE(store->GetBytes(key)) << key;
        EXPECT_FALSE(store->GetText(key)) << key;
        EXPECT_FALSE(store->GetInt(key)) << key;
    }
    const std::vector<CloudEntry> entries = store->List();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Key, "Good");
}

struct KeyCase
{
    const char* Name;
    // A std::string rather than a C string, because one row has a zero byte in the middle of its
    // key.
    std::string Key;
    bool Valid;
};

using TestSupport::PrintTo;

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one CloudStoreTest already has.
class CloudKeyTest : public CloudStoreTest, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(CloudKeyTest, OnlyPlainNamesInsideTheFolderAreAccepted)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(Platform::IsValidCloudKey(c.Key), c.Valid);
    const auto store = MakeStore();
    ASSERT_TRUE(store->SetText("Anchor", "x")); // the folder exists
    // The calls build on each other: a valid key is written, read, found and then removed, each
    // with success, while a refused key fails at every step.
    EXPECT_EQ(store->SetText(c.Key, "value"), c.Valid);
    EXPECT_EQ(store->GetText(c.Key).has_value(), c.Valid);
    EXPECT_EQ(store->HasKey(c.Key), c.Valid);
    EXPECT_EQ(store->RemoveKey(c.Key), c.Valid);
    if (!c.Valid)
    {
        const auto records = Platform::ServiceRecorder::Records("cloud");
        EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                                [](const Platform::ServiceRecord& _r) { return _r.Event == "refused"; }));
    }
    // Nothing was written beside or above the store folder.
    std::vector<std::string> rootNames;
    for (const auto& entry : std::filesystem::directory_iterator(m_Root))
        rootNames.push_back(entry.path().filename().string());
    // If "../store2" were simply joined to the folder path, a "store2" entry would show up here.
    EXPECT_EQ(rootNames, std::vector<std::string>{"store"});
}

// The length limit is tested on both sides, 64 accepted and 65 refused. The zero-byte row passes
// its length of 3, since the string would otherwise end after "a". ".events.jsonl" is the file in
// the store folder that carries announcements, so it must not be reachable as a key.
INSTANTIATE_TEST_SUITE_P(
    Keys, CloudKeyTest,
    ::testing::Values(KeyCase{"Plain", "CloudSyncTime", true}, KeyCase{"Punctuation", "a.b-c_1", true},
                      KeyCase{"Longest", std::string(64, 'k'), true}, KeyCase{"Empty", "", false},
                      KeyCase{"TooLong", std::string(65, 'k'), false}, KeyCase{"Parent", "..", false},
                      KeyCase{"ParentPath", "../store2", false}, KeyCase{"Absolute", "/tmp/x", false},
                      KeyCase{"Subfolder", "a/b", false}, KeyCase{"Hidden", ".events.jsonl", false},
                      KeyCase{"Blank", "a b", false}, KeyCase{"Backslash", "a\\b", false},
                      KeyCase{"Nul", std::string("a\0b", 3), false},
                      KeyCase{"NonAscii", "caf\xC3\xA9", false}),
    TestSupport::CaseName());

TEST_F(CloudStoreTest, SynchronisationAnswersOnTheMainThreadAfterItsLatency)
{
    Platform::DirectoryCloudStoreOptions options;
    // The fourth number is the latency in frames. Scripted answers are used up first, one per
    // request and in order; after them each request gets this default.
    options.Sync.SetDefault({Platform::eSimulatedOutcome::Succeeds, 0, "", 2, 0});
    options.Sync.Script({Platform::eSimulatedOutcome::Fails, 5, "offline", 0, 0});
    options.Sync.Script({Platform::eSimulatedOutcome::NeverAnswers, 0, "", 0, 0});
    const auto store = MakeStore(std::move(options));
    std::vector<std::string> seen;
    Engine::Connections subscriptions;
    subscriptions += store->SyncCompleted.Connect([&](bool _success)
                                                  { seen.push_back(fmt::format("event {0}", _success)); });

    store->Synchronize([&](bool _success) { seen.push_back(fmt::format("callback {0}", _success)); });
    EXPECT_TRUE(seen.empty()) << "never answered inside the call";
    Frame();
    // Even a latency of 0 waits for the next frame. The event goes out before the callback of the
    // same request.
    EXPECT_EQ(seen, (std::vector<std::string>{"event false", "callback false"}));

    seen.clear();
    store->Synchronize();
    Frames(10);
    EXPECT_TRUE(seen.empty()) << "the scripted request never answers";

    store->Synchronize();
    // Both scripted answers are spent, so the default applies: nothing after the first frame,
    // success after the second.
    Frame();
    EXPECT_TRUE(seen.empty());
    Frame();
    EXPECT_EQ(seen, std::vector<std::string>{"event true"});
}

TEST_F(CloudStoreTest, AnAnswerDueAfterTheStoreIsGoneIsDropped)
{
    bool answered = false;
    Engine::Connections subscriptions; // outlives the store: released after its event is gone
    {
        const auto store = MakeStore();
        subscriptions += store->SyncCompleted.Connect([&](bool) { answered = true; });
        // The block ends before a frame runs, and with it goes the test's only reference. A queued
        // answer that kept the store alive would still raise the event and fail the test.
        store->Synchronize();
    }
    Frames(3);
    EXPECT_FALSE(answered);
}

TEST_F(CloudStoreTest, AvailabilityComesAfterItsFramesOrNever)
{
    Platform::DirectoryCloudStoreOptions later;
    later.AvailableAfterFrames = 3;
    const auto store = MakeStore(std::move(later));
    Platform::DirectoryCloudStoreOptions never;
    never.NeverAvailable = true;
    const auto unavailable = MakeStore(std::move(never));
    // Availability is read before each frame, so it must be false after 0, 1 and 2 frames and true
    // once the third has run.
    for (int frame = 0; frame < 3; ++frame)
    {
        EXPECT_FALSE(store->IsAvailable()) << frame;
        Frame();
    }
    EXPECT_TRUE(store->IsAvailable());
    Frames(100);
    EXPECT_FALSE(unavailable->IsAvailable());
}

TEST_F(CloudStoreTest, SettingsChooseTheFolderAvailabilityAndSynchronisation)
{
    auto defaults = Platform::DirectoryCloudStoreOptions::FromSettings();
    EXPECT_EQ(defaults.Folder, Engine::Application::persistentDataPath() + "/cloud");
    EXPECT_FALSE(defaults.NeverAvailable);

    // "availability" takes either a number of frames, as here, or the word "never", as further
    // down.
    Platform::ServiceSettings::SetSection("cloud", {{"folder", m_Folder.string()},
                                                    {"availability", 4},
                                                    {"sync", {{"outcome", "fails"}, {"frames", 0}}}});
    auto options = Platform::DirectoryCloudStoreOptions::FromSettings();
    EXPECT_EQ(options.Folder, m_Folder.string());
    EXPECT_EQ(options.AvailableAfterFrames, 4);
    EXPECT_EQ(options.Sync.Next().Outcome, Platform::eSimulatedOutcome::Fails);

    Platform::ServiceSettings::SetSection("cloud",
                                          {{"folder", m_Folder.string()}, {"availability", "never"}});
    EXPECT_TRUE(Platform::DirectoryCloudStoreOptions::FromSettings().NeverAvailable);
    // The game's store is built from the settings on first use.
    const auto store = Platform::CloudKeyValueStore::Instance();
    // Because of that, settings have to be in place before a test first calls Instance; later
    // calls return the same store.
    ASSERT_TRUE(store->SetInt("ChapterIndex", 2));
    EXPECT_EQ(FileText(m_Folder / "ChapterIndex"), "int32 1\n2");
    EXPECT_EQ(Platform::CloudKeyValueStore::Instance(), store);
}

TEST_F(CloudStoreTest, CallsAndAnswersAreRecordedAsServiceCloud)
{
    const auto store = MakeStore();
    ASSERT_TRUE(store->SetInt("StageIndex", 3));
    EXPECT_EQ(store->GetInt("StageIndex"), 3);
    store->Synchronize();
    Frame();
    std::vector<std::string> events;
    for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records("cloud"))
    {
        EXPECT_EQ(record.Channel, Platform::eServiceChannel::Services);
        events.push_back(record.Event);
    }
    // The list is exact, so building the store must add no record of its own. The answer is
    // recorded when it arrives, not when it is asked for.
    EXPECT_EQ(events, (std::vector<std::string>{"set", "get_int", "synchronize", "sync_complete"}));
    const auto records = Platform::ServiceRecorder::Records("cloud");
    EXPECT_EQ(records[0].Fields,
              (nlohmann::json{{"key", "StageIndex"}, {"type", "int32"}, {"value", 3}, {"ok", true}}));
}

TEST_F(CloudStoreTest, TwoStoresOnOneFolderSeeEachOthersWritesAndChanges)
{
    const auto device = MakeStore();
    const auto other = MakeStore();
    std::vector<std::string> deviceEvents;
    std::vector<std::string> otherEvents;
    // Declared after the stores and event lists, so it is destroyed before them and no handler is
    // left with a reference to a list that is gone.
    Engine::Connections subscriptions;
    const auto listen =
        [&subscriptions](Platform::DirectoryCloudStore& _store, std::vector<std::string>& _events)
    {
        subscriptions += _store.SavedDataChanged.Connect(
            [&_events](eCloudChangeReason _reason)
            { _events.push_back(fmt::format("changed {0}", ToName(_reason))); });
        subscriptions += _store.UserChanged.Connect(
            [&_events](const Platform::CloudUser& _user, const std::string& _error) {
                _events.push_back(
                    fmt::format("user {0} {1} {2}", _user.Id, ToName(_user.AccountStatus), _error));
            });
        subscriptions += _store.SyncCompleted.Connect([&_events](bool) { _events.push_back("synced"); });
    };
    listen(*device, deviceEvents);
    listen(*other, otherEvents);

    ASSERT_TRUE(other->SetInt("ChapterIndex", 4));
    EXPECT_EQ(device->GetInt("ChapterIndex"), 4) << "reads go to the shared files";
    ASSERT_TRUE(other->AnnounceDataChanged(eCloudChangeReason::AccountChange));
    ASSERT_TRUE(other->AnnounceUserChanged({"player-2", eCloudAccountStatus::NoAccount}, "signed out"));

    device->Synchronize();
    other->Synchronize();
    EXPECT_TRUE(deviceEvents.empty()) << "changes arrive with a synchronisation";
    Frame();
    // The plain write by the other store is reported as ServerChange, followed by the two
    // announcements in the order they were made. "synced" comes last, so a listener has heard of
    // the changes by the time it learns that the synchronisation is done.
    EXPECT_EQ(deviceEvents, (std::vector<std::string>{"changed ServerChange", "changed AccountChange",
                                                      "user player-2 NoAccount signed out", "synced"}));
    EXPECT_EQ(otherEvents, std::vector<std::string>{"synced"})
        << "its own writes and announcements are not news";

    // Each change is reported once; a removal is a change too.
    deviceEvents.clear();
    device->Synchronize();
    Frame();
    EXPECT_EQ(deviceEvents, std::vector<std::string>{"synced"});
    deviceEvents.clear();
    // The key was already reported once, so only its disappearance can cause the new ServerChange.
    ASSERT_TRUE(other->RemoveKey("ChapterIndex"));
    device->Synchronize();
    Frame();
    EXPECT_EQ(deviceEvents, (std::vector<std::string>{"changed ServerChange", "synced"}));
}

TEST_F(CloudStoreTest, AnnouncedEventsThatAreNotUnderstoodAreSkipped)
{
    const auto device = MakeStore();
    int changes = 0;
    Engine::Connections subscriptions;
    subscriptions += device->SavedDataChanged.Connect([&](eCloudChangeReason) { ++changes; });
    subscriptions +=
        device->UserChanged.Connect([&](const Platform::CloudUser&, const std::string&) { ++changes; });
    // Made by hand, since the fixture only names the folder and opening a file in a missing one
    // would fail.
    std::filesystem::create_directories(m_Folder);
    // Two of these lines count: the user change with a number as its id, and the ServerChange with
    // a number as its writer. The text that isn't JSON, the unknown reason and the 5000-character
    // line are skipped without stopping the lines after them.
    std::ofstream(m_Folder / ".events.jsonl", std::ios::app)
        << "not json\n"
        << R"({"event":"data_changed","reason":"Meteor"})"
        << "\n"
        << R"({"event":"user_changed","id":5,"status":"Available"})"
        << "\n"
        << R"({"event":"data_changed","reason":"ServerChange","writer":7})"
        << "\n"
        << std::string(5000, 'x') << "\n"
        << R"({"event":"data_changed","reason":"InitialSyncChange"})"; // no line end yet
    device->Synchronize();
    Frame();
    EXPECT_EQ(changes, 2) << "the user id is read as empty; the unfinished line waits";
    std::ofstream(m_Folder / ".events.jsonl", std::ios::app) << "\n";
    device->Synchronize();
    Frame();
    // Going from 2 to 3 shows that the waiting line was read once it was complete, and that the
    // earlier lines were not reported again.
    EXPECT_EQ(changes, 3);
}

} // namespace
