/*
 * Tells whether a listed window is open and shows an information text for a limited time.
 * SetInfoText switches the text on and restarts a single timer, whose routine switches it off
 * again. Both directions pass through SetInfoTextShown, which keeps the text and its plate in
 * step.
 */
#include "game/managers/UIManager.h"

#include "core/ui/Element/UIElement.h"

#include <engine/GameObject.h>
#include <engine/Scheduler.h>
#include <engine/ui/Text.h>

#include <algorithm>

namespace QF::Game::Managers
{

bool UIManager::IsAnyScreenVisible(const std::vector<const UIElement*>& _exceptions) const
{
    for (const auto* list : {&popupList, &screenList})
        for (const Engine::Handle<UIElement>& handle : *list)
        {
            // A handle whose element no longer exists gives null and counts as not visible.
            const UIElement* element = handle.Get();
            if (element != nullptr && element->IsVisible() &&
                std::find(_exceptions.begin(), _exceptions.end(), element) == _exceptions.end())
                return true;
        }
    return false;
}

void UIManager::SetInfoText(const std::string& _info)
{
    Engine::UI::Text* text = m_InfoText.Get();
    if (text == nullptr)
        return;
    text->SetText(_info);
    SetInfoTextShown(true);
    // Restarting replaces the earlier wait, so an old message cannot hide a newer one: a second
    // text 2 seconds after the first stays until 4.5 seconds.
    m_InfoTextTimer.Restart(*this,
                            [this](Engine::CancellationToken _token) { return DOHideInfoText(_token); });
}

Engine::Task<void> UIManager::DOHideInfoText(Engine::CancellationToken _token)
{
    co_await Engine::Scheduler::WaitForSeconds(kInfoTextSeconds, _token);
    SetInfoTextShown(false);
}

void UIManager::SetInfoTextShown(bool _shown) const
{
    if (Engine::UI::Text* text = m_InfoText.Get())
        text->gameObject().SetActive(_shown);
    if (Engine::GameObject* container = m_InfoTextContainer.Get())
        container->SetActive(_shown);
}

} // namespace QF::Game::Managers
