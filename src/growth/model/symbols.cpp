/*
 * Keeps the bags of symbols, one bag per mercenary: loads and checks them, adds new random
 * symbols, wears, prices and removes them, and sums what a worn one gives. The figures come from
 * the tables in SymbolTables, which ReadTables must fill before anything else here is asked, since
 * even the check on loading needs the highest level. Most functions name a symbol by its position
 * in its bag, and such positions hold only until the bag is saved or symbols are removed.
 */
#include "growth/model/symbols.h"

#include <algorithm>

#include "engine/core/text.h"
#include "equipment/model/loot.h"
#include "frame/model/save_data.h"
#include "frame/model/stored_list.h"
#include "growth/model/pictures.h"

template <>
inline constexpr std::string_view kStoredName<Symbol> = "ItemClass";
template <>
inline constexpr std::string_view kStoredName<CharItemType> = "CharItemType";
template <>
inline constexpr std::string_view kStoredName<CHAR_NAME> = "CHAR_NAME";
template <>
inline constexpr std::string_view kStoredName<SubOption> = "SubOption";

namespace {

constexpr int kWeightScale = 10000;

// By SubOption.
constexpr std::array kOptionForms = {"골드획득량 {} 증가", "공격력 {} 증가",      "공격속도 -{} 증가",
                                     "사거리 {} 증가",     "치명타 확률 {} 증가", "치명타 대미지 {} 증가"};

// The fields of a stored symbol later serve as row numbers and array indexes, so each is checked
// for range here. A level equal to max_level() passes: it is a fully upgraded symbol, which has no
// upgrade row of its own.
bool is_sound(const Symbol& symbol, const SymbolTables& tables) {
    const auto& options = symbol.m_SubOptionList;
    return symbol.m_Type == CharItemType::Symbol && index_of(symbol.m_Char) < kMercenaryCount &&
           symbol.m_Upgarde >= 0 && symbol.m_Upgarde <= tables.max_level() && !options.empty() &&
           options.size() <= kMaxSymbolOptions && std::ranges::count(options, SubOption::NumOf) == 0;
}

void move_worn_to_front(SymbolBags& bags) {
    for (SymbolBag& bag : bags) std::ranges::stable_partition(bag, &Symbol::m_IsEquip);
}

// Each place swaps with itself or a later one; random_int leaves out its upper bound. With 6
// entries, i runs from 0 to 4, and the last step picks place 4 or 5.
void Shuffle(std::span<SubOption> list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count - 1; ++i) std::swap(list[i], list[random_int(i, count)]);
}

std::optional<Symbol> add_symbol(SymbolBags& bags, int owner, int option_count) {
    // A full bag ends the call before anything changes, so the red dot is set only when a symbol
    // really arrives.
    if (!has_room(bags.at(owner))) return std::nullopt;
    auto pool = members_of<SubOption>();
    Shuffle(pool);
    SaveModel::m_CharGetItemRedDotList[owner] = true;
    // Options are cut from the front of the shuffled pool, which draws them without repeats. The
    // cap keeps the symbol within what is_sound accepts on the next load.
    return bags[owner].emplace_back(
        Symbol{.m_Type = CharItemType::Symbol,
               .m_Char = static_cast<CHAR_NAME>(owner),
               .m_SubOptionList = {pool.begin(), pool.begin() + std::min(option_count, kMaxSymbolOptions)}});
}

}  // namespace

// One sub-option, like any count other than 2 or 3, gives the lowest of these frames.
Rarity ItemClass::rarity() const {
    switch (m_SubOptionList.size()) {
        case 2: return Rarity::Tear4;
        case 3: return Rarity::Tear5;
        default: return Rarity::Tear1;
    }
}

void SymbolTables::ReadTables() {
    using enum CSVLIST;
    const auto read = Scr_CsvReader::Read;
    m_CharSymbolSubOptionList = read(MercenarySymbolSubOption);
    m_CharSymbolMainOptionList = read(MercenarySymbolMainOption);
    m_CharSymbolUpgradePercentList = read(MercenaryUpgradePercent);
    m_RandomBoxSoldierSymbolList = read(RandomBoxSoldierSymbol);
    m_SellSoldierSymbolRandomBoxPointList = read(SellSoldierSymbolRandomBoxPoint);
    m_SoldierSkinInfoList = read(SoldierSkinInfo);
    m_GetMethodSymbolInfoList = read(GetMethodSymbolInfo);
}

// Row n holds the gain for leaving level n, so level 3 sums rows 0, 1 and 2, and level 0 gives 0.
// That is why level may equal the number of rows.
std::int64_t SymbolTables::CalcSymbolMainOption(int level) const {
    std::int64_t sum = 0;
    for (int row = 0; row < level; ++row) {
        sum += row_of(m_CharSymbolUpgradePercentList, row).int64(SymbolLevelCol::AttackGain);
    }
    return sum;
}

// The base attack is the key of the owner's row, not one of its cells.
std::int64_t SymbolTables::attack(CHAR_NAME owner, int level) const {
    return row_of(m_CharSymbolMainOptionList, owner).key_int64() + CalcSymbolMainOption(level);
}

const std::string& SymbolTables::ReturnItemValue(CHAR_NAME owner, int index) const {
    return row_of(m_GetMethodSymbolInfoList, owner).text(index);
}

// Only the attack speed is read as a number and formatted again; the other options show the cell's
// text as the table has it.
std::string SymbolTables::option_value_text(SubOption option) const {
    const CustomDic& row = row_of(m_CharSymbolSubOptionList, option);
    return option == SubOption::AtsUp ? general_text(row.real(0)) : row.text(0);
}

std::string SymbolTables::option_text(SubOption option) const {
    return fmt::format(fmt::runtime(kOptionForms.at(index_of(option))), option_value_text(option));
}

std::string symbol_name(CHAR_NAME owner) {
    return SaveModel::m_CharNameList.at(index_of(owner)) + "의 심볼";
}

std::string symbol_picture(CHAR_NAME owner) {
    return "symbol/" + picture_word(owner);
}

SymbolBags load_symbol_bags(const SymbolTables& tables) {
    const auto is_sound_bag = [&](const SymbolBag& bag) {
        return bag.size() <= p_ItemBagMaxSize &&
               std::ranges::all_of(bag, [&](const Symbol& symbol) { return is_sound(symbol, tables); });
    };
    // The check is on the whole list: one bad symbol, or one bag above the size limit, fails all
    // the bags rather than being dropped alone. The fallback is a list with no bags.
    SymbolBags bags = load_stored_list<SymbolBag>(p_AllCharBagList_HKEY, [&](const SymbolBags& stored) {
                          return std::ranges::all_of(stored, is_sound_bag);
                      }).value_or(SymbolBags());
    move_worn_to_front(bags);
    return bags;
}

// The caller's own bags are reordered, not a copy. If the symbol at position 2 is worn, it moves
// to 0, and those at 0 and 1 move to 1 and 2, so positions taken earlier must be looked up again.
void save_symbol_bags(SymbolBags& bags) {
    move_worn_to_front(bags);
    save_stored_list(p_AllCharBagList_HKEY, bags);
}

std::vector<bool> load_symbol_collection() {
    return load_stored_list<bool>(p_CharCollectionList_HKEY).value_or(std::vector<bool>());
}

void save_symbol_collection(const std::vector<bool>& flags) {
    save_stored_list(p_CharCollectionList_HKEY, flags);
}

bool has_room(const SymbolBag& bag) {
    return bag.size() < p_ItemBagMaxSize;
}

int worn_position(const SymbolBag& bag) {
    const auto worn = std::ranges::find_if(bag, &Symbol::m_IsEquip);
    return worn == bag.end() ? -1 : static_cast<int>(worn - bag.begin());
}

// An AtkUp option adds to the same field as the attack from the owner and level. Symbols that are
// not worn are skipped, so a bag with none worn gives a bonus of zeros.
CharEquipItemAddStatClass symbol_bonus(const SymbolTables& tables, const SymbolBag& bag) {
    CharEquipItemAddStatClass bonus;
    for (const Symbol& symbol : bag) {
        if (!symbol.m_IsEquip) continue;
        bonus.m_AtkUp += tables.attack(symbol.m_Char, symbol.m_Upgarde);
        for (const SubOption option : symbol.m_SubOptionList) {
            const CustomDic& row = row_of(tables.m_CharSymbolSubOptionList, option);
            switch (option) {
                case SubOption::AddGold: bonus.m_AddGold += row.int64(0); break;
                case SubOption::AtkUp: bonus.m_AtkUp += row.int64(0); break;
                case SubOption::AtsUp: bonus.m_AtsUp += row.real(0); break;
                case SubOption::RanUp: bonus.m_RanUp += row.real(0); break;
                case SubOption::CriRateUp: bonus.m_CriRateUp += row.int32(0); break;
                case SubOption::CriDamgUp: bonus.m_CriDamgUp += row.int64(0); break;
                case SubOption::NumOf: break;
            }
        }
    }
    return bonus;
}

// Rows count from 0 and options from 1, so row 2 means three options. If no row is found for the
// roll, the symbol gets one.
int sub_option_count(const SymbolTables& tables, int roll) {
    return row_reaching(tables.m_RandomBoxSoldierSymbolList, 0, roll).value_or(0) + 1;
}

std::optional<Symbol> add_random_symbol(const SymbolTables& tables, SymbolBags& bags) {
    // The owner is drawn without regard to room. If that bag is full, the result is none, even
    // when other bags have space.
    const int owner = random_int(0, kMercenaryCount);
    return add_symbol(bags, owner, sub_option_count(tables, random_int(1, kWeightScale + 1)));
}

std::optional<Symbol> add_special_symbol(SymbolBags& bags) {
    return add_symbol(bags, random_int(0, kMercenaryCount), kMaxSymbolOptions);
}

void toggle_worn(SymbolBag& bag, int position) {
    // The flag is read before the loop clears it; read afterwards, a worn symbol would be put on
    // again instead of taken off.
    const bool wear = !bag.at(position).m_IsEquip;
    for (Symbol& symbol : bag) symbol.m_IsEquip = false;
    bag[position].m_IsEquip = wear;
}

// Positions refer to the bag as it was on entry, so their order and repeats do not matter.
// Removing 3 and 1 from a bag of five keeps the symbols from 0, 2 and 4.
void remove_symbols(SymbolBag& bag, std::span<const int> positions) {
    SymbolBag kept;
    for (int position = 0; position < std::ssize(bag); ++position) {
        if (std::ranges::count(positions, position) == 0) kept.push_back(bag[position]);
    }
    bag = std::move(kept);
}

// The row is that of the present level, so the symbol must be below max_level(), where the rows
// end.
UpgradeOffer symbol_upgrade_offer(const SymbolTables& tables, const Symbol& symbol, bool lucky_coin) {
    const CustomDic& row = row_of(tables.m_CharSymbolUpgradePercentList, symbol.m_Upgarde);
    return {{.gold = row.int64(SymbolLevelCol::Gold), .ore = row.int64(SymbolLevelCol::Ore)},
            row.key_int32() + (lucky_coin ? kLuckyCoinPercent : 0),
            lucky_coin};
}

// Call it before remove_symbols, while the positions still fit the bag, and with each position
// once, since a repeat is counted again.
SaleProceeds sale_proceeds(const SymbolTables& tables, const SymbolBag& bag, std::span<const int> positions) {
    SaleProceeds sum;
    for (const int position : positions) {
        const Symbol& symbol = bag.at(position);
        const int options = static_cast<int>(symbol.m_SubOptionList.size());
        // The sale price stands in the row of the last level left: level 4 reads row 3. Level 0
        // has left none and shares row 0 with level 1.
        sum.ore += row_of(tables.m_CharSymbolUpgradePercentList, std::max(symbol.m_Upgarde - 1, 0))
                       .int64(SymbolLevelCol::SaleOre);
        // Row 0 is for one option, so the symbol must have at least one, as is_sound demands.
        sum.box_points += row_of(tables.m_SellSoldierSymbolRandomBoxPointList, options - 1).int64(0);
    }
    return sum;
}

// A material at level 5 fits targets from level 0 to 5, but not 6. The owners are not compared.
bool can_inherit(const Symbol& material, const Symbol& target) {
    return !target.m_IsLock && target.m_Type == material.m_Type && target.m_Upgarde <= material.m_Upgarde;
}
