#pragma once

#include "core/ui/Button/UIButton.h"

namespace QF::Game::UI::Screens::Shop
{

// Stand-in until the shop screen is built: an item button of the shop screen, whose refresh after a
// purchase the stand-in only counts.
class UIButtonShopItemBase : public ::QF::UI::Core::Components::Button::UIButton
{
public:
    // Refreshes the button's texts and state.
    virtual void UpdateUI() { ++m_UpdateCount; }

    int UpdateCount() const { return m_UpdateCount; }

private:
    int m_UpdateCount = 0;
};

} // namespace QF::Game::UI::Screens::Shop
