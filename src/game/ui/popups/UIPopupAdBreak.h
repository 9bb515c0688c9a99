#pragma once

#include "core/singletons/SingletonComponent.h"
#include "core/ui/Element/UIElement.h"

#include <db/BigInteger.h>

#include <string>
#include <string_view>

namespace QF::Game::UI::Popups::AdBreak
{

// Stand-in until the UI framework is built: no window, only the break's reward and its payment.
class UIPopupAdBreak : public Core::Utilities::SingletonComponent<UIPopupAdBreak>
{
public:
    static constexpr std::string_view kTypeName = "QF::Game::UI::Popups::AdBreak::UIPopupAdBreak";

    using eVisibility = ::QF::UI::Core::Components::Element::UIElement::eVisibility;

    eVisibility VisibilityState() const { return m_VisibilityState; }
    bool IsVisible() const { return m_VisibilityState == eVisibility::Shown; }
    const Db::BigInteger& RewardAmount() const { return m_RewardAmount; }

    // Keeps `_source` as the payment's wallet source, computes the reward and shows the popup.
    void Show(std::string_view _source);
    // Pays the reward into the Cash balance and hides the popup.
    void GiveReward();

private:
    static constexpr int kMinimumReward = 500;

    void Initialize();

    eVisibility m_VisibilityState = eVisibility::Hidden;
    Db::BigInteger m_RewardAmount;
    std::string m_Source;
};

} // namespace QF::Game::UI::Popups::AdBreak
