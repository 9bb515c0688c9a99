/*
 * Shows one page of a set at a time and keeps the page buttons in step. GoToPage, NextPage and
 * PrevPage choose an index and hand it to ChangePage, which hides the page before, shows the new
 * one and reports it. isSliding is set from the start of a change until the page's show callback,
 * and the index cannot be moved meanwhile.
 */
#include "core/ui/Pagination/UIPagination.h"

#include "core/ui/Pagination/UIPaginationButton.h"
#include "core/ui/Pagination/UIPaginationPage.h"

#include <engine/GameObject.h>
#include <engine/fx/FeedbackStep.h>

namespace QF::UI::Core::Components::Pagination
{

using eButtonState = UIPaginationButton::eButtonState;

UIPaginationPage* UIPagination::Page(int _index) const
{
    return _index >= 0 && _index < static_cast<int>(pages.size())
               ? pages[static_cast<std::size_t>(_index)].Get()
               : nullptr;
}

// Null for an index without a button, so there may be fewer buttons than pages.
UIPaginationButton* UIPagination::PageButton(int _index) const
{
    return _index >= 0 && _index < static_cast<int>(paginationButtons.size())
               ? paginationButtons[static_cast<std::size_t>(_index)].Get()
               : nullptr;
}

UIPaginationPage* UIPagination::CurrentPage() const
{
    return Page(currentPageIndex);
}

void UIPagination::Init()
{
    UIElement::Init();
    HideAllPages();
    // No page has been shown yet, so the first change has nothing to hide.
    prevPageIndex = -1;
}

void UIPagination::OnEnabled()
{
    UIElement::OnEnabled();
    if (UIPaginationButton* next = nextButton.Get())
        m_Connections += next->OnClickedEvent.Connect([this] { NextPage(); });
    if (UIPaginationButton* prev = prevButton.Get())
        m_Connections += prev->OnClickedEvent.Connect([this] { PrevPage(); });
    // A button's place in the list is the page it opens; the index is captured by value, one per
    // connection.
    for (int i = 0; i < static_cast<int>(paginationButtons.size()); ++i)
        if (UIPaginationButton* button = PageButton(i))
            m_Connections += button->OnClickedEvent.Connect([this, i] { GoToPage(i); });
}

void UIPagination::OnDisabled()
{
    UIElement::OnDisabled();
    // A show interrupted by the disable might never call back, and navigation would then stay
    // locked.
    isSliding = false;
}

void UIPagination::HideAllPages()
{
    for (const auto& page : pages)
        if (page)
            page->Hide({}, {}, false);
}

void UIPagination::GoToPage(int _pageIndex)
{
    if (_pageIndex < 0 || _pageIndex > LastPage() || isSliding)
        return;
    currentPageIndex = _pageIndex;
    ChangePage(_pageIndex);
}

void UIPagination::NextPage()
{
    if (pages.empty())
        return;
    // With loop on and 3 pages, page 2 is followed by page 0.
    if (loop && currentPageIndex == LastPage() && !isSliding)
    {
        currentPageIndex = 0;
        ChangePage(0);
        return;
    }
    if (currentPageIndex < LastPage() && !isSliding)
        ++currentPageIndex;
    ChangePage(currentPageIndex);
}

void UIPagination::PrevPage()
{
    if (pages.empty())
        return;
    if (loop && currentPageIndex == 0)
    {
        if (!isSliding)
            currentPageIndex = LastPage();
        ChangePage(currentPageIndex);
        return;
    }
    if (currentPageIndex > 0 && !isSliding)
        --currentPageIndex;
    ChangePage(currentPageIndex);
}

void UIPagination::ChangePage(int _pageIndex)
{
    UIPaginationPage* page = Page(_pageIndex);
    if (page == nullptr)
        return;
    // The last sibling is drawn over the others, so the incoming page covers the outgoing one.
    page->transform().SetAsLastSibling();
    // Set before Show, so that a show that finishes at once can still clear it.
    isSliding = true;
    if (prevPageIndex != -1 && prevPageIndex != _pageIndex)
    {
        if (UIPaginationButton* button = PageButton(prevPageIndex))
            button->ChangeState(eButtonState::Other);
        if (UIPaginationPage* previous = Page(prevPageIndex))
            previous->Hide({}, {}, true);
    }
    if (UIPaginationButton* button = PageButton(_pageIndex))
        button->ChangeState(eButtonState::Current);
    page->Show(
        {}, [this] { isSliding = false; }, true);
    currentPageIndex = prevPageIndex = _pageIndex;
    // Raised after both indices are updated, so listeners read the new page, though its slide may
    // still be running.
    OnPageChanged.Invoke(_pageIndex);
}

void UIPagination::OnCloned(const Engine::CloneMap& _map)
{
    UIElement::OnCloned(_map);
    // The copied handles would otherwise still point at the original's buttons and pages.
    for (auto& button : paginationButtons)
        Engine::RemapHandle(button, _map);
    for (auto& page : pages)
        Engine::RemapHandle(page, _map);
}

} // namespace QF::UI::Core::Components::Pagination
