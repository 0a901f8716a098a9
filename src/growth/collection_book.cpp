/*
 * Shows catalogues of items at a freely chosen level, and the collection sets with the bonus they
 * give. Each choice of item, level or star count ends in ItemInfoUpdate(), which works out a
 * preview and fills the catalogue's widgets. The sets take another path: InitMenu_Collection()
 * reads the flags of the hero's and the mercenaries' gear, draws the sets and stores the resulting
 * bonus. Opening resets the selections first and then follows a shortcut, if one was left in the
 * save model.
 */
#include "growth/collection_book.h"

#include "engine/core/text.h"
#include "equipment/hero_equip.h"
#include "frame/data.h"
#include "growth/symbol_screen.h"
#include "kit/item_effects.h"
#include "kit/theme.h"

namespace {

constexpr int kNoShortcut = -1;
constexpr int kMaxAccessoryLevel = 20;
constexpr float kMissingFrameAlpha = 0.4f, kMissingPictureAlpha = 0.2f;

}  // namespace

void Scr_Dictionary::OnCreate() {
    S = this;
    // Puts the book into its closed state without a sound. It also drops any shortcut that was set
    // before.
    CloseScene(false);
}

void Scr_Dictionary::OnStart() {
    rune_sources_ = Scr_CsvReader::Read(CSVLIST::GetMethodRunesInfo);
    // Done at the start and not only on opening, so that the bonus is there before the book is
    // first looked at.
    InitMenu_Collection();
}

void Scr_Dictionary::OpenScene(bool by_tap) {
    click(by_tap);
    ++Scr_Data::s_BigData_ClickBtn_Dictionary;
    m_Canvas->show();
    cover_battle(true);
    // Has to come before the shortcut, because it selects the first cell of each catalogue.
    InitScene();
    if (Scr_Data::m_DictionaryShortcuts_Type == kNoShortcut) return;

    // The same number selects the tab and is cast to Page, so the tabs must stand in the order of
    // that enum.
    SwitchMenu(Scr_Data::m_DictionaryShortcuts_Type);
    const auto page = static_cast<Page>(Scr_Data::m_DictionaryShortcuts_Type);
    // For these two pages the shortcut names no item; opening the page is enough.
    if (page == Page::Runes || page == Page::Collection) return;
    const std::vector<std::string> place = split(Scr_Data::m_DictionaryShortcuts_Info, '_');
    // The text holds group and member: "1_2" on the gear page means kind 1, rarity 2, thus cell 1
    // * group_size + 2. preview() divides the cell up again the same way.
    SeletedGridItem(page, parse_int(place.at(0)) * shape_of(page).group_size + parse_int(place.at(1)));
}

void Scr_Dictionary::CloseScene(bool by_tap) {
    click(by_tap);
    m_Canvas->hide();
    cover_battle(false);
    // Forgotten on closing, so that the next plain opening does not jump to the old item.
    Scr_Data::m_DictionaryShortcuts_Type = kNoShortcut;
    Scr_Data::m_DictionaryShortcuts_Info.clear();
}

void Scr_Dictionary::InitScene() {
    for (const auto& [page, catalogue] : m_Catalogues) SeletedGridItem(page, 0);
    InitMenu_Collection();
    SwitchMenu(m_Menu->selected());
}

void Scr_Dictionary::SwitchMenu(int page) {
    click();
    m_CollectionHelpPanel->hide();
    m_Menu->select(page);
}

void Scr_Dictionary::InitMenu_Collection() {
    const auto sets = collection_sets(m_CollectionInfoList, Scr_HeroEquip::S->m_HeroCollectionList,
                                      Scr_CharEquip::S->m_CharCollectionList);
    for (std::size_t number = 0; number < sets.size(); ++number) {
        const CollectionSet& set = sets[number];
        // The scene must supply a view for every set and a slot for every item, or at() throws.
        const SetView& view = m_Sets.at(number);
        view.title->set_text(set.title);
        view.title->color = set.complete() ? colors::kWhite : theme::kInactive;
        for (std::size_t i = 0; i < set.items.size(); ++i) {
            const CollectionItem& item = set.items[i];
            kit::ItemSlot& slot = *view.slots.at(i);
            slot.set_item(item.picture, index_of(item.frame));
            slot.color.a = item.collected ? 1 : kMissingFrameAlpha;
            slot.icon->color.a = item.collected ? 1 : kMissingPictureAlpha;
        }
    }
    CollectionBuffUpdate(sets);
}

void Scr_Dictionary::CollectionBuffUpdate(const std::vector<CollectionSet>& sets) {
    // Replaces the whole bonus rather than adding to it, so repeated calls do not count a set
    // twice.
    m_ColletionBuffStatList = collection_bonus(m_CollectionInfoList, sets);
    const std::vector<std::string> lines = collection_bonus_lines(m_ColletionBuffStatList);
    for (std::size_t i = 0; i < m_BuffTextList.size(); ++i) {
        // With three lines and five labels, the first three are filled and the last two hidden.
        // Lines beyond the number of labels are not shown.
        m_BuffTextList[i]->set_shown(i < lines.size());
        if (i < lines.size()) m_BuffTextList[i]->set_text(lines[i]);
    }
    m_NoBonusNote->set_shown(lines.empty());
}

Scr_Dictionary::CatalogueShape Scr_Dictionary::shape_of(Page page) {
    switch (page) {
        case Page::Gear: return {kGearKindCount, count_of<Rarity>};
        case Page::Symbols: return {1, kMercenaryCount};
        case Page::Runes: return {1, count_of<Rune>};
        // For accessories, group 0 holds the rings and group 1 the necklaces, as preview() reads
        // them.
        default: return {2, count_of<Accessories_MainOption>};
    }
}

int Scr_Dictionary::max_level(Page page) const {
    switch (page) {
        case Page::Gear: return Scr_HeroEquip::S->max_level();
        case Page::Symbols: return Scr_CharEquip::S->max_level();
        case Page::Runes: return Scr_HeroEquip::S->max_rune_level();
        default: return kMaxAccessoryLevel;
    }
}

ItemPreview Scr_Dictionary::preview(Page page, int cell, int level) const {
    // With a group size of 5, cell 7 is group 1, member 2.
    const auto [group, member] = std::div(cell, shape_of(page).group_size);
    // May be empty for catalogues without a dropdown; only the symbol and accessory cases below
    // use it.
    const Ref<Dropdown> options = m_Catalogues.at(page).sub_options;
    switch (page) {
        case Page::Gear:
            return gear_preview(*Scr_HeroEquip::S, HeroItemType(group), Rarity(member), m_SeletedItemStarCount, level);
        case Page::Symbols:
            return symbol_preview(*Scr_CharEquip::S, CHAR_NAME(member), SubOption(options->value()), level);
        case Page::Runes: return rune_preview(*Scr_HeroEquip::S, rune_sources_, Rune(member), level);
        default:
            return accessory_preview(*Scr_HeroEquip::S, group == 0 ? HeroItemType::Ring : HeroItemType::Necklace,
                                     Accessories_MainOption(member), Accessories_SubOption(options->value()), level);
    }
}

void Scr_Dictionary::SeletedGridItem(Page page, int cell) {
    Catalogue& catalogue = m_Catalogues.at(page);
    catalogue.selected = cell;
    catalogue.level = 0;
    // Must precede the loop, because the gear previews drawn there depend on the star count.
    if (page == Page::Gear) m_SeletedItemStarCount = 1;
    if (page == Page::Symbols) catalogue.sub_options->set_value(0);
    for (int i = 0; i < std::ssize(catalogue.cells); ++i) {
        // The grid shows items at level 0; only the detail view follows the chosen level.
        const ItemPreview item = preview(page, i, 0);
        catalogue.cells[i]->set_item(item.picture, index_of(item.frame));
    }
    kit::mark_selected(*catalogue.cells.at(cell));
    ItemInfoUpdate(page);
}

void Scr_Dictionary::UpDownUpgrade(Page page, int step) {
    int& level = m_Catalogues.at(page).level;
    // Stops at the ends instead of wrapping: an accessory at level 19 raised by 5 stays at 20.
    level = std::clamp(level + step, 0, max_level(page));
    ItemInfoUpdate(page);
}

void Scr_Dictionary::UpDownStar(int step) {
    m_SeletedItemStarCount = std::clamp(m_SeletedItemStarCount + step, 1, kMaxStar);
    ItemInfoUpdate(Page::Gear);
}

void Scr_Dictionary::ItemInfoUpdate(Page page) {
    click();
    const Catalogue& view = m_Catalogues.at(page);
    const ItemPreview item = preview(page, view.selected, view.level);
    view.item->set_item(item.picture, index_of(item.frame));
    view.item->level->set_text(item.level);
    view.level_text->set_text(item.level);
    view.name->set_text(item.name);
    view.main_option->set_text(item.main_option);
    // The optional widgets are tested because a catalogue may lack them; those above must be set
    // for each one.
    if (view.sub_option) view.sub_option->set_text(item.sub_option);
    if (view.sources) view.sources->set_text(item.sources);
    if (view.star_text) {
        view.item->set_stars(m_SeletedItemStarCount);
        view.star_text->set_text(fmt::format("+ {}", m_SeletedItemStarCount));
    }
}
