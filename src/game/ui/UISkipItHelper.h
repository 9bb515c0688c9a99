#pragma once

#include <engine/Component.h>
#include <engine/Object.h>
#include <engine/Task.h>

#include <string>
#include <string_view>

namespace Engine
{
class CancellationToken;
class UIParticleEffect;
} // namespace Engine

namespace Engine::UI
{
class Image;
}

namespace QF::UI::Core::Components::Button
{
class UIButton;
}

namespace QF::Game::UI
{

// On a rewarded-ad button: while the player holds SkipIt tickets (a rewarded request is then paid with a
// ticket), the button's icon is the ticket's, and a click plays a burst of particles from the icon.
class UISkipItHelper : public Engine::Component
{
public:
    static constexpr std::string_view LOG_KEY = "SkipItHelper";

    // Scene settings.
    Engine::Handle<Engine::UI::Image> targetImage;
    Engine::Handle<QF::UI::Core::Components::Button::UIButton> targetButton;
    Engine::Handle<Engine::UIParticleEffect> particleEffect;
    // The icon without tickets (a sprite key); taken from targetImage when enabled while empty.
    std::string imgDefault;

    void OnClick();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    // Sets the icon once per frame when it differs from the last one set.
    Engine::Task<void> DOLoop(Engine::CancellationToken _token);
};

} // namespace QF::Game::UI
