#pragma once

#include "game/ui/UIWindowStandIn.h"

#include <engine/Task.h>

#include <memory>
#include <string_view>
#include <utility>

class DB_Shop;
class DB_ShopItem;

namespace QF::Game::UI::Screens::Shop
{

class UIButtonShopItemBase;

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

    // The item button of `_item`; the stand-in has none.
    UIButtonShopItemBase* GetButtonShopItemBase(const std::shared_ptr<DB_ShopItem>& /*_item*/) const
    {
        return nullptr;
    }
    // Refreshes every item button; the stand-in counts the calls.
    void UpdateItems() { ++m_UpdateItemsCount; }
    // Lays the shop's content out again; the stand-in counts the calls.
    Engine::Task<void> DORebuildLayout()
    {
        ++m_RebuildLayoutCount;
        co_return;
    }

    int UpdateItemsCount() const { return m_UpdateItemsCount; }
    int RebuildLayoutCount() const { return m_RebuildLayoutCount; }

private:
    std::shared_ptr<DB_Shop> m_ShownCategory;
    int m_UpdateItemsCount = 0;
    int m_RebuildLayoutCount = 0;
};

} // namespace QF::Game::UI::Screens::Shop
