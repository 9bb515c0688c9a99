#pragma once

#include <db/BigInteger.h>

#include <optional>
#include <string>
#include <vector>

namespace Hotel
{

// One row of the autoplay curve.
struct AutoPlayMinute
{
    int Index = 0; // 1 for the first minute
    Db::BigInteger Cash;
    // Cash earned in the minute: the change of the balance plus what the player spent.
    Db::BigInteger Income;
};

// What an autoplay run did.
struct AutoPlayReport
{
    std::vector<AutoPlayMinute> Curve;
    // Simulated seconds at the first purchase; none when it bought nothing.
    std::optional<double> FirstPurchaseSeconds;
    int Purchases = 0;
    int StoryTaps = 0;
    // Watched after every frame from the first: the lowest cash balance and the most guests alive at once
    // (the investor not counted).
    std::optional<Db::BigInteger> LowestCash;
    int MostGuestsAlive = 0;
};

// --autoplay: a scripted greedy player. It taps through the story whenever the conversation popup shows;
// otherwise, in game state Game, it buys as soon as it can the cheapest affordable of: the next level of an
// open floor, or a locked floor whose unlock window shows its buy button (the player's level reaches the
// floor's). It buys through the floors' own operations, as the floor windows do; slots open with the levels.
// It also keeps the curve: cash and income at the end of every simulated minute.
class AutoPlayer
{
public:
    using Minute = AutoPlayMinute;
    using Report = AutoPlayReport;

    // Before a frame runs: makes sure the story taps are given in the frames' input phase.
    void BeforeFrame();
    // After a frame ran: at most one purchase, and the minute's row when a minute has ended.
    void AfterFrame();
    const Report& Result() const { return m_Report; }

    // The report of the last run that played (kept after its shutdown, for the summary and tests).
    static const Report& LastReport() { return s_LastReport; }
    static void SetLastReport(const Report& _report) { s_LastReport = _report; }
    // The curve as a table: a header line, then "minute cash income" per row.
    static std::string FormatCurve(const std::vector<Minute>& _curve);

private:
    bool TryBuyCheapest();
    // In the input phase: the story tap's press or release.
    void Tap();

    Report m_Report;
    bool m_MouseDown = false;
    int m_InputHook = 0;
    Db::BigInteger m_MinuteStartCash;
    Db::BigInteger m_SpentThisMinute;
    bool m_Started = false;
    static inline Report s_LastReport;
};

} // namespace Hotel
