/*
 * Shows the page through the base element first, then fills it when SetupType is OnShow; Manual
 * leaves Setup to other callers.
 */
#include "core/ui/Pagination/UIPaginationPage.h"

namespace QF::UI::Core::Components::Pagination
{

void UIPaginationPage::Show(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks)
{
    UIElement::Show(_actionStart, _actionComplete, _withFeedbacks);
    if (SetupType == eSetupType::OnShow)
        Setup();
}

} // namespace QF::UI::Core::Components::Pagination
