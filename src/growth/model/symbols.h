#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "equipment/model/forge.h"
#include "frame/model/table.h"
#include "growth/model/symbol_bonus.h"
#include "units/model/char_name.h"

// A symbol is the one thing that a mercenary can wear. Each mercenary has a bag of its own for them.

enum class SubOption { AddGold, AtkUp, AtsUp, RanUp, CriRateUp, CriDamgUp, NumOf };
enum class CharItemType { Symbol, NumOf };

inline constexpr int p_ItemBagMaxSize = 16;
inline constexpr int kMaxSymbolOptions = 3;

inline constexpr std::string_view p_AllCharBagList_HKEY = "p_AllCharBagList_HKEY";
inline constexpr std::string_view p_CharCollectionList_HKEY = "p_CharCollectionList_HKEY";

struct ItemClass {
    bool m_IsEquip = false;
    CharItemType m_Type = CharItemType::NumOf;
    CHAR_NAME m_Char = CHAR_NAME::NumOf;
    int m_Upgarde = 0;  // its level
    std::vector<SubOption> m_SubOptionList;
    bool m_IsLock = false;

    bool operator==(const ItemClass&) const = default;

    // Whether it may be sold, used up or registered.
    bool spare() const { return !m_IsEquip && !m_IsLock; }
    // The frame that it is drawn in, which tells how many sub-options it has.
    Rarity rarity() const;

    static void stored_fields(auto visit) {
        visit("m_IsEquip", &ItemClass::m_IsEquip);
        visit("m_Type", &ItemClass::m_Type);
        visit("m_Char", &ItemClass::m_Char);
        visit("m_Upgarde", &ItemClass::m_Upgarde);
        visit("m_SubOptionList", &ItemClass::m_SubOptionList);
        visit("m_IsLock", &ItemClass::m_IsLock);
    }
};

using Symbol = ItemClass;
using SymbolBag = std::vector<Symbol>;
using SymbolBags = std::vector<SymbolBag>;  // by CHAR_NAME

// MercenaryUpgradePercent; the row is the level to be left, and the key the chance of success.
enum class SymbolLevelCol { Ore, Gold, AttackGain, SaleOre };

struct SymbolTables {
    Table m_CharSymbolSubOptionList;
    Table m_CharSymbolMainOptionList;
    Table m_CharSymbolUpgradePercentList;
    Table m_RandomBoxSoldierSymbolList;
    Table m_SellSoldierSymbolRandomBoxPointList;
    Table m_SoldierSkinInfoList;
    Table m_GetMethodSymbolInfoList;

    void ReadTables();

    int max_level() const { return static_cast<int>(m_CharSymbolUpgradePercentList.size()); }
    // The attack that the upgrades up to this level have added.
    std::int64_t CalcSymbolMainOption(int level) const;
    std::int64_t attack(CHAR_NAME owner, int level) const;
    // Where the symbol is found: two texts.
    const std::string& ReturnItemValue(CHAR_NAME owner, int index) const;

    std::string option_value_text(SubOption option) const;
    std::string option_text(SubOption option) const;  // "사거리 0.5 증가"
};

std::string symbol_name(CHAR_NAME owner);
std::string symbol_picture(CHAR_NAME owner);

// What is stored, as far as these tables can show it. It may be fewer bags than there are mercenaries, or none.
SymbolBags load_symbol_bags(const SymbolTables& tables);
// Moves each worn symbol to the front first. The others keep their order, since the screen holds positions.
void save_symbol_bags(SymbolBags& bags);
std::vector<bool> load_symbol_collection();
void save_symbol_collection(const std::vector<bool>& flags);

bool has_room(const SymbolBag& bag);
// -1 when nothing is worn.
int worn_position(const SymbolBag& bag);
CharEquipItemAddStatClass symbol_bonus(const SymbolTables& tables, const SymbolBag& bag);

// `roll` is from 1 to 10000.
int sub_option_count(const SymbolTables& tables, int roll);
// Draws an owner and puts a new symbol into its bag; none if that bag is full.
std::optional<Symbol> add_random_symbol(const SymbolTables& tables, SymbolBags& bags);
// The same, always with every sub-option line filled.
std::optional<Symbol> add_special_symbol(SymbolBags& bags);

// Takes the symbol off if it is worn; otherwise puts it on in place of any other.
void toggle_worn(SymbolBag& bag, int position);
void remove_symbols(SymbolBag& bag, std::span<const int> positions);

UpgradeOffer symbol_upgrade_offer(const SymbolTables& tables, const Symbol& symbol, bool lucky_coin);
SaleProceeds sale_proceeds(const SymbolTables& tables, const SymbolBag& bag, std::span<const int> positions);
bool can_inherit(const Symbol& material, const Symbol& target);
