/*
 * Builds the popup's widget tree in code and hands the popup pointers to the widgets it needs
 * later. Rows are stacked from the top of the content area with a running offset, while the ad
 * button and the note hang from the bottom edge. The texts and icons given here are only the
 * starting contents.
 */
#include "game/ui/popups/OfflineEarningPopup.h"

#include "core/ui/Button/UIButton.h"
#include "core/ui/Slider/UISlider.h"
#include "game/kit/ClickBinding.h"
#include "game/kit/Style.h"
#include "game/kit/Widgets.h"
#include "game/kit/Windows.h"
#include "game/ui/popups/UIPopupOfflineEarning.h"

#include <engine/ui/Image.h>
#include <engine/ui/Text.h>
#include <platform/audio/SynthesizedSounds.h>

namespace QF::Game::UI::Popups::OfflineEarning
{
namespace
{

namespace Style = Kit::Style;
using Engine::UI::eTextAnchor;

// The fixed rows take 110 + 170 + 56 + 130 = 466 of the 1180 height and the button 140; the text
// rows and gaps sized from Style come on top of that.
constexpr Engine::Vector2 kPanelSize{900.0f, 1180.0f};
constexpr float kCaptionHeight = 110.0f;
constexpr float kRewardHeight = 170.0f;
constexpr float kRewardIcon = 120.0f;
constexpr float kBarHeight = 56.0f;
constexpr float kVaultHeight = 130.0f;
constexpr float kVaultIcon = 96.0f;
constexpr float kButtonHeight = 140.0f;

} // namespace

UIPopupOfflineEarning& BuildOfflineEarningPopup(Kit::Node _canvas)
{
    // MakePopup fills this in, so Toggle and Content can be used only after that call.
    Kit::PopupFrame frame;
    auto& popup = Kit::MakePopup<UIPopupOfflineEarning>(_canvas, "UIPopupOfflineEarning", "Welcome Back!",
                                                        kPanelSize, &frame);
    // The earnings arrive as coins when the popup comes in (not as it leaves).
    Kit::AddSound(*frame.Toggle, Platform::SoundKeys::kCoins, Style::kRewardVolume, 0.0f, false);
    const Kit::Node& content = frame.Content;
    // The offset of the next row. Each row is placed at this value, then its height and the gap
    // below it are added, so changing a height moves everything under it. The reward row, for
    // example, starts at 110 plus one spacing.
    float top = 0.0f;
    content.Child("Caption")
        .Top(kCaptionHeight, top)
        .Label("While you were away, your hotel earned", Style::kBodyText, Style::kTextOnLight);
    top += kCaptionHeight + Style::kSpacing;

    Kit::Node reward = content.Child("Reward").Top(kRewardHeight, top, Style::kPadding);
    reward.Child("Face").Image("ui/panel", Style::kWhite);
    popup.imgRewardIcon = &reward.Child("Icon")
                               .At({0, 0.5f}, {kRewardIcon, kRewardIcon}, {Style::kPadding, 0})
                               .Icon("icon/cash");
    // The left inset is the icon's width plus padding on both sides of it, so the amount starts
    // clear of the icon.
    popup.rewardText =
        &reward.Child("Amount")
             .Stretch(kRewardIcon + 2 * Style::kPadding, 0, Style::kPadding, 0)
             .Label("0", Style::kTitleText, Style::kTextOnLight, eTextAnchor::MiddleLeft, true);
    top += kRewardHeight + 2 * Style::kSpacing;

    content.Child("TimeCaption")
        .Top(Style::kBodyText + Style::kSpacing, top)
        .Label("Time away", Style::kBodyText, Style::kTextOnLight, eTextAnchor::MiddleLeft, true);
    top += Style::kBodyText + Style::kSpacing;
    popup.sliderOfflineEarningMaxTime =
        &Kit::ProgressBar(content.Child("TimeBar").Top(kBarHeight, top), 1.0f);
    // Half a gap keeps the time text close to the bar it belongs to.
    top += kBarHeight + Style::kSpacing / 2;
    popup.txtOfflineEarningMaxTime = &content.Child("TimeText")
                                          .Top(Style::kBodyText + Style::kSpacing, top)
                                          .Label("", Style::kBodyText, Style::kTextOnLight);
    // The text row is one spacing taller than its font size; the second spacing is the gap before
    // the vault.
    top += Style::kBodyText + 2 * Style::kSpacing;

    Kit::Node vault = content.Child("Vault").Top(kVaultHeight, top, Style::kPadding);
    vault.Child("Face").Image("ui/panel", Style::kWhite);
    popup.imgOfflineEarningMaxTimeVaultIcon =
        &vault.Child("Icon").At({0, 0.5f}, {kVaultIcon, kVaultIcon}, {Style::kSpacing, 0}).Icon("icon/clock");
    // The inset of 180 on the right leaves room for the multiplier, whose box is 160 wide.
    vault.Child("Caption")
        .Stretch(kVaultIcon + 2 * Style::kSpacing, 0, 180, 0)
        .Label("Vault: longer time away", Style::kSmallText, Style::kTextOnLight, eTextAnchor::MiddleLeft);
    popup.txtOfflineEarningMaxTimeMultiplier =
        &vault.Child("Multiplier")
             .At({1, 0.5f}, {160, kVaultHeight}, {-Style::kSpacing, 0})
             .Label("x1", Style::kHudText, Style::kTextOnLight, eTextAnchor::MiddleRight, true);

    // The button and the note above it do not use the running offset. Rows that grow downwards can
    // run into them, so the panel height has to grow too.
    auto& twice = Kit::Button(content.Child("CollectDouble").At({0.5f, 0}, {640, kButtonHeight}),
                              "Watch ad: x2", Style::kSecondary);
    popup.buttonCollectDouble = &twice;
    Kit::BindClick(twice, popup, &UIPopupOfflineEarning::OnClickCollectDouble);
    content.Child("Note")
        .Bottom(Style::kSmallText + Style::kSpacing, kButtonHeight + Style::kSpacing)
        .Label("Close to collect", Style::kSmallText, Style::kTextOnLight);
    return popup;
}

} // namespace QF::Game::UI::Popups::OfflineEarning
