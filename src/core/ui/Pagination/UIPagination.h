#pragma once

#include "core/ui/Element/UIElement.h"

#include <engine/Event.h>
#include <engine/Object.h>

#include <vector>

namespace QF::UI::Core::Components::Pagination
{

class UIPaginationButton;
class UIPaginationPage;

// One page of several at a time, chosen by a button per page or by next and previous (wrapping around with
// loop). While a page slides in, page buttons do nothing and next / previous only show the current page
// again. No page shows until one is chosen.
class UIPagination : public Element::UIElement
{
public:
    // Raised with the index of each page shown.
    Engine::Event<int> OnPageChanged;

    // Scene settings: one page button per page, in page order; next and previous may be empty.
    std::vector<Engine::Handle<UIPaginationButton>> paginationButtons;
    Engine::Handle<UIPaginationButton> nextButton;
    Engine::Handle<UIPaginationButton> prevButton;
    std::vector<Engine::Handle<UIPaginationPage>> pages;
    bool loop = false;

    int CurrentPageIndex() const { return currentPageIndex; }
    UIPaginationPage* CurrentPage() const;
    bool IsSliding() const { return isSliding; }

    void Init() override;
    virtual void HideAllPages();
    // Ignored outside the pages or while a page slides in.
    virtual void GoToPage(int _pageIndex);
    virtual void NextPage();
    virtual void PrevPage();
    virtual void ChangePage(int _pageIndex);

protected:
    // Every button's listener lives for the enabled period, so the buttons work after a disable and enable.
    void OnEnabled() override;
    // A page still sliding in when the pagination is disabled never completes its show: the slide ends here,
    // or every later page change would be ignored.
    void OnDisabled() override;
    void OnCloned(const Engine::CloneMap& _map) override;

private:
    UIPaginationPage* Page(int _index) const;
    UIPaginationButton* PageButton(int _index) const;
    int LastPage() const { return static_cast<int>(pages.size()) - 1; }

    int currentPageIndex = 0;
    int prevPageIndex = -1;
    bool isSliding = false;
};

} // namespace QF::UI::Core::Components::Pagination
