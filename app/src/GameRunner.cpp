#include "GameRunner.h"

#include "AutoPlayer.h"
#include "Heartbeat.h"
#include "StopSignals.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/GameManager.h"
#include "core/managers/WalletManager.h"
#include "core/ui/Element/UIElement.h"
#include "game/managers/CustomerManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/InterfaceScene.h"
#include "game/scenes/StartScene.h"
#include "game/ui/dialogs/ModalAlertDialog.h"
#include "game/ui/gameplay/UIPopupConversation.h"
#include "game/ui/popups/UIPopupOfflineEarning.h"
#include "game/ui/screens/UIScreenLoading.h"
#include "game/ui/screens/UIScreenSplash.h"
#include "game/ui/screens/UIScreenStageLoading.h"

#include "db/BigInteger.h"
#include "db/GameDatabase.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/DataAsset.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/fx/FeedbackPlayer.h"
#include "engine/ui/Sprite.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/SimulatedAdMediation.h"
#include "platform/browser/Browser.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/ServiceRecorder.h"
#include "platform/core/ServiceSettings.h"
#include "platform/dialog/AlertDialog.h"
#include "services/AdBannerStrip.h"
#include "services/AdOverlayPresenter.h"

#include <DB_Currency.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

namespace Hotel
{

bool FrameDriver::SaveScreenshot(const std::string&, std::string& _error)
{
    _error = "this run draws nothing";
    return false;
}

std::string FrameDriver::OpenAudio()
{
    return "Audio: none in a headless run (sounds are only recorded)";
}

bool HeadlessDriver::BeginFrame(long long& _delta)
{
    if (const int signal = StopSignals::Received())
    {
        Engine::Debug::Log(
            fmt::format("Stopping on signal {0} ({1})", signal, signal == SIGINT ? "SIGINT" : "SIGTERM"));
        // As a closed window: focus lost, then quit.
        Engine::FrameLoop::SendFocus(false);
        Engine::FrameLoop::SendQuit();
        return false;
    }
    _delta = Engine::kUnitsPerHeadlessFrame;
    return true;
}

namespace
{

constexpr const char* kServiceSettingsFile = "services.json";

// The database asset: the working directory's data folder when there is one, else the source tree's. The
// icons' SVG files are read from the art folder beside it.
void ChooseDataFolder()
{
    if (!std::filesystem::exists(Db::GameDatabase::kDefaultAssetPath))
        Db::GameDatabase::SetAssetPath(HOTEL_DATA_DIR "/GameDatabase.json");
    Engine::UI::SetSpriteArtFolder(Db::GameDatabase::AssetPath().parent_path() / "art");
}

// Outside services record into the data folder and answer as its services.json says. In the window, ads
// are shown as a full-window overlay, alert dialogs as a modal panel and web pages in the system's
// browser; headless runs answer as configured and open no page.
void PrepareServices(const std::string& _dataFolder, bool _headless)
{
    Platform::MainThreadQueue::Install();
    Platform::ServiceRecorder::SetOutputFolder(_dataFolder);
    Platform::ServiceSettings::LoadFile((std::filesystem::path(_dataFolder) / kServiceSettingsFile).string());
    if (_headless)
        return;
    if (Platform::Ads::SimulatedAdMediation* ads = Platform::Ads::AdMediation::Simulation())
        ads->SetPresenter(std::make_unique<Services::AdOverlayPresenter>());
    Platform::AlertDialog::Set(std::make_unique<QF::Game::UI::Dialogs::ModalAlertDialog>());
    Platform::Browser::Set(std::make_unique<Platform::SystemBrowser>());
}

// The game's scenes; the start scene also carries the run's heartbeat and the simulated banner's strip.
void RegisterScenes()
{
    QF::Game::Scenes::RegisterGameScenes();
    Engine::SceneManager::RegisterScene(
        std::string(QF::Game::Scenes::kStartSceneName),
        [](Engine::Scene& _scene)
        {
            Engine::GameObject::Create("Heartbeat")->AddComponent<Heartbeat>();
            Engine::GameObject::Create("AdBanner")->AddComponent<Services::AdBannerStrip>();
            QF::Game::Scenes::BuildStartScene(_scene);
        });
}

// --open: once start-up has reached game state Game, the window of that type is shown through its instance,
// on top of every other one; a popup that shows data of the player's is given a sample of this run's own.
// The story's conversations are held for the run, so none covers the window or counts as seen.
class WindowOpener
{
public:
    explicit WindowOpener(std::string _name) : m_Name(std::move(_name))
    {
        QF::Game::UI::Gameplay::UIPopupConversation::HoldStory(true);
    }
    ~WindowOpener() { QF::Game::UI::Gameplay::UIPopupConversation::HoldStory(false); }
    WindowOpener(const WindowOpener&) = delete;
    WindowOpener& operator=(const WindowOpener&) = delete;

    // Once a frame: opens the window when the game runs; true from the frame its show has finished (or when
    // it cannot be shown: missing from "SceneUI").
    bool Update()
    {
        if (m_Done)
            return true;
        if (!m_Element)
            return Open();
        const UIElement* element = m_Element.Get();
        const Engine::FeedbackPlayer* toggle = element != nullptr ? element->FbToggle.Get() : nullptr;
        m_Done = element == nullptr || (element->IsVisible() && (toggle == nullptr || !toggle->IsPlaying()));
        return m_Done;
    }

private:
    using UIElement = QF::UI::Core::Components::Element::UIElement;

    bool Open()
    {
        using QF::Core::Managers::GameManager;
        const GameManager* game = GameManager::Instance();
        if (game == nullptr || game->GameState != GameManager::eGameState::Game)
            return false;
        const QF::Game::Scenes::InterfaceWindow* window = QF::Game::Scenes::FindInterfaceWindow(m_Name);
        UIElement* element = window != nullptr ? window->Instance() : nullptr;
        if (element != nullptr && StartUpCovers(*element))
            return false;
        if (element == nullptr)
        {
            Engine::Debug::LogError(fmt::format("--open: no {0} in \"SceneUI\"", m_Name));
            m_Done = true;
            return true;
        }
        element->transform().SetAsLastSibling();
        ShowWithSample(*element);
        m_Element = element;
        Engine::Debug::Log(fmt::format("Opened {0}", m_Name));
        return false;
    }

    // The splash, or a loading screen other than the window itself, still shows (or is going).
    static bool StartUpCovers(const UIElement& _window)
    {
        using namespace QF::Game::UI::Screens;
        const std::array<const UIElement*, 3> covers = {UIScreenSplash::Instance(),
                                                        UIScreenLoading::Instance(),
                                                        StageLoading::UIScreenStageLoading::Instance()};
        return std::ranges::any_of(covers,
                                   [&_window](const UIElement* _cover)
                                   {
                                       if (_cover == nullptr || _cover == &_window)
                                           return false;
                                       const Engine::FeedbackPlayer* toggle = _cover->FbToggle.Get();
                                       return _cover->IsVisible() ||
                                              (toggle != nullptr && toggle->IsPlaying());
                                   });
    }

    static void ShowWithSample(UIElement& _element)
    {
        using QF::Game::UI::Gameplay::UIPopupConversation;
        using QF::Game::UI::Popups::OfflineEarning::UIPopupOfflineEarning;
        if (auto* conversation = dynamic_cast<UIPopupConversation*>(&_element))
        {
            conversation->StartRoutine(conversation->StartConversation(AddSampleConversation(*conversation)));
            return;
        }
        if (auto* offline = dynamic_cast<UIPopupOfflineEarning*>(&_element))
        {
            offline->ShowSample(Db::TimeSpan::FromMinutes(kSampleMinutesAway));
            return;
        }
        _element.Show({}, {}, true);
    }

    // Two lines of the popup's first speakers, added to its list for this run; returns their index.
    static int AddSampleConversation(QF::Game::UI::Gameplay::UIPopupConversation& _popup)
    {
        using Popup = QF::Game::UI::Gameplay::UIPopupConversation;
        const auto speaker = [&_popup](std::size_t _index)
        {
            return _index < _popup.m_PersonDataList.size() ? _popup.m_PersonDataList[_index].m_PersonName
                                                           : std::string(Popup::kPlayerName);
        };
        Popup::SpeechData sample{
            .m_ID = "Sample",
            .m_TextDataList = {{speaker(0), "Welcome! The guests are on their way.", false},
                               {std::string(Popup::kPlayerName), "Then let's get ready.", true}}};
        _popup.m_SpeechDataList.push_back(std::move(sample));
        return static_cast<int>(_popup.m_SpeechDataList.size()) - 1;
    }

    // The sample offer's time away.
    static constexpr double kSampleMinutesAway = 90.0;

    std::string m_Name;
    Engine::Handle<UIElement> m_Element;
    bool m_Done = false;
};

// Standard error is for what needs a look: unless verbose, it gets the warnings and errors only, while the
// log file keeps every line. For the run's length.
class QuietStandardError
{
public:
    explicit QuietStandardError(bool _verbose) : m_Active(!_verbose)
    {
        if (!m_Active)
            return;
        Engine::Debug::SetEchoToStderr(false);
        m_Echo = Engine::Debug::Connect(
            [](const std::string& _message, const std::string& /*_stackTrace*/, Engine::LogType _type)
            {
                if (_type == Engine::LogType::Log)
                    return;
                const char* prefix = _type == Engine::LogType::Warning ? "warning: "
                                     : _type == Engine::LogType::Error ? "error: "
                                                                       : "exception: ";
                std::fprintf(stderr, "%s%s\n", prefix, _message.c_str());
            });
    }
    ~QuietStandardError()
    {
        if (m_Active)
            Engine::Debug::SetEchoToStderr(true);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    bool m_Active;
    Engine::Connection m_Echo;
};

// The game's state when the last frame has run (before the quit): what two runs of one seed must agree on.
struct GameTotals
{
    std::string cash = "none";
    int guests = 0;
    // The shared generator's next draw, taken from a copy: it tells its state without changing it.
    std::uint64_t randomState = 0;
};

GameTotals ReadGameTotals()
{
    GameTotals totals;
    auto* wallet = QF::Core::Managers::WalletManager::Instance();
    if (auto* cash = wallet != nullptr ? wallet->GetCurrencyBalance(DB_Currency::E_Cash()) : nullptr)
        totals.cash = Db::BigInt::ToString(cash->Amount());
    if (const auto* guests = QF::Game::Managers::CustomerManager::Instance())
        totals.guests = guests->CurrentCustomerCount();
    Engine::RandomGenerator copy = Engine::Random::Shared();
    totals.randomState = copy.NextU64();
    return totals;
}

void PrintSummary(const Options& _options, bool _headless, const GameTotals& _game)
{
    const Heartbeat::Totals totals = Heartbeat::LastTotals();
    std::string text = fmt::format("hotel: {} run finished\n", _headless ? "headless" : "window");
    text += fmt::format("  frames: {}\n", Engine::Time::frameCount());
    text += fmt::format("  simulated seconds: {:.3f}\n", Engine::Time::time());
    text += fmt::format("  seed: {}\n", _options.seed);
    text += fmt::format("  heartbeat: {} beats, checksum {:016x}\n", totals.beats, totals.checksum);
    text += fmt::format("  cash: {}\n", _game.cash);
    text += fmt::format("  guests alive: {}\n", _game.guests);
    text += fmt::format("  random state: {:016x}\n", _game.randomState);
    if (_options.autoplay)
    {
        const AutoPlayer::Report& report = AutoPlayer::LastReport();
        const std::string first = report.FirstPurchaseSeconds
                                      ? fmt::format("{:.3f} s", *report.FirstPurchaseSeconds)
                                      : std::string("none");
        text += fmt::format("  autoplay: {} story taps, {} purchases, first at {}\n", report.StoryTaps,
                            report.Purchases, first);
        text +=
            fmt::format("  autoplay watch: lowest cash {}, most guests alive {}\n",
                        report.LowestCash ? Db::BigInt::ToString(*report.LowestCash) : std::string("none"),
                        report.MostGuestsAlive);
        text += AutoPlayer::FormatCurve(report.Curve);
    }
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

} // namespace

int RunGame(const Options& _options, FrameDriver& _driver)
{
    using namespace Engine;
    Application::MarkMainThread();
    const QuietStandardError quiet(_options.verbose);
    if (!_options.dataDir.empty())
        Application::SetPersistentDataPath(_options.dataDir);
    const std::string logPath =
        (std::filesystem::path(Application::persistentDataPath()) / kLogFileName).string();
    if (!Debug::OpenFile(logPath))
        Debug::LogWarning("Cannot open the log file " + logPath);
    Debug::Log(fmt::format("Hotel {} starting ({}, seed {})", Application::version(),
                           _driver.IsHeadless() ? "headless" : "window", _options.seed));

    Random::InitState(_options.seed);
    if (_driver.IsHeadless())
        Clock::UseVirtual(std::chrono::system_clock::now());

    std::optional<StopSignals> signals;
    if (_driver.IsHeadless())
        signals.emplace();
    std::optional<std::int64_t> budget = FrameBudget(_options);
    if (!budget && _driver.IsHeadless())
        budget = static_cast<std::int64_t>(kDefaultHeadlessSeconds * 60.0);

    PrepareServices(Application::persistentDataPath(), _driver.IsHeadless());
    Debug::Log(_driver.OpenAudio());
    ChooseDataFolder();
    QF::Game::Scenes::PrepareGameData();
    if (_options.noTutorial)
        QF::Game::Scenes::KeepTutorialOff();
    RegisterScenes();
    SceneManager::LoadScene(std::string(QF::Game::Scenes::kStartSceneName));

    bool quitSent = false;
    std::optional<WindowOpener> opener;
    if (!_options.open.empty())
        opener.emplace(_options.open);
    // With a window to open, the picture is taken kFramesAfterOpen frames after its show finished, the budget
    // stretched for a slow start-up.
    const bool pictureOfWindow = opener && !_options.screenshot.empty();
    std::optional<std::int64_t> pictureFrame;
    const std::int64_t waitLimit = budget.value_or(0) + kOpenWaitFrames;
    std::optional<AutoPlayer> player;
    if (_options.autoplay)
        player.emplace();
    for (std::int64_t frame = 0; !budget || frame < *budget; ++frame)
    {
        long long delta = 0;
        if (!_driver.BeginFrame(delta))
        {
            quitSent = true; // the driver sent focus lost and quit (a closed window, a stop signal)
            break;
        }
        // A headless run draws only the frame its picture is taken of (the last one).
        if (_driver.IsHeadless())
            Application::SetFramesDrawn(!_options.screenshot.empty() && budget && frame + 1 == *budget);
        if (player)
            player->BeforeFrame();
        FrameLoop::RunFrame(delta);
        if (player)
            player->AfterFrame();
        if (opener && opener->Update() && pictureOfWindow && !pictureFrame)
        {
            pictureFrame = frame + 1 + kFramesAfterOpen;
            budget = pictureFrame;
        }
        else if (pictureOfWindow && !pictureFrame && budget && frame + 1 == *budget && *budget < waitLimit)
            ++*budget;
        _driver.EndFrame();
        if (Application::IsQuitRequested())
            break;
    }
    int status = 0;
    if (!_options.screenshot.empty())
    {
        std::string error;
        if (_driver.SaveScreenshot(_options.screenshot, error))
            Debug::Log("Screenshot written to " + _options.screenshot);
        else
        {
            Debug::LogError(fmt::format("Cannot write the screenshot {}: {}", _options.screenshot, error));
            status = 1;
        }
    }
    const GameTotals game = ReadGameTotals();
    if (player)
        AutoPlayer::SetLastReport(player->Result());
    if (!quitSent)
        FrameLoop::SendQuit();

    PrintSummary(_options, _driver.IsHeadless(), game);
    FrameLoop::Reset();
    DataAssets::UnloadAll();
    Db::GameDatabase::ResetInstance();
    _driver.CloseAudio();
    _driver.Close();
    Debug::Log("Hotel stopped");
    Debug::CloseFile();
    return status;
}

} // namespace Hotel
