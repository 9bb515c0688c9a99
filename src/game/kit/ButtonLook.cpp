/*
 * Keeps a button's colours, price plate and pulse in step with whether it can be pressed.
 * OnLateFrame calls Apply each frame, and Apply does its work only when the state differs from
 * m_Shown. The pulse timer is shared: Apply resets it and OnLateFrame counts it down.
 */
#include "game/kit/ButtonLook.h"

#include "game/kit/Style.h"

#include "core/ui/Button/UIButton.h"

#include <engine/GameObject.h>
#include <engine/Time.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

namespace QF::Game::Kit
{

void ButtonLook::OnEnabled()
{
    // An empty m_Shown equals neither state, so Apply sets everything again after enabling.
    m_Shown.reset();
    Apply();
}

void ButtonLook::Apply()
{
    // Without a button the look is that of a pressable one.
    const auto* button = Button.Get();
    const bool ready = button == nullptr || button->interactable();
    if (m_Shown == ready)
        return;
    m_Shown = ready;
    // With no wait left, a button that becomes pressable pulses in the same frame.
    m_PulseWait = 0.0f;
    const Engine::UI::Color face = ready ? FaceColor : Style::kDisabled;
    if (Engine::UI::Image* image = Face.Get())
        image->SetColor(face);
    if (Engine::UI::Text* label = Label.Get())
        label->SetColor(Style::TextOn(face));
    if (Engine::UI::Image* plate = PricePlate.Get())
        plate->gameObject().SetActive(!ready);
    if (Engine::UI::Text* price = Price.Get())
        price->SetColor(ready ? Style::TextOn(face) : Style::TextOn(Style::kDanger));
    if (Engine::FeedbackPlayer* pulse = Pulse.Get(); pulse != nullptr && !ready)
        pulse->StopFeedbacks();
}

void ButtonLook::OnLateFrame()
{
    Apply();
    Engine::FeedbackPlayer* pulse = Pulse.Get();
    if (pulse == nullptr || !m_Shown.value_or(false) || pulse->IsPlaying())
        return;
    // Not reached while the pulse plays, so the wait runs only between pulses.
    m_PulseWait -= Engine::Time::deltaTime();
    if (m_PulseWait > 0.0f)
        return;
    m_PulseWait = Style::kBadgePulseSeconds;
    pulse->PlayFeedbacks();
}

} // namespace QF::Game::Kit
