#pragma once

#include <DB_CurrencyBalance.h>
#include <DB_PlayerLevel.h>
#include <DB_PlayerProgress.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace TestSupport
{

// The star balance that reaches exactly `_level` levels of the PlayerLevel rows.
inline void SetPlayerLevel(int _level)
{
    std::vector<Db::BigInteger> thresholds;
    DB_PlayerLevel::ForEachEntity([&](DB_PlayerLevel& _row) { thresholds.push_back(_row.XP()); });
    std::ranges::sort(thresholds);
    ASSERT_GE(thresholds.size(), static_cast<std::size_t>(_level + 1));
    DB_CurrencyBalance::E_Star()->SetAmount(thresholds[static_cast<std::size_t>(_level - 1)]);
    ASSERT_EQ(DB_PlayerProgress::E_Default()->CurrentPlayerLevel(), _level);
}

} // namespace TestSupport
