/*
 * Works out the cash offered for time away, decides whether the offer is worth showing, and pays
 * it once or twice over. ShowSample, Initialize and Show all lead to Offer, which has
 * GetOfflineEarning store a new `reward` and then either returns with nothing shown or fills the
 * popup. Collecting pays that stored `reward` without computing it again, and moves the logout
 * time to now before the payment. Each step that needs the time away asks GetOfflineTime, so a
 * sample time replaces the saved one throughout.
 */
#include "game/ui/popups/UIPopupOfflineEarning.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/AdManager.h"
#include "core/managers/AnalyticManager.h"
#include "core/managers/WalletManager.h"
#include "core/ui/Slider/UISlider.h"
#include "core/utilities/BigIntegerExtensions.h"
#include "core/utilities/LocalNow.h"
#include "core/utilities/TimeExtensions.h"
#include "game/progress/CalculateOfflineEarningRewardPerMinute.h"

#include <DB_Chapter.h>
#include <DB_Currency.h>
#include <DB_GameSettings.h>
#include <DB_PlayerProgress.h>
#include <DB_StatsPlayer.h>
#include <DB_VaultItem.h>
#include <DB_VaultItemUpgrade.h>
#include <engine/GameObject.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include <fmt/format.h>

namespace QF::Game::UI::Popups::OfflineEarning
{
namespace
{

using Core::Utilities::BigIntegerExtensions;
using Core::Utilities::TimeExtensions;

// Without a stats row the cap is 0, and GetOfflineEarning then has no income per minute either, so
// the reward is 0 and Offer shows nothing.
double CapMinutes()
{
    const auto stats = DB_StatsPlayer::E_Default();
    return stats != nullptr ? static_cast<double>(stats->OfflineEarningMaxMinute()) : 0.0;
}

// 0 sets no minimum: the estimate then rests on the guests alive, as it does for a plain Show.
int ChapterGuestCount()
{
    const auto chapter = Db::RowAs<DB_Chapter>(DB_PlayerProgress::E_Default()->CurrentChapter().ToRow());
    return chapter != nullptr ? chapter->BaseCustomerCount() : 0;
}

} // namespace

void UIPopupOfflineEarning::ShowSample(Db::TimeSpan _away)
{
    // Nothing here clears the sample again, so later offers of this popup object are computed from
    // it too.
    sampleAway = _away;
    Offer(ChapterGuestCount(), {}, {}, true);
}

Db::TimeSpan UIPopupOfflineEarning::GetOfflineTime() const
{
    if (sampleAway)
        return *sampleAway;
    return Core::Utilities::LocalNow() - DB_PlayerProgress::E_Default()->LastLogoutTime();
}

Db::BigInteger UIPopupOfflineEarning::GetOfflineEarning(int _minimumGuests)
{
    double minutes = GetOfflineTime().TotalMinutes();
    if (const double cap = CapMinutes(); minutes > cap)
        minutes = cap;
    const auto stats = DB_StatsPlayer::E_Default();
    const Db::BigInteger perMinute =
        stats != nullptr ? Components::PlayerProgress::OfflineEarningRewardPerMinute(*stats, _minimumGuests)
                         : Db::BigInteger(0);
    // The product is made in double, so amounts above 2^53 (about 9 * 10^15) are rounded to the
    // nearest value a double can hold.
    reward = Db::BigInt::FromDouble(minutes * Db::BigInt::ToDouble(perMinute));
    return reward;
}

void UIPopupOfflineEarning::Initialize()
{
    Offer(ChapterGuestCount(), {}, {}, true);
}

void UIPopupOfflineEarning::Show(const Action& _actionStart, const Action& _actionComplete,
                                 bool _withFeedbacks)
{
    Offer(0, _actionStart, _actionComplete, _withFeedbacks);
}

void UIPopupOfflineEarning::Offer(int _minimumGuests, const Action& _actionStart,
                                  const Action& _actionComplete, bool _withFeedbacks)
{
    // This has to come before the check below, which reads the `reward` stored here rather than
    // the returned value.
    GetOfflineEarning(_minimumGuests);
    const auto settings = DB_GameSettings::E_Default();
    const double showMinimum = settings != nullptr ? settings->OfflineEarningShowMinMinute() : 0.0;
    // With a minimum of 5 minutes, 4.9 minutes away show nothing. Without a settings row the
    // minimum is 0 and the amount alone decides. On this return neither action has been passed on,
    // so a caller must not count on _actionComplete to continue.
    if (GetOfflineTime().TotalMinutes() < showMinimum || reward <= 0)
        return;
    // The base's Show is named explicitly because a plain Show would be the override above, which
    // calls Offer again without end.
    UIPopup::Show(_actionStart, _actionComplete, _withFeedbacks);
    if (Engine::UI::Text* text = rewardText.Get())
        text->SetText(BigIntegerExtensions::GetPrettyValue(reward));
    SetupSlider();
    ShowVaultItem();
}

void UIPopupOfflineEarning::ShowVaultItem()
{
    // Locked or not: the item shows what unlocking it would raise the cap by.
    const auto item =
        DB_VaultItem::FindEntity([](const DB_VaultItem& _item)
                                 { return _item.Effect() == eVaultItemEffectType::OfflineEarningMaxMinute; });
    if (!item)
        return;
    // The upgrade arrives as a general database value. TryGet gives null when it holds no row, and
    // the icon and multiplier then keep what they showed before.
    const Db::Value current = item->CurrentUpgrade();
    const auto* row = current.TryGet<Db::RowPtr>();
    const auto upgrade = row != nullptr ? Db::RowAs<DB_VaultItemUpgrade>(*row) : nullptr;
    if (!upgrade)
        return;
    if (Engine::UI::Image* icon = imgOfflineEarningMaxTimeVaultIcon.Get())
        icon->SetSprite(item->DefaultIcon().Path);
    // The format is a plain pointer constant, so fmt::runtime has it parsed at run time. An effect
    // of 2 reads "x2".
    if (Engine::UI::Text* multiplier = txtOfflineEarningMaxTimeMultiplier.Get())
        multiplier->SetText(fmt::format(fmt::runtime(kMultiplierFormat), upgrade->Effect()));
}

// Shows the time away against the cap, limited in the same way as the reward: 300 minutes away
// with a cap of 120 fill the slider, and both halves of the text read the same.
void UIPopupOfflineEarning::SetupSlider()
{
    Db::TimeSpan away = GetOfflineTime();
    const double capMinutes = CapMinutes();
    const Db::TimeSpan cap = Db::TimeSpan::FromMinutes(capMinutes);
    if (away > cap)
        away = cap;
    if (auto* slider = sliderOfflineEarningMaxTime.Get())
    {
        // The maximum goes first so that the value is set against the new range and not against
        // the one left from an earlier show.
        slider->SetMaxValue(static_cast<float>(capMinutes));
        slider->SetValue(static_cast<float>(away.TotalMinutes()));
    }
    if (Engine::UI::Text* text = txtOfflineEarningMaxTime.Get())
        text->SetText(TimeExtensions::GetPrettyTime(away) + kTimeSeparator +
                      TimeExtensions::GetPrettyTime(cap));
}

void UIPopupOfflineEarning::OnButtonCloseClick()
{
    UIPopup::OnButtonCloseClick();
    CollectDefaultReward();
}

void UIPopupOfflineEarning::OnClickCollectDouble()
{
    auto* ads = Core::Managers::AdManager::Instance();
    if (ads == nullptr)
        return;
    // The popup may be gone by the time the ad ends, so the callback holds a handle and pays only
    // if it still resolves. It closes through Hide and not through OnButtonCloseClick, which would
    // pay the single amount on top of the double one.
    ads->ShowRewardedAd(kPlacement,
                        [popup = Engine::Handle<UIPopupOfflineEarning>(this)]
                        {
                            if (UIPopupOfflineEarning* live = popup.Get())
                            {
                                live->CollectDoubleReward();
                                live->Hide({}, {}, true);
                            }
                        });
}

void UIPopupOfflineEarning::RestartOfflineTime()
{
    DB_PlayerProgress::E_Default()->SetLastLogoutTime(Core::Utilities::LocalNow());
}

// Pays nothing when the wallet or its Cash balance is missing. The popup's own object is handed
// over with the amount.
void UIPopupOfflineEarning::Pay(const Db::BigInteger& _amount, std::string_view _source)
{
    auto* wallet = Core::Managers::WalletManager::Instance();
    if (auto* cash = wallet != nullptr ? wallet->GetCurrencyBalance(DB_Currency::E_Cash()) : nullptr)
        cash->AddBalance(_amount, _source, &gameObject(), kParticleSeconds, false);
}

void UIPopupOfflineEarning::CollectDefaultReward()
{
    // Read before the restart, which would bring the time down to about 0. The analytics get the
    // uncapped minutes: 300 away are reported as 300 even if only 120 were paid.
    const double minutes = GetOfflineTime().TotalMinutes();
    RestartOfflineTime();
    Pay(reward, kSource);
    if (auto* analytics = Core::Managers::AnalyticManager::Instance())
        analytics->CollectOfflineEarnings(reward, minutes, false);
}

void UIPopupOfflineEarning::CollectDoubleReward()
{
    const double minutes = GetOfflineTime().TotalMinutes();
    // `reward` itself stays single, so Reward() still returns 6000 after 12000 has been paid.
    const Db::BigInteger doubled = reward * 2;
    if (auto* analytics = Core::Managers::AnalyticManager::Instance())
        analytics->CollectOfflineEarnings(doubled, minutes, true);
    RestartOfflineTime();
    Pay(doubled, kDoubleSource);
}

} // namespace QF::Game::UI::Popups::OfflineEarning
