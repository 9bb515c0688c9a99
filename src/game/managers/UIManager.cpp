#include "game/managers/UIManager.h"

#include "core/ui/Element/UIElement.h"

#include <engine/GameObject.h>
#include <engine/ui/Text.h>

#include <algorithm>

namespace QF::Game::Managers
{

bool UIManager::IsAnyScreenVisible(const std::vector<const UIElement*>& _exceptions) const
{
    for (const auto* list : {&popupList, &screenList})
        for (const Engine::Handle<UIElement>& handle : *list)
        {
            const UIElement* element = handle.Get();
            if (element != nullptr && element->IsVisible() &&
                std::find(_exceptions.begin(), _exceptions.end(), element) == _exceptions.end())
                return true;
        }
    return false;
}

void UIManager::SetInfoText(const std::string& _info)
{
    if (Engine::UI::Text* text = m_InfoText.Get())
    {
        text->SetText(_info);
        text->gameObject().SetActive(true);
    }
}

} // namespace QF::Game::Managers
