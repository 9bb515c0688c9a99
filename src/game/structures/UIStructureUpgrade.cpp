/*
 * Runs the choice between a structure's normal and upgraded variant, from filling the two options
 * to building the result. ShowFor stores the structure and shows the popup, whose Show fills both
 * options from the structure's bound row and then selects the upgraded one. A press on an option
 * goes through Resize, which changes only looks and buttons. The choice is written by SelectType
 * just before Take, reached directly from Apply or through the rewarded ad's callback from Get.
 * The Structure handle is the shared state and has to be set before Show, because CreateUI reads
 * it there.
 */
#include "game/structures/UIStructureUpgrade.h"

#include "core/managers/AdManager.h"
#include "core/utilities/Logger.h"
#include "game/floors/ObjectUnlockerChest.h"
#include "game/structures/Structure.h"
#include "game/structures/StructureManager.h"

#include <DB_Structure.h>
#include <DB_StructureType.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include <fmt/format.h>

#include <string>

namespace QF::Game::UI::Gameplay
{
namespace
{

constexpr std::string_view kLogTag = "Structure Upgrade";

void Stop(const Engine::Handle<Engine::FeedbackPlayer>& _player)
{
    if (Engine::FeedbackPlayer* player = _player.Get())
        player->StopFeedbacks();
}

void PlayIt(const Engine::Handle<Engine::FeedbackPlayer>& _player)
{
    if (Engine::FeedbackPlayer* player = _player.Get())
        player->PlayFeedbacks();
}

} // namespace

// ---- the option

void UIStructureUpgradeButton::OnEnabled()
{
    UIButton::OnEnabled();
    m_Connections += OnClickedEvent.Connect([this] { OnClick(); });
}

// The icon is set before the type and the label are checked, so an option without either of them
// still gets its icon.
void UIStructureUpgradeButton::Initialize(const DB_Structure& _structure,
                                          UIStructureUpgrade& _UIStructureUpgrade, bool _upgrade)
{
    m_UIStructureUpgrade = &_UIStructureUpgrade;
    _isUpgrade = _upgrade;
    if (Engine::UI::Image* icon = m_StructureIcon.Get())
        icon->SetSprite(_isUpgrade ? _structure.UpgradeIcon().Path : _structure.NormalIcon().Path);
    const auto type = _structure.StructureType();
    Engine::UI::Text* text = m_StructureInfoText.Get();
    if (type == nullptr || text == nullptr)
        return;
    // The row holds the normal values: a duration of 20 and a cooldown of 60 become 40 and 30 for
    // the upgrade and stay 20 and 60 for the normal option. CollectAllTip prints the cooldown, the
    // timed types the duration, and another type name leaves the label as it was.
    const float duration = _structure.SkillDuration() * (_isUpgrade ? 2.0f : 1.0f);
    const float cooldown = _structure.SkillCooldown() / (_isUpgrade ? 2.0f : 1.0f);
    const std::string typeName = type->name();
    if (typeName == "CollectAllTip")
        text->SetText(fmt::format(kCollectAllTipFormat, cooldown));
    else if (typeName == "IncreaseSpeed" || typeName == "IncreaseProfit")
        text->SetText(fmt::format(kTimedFormat, type->InfoText(), duration));
}

void UIStructureUpgradeButton::OnClick()
{
    if (UIStructureUpgrade* popup = m_UIStructureUpgrade.Get())
        popup->Resize(this);
}

// ---- the popup

void UIStructureUpgrade::OnCreated()
{
    // Only taking an option ends the choice.
    isCloseable = false;
    UIPopup::OnCreated();
}

void UIStructureUpgrade::ShowFor(Components::Stations::Production::Structure& _structure)
{
    UIStructureUpgrade* popup = Instance();
    if (popup == nullptr)
        return;
    // Set before Show, which reads the structure's row through CreateUI. One popup instance serves
    // the structures in turn, so the handle is replaced on each call.
    popup->Structure = &_structure;
    popup->Show(true);
}

void UIStructureUpgrade::Show(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks)
{
    UIPopup::Show(_actionStart, _actionComplete, _withFeedbacks);
    CreateUI();
    // Selected, not written: HasUpgrade follows the option the player takes.
    Resize(m_UIStructureUpgradeButton_Upgraded.Get());
}

// Runs on each Show, as the structure may differ from the last one. Without a structure or a bound
// row the options keep what they showed before.
void UIStructureUpgrade::CreateUI()
{
    const auto* structure = Structure.Get();
    const auto row = structure != nullptr ? structure->BoundRow() : nullptr;
    if (row == nullptr)
        return;
    if (UIStructureUpgradeButton* normal = m_UIStructureUpgradeButton_Normal.Get())
        normal->Initialize(*row, *this, false);
    if (UIStructureUpgradeButton* upgraded = m_UIStructureUpgradeButton_Upgraded.Get())
        upgraded->Initialize(*row, *this, true);
}

void UIStructureUpgrade::Resize(UIStructureUpgradeButton* _clickedBtn)
{
    using Core::Utilities::Logger;
    UIStructureUpgradeButton* normal = m_UIStructureUpgradeButton_Normal.Get();
    UIStructureUpgradeButton* upgraded = m_UIStructureUpgradeButton_Upgraded.Get();
    if (_clickedBtn == nullptr)
    {
        // Also reached from Show when the upgraded option is not set in the scene; the looks and
        // buttons then stay as they are.
        Logger::Log(kLogTag, "Clicked button is not recognized");
        return;
    }
    // Both options' players are stopped first, so feedback from the previous selection does not
    // run on against the one started below.
    for (UIStructureUpgradeButton* option : {normal, upgraded})
        if (option != nullptr)
        {
            Stop(option->m_ActiveFB);
            Stop(option->m_DeActiveFB);
        }
    auto* apply = m_ApplyBtn.Get();
    auto* get = m_GetBtn.Get();
    std::string_view which = "Unrecognized";
    // The clicked button is not null here, so a match proves this option exists and only the other
    // one needs a null check.
    if (_clickedBtn == normal)
    {
        PlayIt(normal->m_ActiveFB);
        if (upgraded != nullptr)
            PlayIt(upgraded->m_DeActiveFB);
        if (apply != nullptr)
            apply->Show(true);
        if (get != nullptr)
            get->Hide(false);
        which = "Normal";
    }
    else if (_clickedBtn == upgraded)
    {
        if (normal != nullptr)
            PlayIt(normal->m_DeActiveFB);
        PlayIt(upgraded->m_ActiveFB);
        if (apply != nullptr)
            apply->Hide(false);
        if (get != nullptr)
            get->Show(true);
        which = "Upgraded";
    }
    Logger::Log(kLogTag, fmt::format("Clicked button is: {0}", which));
}

// Writes only while the structure is alive and bound to a row; otherwise the choice is dropped
// without an error.
void UIStructureUpgrade::SelectType(bool _hasUpgrade)
{
    if (auto* structure = Structure.Get(); structure != nullptr && structure->BoundRow() != nullptr)
        structure->SetHasUpgrade(_hasUpgrade);
}

// The flag goes in before Take, since Take ends by building the model for the choice.
void UIStructureUpgrade::Apply()
{
    SelectType(false);
    Take();
}

void UIStructureUpgrade::Get()
{
    auto* ads = Core::Managers::AdManager::Instance();
    if (ads == nullptr)
        return;
    // The callback may run after the popup is gone, so it holds a handle and looks the popup up
    // again instead of keeping a bare pointer.
    ads->ShowRewardedAd(kUpgradePlacement,
                        [popup = Engine::Handle<UIStructureUpgrade>(this)]
                        {
                            if (UIStructureUpgrade* live = popup.Get())
                            {
                                live->SelectType(true);
                                live->Take();
                            }
                        });
}

void UIStructureUpgrade::Take()
{
    auto* structure = Structure.Get();
    // A chest already opened by a tap is gone (or going): it is not opened twice.
    if (structure != nullptr)
        if (Components::ObjectUnlockerChest* chest = structure->unlockerChest.Get();
            chest != nullptr && !chest->isInteracted)
            chest->Unlock();
    // Hidden before the structure check: the player cannot close this popup, so it has to go away
    // even when no structure is left.
    Hide({}, {}, false);
    if (structure == nullptr)
        return;
    structure->Unfocus();
    structure->CreateStructureModel();
}

} // namespace QF::Game::UI::Gameplay
