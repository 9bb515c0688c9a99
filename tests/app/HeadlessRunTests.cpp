/*
 * Runs the whole program headless in this process and judges it by what it leaves behind: log
 * lines, the save, service records and file permissions. A test keeps one data folder for all its
 * runs, so a second run meets the files of the first. The window cases look at the living game
 * instead: their frame driver makes its checks at the moment the program asks for a screenshot.
 */
#include "GameRunner.h"
#include "SavedTimes.h"
#include "support/CaseName.h"

#include "core/ui/Element/UIElement.h"
#include "game/scenes/InterfaceScene.h"
#include "game/ui/gameplay/UIPopupConversation.h"

#include <DB_PlayerSettings.h>
#include <engine/GameObject.h>
#include <engine/Input.h>
#include <engine/Log.h>
#include <engine/fx/Audio.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/PointerEventData.h>
#include <engine/ui/RaycastResult.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/RectTransformUtility.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// `hotel --headless --seconds 60 --seed 1` on a data folder of the test's own.
class HeadlessRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps parallel test processes apart. What an earlier process with the
        // same id left is removed, because a leftover save would turn a first launch into a later
        // one.
        m_Folder = std::filesystem::temp_directory_path() / fmt::format("hotel-run-{0}", ::getpid());
        std::filesystem::remove_all(m_Folder);
        Engine::Debug::SetEchoToStderr(false);
    }
    void TearDown() override
    {
        // The echo is set by a static call and not by this fixture's own state, so it is switched
        // on again for the tests that follow.
        Engine::Debug::SetEchoToStderr(true);
        std::filesystem::remove_all(m_Folder);
    }

    // Runs the program once and gives the log lines it wrote in that run.
    // `_open`: the window shown once the game runs (hotel --open).
    std::vector<std::string> Run(const std::string& _open = "")
    {
        Hotel::Options options;
        options.headless = true;
        options.open = _open;
        options.seconds = 60.0;
        options.seed = 1;
        options.dataDir = m_Folder.string();
        const auto logPath = m_Folder / "hotel.log";
        // Notes how long the log already is, so that only the lines of this run are returned.
        // After a first run that left 5000 bytes, reading starts at byte 5000; without a log it
        // starts at 0.
        const auto skip = std::filesystem::exists(logPath) ? std::filesystem::file_size(logPath) : 0u;
        Hotel::HeadlessDriver driver;
        // A failed run is noted with EXPECT and not ASSERT, as ASSERT cannot leave a method that
        // returns a value. The log is still read, so the caller gets its lines.
        EXPECT_EQ(Hotel::RunGame(options, driver), 0);

        std::ifstream file(logPath);
        file.seekg(static_cast<std::streamoff>(skip));
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }
    SavedTimes ReadSave() const { return SavedTimes::Read(m_Folder); }

    // Cuts off whatever stands before the tag, so that the tests can compare whole lines. The
    // order of the log is kept.
    static std::vector<std::string> GameManagerLines(const std::vector<std::string>& _lines)
    {
        std::vector<std::string> found;
        for (const std::string& line : _lines)
            if (line.find("[Game Manager] ") != std::string::npos)
                found.push_back(line.substr(line.find("[Game Manager] ")));
        return found;
    }

    // Shared by all runs inside one test and removed before and after it.
    std::filesystem::path m_Folder;
};

// The init states a first launch of the shipped data goes through (remote configuration on, cloud save off).
const std::vector<std::string> kFirstLaunchStates = {"AnalyticManager",
                                                     "LoadRemote",
                                                     "AdManager",
                                                     "LoadLocal",
                                                     "SaveManager",
                                                     "PushNotificationManager",
                                                     "SettingsManager",
                                                     "WalletManager",
                                                     "PlayerLevelManager",
                                                     "DailyEventManager",
                                                     "ChallengeManager",
                                                     "DailySpinManager",
                                                     "DailyLoginRewardManager",
                                                     "DailyActivityManager",
                                                     "ShopManager",
                                                     "BoostManager",
                                                     "AdManager",
                                                     "IAPManager",
                                                     "LevelManager",
                                                     "Initialized"};

// Takes the word after the prefix: "[Game Manager] Init State Initialized (19): Loading..." gives
// "Initialized". Lines without the prefix are left out. If no space follows the name, substr stops
// at the end of the line.
std::vector<std::string> InitStates(const std::vector<std::string>& _gameManagerLines)
{
    static constexpr std::string_view kPrefix = "[Game Manager] Init State ";
    std::vector<std::string> states;
    for (const std::string& line : _gameManagerLines)
        if (line.starts_with(kPrefix))
            states.push_back(line.substr(kPrefix.size(), line.find(' ', kPrefix.size()) - kPrefix.size()));
    return states;
}

TEST_F(HeadlessRunTest, AnEmptyDataFolderRunsToInitializedAndTheNextRunLoadsItsSave)
{
    const std::vector<std::string> first = GameManagerLines(Run());
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), "[Game Manager] SO Loaded");
    // Compares order and repeats as well as names; AdManager is expected twice, before LoadLocal
    // and again after BoostManager.
    EXPECT_EQ(InitStates(first), kFirstLaunchStates);
    const auto completed = std::find(first.begin(), first.end(), "[Game Manager] Initialization Completed");
    ASSERT_NE(completed, first.end());
    // Guards the next line, which reads the entry after the completion message; that message could
    // be the last one in the log.
    ASSERT_NE(completed + 1, first.end());
    EXPECT_EQ(*(completed + 1), "[Game Manager] Init State Initialized (19): Loading...");
    EXPECT_TRUE(std::filesystem::exists(m_Folder / "DefaultSave.json"));
    EXPECT_TRUE(std::filesystem::exists(m_Folder / "services.jsonl"));

    // Stamped at the first launch; the quit a minute later stamped the logout again.
    const SavedTimes afterFirst = ReadSave();
    EXPECT_LT(afterFirst.FirstLogin, afterFirst.LastLogout);

    const std::vector<std::string> second = GameManagerLines(Run());
    EXPECT_NE(std::find(second.begin(), second.end(), "[Game Manager] Initialization Completed"),
              second.end());
    const SavedTimes afterSecond = ReadSave();
    // An unchanged first login shows that the second run loaded the save and did not begin a new
    // one, while the later logout shows that it wrote the save again.
    EXPECT_EQ(afterSecond.FirstLogin, afterFirst.FirstLogin);
    EXPECT_LT(afterFirst.LastLogout, afterSecond.LastLogout);
}

// Headless there is no sound card: one line says so, and the mixer records every sound the game plays (the
// music, and the fanfare of the next-chapter popup as it comes in).
TEST_F(HeadlessRunTest, NoSoundCardIsOpenedAndEverySoundPlayedIsRecorded)
{
    // The history is reached through static calls and could still hold sounds of earlier tests in
    // this process. They would break the comparison with the file, which covers this run alone.
    Engine::Audio::ClearHistory();
    const std::vector<std::string> lines = Run("UIPopupUnlockChapter");
    std::vector<std::string> audioLines;
    for (const std::string& line : lines)
        if (line.find("Audio") != std::string::npos || line.find("audio") != std::string::npos)
            audioLines.push_back(line);
    // Counts every line that mentions audio, with a large or small first letter, so a further
    // message about it fails the test even if the expected one is there.
    ASSERT_EQ(audioLines.size(), 1u);
    EXPECT_NE(audioLines[0].find("Audio: none in a headless run (sounds are only recorded)"),
              std::string::npos);
    // Leaves out the first letter to match both "Error" and "error".
    EXPECT_EQ(audioLines[0].find("rror"), std::string::npos);

    std::vector<std::string> played;
    for (const Engine::AudioCall& call : Engine::Audio::History())
        played.push_back(call.Clip);
    std::vector<std::string> recorded;
    std::vector<std::string> music;
    std::ifstream file(m_Folder / "services.jsonl");
    for (std::string line; std::getline(file, line);)
    {
        // Each line must be a complete JSON object; parse throws on a broken one, and that fails
        // the test.
        const nlohmann::json record = nlohmann::json::parse(line);
        // Records of other services and other audio events are passed over, since only plays have
        // a partner in the history.
        if (record.at("service") != "audio" || record.at("event") != "play")
            continue;
        const nlohmann::json& fields = record.at("fields");
        recorded.push_back(fields.at("clip").get<std::string>());
        if (fields.at("group") == "Music")
            music.push_back(fields.at("clip").get<std::string>());
    }
    // Both lists must hold the same clips in the same order, repeats included, so a lost, added or
    // swapped record fails.
    EXPECT_EQ(recorded, played);
    EXPECT_EQ(music, std::vector<std::string>{"Music"}) << "the music starts once, with the game";
    EXPECT_NE(std::ranges::find(recorded, "LevelUp"), recorded.end());
}

// The permission bits in octal ("600").
std::string ModeOf(const std::filesystem::path& _path)
{
    // The mask perms::all is octal 777, so special bits such as the sticky bit do not show. Read
    // and write for the owner alone gives 400 + 200 = "600".
    return fmt::format("{0:o}", static_cast<unsigned>(std::filesystem::status(_path).permissions() &
                                                      std::filesystem::perms::all));
}

// The log carries the console's per-run token and the save the player's progress: no other local user reads
// them, also when an older run left them readable.
TEST_F(HeadlessRunTest, TheDataFolderAndThePlayersFilesArePrivate)
{
    using std::filesystem::perms;
    const char* const files[] = {"hotel.log", "DefaultSave.json", "services.jsonl", "analytics.jsonl"};
    Run();
    // The folder needs the execute bit as well, since without it its owner could not reach the
    // files inside.
    EXPECT_EQ(ModeOf(m_Folder), "700");
    for (const char* name : files)
        EXPECT_EQ(ModeOf(m_Folder / name), "600") << name;

    // Widens the files to octal 644, as if left by an older run. The call replaces the whole mode
    // and does not add to it.
    for (const char* name : files)
        std::filesystem::permissions(m_Folder / name, perms::owner_read | perms::owner_write |
                                                          perms::group_read | perms::others_read);
    // This run meets files that already exist. Setting a narrow mode only when a file is created
    // would pass the first half of the test and fail here.
    Run();
    for (const char* name : files)
        EXPECT_EQ(ModeOf(m_Folder / name), "600") << name;
}

TEST_F(HeadlessRunTest, ACorruptSaveIsSetAsideAndTheRunStartsAsAFirstLaunch)
{
    // An output stream does not create missing folders; without this line the bad save would not
    // be written and the test would see an ordinary first launch.
    std::filesystem::create_directories(m_Folder);
    // The stream is a temporary and closes at the end of the statement, so the text is in the file
    // before the run starts.
    std::ofstream(m_Folder / "DefaultSave.json", std::ios::binary) << "not a save at all";
    const std::vector<std::string> lines = GameManagerLines(Run());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[Game Manager] Initialization Completed"), lines.end());

    // Stamped at the load (a few seconds into the run), not left at 0001-01-01; the quit at 60 s stamped the
    // logout again.
    const SavedTimes times = ReadSave();
    // The year 2020 is only a floor: far above the unset date and below any sensible clock.
    EXPECT_GT(times.FirstLogin, *Db::DateTime::FromParts(2020, 1, 1));
    EXPECT_LT(times.FirstLogin, times.LastLogout);
    EXPECT_LE(times.LastLogout - times.FirstLogin, Db::TimeSpan::FromSeconds(60.0));
}

// A headless run that, at the frame its picture is taken, looks at the window asked for instead of drawing:
// shown, its panel (the popup's "Panel", a screen's container) on the screen, and what a tap on the panel
// meets first belongs to the window.
class WindowOnTopDriver final : public Hotel::FrameDriver
{
public:
    explicit WindowOnTopDriver(std::string_view _name) : m_Name(_name) {}
    // Frames come from an ordinary headless driver, so the run advances and ends as in the other
    // tests.
    bool BeginFrame(long long& _delta) override { return m_Frames.BeginFrame(_delta); }
    bool IsHeadless() const override { return true; }
    // Stands in for the drawing: no file is written, and returning true reports the picture as
    // taken, so the program carries on.
    bool SaveScreenshot(const std::string& /*_path*/, std::string& /*_error*/) override
    {
        // Records that the moment came, whatever the checks find. A failed ASSERT leaves only
        // Look, not the run.
        m_Looked = true;
        Look();
        return true;
    }
    bool Looked() const { return m_Looked; }

private:
    using UIElement = QF::UI::Core::Components::Element::UIElement;

    // Tests an object before its children and takes the first match in child order. An inactive
    // object ends the search of its branch, so a hidden panel is not found.
    static Engine::GameObject* FindActive(Engine::GameObject& _object, const std::string& _name)
    {
        if (!_object.activeInHierarchy())
            return nullptr;
        if (_object.name == _name)
            return &_object;
        for (const auto& child : _object.children())
            if (Engine::GameObject* found = FindActive(*child, _name))
                return found;
        return nullptr;
    }
    // The first graphic drawn, depth first.
    static Engine::UI::Graphic* FirstGraphic(Engine::GameObject& _object)
    {
        if (!_object.activeInHierarchy())
            return nullptr;
        // A disabled graphic is passed over, but the search still goes on into its children.
        if (auto* graphic = _object.GetComponent<Engine::UI::Graphic>();
            graphic != nullptr && graphic->isActiveAndEnabled())
            return graphic;
        for (const auto& child : _object.children())
            if (Engine::UI::Graphic* found = FirstGraphic(*child))
                return found;
        return nullptr;
    }
    // Measures the object through the event camera of the canvas it belongs to. Without a canvas
    // or a rect transform there is nothing to measure, and a default rectangle comes back.
    static Engine::UI::Rect ScreenRectOf(Engine::GameObject& _object)
    {
        Engine::UI::Canvas* canvas = Engine::UI::Canvas::Find(_object);
        const auto* rect = _object.GetComponent<Engine::UI::RectTransform>();
        if (canvas == nullptr || rect == nullptr)
            return {};
        return Engine::UI::RectTransformUtility::ScreenRect(*rect, canvas->eventCamera());
    }
    // Climbs from the object to the top of its tree. The object itself is compared first, so the
    // root counts as below itself; null gives false.
    static bool IsBelow(const Engine::GameObject* _object, const Engine::GameObject& _root)
    {
        for (const Engine::Transform* t = _object != nullptr ? &_object->transform() : nullptr; t != nullptr;
             t = t->parent())
            if (&t->gameObject() == &_root)
                return true;
        return false;
    }

    // Runs inside the game's own loop, while its windows exist. Each pointer is asserted before it
    // is used, so a missing part fails the test and does not crash it.
    void Look() const
    {
        const QF::Game::Scenes::InterfaceWindow* window = QF::Game::Scenes::FindInterfaceWindow(m_Name);
        ASSERT_NE(window, nullptr);
        UIElement* element = window->Instance();
        ASSERT_NE(element, nullptr);
        EXPECT_TRUE(element->IsVisible());
        Engine::GameObject* container = element->Container.Get();
        ASSERT_NE(container, nullptr);
        ASSERT_TRUE(container->activeInHierarchy());
        Engine::GameObject* panel = FindActive(*container, "Panel");
        // A window without an active "Panel" is measured by its whole container.
        if (panel == nullptr)
            panel = container;

        const Engine::UI::Rect onScreen = ScreenRectOf(*panel);
        const float width = static_cast<float>(Engine::Screen::width());
        const float height = static_cast<float>(Engine::Screen::height());
        // Leaves one unit for rounding: a left edge at -0.5 passes, one at -2 fails.
        constexpr float kEdge = 1.0f;
        // Needed beside the edge checks, since a rectangle without size at 0, 0 would pass all
        // four.
        EXPECT_GT(onScreen.width, 0.0f);
        EXPECT_GE(onScreen.x, -kEdge) << "cut on the left";
        EXPECT_GE(onScreen.y, -kEdge) << "cut at the bottom";
        EXPECT_LE(onScreen.xMax(), width + kEdge) << "cut on the right";
        EXPECT_LE(onScreen.yMax(), height + kEdge) << "cut at the top";

        // A tap meets what is drawn on top first: the panel's first graphic, made to take taps for the probe.
        Engine::UI::Graphic* target = FirstGraphic(*panel);
        ASSERT_NE(target, nullptr) << "the panel draws nothing";
        Engine::UI::EventSystem* events = Engine::UI::EventSystem::current();
        ASSERT_NE(events, nullptr);
        Engine::UI::PointerEventData pointer(events);
        pointer.position = ScreenRectOf(target->gameObject()).center();
        // The old setting is put back right after the cast, before the next ASSERT could leave the
        // method, so the rest of the run sees the window unchanged.
        const bool tapTarget = target->raycastTarget();
        target->SetRaycastTarget(true);
        std::vector<Engine::UI::RaycastResult> hits;
        events->RaycastAll(pointer, hits);
        target->SetRaycastTarget(tapTarget);
        ASSERT_FALSE(hits.empty());
        // The first hit need not be the target: another part of the same window may lie over it. A
        // hit in any other window, or on no object, fails.
        EXPECT_TRUE(IsBelow(hits.front().gameObject.Get(), element->gameObject()))
            << "on top at its " << target->gameObject().name << ": " << hits.front().gameObject->name;

        // The story waits: it covers no window and none of it counts as seen.
        const auto* story = QF::Game::UI::Gameplay::UIPopupConversation::Instance();
        ASSERT_NE(story, nullptr);
        // When the conversation popup is itself the window asked for, it is meant to be visible.
        if (element != story)
        {
            EXPECT_FALSE(story->IsVisible());
        }
        // Holds for the conversation popup too: opening it this way must not move the story on.
        EXPECT_EQ(DB_PlayerSettings::E_Default()->ConversationIndex(), 0);
    }

    std::string m_Name;
    Hotel::HeadlessDriver m_Frames;
    bool m_Looked = false;
};

struct WindowCase
{
    // A view and not a copy, so the characters behind the window list's names must live as long as
    // the test cases.
    std::string_view Name;
};
using TestSupport::PrintTo;

// Takes the cases from the game's own list, so a window added there is tested without a change
// here. GoogleTest calls this while it registers the tests, so the list must be complete before a
// game has run.
std::vector<WindowCase> EveryListedWindow()
{
    std::vector<WindowCase> cases;
    for (const QF::Game::Scenes::InterfaceWindow& window : QF::Game::Scenes::InterfaceWindows())
        cases.push_back({.Name = window.Name});
    return cases;
}

// HeadlessRunTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class OpenWindowRun : public HeadlessRunTest, public ::testing::WithParamInterface<WindowCase>
{
};

// `hotel --headless --open NAME --screenshot FILE` on a fresh folder: the story holds back, the window is on
// top when the picture is taken, and the story is still to be seen afterwards.
TEST_P(OpenWindowRun, OnAFreshFolderTheWindowIsOnTopInThePicture)
{
    Hotel::Options options;
    options.headless = true;
    options.open = std::string(GetParam().Name);
    // The path makes the program ask for a picture, which is what triggers the driver's checks;
    // the file itself is not created.
    options.screenshot = (m_Folder / "window.png").string();
    options.seconds = 60.0;
    options.dataDir = m_Folder.string();
    WindowOnTopDriver driver(GetParam().Name);
    EXPECT_EQ(Hotel::RunGame(options, driver), 0);
    // Without this, a run that ended before its picture would pass although nothing was checked.
    EXPECT_TRUE(driver.Looked());
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, OpenWindowRun, ::testing::ValuesIn(EveryListedWindow()),
                         TestSupport::CaseName());

} // namespace
