#pragma once

#include "game/ui/UIWindowStandIn.h"

#include <string_view>

namespace QF::Game::UI::Popups::OfflineEarning
{

// Stand-in until the offline-earning popup is built.
// With no guests there is never an earning, so it never opens.
class UIPopupOfflineEarning : public ::QF::Game::UI::UIWindowStandIn<UIPopupOfflineEarning>
{
public:
    static constexpr std::string_view kTypeName =
        "QF::Game::UI::Popups::OfflineEarning::UIPopupOfflineEarning";

    // Offers the earning by itself.
    void Initialize() override
    {
        UIWindowStandIn::Initialize();
        Show();
    }
    // Counts the request; opens only for an earning above zero, which the stand-in never has.
    void Show(const Action& = {}, const Action& = {}, bool = true) override { ++m_ShowRequestCount; }
    int ShowRequestCount() const { return m_ShowRequestCount; }

private:
    int m_ShowRequestCount = 0;
};

} // namespace QF::Game::UI::Popups::OfflineEarning
