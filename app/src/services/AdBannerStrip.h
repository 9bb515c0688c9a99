#pragma once

#include <engine/Component.h>
#include <engine/Object.h>

namespace Hotel::Services
{

// The simulated ads service's banner as the player sees it: a plain labelled strip along the bottom edge,
// in the band the windows leave free for it, shown exactly while the simulation shows a loaded banner. It
// lives in the start scene, so chapter changes leave it in place; headless pictures show it as the window
// does.
class AdBannerStrip final : public Engine::Component
{
public:
    static constexpr const char* kLabel = "AD  \u00B7  simulated banner";

protected:
    void OnLateFrame() override;

private:
    void Build();

    Engine::Handle<Engine::GameObject> m_Strip;
};

} // namespace Hotel::Services
