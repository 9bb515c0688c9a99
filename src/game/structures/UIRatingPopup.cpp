/*
 * Refills both labels as each show starts, so a chapter or rating that changed while the popup was
 * hidden is picked up.
 */
#include "game/structures/UIRatingPopup.h"

#include "game/managers/RateManager.h"

#include <DB_PlayerProgress.h>
#include <engine/ui/Text.h>

#include <fmt/format.h>

namespace QF::Game::Components::Structures
{

void UIRatingPopup::OnShowStart()
{
    UIPopup::OnShowStart();
    const auto progress = DB_PlayerProgress::E_Default();
    // The label shows the index plus one: index 2 reads " Hotel 3". Without a progress row the
    // label keeps its former text.
    if (Engine::UI::Text* text = m_ChapterNameText.Get(); text != nullptr && progress != nullptr)
        text->SetText(fmt::format(fmt::runtime(kChapterNameFormat), progress->CurrentChapterIndex() + 1));
    const Managers::RateManager* rating = Managers::RateManager::Instance();
    if (Engine::UI::Text* text = m_ProfitText.Get())
        // The float's shortest form: 12.5, 10.
        text->SetText(
            fmt::format(fmt::runtime(kProfitFormat), rating != nullptr ? rating->GetRateProfit() : 0.0f));
}

} // namespace QF::Game::Components::Structures
