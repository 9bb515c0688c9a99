/*
 * Plays the game without a person, in three steps around a frame. BeforeFrame keeps an input hook
 * registered, the hook runs Tap inside the frame to press or release on the story, and AfterFrame
 * then reads the wallet, tries one purchase and closes the minute. TryBuyCheapest gathers an Offer
 * for the floors, buys the lowest and adds its price to m_SpentThisMinute, which AfterFrame needs
 * to work out income. The purchase comes before the minute's row, so one made in a minute's last
 * frame still counts in that minute.
 */
#include "AutoPlayer.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/GameManager.h"
#include "core/managers/WalletManager.h"
#include "game/chapter/ChapterController.h"
#include "game/floors/CentralAirport.h"
#include "game/floors/ProductionStationIncremental.h"
#include "game/floors/UICentralAirportUnlockWindow.h"
#include "game/managers/CustomerManager.h"
#include "game/stages/StageController.h"
#include "game/ui/gameplay/UIPopupConversation.h"

#include <DB_Currency.h>
#include <DB_Incremental.h>
#include <DB_PlayerProgress.h>
#include <engine/FrameLoop.h>
#include <engine/Input.h>
#include <engine/Log.h>
#include <engine/Time.h>

#include <fmt/format.h>

#include <algorithm>

namespace Hotel
{
namespace
{

using QF::Core::Managers::GameManager;
using QF::Game::Components::Stations::Production::CentralAirport;

// A simulated minute at 60 frames a second.
constexpr std::int64_t kFramesPerMinute = 60 * 60;

// Null until the wallet manager exists and holds a cash balance, so callers test it on each use.
QF::Core::Data::Local::Wallet::CurrencyBalance* Cash()
{
    auto* wallet = QF::Core::Managers::WalletManager::Instance();
    return wallet != nullptr ? wallet->GetCurrencyBalance(DB_Currency::E_Cash()) : nullptr;
}

bool StoryShown()
{
    const auto* popup = QF::Game::UI::Gameplay::UIPopupConversation::Instance();
    return popup != nullptr && popup->IsVisible();
}

bool InGame()
{
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->InitState == GameManager::eInitState::Initialized &&
           game->GameState == GameManager::eGameState::Game;
}

// What a purchase would cost and how it is made.
struct Offer
{
    CentralAirport* Floor = nullptr;
    bool Unlock = false;
    Db::BigInteger Cost;
};

// The floor's next purchase as its window offers it; none when its window would not.
std::optional<Offer> OfferOf(CentralAirport& _floor)
{
    auto* levels = _floor.IncrementalController();
    // No controller or no further value means no offer, for locked and open floors alike.
    const auto next = levels != nullptr ? levels->GetNextIncrementalValue() : nullptr;
    if (next == nullptr)
        return std::nullopt;
    if (_floor.IsLocked())
    {
        // The unlock window shows its buy button only while shown and once the player's level is enough.
        const auto* window = _floor.UnlockWindow.Get();
        // With m_FloorIndex 3, level 2 gives no offer and level 3 does.
        if (window == nullptr || !window->IsVisible() ||
            DB_PlayerProgress::E_Default()->CurrentPlayerLevel() < _floor.m_FloorIndex)
            return std::nullopt;
    }
    // A locked floor is priced by its next incremental value just as a level is, so both kinds
    // compare directly in TryBuyCheapest.
    return Offer{&_floor, _floor.IsLocked(), next->Cost()};
}

} // namespace

// A lost hook is added again, but a live one is kept, since a second would run Tap twice a frame.
// The hook captures this, so the player must stay at its address while frames run.
void AutoPlayer::BeforeFrame()
{
    // The frame's input is set in its input phase (the frame's start clears the presses of the last one).
    if (m_InputHook == 0 || !Engine::FrameLoop::HasHook(m_InputHook))
        m_InputHook = Engine::FrameLoop::AddHook(Engine::eFramePhase::Input, [this] { Tap(); });
}

void AutoPlayer::Tap()
{
    // A tap is a press in one frame and a release in the next, in the middle of the screen (the story
    // panel takes every tap while it shows).
    if (m_MouseDown)
    {
        // The release is tested before the story, so a press is let go even when the popup has
        // closed in between.
        Engine::Input::SetMouseButton(0, false);
        m_MouseDown = false;
    }
    else if (StoryShown())
    {
        // The position is set first, so the press lands in the middle.
        Engine::Input::SetMousePosition({static_cast<float>(Engine::Screen::width()) / 2.0f,
                                         static_cast<float>(Engine::Screen::height()) / 2.0f});
        Engine::Input::SetMouseButton(0, true);
        m_MouseDown = true;
        ++m_Report.StoryTaps;
    }
}

void AutoPlayer::AfterFrame()
{
    auto* cash = Cash();
    if (cash == nullptr)
        return;
    if (!m_Started)
    {
        // The first balance seen is the baseline, so the starting cash does not count as income.
        m_Started = true;
        m_MinuteStartCash = cash->Amount();
    }
    if (!m_Report.LowestCash || cash->Amount() < *m_Report.LowestCash)
        m_Report.LowestCash = cash->Amount();
    if (const auto* guests = QF::Game::Managers::CustomerManager::Instance())
        m_Report.MostGuestsAlive = std::max(m_Report.MostGuestsAlive, guests->CurrentCustomerCount());
    // TryBuyCheapest stands before the FirstPurchaseSeconds test on purpose: the other way round,
    // short-circuiting would stop all buying after the first purchase.
    if (InGame() && !StoryShown() && TryBuyCheapest() && !m_Report.FirstPurchaseSeconds)
        m_Report.FirstPurchaseSeconds = Engine::Time::time();

    // Frame 0 also divides evenly and is left out; frame 7200 closes minute 2.
    const std::int64_t frame = Engine::Time::frameCount();
    if (frame > 0 && frame % kFramesPerMinute == 0)
    {
        const Db::BigInteger now = cash->Amount();
        Minute minute;
        minute.Index = static_cast<int>(frame / kFramesPerMinute);
        minute.Cash = now;
        // From 100 to 70 with 50 spent gives 70 - 100 + 50 = 20 earned.
        minute.Income = now - m_MinuteStartCash + m_SpentThisMinute;
        m_Report.Curve.push_back(minute);
        m_MinuteStartCash = now;
        m_SpentThisMinute = 0;
    }
}

bool AutoPlayer::TryBuyCheapest()
{
    const auto* chapter = QF::Game::Components::Chapter::ChapterController::Instance();
    auto* cash = Cash();
    if (chapter == nullptr || cash == nullptr)
        return false;
    // With 40 cash and prices 50, 30 and 30, the 50 is dropped and the first 30 stays, as an equal
    // price does not replace it.
    std::optional<Offer> best;
    for (const auto& stage : chapter->m_ListStageController)
        if (stage)
            for (const auto& entry : stage->centralAirports)
                if (CentralAirport* floor = entry.Get())
                    if (auto offer = OfferOf(*floor);
                        offer && offer->Cost <= cash->Amount() && (!best || offer->Cost < best->Cost))
                        best = std::move(offer);
    if (!best)
        return false;
    bool bought = false;
    if (best->Unlock)
    {
        // As the unlock window's button: the floor's unlock, then the window hides.
        bought = best->Floor->UnlockStation();
        if (bought)
            if (auto* window = best->Floor->UnlockWindow.Get())
                window->Hide(true);
    }
    else if (auto* levels = best->Floor->IncrementalController())
        bought = levels->Increment();
    // A refused purchase leaves the report and the minute's spending untouched; AfterFrame simply
    // asks again next frame.
    if (!bought)
        return false;
    // The price was noted in the offer before buying, when the next value was still the one being
    // bought.
    m_SpentThisMinute += best->Cost;
    ++m_Report.Purchases;
    Engine::Debug::Log(fmt::format("autoplay: bought {0} of {1} for {2}",
                                   best->Unlock ? "the floor" : "a level", best->Floor->name(),
                                   Db::BigInt::ToString(best->Cost)));
    return true;
}

std::string AutoPlayer::FormatCurve(const std::vector<Minute>& _curve)
{
    // Header and rows share the same widths, so they must change together; an empty curve gives
    // the header alone.
    std::string text = fmt::format("  {0:>6} {1:>14} {2:>14}\n", "minute", "cash", "income/min");
    for (const Minute& row : _curve)
        text += fmt::format("  {0:>6} {1:>14} {2:>14}\n", row.Index, Db::BigInt::ToString(row.Cash),
                            Db::BigInt::ToString(row.Income));
    return text;
}

} // namespace Hotel
