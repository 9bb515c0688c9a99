/*
 * Drives the window over a structure: its skill button, countdown, description and ready or
 * cooling badges. Enabling the object starts DOUpdateUI, a loop that re-reads the structure's row
 * and the StructureManager once per refresh and updates the button, badges and caption. The icon
 * and description are outside that loop and change only through UpdateIcon, called from Initialize
 * and Show. The click handlers go the other way: they use the skill, reset the cooldown after an
 * ad or open the worker-type popup, and the loop picks up the new state on its next pass.
 */
#include "game/structures/UIStructureWindow.h"

#include "core/managers/AdManager.h"
#include "core/ui/Alert/UIAlert.h"
#include "core/ui/Button/UIButton.h"
#include "core/utilities/Utilities.h"
#include "game/floors/FloorWindowBubble.h"
#include "game/floors/OptionalLooks.h"
#include "game/structures/Structure.h"
#include "game/structures/StructureManager.h"
#include "game/structures/UIStructurePlaneSelect.h"

#include <DB_PlaneType.h>
#include <DB_Structure.h>
#include <DB_StructureType.h>
#include <engine/Application.h>
#include <engine/Cancellation.h>
#include <engine/GameObject.h>
#include <engine/Log.h>
#include <engine/Scheduler.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <fmt/format.h>

namespace QF::Game::Components::Stations::Production::UI
{
namespace
{

using ::QF::UI::Core::Components::Alert::UIAlert;
using Structures::StructureManager;

// Compares first because the refresh loop calls this every second, mostly with a caption that has
// not changed.
void SetText(const Engine::Handle<Engine::UI::Text>& _label, std::string _text)
{
    if (Engine::UI::Text* label = _label.Get(); label != nullptr && label->text() != _text)
        label->SetText(std::move(_text));
}

void SetIcon(const Engine::Handle<Engine::UI::Image>& _image, const std::string& _sprite)
{
    if (Engine::UI::Image* image = _image.Get())
        image->SetSprite(_sprite);
}

void SetInteractable(const Engine::Handle<::QF::UI::Core::Components::Button::UIButton>& _button, bool _on)
{
    if (auto* button = _button.Get())
        button->SetInteractable(_on);
}

// Without a manager this answers false, so a true result also tells the caller that the manager
// exists; UpdateButtonText relies on that.
bool CooldownActive(const DB_Structure& _row)
{
    const StructureManager* manager = StructureManager::Instance();
    return manager != nullptr && manager->IsCooldownActive(_row);
}

} // namespace

// Pads both numbers to two digits: 2 and 5 give "02:05".
std::string UIStructureWindow::CountdownText(int _minutes, int _seconds)
{
    return fmt::format("{0:02}:{1:02}", _minutes, _seconds);
}

void UIStructureWindow::FindStructure()
{
    structure = GetComponentInParent<Structure>(true);
}

void UIStructureWindow::Initialize()
{
    FindStructure();
    if (!structure)
    {
        Engine::Debug::LogError(fmt::format(" {0} structure is null", gameObject().name));
        return;
    }
    UpdateIcon();
}

void UIStructureWindow::Show(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks)
{
    UIFrame::Show(_actionStart, _actionComplete, _withFeedbacks);
    UpdateBtn();
    // The badges depend on IsVisible(), so UpdateAlert has to come after the base show.
    SetBubbleArrowPos();
    UpdateIcon();
    UpdateAlert();
}

void UIStructureWindow::OnEnabled()
{
    UIFrame::OnEnabled();
    // The token is tied to the object being disabled, which ends the loop; the next enable starts
    // a new one, so loops do not pile up.
    StartRoutine(DOUpdateUI(GetDisableCancellationToken()));
}

// Each pass checks the structure again, so a handle that goes empty while the loop runs leads to a
// new search instead of a stale access.
Engine::Task<void> UIStructureWindow::DOUpdateUI(Engine::CancellationToken _token)
{
    while (Engine::Application::isPlaying() && !_token.IsCancellationRequested())
    {
        if (!structure)
        {
            // One search, then one refresh period of waiting. If the structure was found, the same
            // pass goes on to update the window, so the first refresh comes a second late.
            FindStructure();
            co_await Engine::Scheduler::Delay(kRefreshMilliseconds, _token);
        }
        if (!structure)
            co_return; // nothing above the window: the loop ends
        // UpdateIcon is not part of the loop, so code that changes the effect worker type has to
        // call it to make the new icon appear.
        UpdateBtn();
        UpdateAlert();
        UpdateButtonText();
        co_await Engine::Scheduler::Delay(kRefreshMilliseconds, _token);
    }
}

void UIStructureWindow::UpdateIcon()
{
    const Structure* owner = structure.Get();
    const auto row = owner != nullptr ? owner->BoundRow() : nullptr;
    const auto type = row != nullptr ? row->StructureType() : nullptr;
    if (type == nullptr)
        return;
    const std::string typeName = type->name();
    if (typeName == "CollectAllTip")
    {
        // With getIconFromDB off, the sprite set in the scene stays, while the text and the select
        // button are still updated.
        if (getIconFromDB)
            SetIcon(infoIcon, type->DefaultIcon().Path);
        // Collecting tips does not depend on a worker type, so there is nothing to choose.
        SetInteractable(selectBtn, false);
        SetText(infoText, std::string(kCollectAllTipsText));
        return;
    }
    if (typeName != "IncreaseSpeed" && typeName != "IncreaseProfit")
        return;
    if (getIconFromDB)
    {
        if (typeName == "IncreaseSpeed")
        {
            // The speed skill shows the worker type it acts on rather than its own icon. With no
            // type chosen, an empty path goes to SetSprite.
            const auto planeType = row->EffectPlaneType();
            SetIcon(infoIcon, planeType != nullptr ? planeType->DefaultIcon().Path : std::string());
        }
        else
            SetIcon(infoIcon, type->DefaultIcon().Path);
    }
    SetInteractable(selectBtn, true);
    // The duration in the shortest general form: a whole number has no decimals.
    SetText(infoText, fmt::format("{0} {1}s", type->InfoText(), owner->GetStructureDuration()));
}

void UIStructureWindow::UpdateBtn()
{
    const Structure* owner = structure.Get();
    const auto row = owner != nullptr ? owner->BoundRow() : nullptr;
    if (row == nullptr)
        return;
    SetInteractable(activeBtn, !row->IsUsing() && !CooldownActive(*row));
}

void UIStructureWindow::UpdateButtonText()
{
    const Structure* owner = structure.Get();
    const auto row = owner != nullptr ? owner->BoundRow() : nullptr;
    if (row == nullptr)
        return;
    const StructureManager* manager = StructureManager::Instance();
    auto* reset = freeBtn.Get();
    if (!CooldownActive(*row))
    {
        // No cooldown also covers a missing manager, so the caption falls back to the use text and
        // the reset button goes away.
        SetText(buttonText, std::string(kUseText));
        if (reset != nullptr)
            reset->gameObject().SetActive(false);
        return;
    }
    if (reset != nullptr)
        reset->gameObject().SetActive(true);
    // The manager needs no null check: CooldownActive returned true, which it does only when the
    // instance exists.
    const Db::TimeSpan remaining = manager->GetRemainingTime(*row);
    // A cooldown can still count as active with no time left; the use text is shown then instead
    // of "00:00". With 1 h 2 min 5 s left, the caption reads "02:05".
    if (remaining.TotalSeconds() <= 0.0)
        SetText(buttonText, std::string(kUseText));
    else
        SetText(buttonText, CountdownText(remaining.Minutes(), remaining.Seconds()));
}

void UIStructureWindow::UpdateAlert()
{
    UIAlert* ready = structureActiveAlert.Get();
    UIAlert* cooling = structureDeActiveAlert.Get();
    const Structure* owner = structure.Get();
    const auto row = owner != nullptr ? owner->BoundRow() : nullptr;
    if (ready == nullptr || cooling == nullptr || row == nullptr)
        return;
    const bool unlocked = !row->IsLocked();
    // Tested before the cooldown, so an open window over an unlocked structure hides even the
    // cooling badge. A running skill hides both badges whether the window is shown or not.
    if ((IsVisible() && unlocked) || row->IsUsing())
    {
        // The state checks here and below skip badges that are already where they should be, since
        // this runs on every refresh and would otherwise repeat their animations.
        for (UIAlert* badge : {ready, cooling})
            if (badge->VisibilityState() != eVisibility::Hidden)
                badge->Hide(true);
        return;
    }
    // Comes before the lock test below, so a cooldown shows its badge for a locked structure too.
    if (CooldownActive(*row))
    {
        if (ready->VisibilityState() != eVisibility::Hidden)
            ready->Hide(true);
        if (cooling->VisibilityState() != eVisibility::Shown)
            cooling->Show(true);
        return;
    }
    // A locked structure without a cooldown changes neither badge.
    if (!unlocked)
        return;
    if (ready->VisibilityState() != eVisibility::Shown)
        ready->Show(true);
    if (cooling->VisibilityState() != eVisibility::Hidden)
        cooling->Hide(true);
}

void UIStructureWindow::SetBubbleArrowPos()
{
    if (auto* rect = GetComponent<Engine::UI::RectTransform>())
        PlaceBubble(*rect, bubbleArrow.Get());
}

// When UseSkill refuses, nothing plays and the window stays open. On success the window hides
// after a short delay, through a handle because it may be destroyed in the meantime.
void UIStructureWindow::OnClickUnlockBtn()
{
    Structure* owner = structure.Get();
    if (owner == nullptr || !owner->UseSkill())
        return;
    Play(owner->fbUseSkill);
    Core::Utilities::Utilities::DODelayedAction(kHideDelaySeconds,
                                                [window = Engine::Handle<UIStructureWindow>(this)]
                                                {
                                                    if (UIStructureWindow* live = window.Get())
                                                        live->Hide(true);
                                                });
}

void UIStructureWindow::OnClickFreeBtn()
{
    auto* ads = Core::Managers::AdManager::Instance();
    if (ads == nullptr)
        return;
    // Captures the structure's handle, not the window, so the reset still works if the window is
    // gone when the ad ends. The row and the manager are looked up only then.
    ads->ShowRewardedAd(kResetPlacement,
                        [owner = structure]
                        {
                            const Structure* live = owner.Get();
                            const auto row = live != nullptr ? live->BoundRow() : nullptr;
                            StructureManager* manager = StructureManager::Instance();
                            if (row != nullptr && manager != nullptr)
                                manager->StructureCooldownReset(*row);
                        });
}

void UIStructureWindow::OnClickPlaneSelectBtn()
{
    auto* popup = ::QF::Game::UI::Gameplay::UIStructurePlaneSelect::Instance();
    if (popup == nullptr)
        return;
    // The popup is shared between structures, so it has to be told which one it serves before it
    // is shown.
    popup->Structure = structure;
    popup->Show(true);
}

} // namespace QF::Game::Components::Stations::Production::UI
