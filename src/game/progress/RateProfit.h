#pragma once

namespace QF::Game::Components::PlayerProgress
{

// The hotel rating's cash-profit percentage (10 = +10 %): the sum of ProfitValue of the rating's RateData
// rows whose MinMaxValue band (both ends inclusive) holds the current chapter's RateValue; 0 without a
// current chapter.
float RateProfit();

} // namespace QF::Game::Components::PlayerProgress
