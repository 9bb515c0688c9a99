/*
 * Assembles the start scene in code, without a scene asset: AddObject makes a named game object,
 * attaches one component to it and returns that component, so that a manager needing more parts
 * can be wired on the spot. BuildStartScene creates the logger and the splash first, then the
 * managers, and GameManager at the end, so the order of its lines is the order in which the
 * objects come to exist. BuildSplashCanvas builds the splash and hands the screen the two widgets
 * it updates, the fill of the bar and the info text.
 */
#include "game/scenes/StartScene.h"

#include "core/managers/AdManager.h"
#include "core/managers/AnalyticManager.h"
#include "core/managers/GameManager.h"
#include "core/managers/InAppPurchaseManager.h"
#include "core/managers/LevelManager.h"
#include "core/managers/SettingsManager.h"
#include "core/managers/WalletManager.h"
#include "core/ui/Slider/UISlider.h"
#include "core/utilities/Logger.h"
#include "game/boost/BoostManager.h"
#include "game/challenges/DailyChallengeManager.h"
#include "game/dailyevents/DailyActivityRewardManager.h"
#include "game/dailyevents/DailyEventManager.h"
#include "game/dailyevents/DailyLoginRewardManager.h"
#include "game/dailyevents/DailySpinManager.h"
#include "game/elevator/ElevatorManager.h"
#include "game/kit/Style.h"
#include "game/kit/Widgets.h"
#include "game/kit/Windows.h"
#include "game/managers/CloudSaveManager.h"
#include "game/managers/LootBoxManager.h"
#include "game/managers/MainCharacterInventoryManager.h"
#include "game/managers/PlayerLevelManager.h"
#include "game/managers/PushNotificationManager.h"
#include "game/managers/RateManager.h"
#include "game/managers/RemoteConfigManager.h"
#include "game/managers/RewardManager.h"
#include "game/managers/SaveManager.h"
#include "game/missions/MissionManager.h"
#include "game/shop/ShopManager.h"
#include "game/stages/StageUpgradeManager.h"
#include "game/structures/StructureManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/screens/UIScreenSplash.h"

#include <engine/GameObject.h>
#include <engine/Scene.h>
#include <engine/fx/Audio.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasScaler.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <platform/audio/AudioMixer.h>
#include <platform/audio/AudioMixerGroup.h>
#include <platform/console/DebugConsole.h>

#include <string>

namespace QF::Game::Scenes
{
namespace
{

// The returned pointer does not own the component, which belongs to its game object; callers that
// have nothing more to wire simply drop it.
template <class T> T* AddObject(std::string _name)
{
    return Engine::GameObject::Create(std::move(_name))->AddComponent<T>();
}

// Above "SceneUI" (a camera canvas, which every overlay covers) and below ads and the alert dialog.
constexpr int kSplashSortingOrder = 1000;
// Sizes here are in units of the reference resolution, not in screen pixels, since the canvas
// scales with the screen.
constexpr float kSplashBarHeight = 64.0f;
// The bar's distance from the bottom edge and from each side.
constexpr float kSplashBarBottom = 360.0f;
constexpr float kSplashBarSide = 140.0f;

} // namespace

// Needs none of the managers, so it can run before they are created.
void BuildSplashCanvas()
{
    namespace Style = Kit::Style;
    Kit::Node canvas = Kit::Node::Create("SplashCanvas");
    auto& component = canvas.Add<Engine::UI::Canvas>();
    component.SetRenderMode(Engine::UI::eRenderMode::ScreenSpaceOverlay);
    component.SetSortingOrder(kSplashSortingOrder);
    auto& scaler = canvas.Add<Engine::UI::CanvasScaler>();
    scaler.SetUiScaleMode(Engine::UI::eScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({Style::kReferenceWidth, Style::kReferenceHeight});

    // Filled by MakeScreen: Container is the whole screen, and Content is the part that holds the
    // logo, the title and the bar.
    Kit::ScreenFrame frame;
    auto& splash = Kit::MakeScreen<UI::Screens::UIScreenSplash>(canvas, "UIScreenSplash", &frame);
    // The splash covers the whole screen, the banner included: a banner band would only shift it up.
    splash.UpdateSafeAreaOnBannerLoaded = false;
    Kit::Node background = frame.Container.Child("Background");
    background.Image("ui/white", Style::kHeader);
    // Siblings are drawn in order and the background is added after the frame was built, so it has
    // to move to the first place or it would cover the content.
    background.Object().transform().SetAsFirstSibling();
    frame.Content.Child("Logo").Centered({360, 360}, {0, 260}).Icon("icon/hotel");
    frame.Content.Child("Title")
        .Centered({900, 200}, {0, -20})
        .Label("Hotel", Style::kTitleText * 2, Style::kTextOnDark, Engine::UI::eTextAnchor::MiddleCenter,
               true);
    Kit::Node bar = frame.Content.Child("Bar").Bottom(kSplashBarHeight, kSplashBarBottom, kSplashBarSide);
    // The screen keeps plain pointers to this fill and to the text below, so both widgets must
    // live as long as the screen does.
    splash.fillImage = &Kit::ProgressBar(bar, 1.0f);
    // Stacked on the bar: the text's lower edge lies at 360 + 64 = 424 plus one spacing, and moves
    // along when the bar's constants change. The box is two body lines high.
    splash.txtInfo = &frame.Content.Child("Info")
                          .Bottom(Style::kBodyText * 2, kSplashBarBottom + kSplashBarHeight + Style::kSpacing,
                                  Style::kPadding)
                          .Label("Starting...", Style::kBodyText, Style::kTextOnDark);
}

// The scene argument is unused, because GameObject::Create takes only a name. Keep a manager above
// the ones that look it up while they are being created.
void BuildStartScene(Engine::Scene& /*_scene*/)
{
    using namespace Core::Managers;
    // Created before everything else, so that the objects below can log from their first moment.
    AddObject<Core::Utilities::Logger>("Logger");
    // Comes ahead of the managers so that the splash is already in place while they start.
    BuildSplashCanvas();

    AddObject<AnalyticManager>("AnalyticManager");
    AddObject<Managers::RemoteConfigManager>("RemoteConfigManager");
    AddObject<AdManager>("AdManager");
    AddObject<Managers::CloudSaveManager>("CloudSaveManager");
    AddObject<Managers::SaveManager>("SaveManager");
    AddObject<Managers::PushNotificationManager>("PushNotificationManager");
    // The pointer is kept because the mixer groups and the debug console are attached to this
    // manager below.
    SettingsManager* settings = AddObject<SettingsManager>("SettingsManager");
    // One mixer exposing both volumes (0 dB until the stored settings are applied), reached through two
    // groups; the effects' sounds go to it.
    auto mixer = std::make_shared<Platform::AudioMixer>(
        "Master", std::vector<std::pair<std::string, float>>{{"EffectsVolume", 0.0f}, {"MusicVolume", 0.0f}});
    // Routing goes by parameter name, so the SettingsManager constants and the names exposed by
    // the mixer above have to agree.
    mixer->RouteGroup(Engine::eAudioGroup::Effects, std::string(SettingsManager::kEffectsVolumeParameter));
    mixer->RouteGroup(Engine::eAudioGroup::Music, std::string(SettingsManager::kMusicVolumeParameter));
    // This passes a raw pointer, which keeps nothing alive. The local shared pointer ends with the
    // function, so the mixer's lifetime rests on the two groups created next, which are given it.
    Engine::Audio::SetOutput(mixer.get());
    settings->AudioMixerEffects = std::make_shared<Platform::AudioMixerGroup>("Effects", mixer);
    settings->AudioMixerMusic = std::make_shared<Platform::AudioMixerGroup>("Music", mixer);
    settings->gameObject().AddComponent<Platform::DebugConsole>();
    AddObject<InAppPurchaseManager>("InAppPurchaseManager");

    WalletManager* wallet = AddObject<WalletManager>("WalletManager");
    // The balances are built onto the wallet's own object, and before the managers below that may
    // pay into them or spend from them.
    WalletManager::CreateBalances(wallet->gameObject());
    AddObject<Managers::RewardManager>("RewardManager");

    AddObject<Managers::PlayerLevelManager>("PlayerLevelManager");
    AddObject<Components::DailyEvents::DailyEventManager>("DailyEventManager");
    AddObject<Components::Challenges::DailyChallengeManager>("DailyChallengeManager");
    AddObject<Components::DailyEvents::DailySpin::DailySpinManager>("DailySpinManager");
    AddObject<Components::DailyEvents::DailyLoginReward::DailyLoginRewardManager>("DailyLoginRewardManager");
    AddObject<Components::DailyEvents::DailyActivityReward::DailyActivityRewardManager>(
        "DailyActivityRewardManager");
    AddObject<Components::Shop::ShopManager>("ShopManager");
    AddObject<Components::Boost::BoostManager>("BoostManager");
    AddObject<Components::Missions::MissionManager>("MissionManager");
    AddObject<Components::Tutorial::TutorialManager>("TutorialManager");
    AddObject<Components::Structures::StructureManager>("StructureManager");
    AddObject<Components::Stages::Upgrade::StageUpgradeManager>("StageUpgradeManager");
    AddObject<Managers::RateManager>("RateManager");
    AddObject<Managers::MainCharacterInventoryManager>("MainCharacterInventoryManager");
    AddObject<Managers::LootBoxManager>("LootBoxManager");
    AddObject<Components::Elevator::ElevatorManager>("ElevatorManager");

    LevelManager* level = AddObject<LevelManager>("LevelManager");
    // A bare object without a component of its own; the level manager is only given the reference.
    level->m_TutorialCameraPosition = Engine::GameObject::Create("TutorialCameraPosition");

    // Has to stay last: a manager added below this line would not exist yet when the game starts.
    AddObject<GameManager>("GameManager");
}

} // namespace QF::Game::Scenes
