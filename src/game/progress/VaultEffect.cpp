/*
 * Looks up the effect value of an unlocked vault item of a given kind, and offers a helper that
 * applies it as a factor.
 */
#include "game/progress/VaultEffect.h"

#include <DB_VaultItem.h>
#include <DB_VaultItemUpgrade.h>

namespace QF::Game::Components::PlayerProgress
{

std::optional<double> VaultEffect(eVaultItemEffectType _kind)
{
    const auto item = DB_VaultItem::FindEntity([_kind](const DB_VaultItem& _item)
                                               { return _item.IsUnlocked() && _item.Effect() == _kind; });
    // An empty result means no effect, which differs from an effect of 0: TimesVaultEffect keeps
    // the base for the first and returns 0 for the second.
    if (!item)
        return std::nullopt;
    const Db::Value current = item->CurrentUpgrade();
    const auto* row = current.TryGet<Db::RowPtr>();
    const auto upgrade = row != nullptr ? Db::RowAs<DB_VaultItemUpgrade>(*row) : nullptr;
    if (!upgrade)
        return std::nullopt;
    return upgrade->Effect();
}

float TimesVaultEffect(float _base, eVaultItemEffectType _kind)
{
    const auto effect = VaultEffect(_kind);
    return effect ? _base * static_cast<float>(*effect) : _base;
}

} // namespace QF::Game::Components::PlayerProgress
