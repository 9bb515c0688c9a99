// What the generated classes have and lack, checked when this file compiles.

#include "DB_Currency.h"
#include "DB_Item.h"
#include "DB_ItemPart.h"
#include "DB_PlayerProgress.h"
#include "DB_ViewReward.h"
#include "MB_CurrencyBalance.h"
#include "MB_Item.h"

#include "db/RowBindingComponent.h"

#include <type_traits>

namespace
{

// Writers: none for children, picture, object template, coded and formula columns.
template <class T> constexpr bool kSetsTitle = requires(T& _t)
{
    _t.SetTitle(std::string());
};
template <class T> constexpr bool kSetsParts = requires(T& _t)
{
    _t.SetParts(DB_ItemPart::List());
};
template <class T> constexpr bool kSetsIcon = requires(T& _t)
{
    _t.SetIcon(Db::PictureRef());
};
template <class T> constexpr bool kSetsPrefab = requires(T& _t)
{
    _t.SetPrefab(Db::ObjectTemplateRef());
};
template <class T> constexpr bool kSetsIsCheap = requires(T& _t)
{
    _t.SetIsCheap(true);
};
template <class T> constexpr bool kSetsMultiplier = requires(T& _t)
{
    _t.SetMultiplier(1.0f);
};

static_assert(kSetsTitle<DB_Item> && kSetsTitle<MB_Item>);
static_assert(!kSetsParts<DB_Item> && !kSetsParts<MB_Item>);
static_assert(!kSetsIcon<DB_Item> && !kSetsIcon<MB_Item>);
static_assert(!kSetsPrefab<DB_Item> && !kSetsPrefab<MB_Item>);
static_assert(!kSetsIsCheap<DB_Item> && !kSetsIsCheap<MB_Item>);
static_assert(!kSetsMultiplier<DB_Item> && !kSetsMultiplier<MB_Item>);

// _Add/_Remove only for multiple relations to one table, not for a view or any-table list.
template <class T> constexpr bool kAddsRelated = requires(T& _t, const DB_Item& _row)
{
    _t.Related_Add(_row);
};
template <class T> constexpr bool kAddsBundle = requires(T& _t, const DB_Item& _row)
{
    _t.Bundle_Add(_row);
};
template <class T> constexpr bool kAddsAnything = requires(T& _t, const DB_Item& _row)
{
    _t.Anything_Add(_row);
};
static_assert(kAddsRelated<DB_Item> && !kAddsBundle<DB_Item> && !kAddsAnything<DB_Item>);

// No inbound query for an owner relation (ItemPart.Item, ActiveBoost.PlayerProgress) or the any-table
// relation (Item.Anything).
template <class T> constexpr bool kPartsPointHere = requires(T& _t)
{
    _t.RelatedItemPartListUsingItemRelation();
};
template <class T> constexpr bool kBoostsPointHere = requires(T& _t)
{
    _t.RelatedActiveBoostListUsingPlayerProgressRelation();
};
template <class T> constexpr bool kAnythingPointsHere = requires(T& _t)
{
    _t.RelatedItemListUsingAnythingRelation();
};
template <class T> constexpr bool kBundlesPointHere = requires(T& _t)
{
    _t.RelatedItemListUsingBundleRelation();
};
static_assert(!kPartsPointHere<DB_Item> && !kBoostsPointHere<DB_PlayerProgress>);
static_assert(!kAnythingPointsHere<DB_Currency> && !kAnythingPointsHere<DB_PlayerProgress>);
static_assert(kBundlesPointHere<DB_Currency> && kBundlesPointHere<DB_Item> && kBundlesPointHere<MB_Item>);

// Binding components have the properties but no finders, named rows or row creation.
template <class T> constexpr bool kFinds = requires
{
    T::FindEntity({});
};
template <class T> constexpr bool kCreates = requires
{
    T::NewEntity();
};
template <class T> constexpr bool kNamesCash = requires
{
    T::E_Cash();
};
template <class T> constexpr bool kCounts = requires
{
    T::CountEntities();
};
static_assert(kFinds<DB_CurrencyBalance> && kCreates<DB_CurrencyBalance> && kNamesCash<DB_CurrencyBalance>);
static_assert(!kFinds<MB_CurrencyBalance> && !kCreates<MB_CurrencyBalance> &&
              !kNamesCash<MB_CurrencyBalance> && !kCounts<MB_CurrencyBalance>);

// Class layout: view members implement the view; nested tables take a typed owner.
static_assert(std::is_base_of_v<DB_ViewReward, DB_Currency> && std::is_base_of_v<DB_ViewReward, DB_Item>);
static_assert(!std::is_base_of_v<DB_ViewReward, DB_CurrencyBalance>);
static_assert(std::is_base_of_v<Db::RowBindingComponent, MB_CurrencyBalance>);
static_assert(std::is_base_of_v<Db::RowReference<DB_Item>, DB_Item_RC>);
template <class T, class TOwner> constexpr bool kOwnedBy = requires(const TOwner& _owner)
{
    T::NewEntity(_owner);
};
static_assert(kOwnedBy<DB_ItemPart, DB_Item> && !kOwnedBy<DB_ItemPart, DB_Currency> &&
              !kOwnedBy<DB_Item, DB_Item>);

} // namespace
