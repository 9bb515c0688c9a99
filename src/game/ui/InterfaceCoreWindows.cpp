/*
 * Builds the chapter, ad-break, settings and cloud-save popups and two loading screens as node
 * trees under one canvas, and returns them in two lists. Each builder asks the kit for a framed
 * window, adds its children to the frame's nodes, and stores the widgets the window class needs in
 * that window's fields. No click is handled here; this code only creates and connects.
 * BuildCoreWindows calls the builders in drawing order, so the order of its calls decides which
 * window covers which.
 */
#include "game/ui/InterfaceCoreWindows.h"

#include "core/ui/Button/UIButton.h"
#include "core/ui/Layout/Group/UILayoutGroupVertical.h"
#include "core/ui/Slider/UISlider.h"
#include "core/ui/Toggle/UIToggle.h"
#include "game/kit/Style.h"
#include "game/kit/Widgets.h"
#include "game/kit/Windows.h"
#include "game/ui/popups/UIPopupAdBreak.h"
#include "game/ui/popups/UIPopupCloudSave.h"
#include "game/ui/popups/UIPopupComingSoon.h"
#include "game/ui/popups/UIPopupSettings.h"
#include "game/ui/popups/UIPopupUnlockChapter.h"
#include "game/ui/popups/UIUnlockStageRewardItem.h"
#include "game/ui/screens/UIScreenLoading.h"
#include "game/ui/screens/UIScreenStageLoading.h"

#include <engine/GameObject.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <platform/audio/SynthesizedSounds.h>

#include <string>

namespace QF::Game::UI
{
namespace
{

namespace Style = Kit::Style;
using Engine::UI::eTextAnchor;

// Shared by the bottom buttons, the chapter popup's progress band and the space kept free under
// its reward list, so a change moves them together.
constexpr float kButtonHeight = 140.0f;
// Height of a settings row; the cloud save buttons take it too and so fill their row.
constexpr float kRowHeight = 120.0f;
// Ten rows (five stages of two rewards) fill the list.
constexpr float kRewardRowHeight = 76.0f;
// In a row 76 high, a centred icon of 60 leaves 8 above and 8 below.
constexpr float kRewardIcon = 60.0f;
constexpr float kBarHeight = 56.0f;

// A label band across the parent at `_top` from its top edge.
Engine::UI::Text& BandLabel(Kit::Node _parent, const std::string& _name, float _top, float _height,
                            const std::string& _text, int _size, bool _bold = false)
{
    // A band covers `_top` to `_top` + `_height`: 188 and 68 reach from 188 to 256, so the next
    // band has to start at 256 or lower.
    return _parent.Child(_name)
        .Top(_height, _top)
        .Label(_text, _size, Style::kTextOnLight, eTextAnchor::MiddleCenter, _bold);
}

// A full-width button band at the bottom of the parent, `_inset` above its bottom edge.
::QF::UI::Core::Components::Button::UIButton& BottomButton(Kit::Node _parent, const std::string& _name,
                                                           const std::string& _label, Engine::UI::Color _face,
                                                           float _width, float _inset = 0)
{
    // Centred on the parent's bottom edge with the given width. Buttons stacked in one parent need
    // insets at least kButtonHeight apart, or they overlap.
    return Kit::Button(_parent.Child(_name).At({0.5f, 0}, {_width, kButtonHeight}, {0, _inset}), _label,
                       _face);
}

// ---- chapter unlock

UI::Popups::UnlockLevel::UIUnlockStageRewardItem& BuildRewardTemplate(Kit::Node _parent)
{
    using UI::Popups::UnlockLevel::UIUnlockStageRewardItem;
    // The template hangs under the popup's content and not under the reward list, so the list's
    // layout group does not arrange it as a row.
    Kit::Node row = _parent.Child("RewardItemTemplate").Centered({640, kRewardRowHeight});
    auto& item = row.Add<UIUnlockStageRewardItem>();
    item.ShowOnEnable = true;
    Kit::Node container = row.Child("Container");
    // The visible parts sit in a child, so the item can show and hide them while its own object
    // stays in the layout.
    item.Container = &container.Object();
    container.Child("Face").Image("ui/panel", Style::kWhite);
    item.imgItemIcon = &container.Child("Icon")
                            .At({0, 0.5f}, {kRewardIcon, kRewardIcon}, {Style::kSpacing, 0})
                            .Icon("icon/gem");
    // The left margin is the icon's width plus one spacing on each side of it, so the amount
    // starts clear of the icon. Changing kRewardIcon moves both.
    item.txtAmount = &container.Child("Amount")
                          .Stretch(Style::kSpacing * 2 + kRewardIcon, 0, Style::kSpacing, 0)
                          .Label("0", Style::kBodyText, Style::kTextOnLight, eTextAnchor::MiddleLeft, true);
    // Inactive so that the template itself does not appear in the popup; a copy made from it has
    // to be activated.
    row.Active(false);
    return item;
}

// Stacks from the top: icon to 180, name from 188 to 256, caption from 258 to 306, reward list
// from 316. These offsets are written out by hand, so a taller band means moving the ones after
// it.
UI::Popups::UnlockLevel::UIPopupUnlockChapter& BuildUnlockChapterPopup(Kit::Node _canvas)
{
    using UI::Popups::UnlockLevel::UIPopupUnlockChapter;
    // Filled in by MakePopup; its Content and Toggle can be used only after that call.
    Kit::PopupFrame frame;
    auto& popup = Kit::MakePopup<UIPopupUnlockChapter>(_canvas, "UIPopupUnlockChapter", "Next Chapter",
                                                       {920, 1500}, &frame);
    // The next chapter is the hotel's level-up: its fanfare as the popup comes in (not as it leaves).
    Kit::AddSound(*frame.Toggle, Platform::SoundKeys::kLevelUp, Style::kRewardVolume, 0.0f, false);
    const Kit::Node content = frame.Content;
    popup.nextChapterIcon =
        &content.Child("ChapterIcon").At({0.5f, 1}, {180, 180}).Icon("icon/chapter1-splash");
    // Starts empty, with the label handed to the popup so that the chapter's name can be set at
    // run time.
    popup.nextChapterText = &BandLabel(content, "ChapterName", 188, 68, "", Style::kHudText, true);
    BandLabel(content, "RewardsCaption", 258, 48, "Chapter rewards", Style::kSmallText);

    // Stretches between the caption and the bottom band. The lower margin is the button's height
    // plus one spacing, which keeps the rows off the progress bar and the button.
    Kit::Node list = content.Child("Rewards").Stretch(0, kButtonHeight + Style::kSpacing, 0, 316);
    Kit::PackChildren(list.Add<::QF::Core::UI::Components::Layout::Group::UILayoutGroupVertical>(),
                      Style::kSpacing / 4, eTextAnchor::UpperCenter);
    // The popup gets the list and the row template separately: one is the parent for the rows, the
    // other the object to make them from.
    popup.rewardsContainer = &list.Rect();
    popup.rewardItemTemplate = &BuildRewardTemplate(content);

    // The bar until every stage is at its level, then the button in its place.
    Kit::Node progress = content.Child("Progress").Bottom(kButtonHeight);
    // The text takes the top 48 of the 140 high band, above the bar, which is placed from the
    // bottom.
    popup.sliderProgressText = &progress.Child("Text").Top(48).Label(
        "0/0", Style::kSmallText, Style::kTextOnLight, eTextAnchor::MiddleCenter, true);
    popup.sliderProgress =
        &Kit::ProgressBar(progress.Child("Bar").Bottom(kBarHeight, Style::kSpacing, 60), 1.0f);
    auto& unlock = BottomButton(content, "BtnUnlock", "UNLOCK", Style::kPrimary, 600);
    // Starts hidden because it occupies the same band as the progress bar; showing both would draw
    // them over each other.
    unlock.gameObject().SetActive(false);
    popup.btnUnlock = &unlock;
    // The caption is kept as well as the button, so the popup can change the text without
    // searching the button's children.
    popup.txtExpand = Kit::ButtonLabel(unlock);
    return popup;
}

UI::Popups::UnlockLevel::UIPopupComingSoon& BuildComingSoonPopup(Kit::Node _canvas)
{
    Kit::PopupFrame frame;
    auto& popup = Kit::MakePopup<UI::Popups::UnlockLevel::UIPopupComingSoon>(
        _canvas, "UIPopupComingSoon", "Coming Soon", {880, 700}, &frame);
    // The icon is 200 high and starts one spacing below the top, so the text's top margin of 200
    // plus two spacings leaves one spacing between them.
    frame.Content.Child("Icon").At({0.5f, 1}, {200, 200}, {0, -Style::kSpacing}).Icon("icon/clock");
    frame.Content.Child("Text")
        .Stretch(0, 0, 0, 200 + 2 * Style::kSpacing)
        .Label("New chapters of the hotel are on their way. Check back soon!", Style::kBodyText,
               Style::kTextOnLight);
    return popup;
}

// ---- cloud save

struct CloudSide
{
    // Carries one card's widgets from BuildCloudSide to BuildCloudSavePopup, which copies them
    // into the popup's local or cloud fields.
    Engine::UI::Text* Chapter;
    Engine::UI::Text* Stage;
    Engine::UI::Image* Picture;
    ::QF::UI::Core::Components::Button::UIButton* Button;
};

// Both cards share this layout and differ only in anchor, texts and button colour. An `_anchorX`
// of 0 puts the card at the parent's left edge, 1 at its right edge.
CloudSide BuildCloudSide(Kit::Node _parent, const std::string& _name, float _anchorX,
                         const std::string& _heading, const std::string& _buttonName,
                         const std::string& _button, Engine::UI::Color _face)
{
    // Two cards of 400 need 800 of content width before they touch. They stand on the bottom edge,
    // below the question.
    Kit::Node card = _parent.Child(_name).At({_anchorX, 0}, {400, 720});
    card.Child("Face").Image("ui/panel", Style::kWhite);
    card.Child("Border").Image("ui/frame", Style::kPanelBorder);
    BandLabel(card, "Heading", Style::kSpacing, 64, _heading, Style::kBodyText, true);
    CloudSide side{};
    // Lies 100 below the card's top and is 220 high, so it ends at 320. The chapter line runs from
    // 340 to 400 and the stage line from 404 to 456.
    side.Picture = &card.Child("StageIcon").At({0.5f, 1}, {220, 220}, {0, -100}).Icon("icon/chapter1-stage1");
    side.Chapter = &BandLabel(card, "Chapter", 340, 60, "", Style::kBodyText, true);
    side.Stage = &BandLabel(card, "Stage", 404, 52, "", Style::kSmallText);
    side.Button = &BottomButton(card, _buttonName, _button, _face, 340, Style::kSpacing);
    return side;
}

UI::Popups::CloudSave::UIPopupCloudSave& BuildCloudSavePopup(Kit::Node _canvas)
{
    using UI::Popups::CloudSave::UIPopupCloudSave;
    Kit::PopupFrame frame;
    auto& popup =
        Kit::MakePopup<UIPopupCloudSave>(_canvas, "UIPopupCloudSave", "Cloud Save", {960, 1160}, &frame);
    // A choice has to be made: no close button, no backdrop tap.
    popup.isCloseable = false;
    frame.Content.Child("Question")
        .Top(150)
        .Label("This device and your cloud save differ. Which progress do you keep?", Style::kBodyText,
               Style::kTextOnLight);
    const CloudSide local =
        BuildCloudSide(frame.Content, "Local", 0.0f, "This Device", "BtnLocal", "Keep", Style::kPrimary);
    const CloudSide cloud =
        BuildCloudSide(frame.Content, "Cloud", 1.0f, "Cloud", "BtnCloud", "Load", Style::kSecondary);
    // Local and cloud widgets have the same types, so the compiler would not notice a swapped
    // pair; a mix-up would offer the wrong progress to keep.
    popup.btnLocal = local.Button;
    popup.txtLocalChapter = local.Chapter;
    popup.txtLocalStage = local.Stage;
    popup.imgLocalStage = local.Picture;
    popup.btnCloud = cloud.Button;
    popup.txtCloudChapter = cloud.Chapter;
    popup.txtCloudStage = cloud.Stage;
    popup.imgCloudStage = cloud.Picture;
    return popup;
}

// ---- ad break

UI::Popups::AdBreak::UIPopupAdBreak& BuildAdBreakPopup(Kit::Node _canvas)
{
    using UI::Popups::AdBreak::UIPopupAdBreak;
    Kit::PopupFrame frame;
    auto& popup = Kit::MakePopup<UIPopupAdBreak>(_canvas, "UIPopupAdBreak", "Ad Break", {860, 760}, &frame);
    // The ad follows within a second and pays on its close; closing the note would only lose the gift.
    popup.isCloseable = false;
    frame.Content.Child("Text").Top(140).Label(
        "A short ad is coming up. Here is a gift for watching:", Style::kBodyText, Style::kTextOnLight);
    // Centred in the content but 20 lower, which leaves more room for the text above.
    Kit::Node reward = frame.Content.Child("Reward").At({0.5f, 0.5f}, {640, 150}, {0, -20});
    reward.Child("Face").Image("ui/panel", Style::kWhite);
    reward.Child("Icon").At({0, 0.5f}, {110, 110}, {Style::kPadding, 0}).Icon("icon/cash");
    // The left margin repeats the icon's width of 110 with one padding on each side; a wider icon
    // needs this number changed as well.
    popup.txtRewardAmount =
        &reward.Child("Amount")
             .Stretch(110 + 2 * Style::kPadding, 0, Style::kPadding, 0)
             .Label("500", Style::kHudText, Style::kTextOnLight, eTextAnchor::MiddleLeft, true);
    frame.Content.Child("Note").Bottom(60).Label("Paid when the ad closes", Style::kSmallText,
                                                 Style::kTextOnLight);
    return popup;
}

// ---- settings

// A row of the settings list: its label on the left, the control's node `_control` on the right, `_inset`
// from the edge (a slider's knob overhangs its track by half its size).
Kit::Node SettingsRow(Kit::Node _parent, const std::string& _name, int _index, const std::string& _label,
                      const std::string& _control, Engine::Vector2 _controlSize, float _inset = 0)
{
    // Rows are placed by index, not by a layout group: row 2 starts at 240 plus two spacings. A
    // new row needs an index of its own, or it covers another one.
    Kit::Node row =
        _parent.Child(_name).Top(kRowHeight, static_cast<float>(_index) * (kRowHeight + Style::kSpacing));
    // The label stops one spacing before the control. For a slider 480 wide with an inset of 48,
    // the right margin is 528 plus the spacing.
    row.Child("Label")
        .Stretch(0, 0, _controlSize.x + _inset + Style::kSpacing, 0)
        .Label(_label, Style::kBodyText, Style::kTextOnLight, eTextAnchor::MiddleLeft, true);
    // The returned node is the control's, not the row's, so callers can build the widget on it
    // directly.
    return row.Child(_control).At({1, 0.5f}, _controlSize, {-_inset, 0});
}

// The five rows take 600 plus four spacings from the top, the three buttons 420 plus two spacings
// from the bottom. Another row or button has to fit between them.
UI::Popups::Settings::UIPopupSettings& BuildSettingsPopup(Kit::Node _canvas)
{
    using UI::Popups::Settings::UIPopupSettings;
    Kit::PopupFrame frame;
    auto& popup =
        Kit::MakePopup<UIPopupSettings>(_canvas, "UIPopupSettings", "Settings", {960, 1420}, &frame);
    const Kit::Node content = frame.Content;
    constexpr Engine::Vector2 kSlider{480, 64};
    constexpr float kKnobOverhang = 48;
    constexpr Engine::Vector2 kToggle{180, 100};
    constexpr Engine::Vector2 kCloudButton{380, kRowHeight};
    // The limits come from the popup class, so the slider's range and the popup's own use of the
    // volume cannot drift apart.
    popup.sliderEffectsVolume = &Kit::Slider(
        SettingsRow(content, "Effects", 0, "Sound", "SliderEffectsVolume", kSlider, kKnobOverhang),
        UIPopupSettings::kMinVolume, UIPopupSettings::kMaxVolume, 0);
    popup.sliderMusicVolume =
        &Kit::Slider(SettingsRow(content, "Music", 1, "Music", "SliderMusicVolume", kSlider, kKnobOverhang),
                     UIPopupSettings::kMinVolume, UIPopupSettings::kMaxVolume, 0);
    // Toggles have no overhanging knob, so their rows use the default inset of 0 and end flush
    // with the edge.
    popup.toggleHaptic =
        &Kit::Toggle(SettingsRow(content, "Haptic", 2, "Vibration", "ToggleHaptic", kToggle), true);
    popup.toggleEnvironment = &Kit::Toggle(
        SettingsRow(content, "Environment", 3, "Environment", "ToggleEnvironment", kToggle), true);

    // One of the two is shown at a time, in the same place.
    const Kit::Node cloud =
        SettingsRow(content, "CloudSave", 4, "Cloud Save", "CloudSaveButtons", kCloudButton);
    popup.btnEnableCloudSave = &Kit::Button(cloud.Child("BtnEnableCloudSave"), "Turn On", Style::kPrimary);
    auto& disable = Kit::Button(cloud.Child("BtnDisableCloudSave"), "Turn Off", Style::kDanger);
    // Begins with only the turn-on button visible. The two overlap fully, so whatever shows one
    // has to hide the other.
    disable.gameObject().SetActive(false);
    popup.btnDisableCloudSave = &disable;

    constexpr float kWide = 720;
    popup.btnTermsOfService =
        &BottomButton(content, "BtnTermsOfService", "Terms of Service", Style::kSecondary, kWide);
    // One button height and one spacing up, above the terms button; the restore button below uses
    // twice that step and ends up on top of the stack.
    popup.btnPrivacyPolicy = &BottomButton(content, "BtnPrivacyPolicy", "Privacy Policy", Style::kSecondary,
                                           kWide, kButtonHeight + Style::kSpacing);
    popup.btnRestorePurchases =
        &BottomButton(content, "BtnRestorePurchases", "Restore Purchases", Style::kSecondary, kWide,
                      2 * (kButtonHeight + Style::kSpacing));
    return popup;
}

// ---- screens

UI::Screens::StageLoading::UIScreenStageLoading& BuildStageLoadingScreen(Kit::Node _canvas)
{
    using UI::Screens::StageLoading::UIScreenStageLoading;
    Kit::ScreenFrame frame;
    auto& screen = Kit::MakeScreen<UIScreenStageLoading>(_canvas, "UIScreenStageLoading", &frame);
    // Under the safe area, over the whole screen; it takes the taps meant for the game below.
    Kit::Node background = frame.Container.Child("Background");
    background.Image("ui/white", Style::kSkyTop, true);
    // The frame's own children exist before this node, which would therefore be drawn over them.
    // Moving it to the front of the sibling list puts it behind the content.
    background.Object().transform().SetAsFirstSibling();
    Kit::Node icon = frame.Content.Child("ChapterIcon").Centered({560, 560}, {0, 120});
    screen.imgChapterIcon = &icon.Icon("icon/chapter1-splash");
    // The player sits on the icon's own object, so its animation moves the picture and leaves the
    // text below still.
    screen.FbIdle = &Kit::AddPopInPlayer(icon.Object());
    frame.Content.Child("Text")
        .Centered({900, 100}, {0, -260})
        .Label("Moving to the next chapter...", Style::kBodyText, Style::kTextOnLight,
               eTextAnchor::MiddleCenter, true);
    return screen;
}

UI::Screens::UIScreenLoading& BuildLoadingScreen(Kit::Node _canvas)
{
    Kit::ScreenFrame frame;
    auto& screen = Kit::MakeScreen<UI::Screens::UIScreenLoading>(_canvas, "UIScreenLoading", &frame);
    Kit::Node background = frame.Container.Child("Background");
    // Uses the dim colour, unlike the chapter screen's sky colour, and is moved behind the panel
    // in the same way.
    background.Image("ui/white", Style::kDim, true);
    background.Object().transform().SetAsFirstSibling();
    Kit::Node panel = frame.Content.Child("Panel").Centered({600, 220});
    panel.Child("Face").Image("ui/panel", Style::kPanel);
    panel.Child("Border").Image("ui/frame", Style::kPanelBorder);
    panel.Child("Text").Label("Loading...", Style::kTitleText, Style::kTextOnLight, eTextAnchor::MiddleCenter,
                              true);
    return screen;
}

} // namespace

// Elements in braces are evaluated from left to right, so the popups are created in the order they
// are listed. Passing the builders as plain function arguments would not guarantee that.
CoreWindows BuildCoreWindows(Kit::Node _canvas)
{
    CoreWindows windows;
    // Drawn in this order: the popups, the screens that cover them (a chapter change, switching cloud save
    // on from the settings), then the cloud popup, whose question may come while any of them is up (the
    // switch-on's loading screen waits for its answer).
    windows.Popups = {&BuildUnlockChapterPopup(_canvas), &BuildComingSoonPopup(_canvas),
                      &BuildAdBreakPopup(_canvas), &BuildSettingsPopup(_canvas)};
    windows.Screens = {&BuildStageLoadingScreen(_canvas), &BuildLoadingScreen(_canvas)};
    // Appended after the screens are built: it is last in the popup list and also drawn over both
    // loading screens. Moving it into the list above would put it beneath them.
    windows.Popups.push_back(&BuildCloudSavePopup(_canvas));
    return windows;
}

} // namespace QF::Game::UI
