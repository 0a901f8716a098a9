/*
 * Keeps the hero's bag: loads it, adds items to it, saves it and derives the loadout from it.
 * OnCreate reads the tables before OnStart loads the bag, whose loading takes them as an argument.
 * The creators first ask whether one more item fits, then append through AddItem; some leave
 * redrawing or saving to the caller. HeroEquipUpdate has to follow a change of items, since the
 * loadout is a computed copy that does not follow the bag by itself.
 */
#include "equipment/hero_equip.h"

#include "engine/core/errors.h"
#include "engine/host/input.h"
#include "equipment/model/item_texts.h"
#include "equipment/model/loot.h"
#include "frame/data.h"
#include "online/server_manager.h"

void Scr_HeroEquip::OnCreate() {
    S = this;
    ReadTables();
    CloseScene(true);
}

void Scr_HeroEquip::OnStart() {
    InitHeroEquipItemBagList();
    m_HeroCollectionList = load_collection();
    if (in_lesson()) OpenScene();
}

void Scr_HeroEquip::OnLateFrame() {
    if (!Scr_ServerManager::m_IsTestVersion || !input().key_pressed("Space")) return;
    Scr_Data::s_Stone += static_cast<int>(smith_price(*this).gold);
    log_line(fmt::format("숫돌 : {}", Scr_Data::s_Stone));
}

void Scr_HeroEquip::InitHeroEquipItemBagList() {
    if (std::optional<Bag> stored = load_bag(*this)) {
        m_HeroItemBagList = std::move(*stored);
    } else {
        AddItem({.m_Type = HeroItemType::Weapon, .m_Tear = Rarity::Tear1});
        SaveHeroEquiItemBag();
    }
    HeroEquipUpdate();
}

void Scr_HeroEquip::HeroEquipUpdate() {
    // Assigns only the Loadout part of this object; the bag, the tables and the widgets stay as
    // they are.
    static_cast<Loadout&>(*this) = compute_loadout(m_HeroItemBagList, *this);
    DrawBag();
    DrawLoadout();
}

void Scr_HeroEquip::SaveHeroEquiItemBag() {
    save_bag(m_HeroItemBagList);
    Scr_Data::ServerSave();
}

void Scr_HeroEquip::SaveCollection() {
    save_collection(m_HeroCollectionList);
}

std::string Scr_HeroEquip::level_of(const HeroItem& item) const {
    return level_text(item.m_Upgarde, max_level());
}

bool Scr_HeroEquip::IsHeroEquipBagMaximum(int more) const {
    // A bag one short of its capacity takes 1 more but not 2.
    return std::ssize(m_HeroItemBagList) + more <= m_HeroBagCount;
}

void Scr_HeroEquip::AddItem(HeroItem item) {
    // Earlier positions stay valid, but the vector may move its items as it grows, so a reference
    // got from selected() must not be kept across this call.
    m_HeroItemBagList.push_back(std::move(item));
    Scr_Data::m_IsHeroGetItem = true;
}

std::optional<std::string> Scr_HeroEquip::CreateHeroEquiItem(HeroItemType type, Rarity rarity, int star, int level) {
    if (!IsHeroEquipBagMaximum(1)) return std::nullopt;
    // An accessory cannot be shown, or loaded again, without a main option.
    const auto option = is_gear(type) ? Accessories_MainOption::NumOf : Accessories_MainOption::Con;
    AddItem({.m_Type = type, .m_Tear = rarity, .m_Star = star, .m_Upgarde = level, .m_Accessories_MainOption = option});
    return ReturnItemName(type, rarity);
}

std::optional<std::string> Scr_HeroEquip::CreateHeroEquiItem_Accessories(HeroItemType type, int level) {
    if (!IsHeroEquipBagMaximum(1)) return std::nullopt;
    AddItem(roll_accessory(*this, type, level));
    // Empty but not nullopt, so the caller can still tell success from a full bag.
    return "";
}

std::optional<std::string> Scr_HeroEquip::CreateHeroEquipItem(STAGE_TYPE chapter) {
    if (!IsHeroEquipBagMaximum(1)) return std::nullopt;
    AddItem(roll_drop(*this, chapter));
    HeroEquipUpdate();
    SaveHeroEquiItemBag();
    return item_name(m_HeroItemBagList.back());
}

std::optional<HeroItem> Scr_HeroEquip::CreateHeroEquipItem_RandomBox() {
    if (!IsHeroEquipBagMaximum(1)) return std::nullopt;
    AddItem(roll_box(*this));
    HeroEquipUpdate();
    // Returns a copy, so later changes to the item in the bag do not reach the caller's.
    return m_HeroItemBagList.back();
}

std::optional<HeroItem> Scr_HeroEquip::CreateHeroEquipItem_SpacialRandomBox() {
    if (!IsHeroEquipBagMaximum(1)) return std::nullopt;
    AddItem(roll_special_box(*this));
    HeroEquipUpdate();
    return m_HeroItemBagList.back();
}

// With a full bag nothing is added, and the unchanged bag is redrawn and saved.
void Scr_HeroEquip::TestCreateItem() {
    CreateHeroEquiItem(static_cast<HeroItemType>(random_int(0, count_of<HeroItemType>)), Rarity::Tear5, 1, 0);
    HeroEquipUpdate();
    SaveHeroEquiItemBag();
}
