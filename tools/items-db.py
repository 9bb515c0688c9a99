#!/usr/bin/env python3
"""Writes data/db/items.json: the character item, loot box, vault and boost tables of the game database.

The schema, the enums, the save-slot entries and every design row are written out by this script; ids
already in the part are kept (tables by name, columns by table and name, rows by table and name), and
anything new gets a fresh id from tools/db-ids. Rows of one table therefore need unique names here, and
a row or column that changes its name keeps its id only through RENAMED (other parts refer to row ids).

  tools/items-db.py                     rewrite data/db/items.json in place
  tools/items-db.py --out FILE          write FILE instead (ids are still read from data/db/items.json)

Formulas of the generated rows:
- Rarity steps: level i (0-based) is reached at XP 100 * i * (i + 1) / 2 (0, 100, 300, 600, ...); a rarity
  has `levels` steps, and ProfitMultiplier rises linearly from `first` to `last` (3 decimals). The last
  profit of Mythic is 0.25, so four top items add up to 1.0 at most.
- Vault steps: step k of item i costs Cost = round5(base_i * (k + 1)) gems, base_i = 20 + 15 * i; step 0
  is the unlock price. Only the first upgrade (step 1) can also be paid with a rewarded ad.
"""

import argparse
import importlib.machinery
import importlib.util
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PART = os.path.join(ROOT, "data", "db", "items.json")
DATA = os.path.join(ROOT, "data")

# Columns and rows renamed after they got their ids: (table, new name) -> old name.
RENAMED_COLUMNS = {("VaultItem", "ItemUpgrade"): "VaultItemUpgrade"}
RENAMED_ROWS = {}


def load_db_ids():
    path = os.path.join(ROOT, "tools", "db-ids")
    loader = importlib.machinery.SourceFileLoader("db_ids", path)
    module_spec = importlib.util.spec_from_loader("db_ids", loader)
    module = importlib.util.module_from_spec(module_spec)
    loader.exec_module(module)
    return module


def slug(text):
    """Placeholder-art key words: lower case joined by '-'."""
    words = "".join(c.lower() if c.isalnum() else " " for c in text).split()
    return "-".join(words)


def icon(text):
    return "icon/" + slug(text)


def prefab(text):
    return "prefab/" + slug(text)


# ----------------------------------------------------------------------------------------------- enums

ENUMS = [
    ("eBoostEffectType", ["OneTime", "TimeBased", "Forever"]),
    ("eEffectType", ["Multiply", "Chance", "Currency", "Seconds", "Minutes", "Hours"]),
    ("eVaultItemEffectType", ["TipChance", "CashBoostRate", "InvestorGemOfferChance", "OfflineEarningMaxMinute",
                              "OrderTakeSpeed", "CashBoostDuration", "TipRate", "OfflineEarningRewardRate",
                              "CustomerWalkSpeed", "InvestorRewardRate", "StageStartCash", "BoardingSpeed",
                              "WorkerWorkSpeed"]),
]

# ---------------------------------------------------------------------------------------------- schema
# (name, kind, parameters) per column, in class order; "name" (rowName) comes first in every table.


def col(name, kind, **parameters):
    return dict(name=name, kind=kind, **parameters)


def coded(name, value_type, calculator):
    return col(name, "coded", valueType=value_type, calculator=calculator)


def formula(name, value_type, table):
    return col(name, "formula", valueType=value_type, formula=f"{table}.{name}")


def owner(table):
    return col(table, "relation", target=table, owner=True)


SCHEMA = {
    "Boost": [
        col("BaseMultiplier", "float"),
        col("BaseDuration", "float", comment="minutes; 0 for boosts without a duration"),
        col("DurationVaultEffect", "relation", target="VaultItem"),
        col("MultiplierVaultEffect", "relation", target="VaultItem"),
        formula("Multiplier", "float", "Boost"),
        formula("Duration", "float", "Boost"),
        col("BoostType", "relation", target="BoostType"),
        col("BoostEffectType", "enum", enum="eBoostEffectType"),
    ],
    "BoostOfferPopup": [
        col("Boost", "relation", target="Boost"),
        col("IsActive", "bool", default=True),
        col("Chance", "int", comment="weight in the offer pool; 0 or below leaves the row out"),
    ],
    "BoostType": [
        col("DefaultIcon", "picture"),
        col("Description", "longText"),
    ],
    "CharacterItem": [
        col("DefaultIcon", "picture"),
        col("CharacterItemType", "relation", target="CharacterItemType"),
        col("CharacterItemRarity", "relation", target="CharacterItemRarity"),
        col("CharacterItemCharacterBuffs", "children", target="CharacterItemCharacterBuffs"),
        col("CharacterItemWorkerBuffs", "children", target="CharacterItemWorkerBuffs"),
    ],
    "CharacterItemBluePrint": [
        col("CharacterItem", "relation", target="CharacterItem"),
        col("RequiredCharacterItems", "relationList", target="CharacterItem",
            comment="one entry per consumed copy; repeats allowed"),
        coded("CharacterItemRarity", "untyped", "CalculateCharacterItemBluePrintRarity"),
    ],
    "CharacterItemBuffType": [
        col("EffectType", "enum", enum="eEffectType"),
        col("Description", "string", comment="format of a buff line with one {0}"),
    ],
    "CharacterItemRarity": [
        col("DefaultIcon", "picture"),
        col("Color", "color", default=[1, 1, 1, 1]),
        col("CharacterItemRarityUpgrade", "children", target="CharacterItemRarityUpgrade"),
    ],
    "CharacterItemType": [
        col("DefaultIcon", "picture"),
    ],
    "LootBox": [
        col("DefaultIcon", "picture"),
        col("Prefab", "objectTemplate"),
        col("LootBoxContent", "children", target="LootBoxContent"),
        col("ItemCount", "int", default=1),
        coded("TotalWeight", "int", "CalculateLootBoxTotalWeight"),
    ],
    "MainCharacterEquipment": [
        col("AllowedType", "relation", target="CharacterItemType"),
        col("EquippedCharacterItem", "relation", target="MainCharacterItemInventory"),
    ],
    "MainCharacterItemInventory": [
        col("Item", "viewRelation", view="ViewMainCharacterInventoryItem"),
        coded("IsEquipped", "bool", "CalculateMainCharacterItemEquipped"),
        col("CurrentXP", "int"),
        coded("CurrentLevel", "int", "CalculateMainCharacterItemLevel"),
        coded("NextLevelXP", "int", "CalculateMainCharacterItemNextLevelXp"),
        coded("PrevLevelXP", "int", "CalculateMainCharacterItemPrevLevelXp"),
        coded("SalvageXP", "int", "CalculateMainCharacterItemSalvageXp"),
        coded("CurrentAP", "float", "CalculateMainCharacterItemCurrentAP"),
        col("IsUserClicked", "bool"),
    ],
    "MainCharacterLootBoxInventory": [
        col("LootBox", "relation", target="LootBox"),
    ],
    "VaultItem": [
        col("IsActive", "bool", default=True),
        col("DefaultIcon", "picture"),
        col("Effect", "enum", enum="eVaultItemEffectType"),
        col("EffectType", "enum", enum="eEffectType"),
        col("Description", "longText", comment="format with one {0} for the current step's value"),
        coded("UnlockCost", "untyped", "CalculateUnlockCost"),
        col("ItemUpgrade", "children", target="VaultItemUpgrade"),
        col("CurrentUpgradeLevel", "int", default=-1, comment="below 0 while locked, else the current step"),
        coded("IsUnlocked", "bool", "CalculateIsUnlocked"),
        formula("CurrentUpgrade", "untyped", "VaultItem"),
        formula("NextUpgrade", "untyped", "VaultItem"),
        col("CanUnlockWithRewarded", "bool"),
    ],
    "ActiveBoost": [
        owner("PlayerProgress"),
        col("Boost", "relation", target="Boost"),
        col("StartTime", "dateTime"),
        col("EndTime", "dateTime"),
        col("IsForever", "bool"),
        col("Parameters", "hashtable"),
    ],
    "CharacterItemCharacterBuffs": [
        owner("CharacterItem"),
        col("BuffType", "relation", target="CharacterItemBuffType"),
        col("BuffValue", "float", comment="percent"),
    ],
    "CharacterItemRarityUpgrade": [
        owner("CharacterItemRarity"),
        col("XP", "int"),
        col("ProfitMultiplier", "float", comment="fraction of all profit; 0.25 is +25 %"),
    ],
    "CharacterItemWorkerBuffs": [
        owner("CharacterItem"),
        col("BuffType", "relation", target="CharacterItemBuffType"),
        col("BuffValue", "float", comment="percent"),
    ],
    "LootBoxContent": [
        owner("LootBox"),
        col("Reward", "viewRelation", view="ViewReward"),
        col("Chance", "int", comment="weight: places in the draw pool"),
    ],
    "VaultItemUpgrade": [
        owner("VaultItem"),
        col("Cost", "bigInteger", default="0", comment="gems"),
        col("Effect", "double"),
        col("CanUpgradeWithRewarded", "bool"),
    ],
}

# Catalogue order: the top-level tables, then the nested ones.
TABLE_ORDER = ["Boost", "BoostOfferPopup", "BoostType", "CharacterItem", "CharacterItemBluePrint",
               "CharacterItemBuffType", "CharacterItemRarity", "CharacterItemType", "LootBox",
               "MainCharacterEquipment", "MainCharacterItemInventory", "MainCharacterLootBoxInventory",
               "VaultItem", "ActiveBoost", "CharacterItemCharacterBuffs", "CharacterItemRarityUpgrade",
               "CharacterItemWorkerBuffs", "LootBoxContent", "VaultItemUpgrade"]

OWNERS = {"ActiveBoost": "PlayerProgress", "CharacterItemCharacterBuffs": "CharacterItem",
          "CharacterItemRarityUpgrade": "CharacterItemRarity", "CharacterItemWorkerBuffs": "CharacterItem",
          "LootBoxContent": "LootBox", "VaultItemUpgrade": "VaultItem"}

# --------------------------------------------------------------------------------------------- slots

SLOTS = {
    "Default": [
        {"table": "ActiveBoost", "missingRows": "create",
         "columns": ["name", "PlayerProgress", "Boost", "StartTime", "EndTime", "IsForever", "Parameters"]},
        {"table": "MainCharacterItemInventory", "missingRows": "create",
         "columns": ["name", "Item", "CurrentXP", "IsUserClicked"]},
        {"table": "MainCharacterLootBoxInventory", "missingRows": "create", "columns": ["name", "LootBox"]},
        {"table": "MainCharacterEquipment", "columns": ["EquippedCharacterItem"]},
        {"table": "VaultItem", "columns": ["CurrentUpgradeLevel"]},
    ],
    "Remote": [
        {"table": "Boost", "columns": ["BaseMultiplier", "BaseDuration"]},
        {"table": "BoostOfferPopup", "columns": ["IsActive", "Chance"]},
        {"table": "LootBox", "columns": ["ItemCount"]},
        {"table": "LootBoxContent", "columns": ["Chance"]},
        {"table": "VaultItem", "columns": ["CanUnlockWithRewarded"]},
        {"table": "VaultItemUpgrade", "columns": ["Cost", "Effect", "CanUpgradeWithRewarded"]},
        {"table": "CharacterItemRarityUpgrade", "columns": ["XP", "ProfitMultiplier"]},
        {"table": "CharacterItemCharacterBuffs", "columns": ["BuffValue"]},
        {"table": "CharacterItemWorkerBuffs", "columns": ["BuffValue"]},
    ],
}

# ------------------------------------------------------------------------------------------ design rows
# Relation values are written as ("Table", "row name") and resolved to row ids below.

NAMED_ROWS = {
    "Boost": ["AdBoost", "Boost x2", "Boost x5", "All Profit x2", "Investor", "Plane Speed x2", "Plane Speed x3",
              "Plane Speed x2 Forever", "Tip Rate x2", "Tip Rate x3", "Tip Chance x2", "Tip Chance x3",
              "AdBoost Offer x3", "AdBoost Offer x4"],
    "BoostType": ["CashProfit", "PlaneSpeed", "Investor", "TipRate", "TipChance", "CollectAllTip"],
    "CharacterItemBuffType": ["DoubleCash", "WalkSpeed", "ClickWalkSpeed", "WorkSpeed"],
    "CharacterItemRarity": ["Common", "Rare", "Epic", "Legendary", "Ultimate", "Mythic"],
    "CharacterItemType": ["Tool", "Body", "Head", "Plane"],
    "MainCharacterEquipment": ["Head", "Body", "Tool_Left", "Tool_Right"],
}


def ref(table, name):
    return (table, name)


BOOST_TYPES = [
    ("CashProfit", "Multiplies the cash every guest pays for a visit."),
    ("PlaneSpeed", "Your staff walk faster between guests and stations."),
    ("Investor", "An investor drops by with a generous offer."),
    ("TipRate", "Guests leave bigger tips."),
    ("TipChance", "Guests leave tips more often."),
    ("CollectAllTip", "Every tip in the hotel is collected at once."),
]

# name: (type, effect kind, base multiplier, base duration in minutes, vault-linked)
BOOSTS = [
    ("AdBoost", "CashProfit", "TimeBased", 2, 5, True),
    ("Boost x2", "CashProfit", "TimeBased", 2, 60, True),
    ("Boost x5", "CashProfit", "TimeBased", 5, 30, True),
    ("All Profit x2", "CashProfit", "Forever", 2, 0, True),
    ("Investor", "Investor", "OneTime", 1, 0, False),
    ("Plane Speed x2", "PlaneSpeed", "TimeBased", 2, 10, False),
    ("Plane Speed x3", "PlaneSpeed", "TimeBased", 3, 5, False),
    ("Plane Speed x2 Forever", "PlaneSpeed", "Forever", 2, 0, False),
    ("Tip Rate x2", "TipRate", "TimeBased", 2, 10, False),
    ("Tip Rate x3", "TipRate", "TimeBased", 3, 5, False),
    ("Tip Chance x2", "TipChance", "TimeBased", 2, 10, False),
    ("Tip Chance x3", "TipChance", "TimeBased", 3, 5, False),
    ("AdBoost Offer x3", "CashProfit", "TimeBased", 3, 10, True),
    ("AdBoost Offer x4", "CashProfit", "TimeBased", 4, 5, True),
]

# title: (boost, active, weight). Tip boosts have no reader in the income and speed calculators, so
# their offers ship switched off (a remote value can turn them on).
BOOST_OFFERS = [
    ("Triple Income", "AdBoost Offer x3", True, 3),
    ("Quadruple Income", "AdBoost Offer x4", True, 1),
    ("Speedy Staff", "Plane Speed x3", True, 2),
    ("Quick Staff", "Plane Speed x2", True, 2),
    ("Big Tippers", "Tip Rate x2", False, 2),
    ("Tip Frenzy", "Tip Rate x3", False, 1),
    ("Lucky Tips", "Tip Chance x2", False, 2),
    ("Tip Shower", "Tip Chance x3", False, 1),
]

BUFF_TYPES = [
    ("DoubleCash", "Chance", "{0} Double Cash Chance"),
    ("WalkSpeed", "Multiply", "{0} Walk Speed"),
    ("ClickWalkSpeed", "Multiply", "{0} Tap Speed-Up"),
    ("WorkSpeed", "Multiply", "{0} Work Speed"),
]

# name: (colour, levels, first profit, last profit)
RARITIES = [
    ("Common", [0.74, 0.76, 0.78, 1], 5, 0.02, 0.06),
    ("Rare", [0.27, 0.56, 1.0, 1], 6, 0.03, 0.09),
    ("Epic", [0.66, 0.32, 0.96, 1], 7, 0.05, 0.12),
    ("Legendary", [1.0, 0.62, 0.12, 1], 8, 0.07, 0.16),
    ("Ultimate", [0.95, 0.26, 0.26, 1], 9, 0.09, 0.2),
    ("Mythic", [0.16, 0.92, 0.84, 1], 10, 0.12, 0.25),
]

# Items of kind "Plane" are left out: no equipment slot takes them.
# name: (kind, rarity, character buffs, worker buffs); buffs as (buff type, percent)
ITEMS = [
    ("Balcony Watcher", "Head", "Common", [("WalkSpeed", 5)], []),
    ("Bellhop Cap", "Head", "Common", [], []),
    ("Concierge Hat", "Head", "Rare", [("WalkSpeed", 10)], []),
    ("Chef Toque", "Head", "Epic", [("WalkSpeed", 15)], [("WalkSpeed", 5)]),
    ("Doorman Top Hat", "Head", "Legendary", [("WalkSpeed", 20)], [("WalkSpeed", 10)]),
    ("Penthouse Crown", "Head", "Mythic", [("WalkSpeed", 30)], [("WalkSpeed", 20)]),
    ("Junior Aviator Dash", "Body", "Common", [("ClickWalkSpeed", 10)], []),
    ("Housekeeping Apron", "Body", "Common", [], []),
    ("Bellhop Jacket", "Body", "Rare", [("ClickWalkSpeed", 20)], []),
    ("Concierge Vest", "Body", "Epic", [("ClickWalkSpeed", 25)], [("WalkSpeed", 5)]),
    ("Manager Suit", "Body", "Legendary", [("ClickWalkSpeed", 35)], [("WalkSpeed", 10)]),
    ("Golden Tuxedo", "Body", "Ultimate", [("ClickWalkSpeed", 50)], [("WalkSpeed", 15)]),
    ("Feather Duster", "Tool", "Common", [("WalkSpeed", 5)], []),
    ("Room Key Ring", "Tool", "Common", [], []),
    ("Service Bell", "Tool", "Rare", [("WalkSpeed", 10)], []),
    ("Luggage Trolley", "Tool", "Rare", [], [("WalkSpeed", 5)]),
    ("Silver Tray", "Tool", "Epic", [("WalkSpeed", 10), ("ClickWalkSpeed", 10)], []),
    ("Master Key", "Tool", "Legendary", [("WalkSpeed", 15)], [("WalkSpeed", 10)]),
    ("Golden Clipboard", "Tool", "Ultimate", [("ClickWalkSpeed", 30)], [("WalkSpeed", 15)]),
    ("Diamond Keycard", "Tool", "Mythic", [("WalkSpeed", 25)], [("WalkSpeed", 20)]),
]

# The blueprint of an item, with the copies forging consumes (one entry per copy).
BLUEPRINTS = [
    ("Concierge Hat", ["Bellhop Cap", "Bellhop Cap"]),
    ("Chef Toque", ["Concierge Hat", "Balcony Watcher", "Bellhop Cap"]),
    ("Doorman Top Hat", ["Chef Toque", "Concierge Hat", "Concierge Hat"]),
    ("Penthouse Crown", ["Doorman Top Hat", "Doorman Top Hat", "Chef Toque"]),
    ("Bellhop Jacket", ["Housekeeping Apron", "Housekeeping Apron"]),
    ("Concierge Vest", ["Bellhop Jacket", "Junior Aviator Dash", "Housekeeping Apron"]),
    ("Manager Suit", ["Concierge Vest", "Bellhop Jacket", "Bellhop Jacket"]),
    ("Golden Tuxedo", ["Manager Suit", "Manager Suit", "Concierge Vest"]),
    ("Service Bell", ["Room Key Ring", "Room Key Ring"]),
    ("Silver Tray", ["Service Bell", "Luggage Trolley", "Feather Duster"]),
    ("Master Key", ["Silver Tray", "Service Bell", "Service Bell"]),
    ("Golden Clipboard", ["Master Key", "Master Key", "Silver Tray"]),
    ("Diamond Keycard", ["Golden Clipboard", "Master Key", "Master Key"]),
]

# name: (draws per opening, contents as (rarity, weight)); weights add up to 100.
LOOT_BOXES = [
    ("Wooden Crate", 1, [("Common", 70), ("Rare", 25), ("Epic", 5)]),
    ("Silver Crate", 2, [("Common", 45), ("Rare", 35), ("Epic", 15), ("Legendary", 5)]),
    ("Golden Crate", 3, [("Rare", 40), ("Epic", 35), ("Legendary", 20), ("Ultimate", 5)]),
    ("Royal Crate", 4, [("Epic", 40), ("Legendary", 35), ("Ultimate", 20), ("Mythic", 5)]),
]

SLOTS_ALLOWED = [("Head", "Head"), ("Body", "Body"), ("Tool_Left", "Tool"), ("Tool_Right", "Tool")]

# Vault items in unlock order: (name, effect, effect type, description, step effects, unlock by ad).
# TipChance, InvestorGemOfferChance and StageStartCash replace the base statistic, so their steps start
# above the base values of StatsBase (10 %, 20 %, 100 cash).
VAULT_ITEMS = [
    ("Tip Jar", "TipChance", "Chance", "Guests leave a tip {0} of the time.", [15, 20, 25, 30, 35], True),
    ("Express Check-In", "BoardingSpeed", "Multiply", "Check-in runs {0} faster.", [1.1, 1.2, 1.35, 1.5, 1.75],
     True),
    ("Generous Guests", "TipRate", "Multiply", "Tips are worth {0}.", [1.25, 1.5, 1.75, 2, 2.5], False),
    ("Night Manager", "OfflineEarningMaxMinute", "Multiply", "Offline earnings last {0} longer.",
     [1.5, 2, 2.5, 3], False),
    ("Night Shift Pay", "OfflineEarningRewardRate", "Multiply", "Offline earnings pay {0}.",
     [1.25, 1.5, 2, 2.5, 3], False),
    ("Staff Training", "WorkerWorkSpeed", "Multiply", "Staff work {0} faster.", [1.1, 1.2, 1.3, 1.45, 1.6],
     False),
    ("Cash Boost Amplifier", "CashBoostRate", "Multiply", "Cash boosts are {0} stronger.",
     [1.1, 1.2, 1.3, 1.4, 1.5], False),
    ("Cash Boost Extender", "CashBoostDuration", "Multiply", "Cash boosts last {0} longer.",
     [1.25, 1.5, 1.75, 2], False),
    ("Investor Lounge", "InvestorRewardRate", "Multiply", "Investors pay {0}.", [1.25, 1.5, 2, 2.5, 3], False),
    ("Investor Gem Deal", "InvestorGemOfferChance", "Chance", "Investors offer gems {0} of the time.",
     [30, 40, 50, 60], False),
    ("Opening Budget", "StageStartCash", "Currency", "Every stage starts with {0} cash.",
     [250, 500, 1000, 2500, 5000], False),
]


def round5(value):
    return int(5 * round(value / 5))


def rarity_steps(levels, first, last):
    steps = []
    for i in range(levels):
        profit = first + (last - first) * i / (levels - 1)
        steps.append((100 * i * (i + 1) // 2, round(profit, 3)))
    return steps


def design_rows():
    """{table: [(row name, values)]} in row order; nested rows give their owner as a reference."""
    rows = {name: [] for name in TABLE_ORDER}
    for name, description in BOOST_TYPES:
        rows["BoostType"].append((name, {"DefaultIcon": icon("boost type " + name), "Description": description}))
    vault_by_effect = {effect: name for name, effect, *_ in VAULT_ITEMS}
    for name, boost_type, kind, multiplier, duration, linked in BOOSTS:
        values = {"BaseMultiplier": multiplier, "BaseDuration": duration}
        if linked:
            values["MultiplierVaultEffect"] = ref("VaultItem", vault_by_effect["CashBoostRate"])
            if kind == "TimeBased":
                values["DurationVaultEffect"] = ref("VaultItem", vault_by_effect["CashBoostDuration"])
        values["BoostType"] = ref("BoostType", boost_type)
        values["BoostEffectType"] = kind
        rows["Boost"].append((name, values))
    for title, boost, active, weight in BOOST_OFFERS:
        rows["BoostOfferPopup"].append((title, {"Boost": ref("Boost", boost), "IsActive": active, "Chance": weight}))
    for name, effect_type, description in BUFF_TYPES:
        rows["CharacterItemBuffType"].append((name, {"EffectType": effect_type, "Description": description}))
    for name, colour, levels, first, last in RARITIES:
        rows["CharacterItemRarity"].append((name, {"DefaultIcon": icon("rarity " + name), "Color": colour}))
        for level, (xp, profit) in enumerate(rarity_steps(levels, first, last), start=1):
            rows["CharacterItemRarityUpgrade"].append(
                (f"{name} Level {level}", {"CharacterItemRarity": ref("CharacterItemRarity", name), "XP": xp,
                                           "ProfitMultiplier": profit}))
    for name in NAMED_ROWS["CharacterItemType"]:
        rows["CharacterItemType"].append((name, {"DefaultIcon": icon("item type " + name)}))
    for name, kind, rarity, character_buffs, worker_buffs in ITEMS:
        rows["CharacterItem"].append((name, {"DefaultIcon": icon("item " + name),
                                             "CharacterItemType": ref("CharacterItemType", kind),
                                             "CharacterItemRarity": ref("CharacterItemRarity", rarity)}))
        for table, buffs in (("CharacterItemCharacterBuffs", character_buffs),
                             ("CharacterItemWorkerBuffs", worker_buffs)):
            for buff_type, value in buffs:
                rows[table].append((f"{name} {buff_type}", {"CharacterItem": ref("CharacterItem", name),
                                                            "BuffType": ref("CharacterItemBuffType", buff_type),
                                                            "BuffValue": value}))
    for item, required in BLUEPRINTS:
        rows["CharacterItemBluePrint"].append(
            (f"{item} Blueprint", {"CharacterItem": ref("CharacterItem", item),
                                   "RequiredCharacterItems": [ref("CharacterItem", r) for r in required]}))
    for name, count, contents in LOOT_BOXES:
        rows["LootBox"].append((name, {"DefaultIcon": icon("loot box " + name), "Prefab": prefab("loot box " + name),
                                       "ItemCount": count}))
        for rarity, weight in contents:
            rows["LootBoxContent"].append((f"{name} {rarity}", {"LootBox": ref("LootBox", name),
                                                                "Reward": ref("CharacterItemRarity", rarity),
                                                                "Chance": weight}))
    for name, allowed in SLOTS_ALLOWED:
        rows["MainCharacterEquipment"].append((name, {"AllowedType": ref("CharacterItemType", allowed)}))
    for index, (name, effect, effect_type, description, effects, by_ad) in enumerate(VAULT_ITEMS):
        rows["VaultItem"].append((name, {"IsActive": True, "DefaultIcon": icon("vault " + name), "Effect": effect,
                                         "EffectType": effect_type, "Description": description,
                                         "CurrentUpgradeLevel": -1, "CanUnlockWithRewarded": by_ad}))
        base = 20 + 15 * index
        for step, value in enumerate(effects):
            rows["VaultItemUpgrade"].append(
                (f"{name} Level {step + 1}", {"VaultItem": ref("VaultItem", name), "Cost": str(round5(base * (step + 1))),
                                              "Effect": value, "CanUpgradeWithRewarded": step == 1}))
    return rows


# ------------------------------------------------------------------------------------------- assembly

class Ids:
    """Ids of the existing part, and fresh ones from tools/db-ids for the rest."""

    def __init__(self, part, used):
        self.db_ids = load_db_ids()
        self.used = used
        self.tables = {}
        self.columns = {}
        self.rows = {}
        for table in part.get("tables", []):
            self.tables[table["name"]] = table["id"]
            for column in table.get("columns", []):
                self.columns[(table["name"], column["name"])] = column["id"]
            for row in table.get("rows", []):
                self.rows.setdefault((table["name"], row["name"]), row["id"])

    def fresh(self):
        return self.db_ids.new_id(self.used)

    def table(self, name):
        return self.tables.get(name) or self.tables.setdefault(name, self.fresh())

    def _lookup(self, known, renamed, key):
        if key not in known and (key[0], renamed.get(key)) in known:
            known[key] = known[(key[0], renamed[key])]
        return known.get(key) or known.setdefault(key, self.fresh())

    def column(self, table, name):
        return self._lookup(self.columns, RENAMED_COLUMNS, (table, name))

    def row(self, table, name):
        return self._lookup(self.rows, RENAMED_ROWS, (table, name))


def ids_of_other_parts(root):
    used = set()
    with open(os.path.join(DATA, "GameDatabase.json"), encoding="utf-8") as file:
        includes = json.load(file).get("include", [])
    for include in includes:
        path = os.path.join(DATA, include)
        if os.path.abspath(path) == PART:
            continue
        with open(path, encoding="utf-8") as file:
            document = json.load(file)
        for table in document.get("tables", []):
            used.add(table["id"])
            used.update(c["id"] for c in table.get("columns", []))
            used.update(r["id"] for r in table.get("rows", []))
    return used


def build(part):
    other = ids_of_other_parts(ROOT)
    ids = Ids(part, set(other))
    ids.used.update(ids.tables.values())
    ids.used.update(ids.columns.values())
    ids.used.update(ids.rows.values())
    clash = other & (set(ids.tables.values()) | set(ids.columns.values()) | set(ids.rows.values()))
    if clash:
        raise SystemExit(f"items.json shares ids with other parts: {sorted(clash)}")

    rows = design_rows()
    for table, names in NAMED_ROWS.items():
        have = [name for name, _ in rows[table]]
        missing = [name for name in names if name not in have]
        if missing:
            raise SystemExit(f"{table}: named rows without a design row: {missing}")

    def resolve(value):
        if isinstance(value, tuple):
            table, name = value
            if all(name != row_name for row_name, _ in rows.get(table, [])):
                raise SystemExit(f"reference to a missing row {table} \"{name}\"")
            return ids.row(table, name)
        if isinstance(value, list) and value and isinstance(value[0], tuple):
            return [resolve(v) for v in value]
        return value

    tables = []
    for name in TABLE_ORDER:
        table = {"name": name, "id": ids.table(name)}
        if name in OWNERS:
            table["owner"] = OWNERS[name]
        if name in NAMED_ROWS:
            table["namedRows"] = NAMED_ROWS[name]
        columns = [{"name": "name", "id": ids.column(name, "name"), "kind": "rowName"}]
        for column in SCHEMA[name]:
            entry = {"name": column["name"], "id": ids.column(name, column["name"])}
            entry.update({k: v for k, v in column.items() if k != "name"})
            columns.append(entry)
        table["columns"] = columns
        seen = set()
        table_rows = []
        for row_name, values in rows[name]:
            if row_name in seen:
                raise SystemExit(f"{name}: row name \"{row_name}\" is used twice")
            seen.add(row_name)
            table_rows.append({"id": ids.row(name, row_name), "name": row_name,
                               "values": {k: resolve(v) for k, v in values.items()}})
        table["rows"] = table_rows
        tables.append(table)

    return {
        "enums": [{"name": name, "values": [{"name": v, "value": i} for i, v in enumerate(values)]}
                  for name, values in ENUMS],
        "tables": tables,
        "slots": [{"name": slot, "tables": entries} for slot, entries in SLOTS.items()],
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=PART, help="file to write (default: the part itself)")
    arguments = parser.parse_args()
    with open(PART, encoding="utf-8") as file:
        part = json.load(file)
    document = build(part)
    temporary = arguments.out + ".tmp"
    with open(temporary, "w", encoding="utf-8") as file:
        json.dump(document, file, indent=2, ensure_ascii=False)
        file.write("\n")
        file.flush()
        os.fsync(file.fileno())
    os.replace(temporary, arguments.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
