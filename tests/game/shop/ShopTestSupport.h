#pragma once

#include "core/data/PlayerDataSo.h"

#include <DB_PurchasedShopItem.h>
#include <DB_ShopItem.h>
#include <db/Base64.h>
#include <db/GameDatabase.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

// The save file's "Default" slot, loaded over the running state: what a restart would find.
inline void LoadTheSaveFile()
{
    std::ifstream in(QF::Core::Data::PlayerDataSo::SavePath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const auto bytes = Db::Base64Decode(text.str());
    ASSERT_TRUE(bytes.has_value());
    ASSERT_TRUE(Db::GameDatabase::Instance().LoadSlot("Default", *bytes, {"Remote"}));
}

// The purchase count of the item's record; -1 without a record.
inline int RecordCount(const std::string& _item)
{
    const auto item = DB_ShopItem::GetEntity(_item);
    const auto record = DB_PurchasedShopItem::FindEntity([&](const DB_PurchasedShopItem& _row)
                                                         { return Db::SameRow(_row.Item(), item); });
    return record ? record->PurchasedAmount() : -1;
}
