// The information panel of the selected item, and those of its buttons that need no popup.

#include "equipment/hero_equip.h"
#include "equipment/item_view.h"
#include "equipment/model/item_texts.h"
#include "frame/data.h"
#include "frame/sound.h"
#include "growth/collection_book.h"

namespace {

constexpr int kBookGearPage = 0, kBookAccessoryPage = 4;

}  // namespace

void Scr_HeroEquip::ActiveItemInfoPanel() {
    const HeroItem& item = selected();
    const auto& panel = m_ItemInfoPanel;
    const int runes = static_cast<int>(item.m_RuneList.size());

    draw_item(*panel.item.slot, item, level_of(item));
    panel.item.name->set_text(item_name(item));
    panel.item.main_option->set_text(main_option_text(*this, item));
    panel.item.option_title->set_text(item.gear() ? "룬 각인" : "보조 옵션");

    // The panel is reused from item to item, so the lines of the previous one are hidden before
    // any are filled.
    for (const OptionLine& line : panel.option_lines) line.root->hide();
    auto add_line = [&, next = 0](Picture icon, std::string_view text) mutable {
        const OptionLine& line = panel.option_lines.at(next++);
        line.icon->picture = icon;
        line.text->set_text(text);
        line.root->show();
    };
    if (item.gear()) {
        for (const RuneMountClass& rune : item.m_RuneList) add_line(rune_picture(rune.m_Rune), rune_line(*this, rune));
    } else {
        for (const std::string& text : sub_option_texts(*this, item)) add_line("ui/sparkle", text);
    }

    // Gear with two of its three runes still shows this button; the third rune hides it.
    panel.engrave->set_shown(item.gear() && runes < kMaxRunes);
    panel.rune_lock->set_shown(item.m_Star < kStarsForRunes);
    panel.rune_change->set_shown(item.gear() && runes > 0);
    panel.rune_upgrade->set_shown(item.gear());

    panel.equip->label->set_text(item.m_IsEquip ? "장착 해제" : "장 착");
    panel.lock->label->set_text(item.m_IsLock ? "해제" : "잠금");
    panel.lock->icon->picture = item.m_IsLock ? "ui/unlock" : "ui/lock";
    // Below max_level() the button enhances. At the maximum, gear moves on to promotion while an
    // accessory just reads "MAX".
    panel.upgrade->label->set_text(item.m_Upgarde < max_level() ? "강 화" : item.gear() ? "승 급" : "MAX");
    panel.root->show();
}

void Scr_HeroEquip::UnActiveItemInfoPanel() {
    SeleteBagGrid(-1);
}

void Scr_HeroEquip::GoEqipUnEquip() {
    if (choosing_items()) return;
    // Chosen before toggle_worn flips the flag; afterwards the two sounds would be swapped.
    Scr_Sound::PlayEfm(selected().m_IsEquip ? EFM::UnEquipped : EFM::Equipped);
    toggle_worn(m_HeroItemBagList, p_SeleteGridIndex);
    SeleteBagGrid(-1);  // the save is about to move items
    SaveHeroEquiItemBag();
    HeroEquipUpdate();
}

// Unlike wearing, locking plays no part in the order that save_bag gives the bag, so the selection
// is kept and its panel redrawn with the new label and icon.
void Scr_HeroEquip::ChangeLockState() {
    if (choosing_items()) return;
    HeroItem& item = selected();
    Scr_Sound::PlayEfm(item.m_IsLock ? EFM::UnLock : EFM::Lock);
    item.m_IsLock = !item.m_IsLock;
    HeroEquipUpdate();
    ActiveItemInfoPanel();
    SaveHeroEquiItemBag();
}

void Scr_HeroEquip::ShowDictionary() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    const HeroItem& item = selected();
    Scr_Data::m_DictionaryShortcuts_Type = item.gear() ? kBookGearPage : kBookAccessoryPage;
    // The entry is named by two indexes: type and rarity for gear, or 0 for a ring and 1 for a
    // necklace followed by the main option. A ring whose option has index 2 gives "0_2", the
    // matching necklace "1_2".
    Scr_Data::m_DictionaryShortcuts_Info =
        item.gear()
            ? fmt::format("{}_{}", index_of(item.m_Type), index_of(item.m_Tear))
            : fmt::format("{}_{}", item.m_Type == HeroItemType::Ring ? 0 : 1, index_of(item.m_Accessories_MainOption));
    Scr_Dictionary::S->OpenScene(false);
}

// Leads to the enhancement popup below max_level() and to the promotion popup at it. The lesson is
// completed before the check for choosing_items, so the tutorial moves on even when the press does
// nothing else.
void Scr_HeroEquip::GoUpgradeStarUp() {
    CompleteLesson(tutorial::OpenEnhance);
    if (choosing_items()) return;
    Scr_Sound::PlayEfm(EFM::ButtonSound);

    const HeroItem& item = selected();
    if (item.m_Star >= kMaxStar && item.m_Upgarde >= max_level()) return;
    // Accessories have a level cap of their own, and reaching it ends here with the refusal sound.
    if (!item.gear() && item.m_Upgarde >= max_accessory_level()) return Scr_Sound::PlayEfm(EFM::Falt);
    if (item.m_Upgarde < max_level()) {
        // The coin starts switched off at each opening, so a choice made for an earlier item does
        // not carry over. The promotion popup likewise starts on its normal variant.
        m_UpgradePopUp.odds.lucky_coin->set_on(false);
        ActiveUpgradePopUp();
    } else {
        m_IsStarUpSpacial = false;
        m_ItemStarUpPopUp.normal->set_on(true);
        ActiveItemStarUpPopUp();
    }
}
