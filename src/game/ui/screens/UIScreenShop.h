#pragma once

#include "game/ui/UIWindowStandIn.h"

#include <memory>
#include <string_view>
#include <utility>

class DB_Shop;

namespace QF::Game::UI::Screens::Shop
{

// Stand-in until the shop screen is built.
class UIScreenShop : public ::QF::Game::UI::UIWindowStandIn<UIScreenShop>
{
public:
    static constexpr std::string_view kTypeName = "QF::Game::UI::Screens::Shop::UIScreenShop";

    using UIWindowStandIn::Show;

    // Shows the shop on a category row of `Shop`; the stand-in records the row it was asked for.
    void Show(std::shared_ptr<DB_Shop> _category, const Action& _actionStart, const Action& _actionComplete,
              bool _withFeedbacks)
    {
        m_ShownCategory = std::move(_category);
        Show(_actionStart, _actionComplete, _withFeedbacks);
    }

    // The category of the last show on a category; none before one.
    const std::shared_ptr<DB_Shop>& ShownCategory() const { return m_ShownCategory; }

private:
    std::shared_ptr<DB_Shop> m_ShownCategory;
};

} // namespace QF::Game::UI::Screens::Shop
