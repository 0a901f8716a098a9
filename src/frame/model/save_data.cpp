/*
 * Moves the saved state between the variables of SaveModel, the key-value store and text, and
 * holds the name and sprite tables. Each entry of Fields() joins a key to a slot with a pointer to
 * the variable and its fallback, and std::visit picks the load, save or parse code for the slot's
 * type. Reset puts in the fallbacks, LoadData replaces them with stored values, and SaveData
 * writes the variables back. The remaining functions credit rewards and event progress and format
 * numbers.
 */
#include "frame/model/save_data.h"

#include <algorithm>
#include <limits>

#include "backend/rules.h"
#include "engine/core/text.h"
#include "engine/store/store.h"

// Follows the order of REWARD_NAME, 27 kinds before NumOf. The runes are not in one block: R1 to
// R7 are entries 8 to 14, while R8 to R13 start at 19, after the medal. A new kind must go to the
// same place here, in the sprite list below and in the enumeration.
const std::array<std::string, 27> SaveModel::m_RewardNameList = {
    "골드",        "다이아",        "철광석",      "영웅장비티켓",    "룬의 파편",     "용병심볼티켓",
    "행운코인",    "랜덤 룬",       "그렌델의 룬", "용아병의 룬",     "키마이라의 룬", "라미아의 룬",
    "펜리르의 룬", "수르트의 룬",   "가름의 룬",   "회복 포션",       "이동주문서",    "스페셜 포인트",
    "훈장",        "페가수스의 룬", "발록의 룬",   "케르베로스의 룬", "히드라의 룬",   "퓨리스의 룬",
    "드릴스의 룬", "송편",          "숫돌"};
const std::array<std::string, 27> SaveModel::m_RewardSprList = {
    "reward/gold",      "reward/diamond",    "reward/iron",          "reward/hero_coin", "reward/rune_piece",
    "reward/char_coin", "reward/lucky_coin", "reward/rune_random",   "reward/rune_r1",   "reward/rune_r2",
    "reward/rune_r3",   "reward/rune_r4",    "reward/rune_r5",       "reward/rune_r6",   "reward/rune_r7",
    "reward/potion",    "reward/scroll",     "reward/special_point", "reward/vipmedal",  "reward/rune_r8",
    "reward/rune_r9",   "reward/rune_r10",   "reward/rune_r11",      "reward/rune_r12",  "reward/rune_r13",
    "reward/ricecake",  "reward/stone"};
const std::array<std::string, kMercenaryCount> SaveModel::m_CharNameList = {"잉그리드", "버일러", "크리샤", "스코이드",
                                                                            "머스트",   "제이드", "엘린",   "가르드",
                                                                            "쥬피",     "아테나", "리오",   "잔다이크"};
const std::array<std::string, 8> SaveModel::m_ChapterNameList = {"항구도시", "수중도시", "하늘도시", "버섯도시",
                                                                 "화산도시", "보스",     "광산",     "미궁"};
const std::array<std::string, kHeroSkillCount> SaveModel::m_HeroSkillSprList = {
    "skill/hero_1", "skill/hero_2", "skill/hero_3", "skill/hero_4",  "skill/hero_5",  "skill/hero_6",
    "skill/hero_7", "skill/hero_8", "skill/hero_9", "skill/hero_10", "skill/hero_11", "skill/hero_12"};
const std::array<std::string, 4> SaveModel::m_GamePropSprList = {"element/none", "element/rock", "element/scissors",
                                                                 "element/paper"};

namespace {

template <class T>
using Slot = SaveField::Slot<T>;

void load(const std::string& key, const Slot<int>& slot) {
    *slot.field = store().get_int(key, slot.fallback);
}

// 64-bit values are kept in the store as text, so this has to parse what the matching save wrote.
// Text that is not a number gives the fallback.
void load(const std::string& key, const Slot<std::int64_t>& slot) {
    *slot.field = try_parse_long(store().get_text(key)).value_or(slot.fallback);
}

void load(const std::string& key, const Slot<float>& slot) {
    *slot.field = store().get_float(key, slot.fallback);
}

void load(const std::string& key, const Slot<std::string>& slot) {
    *slot.field = store().get_text(key, slot.fallback);
}

void save(const std::string& key, int value) {
    store().set_int(key, value);
}

void save(const std::string& key, std::int64_t value) {
    store().set_text(key, fmt::format_int(value).c_str());
}

void save(const std::string& key, float value) {
    store().set_float(key, value);
}

void save(const std::string& key, const std::string& value) {
    store().set_text(key, value);
}

// Numbers give nothing when the text does not parse; a string field accepts any text.
template <class T>
std::optional<T> parse_as(std::string_view text) {
    if constexpr (std::is_same_v<T, int>) return try_parse_int(text);
    if constexpr (std::is_same_v<T, std::int64_t>) return try_parse_long(text);
    if constexpr (std::is_same_v<T, float>) return try_parse_float(text);
    if constexpr (std::is_same_v<T, std::string>) return std::string(text);
}

template <std::integral T>
void add_saturating(T& field, std::int64_t count) {
    // The builtin stores the wrapped sum even when it overflows, so the field must be overwritten.
    // The sign of `count` tells which end was passed: an int field 10 below its maximum, given 50,
    // ends at the maximum.
    if (__builtin_add_overflow(field, count, &field)) {
        field = count > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }
}

// The defaults are written down once, in the list of fields, so the program's first values come from there too.
[[maybe_unused]] const bool kStartsWithDefaults = (SaveModel::Reset(), true);

}  // namespace

std::string SaveField::text() const {
    return std::visit([](const auto& s) { return fmt::format("{}", *s.field); }, slot);
}

// Returns false and leaves the field as it was when the text does not fit its type.
bool SaveField::set_text(std::string_view text) const {
    return std::visit(
        [&]<class T>(const Slot<T>& s) {
            const std::optional<T> value = parse_as<T>(text);
            if (value) *s.field = *value;
            return value.has_value();
        },
        slot);
}

// Gives a pointer into the list of fields, or null when none has this key.
const SaveField* SaveModel::FindField(std::string_view key) {
    const auto found = std::ranges::find(Fields(), key, &SaveField::key);
    return found == Fields().end() ? nullptr : &*found;
}

void SaveModel::Reset() {
    // Covers the saved fields; the assignments below are for variables that live only in memory,
    // so a new one of those has to be added by hand.
    for (const SaveField& field : Fields()) std::visit([](const auto& s) { *s.field = s.fallback; }, field.slot);
    us_WhatStageType = STAGE_TYPE::NORMAL_1;
    us_MoveSceneName = Scene_Name::Scene_Title;
    m_EditorGridInfoMainVal = 0;
    m_Material_Difficulty = Difficulty::Easy;
    m_IsAdsRewardCheck = -1;
    m_ExceptionCheckMsg.clear();
    m_EditorSelectedCharInfoName = CHAR_NAME::Adel;
    m_EditorSelectedTrapInfoName = TRAP1_NAME::NumOf;
    m_DictionaryShortcuts_Type = -1;
    m_DictionaryShortcuts_Info.clear();
    m_IsHeroGetItem = false;
    m_CharGetItemRedDotList = {};
}

void SaveModel::LoadData() {
    for (const SaveField& field : Fields()) std::visit([&](const auto& s) { load(field.key, s); }, field.slot);
    // Derived from a loaded field, so it must come after the loop.
    us_WhatStageType = static_cast<STAGE_TYPE>(s_LastNormalStageType);
    // Clears the two purchase counts once per reset number: with 3 stored and 4 current, both drop
    // to 0 and the 4 is recorded, so the next load after a save leaves them alone.
    if (s_ShopPackCount_Reset < m_ShopPackResetNum) {
        s_ShopChuSeokPackBuyCount = 0;
        s_ShopAllinonePackBuyCount = 0;
        s_ShopPackCount_Reset = m_ShopPackResetNum;
    }
}

// Cheap enough for every stage: the store only takes note of the values that differ from its own.
void SaveModel::SaveData() {
    // Caps the live variable as well as the stored value, at one below m_Max_Gold.
    s_Gold_VALUE = std::min(s_Gold_VALUE, m_Max_Gold - 1);
    for (const SaveField& field : Fields()) std::visit([&](const auto& s) { save(field.key, *s.field); }, field.slot);
}

void SaveModel::RecieveRewardMail(std::string_view reward, std::int64_t count) {
    // A reward's name doubles as the key of its save field. Names outside the list are ignored,
    // and each name in it must have an entry in Fields(), since the lookup below is dereferenced
    // directly.
    if (std::ranges::count(backend::kMailRewards, reward) == 0) return;
    std::visit(
        [&]<class T>(const Slot<T>& s) {
            // Only integer fields can be credited; for a float or string slot this does nothing.
            if constexpr (std::integral<T>) add_saturating(*s.field, count);
        },
        FindField(reward)->slot);
}

void SaveModel::AddChuSeokProgress(int mission, int amount) {
    int& progress = s_ChuSeokEventCount.at(mission);
    // A negative count is left alone, and so is one that has reached its maximum.
    if (progress >= 0 && progress < s_ChuSeokEventMaxCount.at(mission)) progress += amount;
}

std::string SaveModel::GetThousandCommaText(std::int64_t value) {
    return grouped_text(value);
}

std::string SaveModel::GetDamageFontText(std::int64_t value) {
    // These two values are markers rather than amounts, so they are handled before the units.
    if (value == -1) return "block";
    if (value == 0) return "miss";

    static constexpr std::array<std::pair<std::int64_t, const char*>, 3> kUnits = {
        {{1'000'000'000'000, "조"}, {100'000'000, "억"}, {10'000, "만"}}};
    // Units run from largest to smallest and the first that fits wins: 250,000,000 is shown as 2.5
    // of the second unit, though the third would fit too.
    for (const auto& [size, unit] : kUnits) {
        if (value < size) continue;
        const float quotient = static_cast<float>(value) / static_cast<float>(size);
        // Larger quotients get fewer decimals to keep the text short: 12,345 gives 1.2345 and two
        // decimals, 123,456 gives 12.3456 and one, 1,234,567 gives 123.4567 and none.
        return decimal_text(quotient, quotient >= 100 ? 0 : quotient >= 10 ? 1 : 2) + unit;
    }
    return "";
}
