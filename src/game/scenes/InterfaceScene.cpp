/*
 * Builds the UI scene in code: an input object, a UI camera, a canvas, the windows under it and
 * the UI manager that receives them. BuildInterfaceScene drives it, and its call order is also the
 * draw order, since later children of the canvas are drawn over earlier ones. The builders return
 * references, which end up in the manager's popup or screen list once everything exists.
 * Separately, a constant table maps type names to accessor functions, so a window can be found by
 * name without going through the manager.
 */
#include "game/scenes/InterfaceScene.h"

#include "core/ui/Layout/Group/UILayoutGroupGrid.h"
#include "game/boost/UIPopupActiveBoosts.h"
#include "game/challenges/DailyChallengesPopup.h"
#include "game/challenges/UIPopupDailyChallenges.h"
#include "game/components/NamePanel.h"
#include "game/dailyevents/UIPopupDailyActivityReward.h"
#include "game/dailyevents/UIPopupDailyLoginReward.h"
#include "game/dailyevents/UIScreenDailySpin.h"
#include "game/helpers/GameCameras.h"
#include "game/helpers/UIScreenMatchHelper.h"
#include "game/kit/Style.h"
#include "game/kit/Windows.h"
#include "game/managers/UIManager.h"
#include "game/missions/MissionWindows.h"
#include "game/missions/UIPopupMissions.h"
#include "game/shop/InAppMessagesScreen.h"
#include "game/shop/UIScreenInAppMessages.h"
#include "game/stages/StageUpgradePopup.h"
#include "game/stages/UIPopupStageUpgrade.h"
#include "game/structures/RatingWindows.h"
#include "game/structures/StructurePopups.h"
#include "game/structures/UIQuestionPopup.h"
#include "game/structures/UIRatingPopup.h"
#include "game/structures/UIStructurePlaneSelect.h"
#include "game/structures/UIStructureUpgrade.h"
#include "game/ui/InterfaceCoreWindows.h"
#include "game/ui/gameplay/ConversationPopup.h"
#include "game/ui/gameplay/UIPopupConversation.h"
#include "game/ui/popups/OfflineEarningPopup.h"
#include "game/ui/popups/UIPlayerProfilePopup.h"
#include "game/ui/popups/UIPopupAdBreak.h"
#include "game/ui/popups/UIPopupCloudSave.h"
#include "game/ui/popups/UIPopupComingSoon.h"
#include "game/ui/popups/UIPopupLootBoxInventory.h"
#include "game/ui/popups/UIPopupOfflineEarning.h"
#include "game/ui/popups/UIPopupSample.h"
#include "game/ui/popups/UIPopupSettings.h"
#include "game/ui/popups/UIPopupUnlockChapter.h"
#include "game/ui/screens/GameScreen.h"
#include "game/ui/screens/UIScreenGame.h"
#include "game/ui/screens/UIScreenLoading.h"
#include "game/ui/screens/UIScreenMainCharacterInventory.h"
#include "game/ui/screens/UIScreenShop.h"
#include "game/ui/screens/UIScreenStageLoading.h"
#include "game/vault/UIPopupVault.h"

#include <DB_GameCamera.h>
#include <engine/GameObject.h>
#include <engine/IdentifiedObject.h>
#include <engine/Scene.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasScaler.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/GraphicRaycaster.h>
#include <engine/ui/InputModule.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/world/Camera.h>
#include <engine/world/Gestures.h>
#include <engine/world/Physics.h>

#include <fmt/format.h>

#include <array>
#include <functional>
#include <string>

namespace QF::Game::Scenes
{
namespace
{

namespace Style = Kit::Style;
using Components::BuildNamePanel;
using ::QF::UI::Core::Components::Element::UIElement;
using UI::BuildCoreWindows;
using UI::CoreWindows;
using UI::Gameplay::BuildConversationPopup;
using UI::Popups::OfflineEarning::BuildOfflineEarningPopup;
using UI::Screens::Game::BuildGameScreen;

// The UI camera stands apart from every world: it only places the camera canvas and draws nothing itself.
constexpr Engine::Vector3 kUICameraPosition{0.0f, -10000.0f, 0.0f};
// How far in front of the UI camera the canvas plane lies, in world units.
constexpr float kCanvasPlaneDistance = 100.0f;
// Sizes both the list of names and the loop in BuildSamplePopup; the caption there spells the
// number out in words and has to be changed by hand.
constexpr int kSampleCells = 7;

// Creates a bare object under the canvas with just the component on it, without layout or
// graphics. The returned pointer is borrowed: the component belongs to its object.
template <class T> T* AddWindow(Engine::GameObject& _canvas, std::string _name)
{
    return Engine::GameObject::Create(std::move(_name), &_canvas)->AddComponent<T>();
}

// Gives every window type's Instance() one common signature, converting the result to UIElement*,
// so that the table below can hold plain function pointers. The instance is looked up at each
// call, so the table never keeps a pointer to a window of an earlier scene.
template <class T> UIElement* WindowInstance()
{
    return T::Instance();
}

// The flag is true for a popup and false for a screen. The array takes its size from the entries,
// so a new window needs only a new line here. This table and the manager's lists are filled
// independently: a window added to one does not appear in the other.
constexpr std::array kInterfaceWindows = {
    InterfaceWindow{"UIPopupSample", true, &WindowInstance<UI::Popups::UIPopupSample>},
    InterfaceWindow{"UIPopupConversation", true, &WindowInstance<UI::Gameplay::UIPopupConversation>},
    InterfaceWindow{"UIPopupUnlockChapter", true,
                    &WindowInstance<UI::Popups::UnlockLevel::UIPopupUnlockChapter>},
    InterfaceWindow{"UIPopupComingSoon", true, &WindowInstance<UI::Popups::UnlockLevel::UIPopupComingSoon>},
    InterfaceWindow{"UIPopupCloudSave", true, &WindowInstance<UI::Popups::CloudSave::UIPopupCloudSave>},
    InterfaceWindow{"UIPopupAdBreak", true, &WindowInstance<UI::Popups::AdBreak::UIPopupAdBreak>},
    InterfaceWindow{"UIPopupDailyChallenges", true,
                    &WindowInstance<Components::Challenges::UI::UIPopupDailyChallenges>},
    InterfaceWindow{"UIPopupSettings", true, &WindowInstance<UI::Popups::Settings::UIPopupSettings>},
    InterfaceWindow{"UIPopupOfflineEarning", true,
                    &WindowInstance<UI::Popups::OfflineEarning::UIPopupOfflineEarning>},
    InterfaceWindow{"UIStructurePlaneSelect", true, &WindowInstance<UI::Gameplay::UIStructurePlaneSelect>},
    InterfaceWindow{"UIStructureUpgrade", true, &WindowInstance<UI::Gameplay::UIStructureUpgrade>},
    InterfaceWindow{"UIPopupMissions", true, &WindowInstance<Components::Missions::UI::UIPopupMissions>},
    InterfaceWindow{"UIRatingPopup", true, &WindowInstance<Components::Structures::UIRatingPopup>},
    InterfaceWindow{"UIQuestionPopup", true, &WindowInstance<Components::Structures::UIQuestionPopup>},
    InterfaceWindow{"UIPopupStageUpgrade", true,
                    &WindowInstance<Components::Stages::Upgrade::UI::UIPopupStageUpgrade>},
    InterfaceWindow{"UIScreenStageLoading", false,
                    &WindowInstance<UI::Screens::StageLoading::UIScreenStageLoading>},
    InterfaceWindow{"UIScreenLoading", false, &WindowInstance<UI::Screens::UIScreenLoading>},
    InterfaceWindow{"UIScreenGame", false, &WindowInstance<UI::Screens::Game::UIScreenGame>},
    InterfaceWindow{"UIScreenInAppMessages", false,
                    &WindowInstance<Components::Shop::UI::InAppMessages::UIScreenInAppMessages>},
};

void BuildEventSystem()
{
    Engine::GameObject* events = Engine::GameObject::Create("EventSystem");
    events->AddComponent<Engine::UI::EventSystem>();
    // On a desktop the left mouse button is also touch 0, for the code that polls touches (world taps).
    events->AddComponent<Engine::UI::InputModule>()->SetSimulateTouchWithMouse(true);
    // The finger events that UI objects listen to (a popup's background).
    events->AddComponent<Engine::Gestures>();
}

Engine::Camera& BuildUICamera()
{
    Engine::GameObject* object = Engine::GameObject::Create("UICamera");
    // Gives the object the id derived from the UICamera row, so code that starts from the row can
    // find this camera.
    object->AddComponent<Engine::IdentifiedObject>(
        Helpers::GameCameras::ObjectIdOf(DB_GameCamera::E_UICamera().get()));
    object->transform().SetPosition(kUICameraPosition);
    auto& camera = *object->AddComponent<Engine::Camera>();
    camera.SetOrthographic(true);
    // An orthographic size is half the visible height: with the reference height of 1920 it is
    // 960, and the camera sees 1920 world units from top to bottom.
    camera.SetOrthographicSize(Style::kReferenceHeight / 2);
    camera.SetCullingMask(Engine::Physics::LayerBit(Engine::Layers::UI));
    // The main tag belongs to the chapter's world camera, so code asking for the main camera must
    // not get this one.
    camera.SetTaggedMain(false);
    return camera;
}

Kit::Node BuildCanvas(Engine::Camera& _camera)
{
    Kit::Node canvas = Kit::Node::Create("Canvas");
    auto& component = canvas.Add<Engine::UI::Canvas>();
    component.SetRenderMode(Engine::UI::eRenderMode::ScreenSpaceCamera);
    // The canvas is given the address of the camera held inside the component, which is why
    // BuildUICamera has to run before this function.
    component.SetWorldCamera(&_camera.canvasCamera());
    component.SetPlaneDistance(kCanvasPlaneDistance);
    auto& scaler = canvas.Add<Engine::UI::CanvasScaler>();
    // Sizes in the windows are written in reference units and scaled to the real screen: at
    // 540x960, half the 1080x1920 reference both ways, a 240 wide cell covers 120 pixels.
    scaler.SetUiScaleMode(Engine::UI::eScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({Style::kReferenceWidth, Style::kReferenceHeight});
    canvas.Add<Engine::UI::GraphicRaycaster>();
    canvas.Add<Helpers::UIScreenMatchHelper>();
    return canvas;
}

// The stand-ins that hold a name editor.
struct NameEditorWindows
{
    // Both pointers are null until AddStandInWindows sets them, and BuildNameEditors reads them
    // afterwards.
    UI::Screens::MainCharacterInventory::UIScreenMainCharacterInventory* Inventory = nullptr;
    UI::Popups::PlayerProfile::UIPlayerProfilePopup* Profile = nullptr;
};

// The stand-ins of windows still to be built: plain objects under the canvas.
NameEditorWindows AddStandInWindows(Engine::GameObject& _canvas)
{
    // Only two of the windows below are remembered, because only they get a name panel later; the
    // other results are dropped.
    NameEditorWindows editors;
    AddWindow<UI::Screens::Shop::UIScreenShop>(_canvas, "UIScreenShop");
    editors.Inventory = AddWindow<UI::Screens::MainCharacterInventory::UIScreenMainCharacterInventory>(
        _canvas, "UIScreenMainCharacterInventory");
    AddWindow<Components::DailyEvents::DailyLoginReward::UI::UIPopupDailyLoginReward>(
        _canvas, "UIPopupDailyLoginReward");
    AddWindow<Components::DailyEvents::DailyActivityReward::UI::UIPopupDailyActivityReward>(
        _canvas, "UIPopupDailyActivityReward");
    AddWindow<Components::Vault::UI::UIPopupVault>(_canvas, "UIPopupVault");
    editors.Profile =
        AddWindow<UI::Popups::PlayerProfile::UIPlayerProfilePopup>(_canvas, "UIPlayerProfilePopup");
    AddWindow<Components::Boost::UI::UIPopupActiveBoosts>(_canvas, "UIPopupActiveBoosts");
    AddWindow<UI::Popups::LootBox::UIPopupLootBoxInventory>(_canvas, "UIPopupLootBoxInventory");
    AddWindow<Components::DailyEvents::DailySpin::UI::UIScreenDailySpin>(_canvas, "UIScreenDailySpin");
    return editors;
}

// Closing a name editor closes its window.
template <class Window> std::function<void()> HideWindow(Window* _window)
{
    // Captures a handle instead of the raw pointer, since the click callback may be kept longer
    // than the window lives. Once the window is destroyed, Get() gives null and the close button
    // does nothing to it.
    return [window = Engine::Handle<Window>(_window)]
    {
        if (Window* live = window.Get())
            live->Hide({}, {}, true);
    };
}

void BuildNameEditors(Kit::Node _canvas, const NameEditorWindows& _windows)
{
    using NameType = Components::ChangeName::NameType;
    // Both window pointers are dereferenced without a check, so AddStandInWindows must have filled
    // them. The panels become children of the canvas, not of the windows; the only links are
    // m_ChangeName, from window to panel, and the close callback, from panel to window.
    _windows.Inventory->m_ChangeName = &BuildNamePanel(_canvas, "MainPlaneNamePanel", NameType::MAINPLANENAME,
                                                       "Your Manager", HideWindow(_windows.Inventory));
    _windows.Profile->m_ChangeName = &BuildNamePanel(_canvas, "PlayerNamePanel", NameType::PLAYERNAME,
                                                     "Your Name", HideWindow(_windows.Profile));
}

UI::Popups::UIPopupSample& BuildSamplePopup(Kit::Node _canvas)
{
    Kit::PopupFrame frame;
    // The frame is an output: MakePopup fills it in, and the popup's own contents then go under
    // frame.Content.
    auto& popup =
        Kit::MakePopup<UI::Popups::UIPopupSample>(_canvas, "UIPopupSample", "Sample", {920, 900}, &frame);
    frame.Content.Child("Caption")
        .Top(Style::kBodyText + Style::kSpacing)
        .Label("Seven cells, three a row", Style::kBodyText, Style::kTextOnLight);
    // The top inset is the caption's height, kBodyText + kSpacing, plus one more kSpacing as the
    // gap between caption and grid.
    Kit::Node grid = frame.Content.Child("Grid").Stretch(0, 0, 0, Style::kBodyText + 2 * Style::kSpacing);
    auto& layout = grid.Add<::QF::Core::UI::Components::Layout::Group::UILayoutGroupGrid>();
    layout.SetCellSize({240, 180});
    layout.SetSpacing({Style::kSpacing, Style::kSpacing});
    // With the column count fixed at three, the seven cells fall into rows of 3, 3 and 1. A full
    // row is 3 * 240 = 720 wide plus two spacings.
    layout.SetConstraint(
        ::QF::Core::UI::Components::Layout::Group::UILayoutGroupGrid::Constraint::FixedColumnCount);
    layout.SetConstraintCount(3);
    layout.SetChildAlignment(Engine::UI::eTextAnchor::UpperCenter);
    // Must have exactly kSampleCells names: one more does not compile, while one fewer leaves a
    // null pointer that the loop would use as text.
    static constexpr std::array<const char*, kSampleCells> kTypes = {"Room", "Suite",    "Restaurant", "Bar",
                                                                     "Cafe", "Solarium", "Gym"};
    for (int i = 0; i < kSampleCells; ++i)
    {
        // Object names count from 1 while the array counts from 0, so Cell1 shows "Room" and Cell7
        // shows "Gym".
        Kit::Node cell = grid.Child(fmt::format("Cell{0}", i + 1));
        // The same name serves as the key of the cell's colour and as its label.
        cell.Image("ui/panel", Style::StationColor(kTypes[static_cast<std::size_t>(i)]));
        cell.Child("Name").Label(kTypes[static_cast<std::size_t>(i)], Style::kSmallText, Style::kTextOnDark,
                                 Engine::UI::eTextAnchor::MiddleCenter, true);
    }
    return popup;
}

// Last under the canvas, so what it holds draws above every window.
Kit::Node BuildTopLayer(Kit::Node _canvas)
{
    return _canvas.Child("TopLayer");
}

// The one-line information text on its dark plate, both off until a text is set.
Engine::UI::Text& BuildInfoText(Kit::Node _canvas, Kit::Node& _plate)
{
    // The plate goes back through the reference parameter because the return value is already
    // taken by the text; the caller needs both for the manager.
    _plate = _canvas.Child("InfoText").Top(Style::kTouchTarget, 2 * Style::kHudButton, Style::kPadding);
    _plate.Image("ui/button", Style::kMessageBand);
    _plate.Active(false);
    Kit::Node text = _plate.Child("Text").Stretch(Style::kSpacing, 0, Style::kSpacing, 0);
    // Switched off separately from its parent plate, so showing a message takes activating both:
    // with the plate alone active, the text stays hidden.
    text.Active(false);
    return text.Label("", Style::kBodyText, Style::kTextOnDark, Engine::UI::eTextAnchor::MiddleCenter, true);
}

} // namespace

// The view covers a constant table that lives as long as the program, so callers may keep it, and
// the entries' addresses too.
std::span<const InterfaceWindow> InterfaceWindows()
{
    return kInterfaceWindows;
}

const InterfaceWindow* FindInterfaceWindow(std::string_view _name)
{
    for (const InterfaceWindow& window : kInterfaceWindows)
        if (window.Name == _name)
            return &window;
    return nullptr;
}

void BuildInterfaceScene(Engine::Scene& /*_scene*/)
{
    BuildEventSystem();
    Engine::Camera& camera = BuildUICamera();
    Kit::Node canvas = BuildCanvas(camera);

    const NameEditorWindows editors = AddStandInWindows(canvas.Object());
    // Below every popup.
    BuildGameScreen(canvas);
    auto& sample = BuildSamplePopup(canvas);
    auto& challenges = Components::Challenges::UI::BuildDailyChallengesPopup(canvas);
    // The place in this order counts: the name panels are drawn over the sample and challenges
    // popups, but under the conversation and everything built after it.
    BuildNameEditors(canvas, editors);
    auto& conversation = BuildConversationPopup(canvas);
    auto& offline = BuildOfflineEarningPopup(canvas);
    auto& planeSelect = UI::Gameplay::BuildStructurePlaneSelect(canvas);
    auto& structureUpgrade = UI::Gameplay::BuildStructureUpgrade(canvas);
    auto& missions = Components::Missions::UI::BuildMissionsPopup(canvas);
    auto& rating = Components::Structures::BuildRatingPopup(canvas);
    auto& question = Components::Structures::BuildQuestionPopup(canvas);
    auto& stageUpgrade = Components::Stages::Upgrade::UI::BuildStageUpgradePopup(canvas);
    // Above the shop and its offers, whose purchases it tells of.
    auto& purchaseMessages = Components::Shop::UI::InAppMessages::BuildInAppMessagesScreen(canvas);
    // Last of the windows: the cloud save question is drawn above every other one.
    const CoreWindows core = BuildCoreWindows(canvas);
    // Empty until BuildInfoText assigns it, so it must not be used before that call.
    Kit::Node infoPlate;
    // Built after the core windows, so a message shows over them too; only the top layer lies
    // higher.
    Engine::UI::Text& info = BuildInfoText(canvas, infoPlate);
    Kit::Node top = BuildTopLayer(canvas);

    // A root object of its own, outside the canvas. Its lists are still empty while the component
    // is being added and are filled by the lines that follow.
    auto& manager = *Engine::GameObject::Create("UIManager")->AddComponent<Managers::UIManager>();
    // This assignment replaces the whole list, so it has to come before the lines that append.
    // List order and draw order are separate matters: the challenges popup is built second but
    // appended last, and it is still drawn under most of the others.
    manager.popupList = {&sample,   &conversation, &offline,  &planeSelect, &structureUpgrade,
                         &missions, &rating,       &question, &stageUpgrade};
    manager.popupList.insert(manager.popupList.end(), core.Popups.begin(), core.Popups.end());
    manager.popupList.emplace_back(&challenges);
    manager.screenList.assign(core.Screens.begin(), core.Screens.end());
    // Listed as a screen although it was built among the popups, which is what lets it be drawn
    // above them.
    manager.screenList.push_back(&purchaseMessages);
    manager.topLayerTransform = &top.Rect();
    manager.m_InfoText = &info;
    // The container is the plate, the parent of the text given in the line before.
    manager.m_InfoTextContainer = &infoPlate.Object();
}

} // namespace QF::Game::Scenes
