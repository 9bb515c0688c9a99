/*
 * Keeps a button's icon in step with the wallet by polling the ticket balance, and plays the
 * particles on a click. OnEnabled settles the fallback sprite first, then starts the loop and
 * subscribes to the button. The loop and the click handler each ask HoldsTickets afresh, so
 * neither relies on the icon now shown.
 */
#include "game/ui/UISkipItHelper.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/WalletManager.h"
#include "core/ui/Button/UIButton.h"
#include "core/utilities/Logger.h"

#include <DB_Currency.h>
#include <engine/Application.h>
#include <engine/Cancellation.h>
#include <engine/GameObject.h>
#include <engine/Scheduler.h>
#include <engine/fx/UIParticleEffect.h>
#include <engine/ui/Image.h>

#include <optional>

namespace QF::Game::UI
{
namespace
{

bool HoldsTickets()
{
    // A missing wallet or balance reads as no tickets.
    const auto* wallet = Core::Managers::WalletManager::Instance();
    const auto* balance = wallet != nullptr ? wallet->GetCurrencyBalance(DB_Currency::E_SkipIt()) : nullptr;
    return balance != nullptr && balance->Amount() > 0;
}

} // namespace

void UISkipItHelper::OnEnabled()
{
    QF::UI::Core::Components::Button::UIButton* button = targetButton.Get();
    Engine::UI::Image* image = targetImage.Get();
    if (button == nullptr || image == nullptr)
        return;
    // Must come before the loop, which may put the ticket's icon on the image. A value already set
    // is kept, so enabling again does not take that icon for the default.
    if (imgDefault.empty())
        imgDefault = image->sprite();
    StartRoutine(DOLoop(GetDisableCancellationToken()));
    m_Connections += button->OnClickedEvent.Connect([this] { OnClick(); });
}

void UISkipItHelper::OnDisabled()
{
    if (Engine::UIParticleEffect* effect = particleEffect.Get())
        effect->Stop();
}

Engine::Task<void> UISkipItHelper::DOLoop(Engine::CancellationToken _token)
{
    // All three handles are required: without a particle effect the icon is left alone too.
    if (!targetImage || !targetButton || !particleEffect)
        co_return;
    // Holds no value at first, so the first pass sets the picture whatever it is.
    std::optional<std::string> last;
    while (!_token.IsCancellationRequested() && Engine::Application::isPlaying())
    {
        const std::string picture = HoldsTickets() ? DB_Currency::E_SkipIt()->DefaultIcon().Path : imgDefault;
        if (picture != last)
        {
            if (Engine::UI::Image* image = targetImage.Get())
                image->SetSprite(picture);
            last = picture;
        }
        co_await Engine::Scheduler::NextFrame(_token);
    }
}

void UISkipItHelper::OnClick()
{
    if (!HoldsTickets())
        return;
    Core::Utilities::Logger::Log(LOG_KEY, "Skip it!");
    Engine::UIParticleEffect* effect = particleEffect.Get();
    Engine::UI::Image* image = targetImage.Get();
    if (effect == nullptr || image == nullptr)
        return;
    effect->EmitterConstraint = &image->gameObject();
    effect->Play();
}

} // namespace QF::Game::UI
