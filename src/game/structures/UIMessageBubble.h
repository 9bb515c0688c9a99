#pragma once

#include "core/ui/Frame/UIFrame.h"

#include <engine/Object.h>
#include <engine/RoutineSlot.h>
#include <engine/Task.h>

#include <string>

namespace Engine
{
class CancellationToken;
}
namespace Engine::UI
{
class Text;
}

namespace QF::Game::Components::Structures
{

// The rate bubble of the game screen: a guest's verdict on an unanswered question and the rating change it
// brings. It hides 10 s of game time after a show completes; a show while that timer runs goes through its
// show again but does not restart the timer.
class UIMessageBubble : public ::QF::UI::Core::Components::Frame::UIFrame
{
public:
    static constexpr int kShowMs = 10000;

    // Scene settings.
    Engine::Handle<Engine::UI::Text> m_MessageText;
    Engine::Handle<Engine::UI::Text> m_RateValueText;

    void Setup(const std::string& _message, const std::string& _rateValue);

    // The caller's completion, then the hide timer unless one runs (and only while enabled).
    void OnShowComplete() override;
    // A hide timer runs.
    bool IsOpened() const { return isOpened; }

protected:
    // The timer stops with the bubble; a later show starts a new one.
    void OnDisabled() override;

private:
    Engine::Task<void> DOCheckUI(Engine::CancellationToken _token);

    Engine::RoutineSlot m_HideTimer;
    bool isOpened = false;
};

} // namespace QF::Game::Components::Structures
