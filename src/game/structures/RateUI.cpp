/*
 * Shows the current chapter's rating as face, number and bar, and delays that refresh behind a
 * particle flight when one is requested. UpdateContainer reads the chapter afresh each time, so
 * enabling, arrival and the fallback path all show the rating of that moment. Each flight is an
 * entry in m_Flights holding its effect and listeners; arrival removes one entry, and disabling
 * removes them all.
 */
#include "game/structures/RateUI.h"

#include "core/ui/Slider/UISlider.h"
#include "game/structures/UIRatingPopup.h"

#include <DB_Chapter.h>
#include <DB_FaceData.h>
#include <DB_PlayerProgress.h>
#include <DB_RateSystem.h>
#include <db/TypedRows.h>
#include <engine/GameObject.h>
#include <engine/Scheduler.h>
#include <engine/fx/UIParticleEffect.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace QF::Game::Components::Structures
{
namespace
{

// Scales a rating to whole tenths and back for the rounding in GetSprite.
constexpr double kTenths = 10.0;

std::shared_ptr<DB_Chapter> CurrentChapter()
{
    const auto progress = DB_PlayerProgress::E_Default();
    return progress != nullptr ? Db::RowAs<DB_Chapter>(progress->CurrentChapter().ToRow()) : nullptr;
}

} // namespace

void RateUI::OnEnabled()
{
    UpdateContainer();
}

void RateUI::OnDisabled()
{
    // Flights cut short here do not refresh the widget; OnEnabled does so when it returns, so the
    // new rating is not lost.
    DestroyFlights();
}

void RateUI::UpdateContainer()
{
    UpdateFace();
    UpdateRateText();
    UpdateSlider();
}

void RateUI::UpdateFace()
{
    const auto chapter = CurrentChapter();
    Engine::UI::Image* icon = m_RateIcon.Get();
    if (chapter == nullptr || icon == nullptr)
        return;
    icon->SetSprite(GetSprite(chapter->RateValue()));
}

void RateUI::UpdateRateText()
{
    const auto chapter = CurrentChapter();
    Engine::UI::Text* text = m_RateText.Get();
    if (chapter == nullptr || text == nullptr)
        return;
    text->SetText(fmt::format("{0:.1f}", chapter->RateValue()));
}

void RateUI::UpdateSlider()
{
    UISlider* slider = m_RateSlider.Get();
    if (slider == nullptr)
        return;
    // The bounds go first, so the value is set against the 0 to 5 range.
    slider->SetMinValue(kMinValue);
    slider->SetMaxValue(kMaxValue);
    if (const auto chapter = CurrentChapter())
        slider->SetValue(chapter->RateValue());
}

std::string RateUI::GetSprite(float _currentValue)
{
    const auto system = DB_RateSystem::E_Default();
    if (system == nullptr)
        return {};
    // Halves to even, as the rounding mode of the floating-point environment does by default.
    const double value = std::nearbyint(static_cast<double>(_currentValue) * kTenths) / kTenths;
    // Rounding comes before the lookup: 2.25 becomes 22.5 tenths, then 22, so 2.2 is searched,
    // while 3.75 becomes 37.5, then 38, so 3.8. Where bands share an end, the earlier row wins.
    for (const auto& face : system->FillFaceData())
    {
        const Db::Vector2 band = face->MinMaxValue();
        if (band.x <= value && value <= band.y)
            return face->FaceSprite().Path;
    }
    return {};
}

// Finishes one frame after starting the flight, not at its arrival, so awaiting it does not mean
// the new rating is shown. The arrival listener does the refresh.
Engine::Task<void> RateUI::DOCreateParticle(Engine::GameObject* _emitterConstraintTransform,
                                            float _particleDuration)
{
    const Engine::UIParticleEffect* original = particleAttraction.Get();
    // Without a flight to wait for, the widget shows the rating at once rather than never.
    if (original == nullptr || !isActiveAndEnabled())
    {
        UpdateContainer();
        co_return;
    }
    Engine::GameObject* copy = Engine::GameObject::Instantiate(original->gameObject(), &gameObject());
    auto* effect = copy->GetComponent<Engine::UIParticleEffect>();
    effect->Lifetime = _particleDuration;
    effect->EmitterConstraint = _emitterConstraintTransform;
    spawnedParticleEffect = effect;

    Flight& flight = m_Flights.emplace_back();
    flight.Effect = effect;
    // Connected before Play, so an early arrival is not missed. The captured effect identifies
    // this flight among overlapping ones, and DestroyParticle comes last because it drops the very
    // connection this handler runs from.
    flight.Listeners += effect->OnLastParticleArrived.Connect(
        [this, effect]
        {
            UpdateContainer();
            DestroyParticle(effect);
        });
    copy->SetActive(true);
    effect->Play();
    co_await Engine::Scheduler::NextFrame(GetDisableCancellationToken());
}

void RateUI::DestroyParticle(Engine::UIParticleEffect* _effect)
{
    const auto it = std::ranges::find_if(m_Flights, [_effect](const Flight& _flight)
                                         { return _flight.Effect.Get() == _effect; });
    // An effect not on the list is ignored, so ending the same flight twice does nothing the
    // second time.
    if (it == m_Flights.end())
        return;
    // Off the list first: the object's destruction raises nothing more of this flight.
    Flight flight = std::move(*it);
    m_Flights.erase(it);
    flight.Listeners.Clear();
    // A null _effect can match an entry whose handle no longer resolves; the entry is dropped and
    // there is nothing to destroy.
    if (_effect != nullptr)
        Engine::GameObject::Destroy(&_effect->gameObject());
}

void RateUI::DestroyFlights()
{
    // Each entry leaves the list and loses its listeners before its object is destroyed, so no
    // arrival can refresh the widget during the teardown. The handle is checked because the object
    // may already be gone.
    while (!m_Flights.empty())
    {
        Flight flight = std::move(m_Flights.back());
        m_Flights.pop_back();
        flight.Listeners.Clear();
        if (Engine::UIParticleEffect* effect = flight.Effect.Get())
            Engine::GameObject::Destroy(&effect->gameObject());
    }
}

void RateUI::OnClick()
{
    if (UIRatingPopup* popup = UIRatingPopup::Instance())
        popup->Show({}, {}, true);
}

} // namespace QF::Game::Components::Structures
