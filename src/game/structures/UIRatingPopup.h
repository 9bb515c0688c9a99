#pragma once

#include "core/ui/Popup/UIPopup.h"

#include <engine/Object.h>

#include <string_view>

namespace Engine::UI
{
class Text;
}

namespace QF::Game::Components::Structures
{

// The hotel's number and the cash-profit percentage its rating gives, filled at every show.
class UIRatingPopup : public ::QF::UI::Core::Components::Popup::UIPopup<UIRatingPopup>
{
public:
    static constexpr std::string_view kChapterNameFormat = " Hotel {0}";
    static constexpr std::string_view kProfitFormat = " All Profits {0}%";

    // Scene settings.
    Engine::Handle<Engine::UI::Text> m_ChapterNameText;
    Engine::Handle<Engine::UI::Text> m_ProfitText;

    void Initialize() override {}
    void OnShowStart() override;
};

} // namespace QF::Game::Components::Structures
