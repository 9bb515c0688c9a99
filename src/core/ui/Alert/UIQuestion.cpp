/*
 * Opens the shared question popup from a bubble and finishes the bubble's work in the popup's
 * callback.
 */
#include "core/ui/Alert/UIQuestion.h"

#include "game/managers/RateManager.h"
#include "game/structures/UIQuestionPopup.h"

namespace QF::UI::Core::Components::Alert
{

void UIQuestion::OnClick()
{
    auto* popup = ::QF::Game::Components::Structures::UIQuestionPopup::Instance();
    if (popup == nullptr)
        return;
    // The callback runs later, so it holds a handle and checks that the bubble still exists.
    const Engine::Handle<UIQuestion> self(this);
    popup->Show(
        {},
        [self]
        {
            if (auto* rating = ::QF::Game::Managers::RateManager::Instance())
                rating->IsQuestionClicked = true;
            if (UIQuestion* bubble = self.Get())
                bubble->Hide(false);
        },
        true);
}

} // namespace QF::UI::Core::Components::Alert
