#pragma once

#include "growth/growth_screen.h"
#include "growth/model/collection.h"
#include "growth/model/previews.h"
#include "kit/widgets.h"

// The collection book: four catalogues that preview every item, and the sets, whose bonus it keeps for the battle.
class Scr_Dictionary : public GrowthScreen {
public:
    enum class Page { Gear, Symbols, Runes, Collection, Accessories, NumOf };

    static inline Ref<Scr_Dictionary> S;

    const Table m_CollectionInfoList = Scr_CsvReader::Read(CSVLIST::CollectionInfo);
    HeroEquipItemAddStatClass m_ColletionBuffStatList;

    // At the item that the save model's shortcut names, if it names one.
    void OpenScene(bool by_tap);
    void CloseScene(bool by_tap);
    void SwitchMenu(int page);
    // Call it whenever a collection flag has been set.
    void InitMenu_Collection();

    void SeletedGridItem(Page page, int cell);
    void UpDownUpgrade(Page page, int step);
    void UpDownStar(int step);
    void ItemInfoUpdate(Page page);

    // A catalogue's cells run through its groups (kinds of gear, rings and necklaces) one after the other.
    struct CatalogueShape {
        int groups, group_size;
    };
    static CatalogueShape shape_of(Page page);

    // Set by the scene. A catalogue lacks the widgets that its items have no use for.
    struct Catalogue {
        std::vector<Ref<kit::ItemSlot>> cells;
        Ref<kit::ItemSlot> item;
        Ref<Text> name, main_option, sub_option, sources, level_text, star_text;
        Ref<Dropdown> sub_options;

        int selected = 0, level = 0;
    };
    struct SetView {
        Ref<Text> title;
        std::vector<Ref<kit::ItemSlot>> slots;
    };

    Ref<Object> m_Canvas, m_CollectionHelpPanel, m_NoBonusNote;
    Ref<kit::Tabs> m_Menu;
    std::map<Page, Catalogue> m_Catalogues;
    std::vector<SetView> m_Sets;
    std::vector<Ref<Text>> m_BuffTextList;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void InitScene();
    void CollectionBuffUpdate(const std::vector<CollectionSet>& sets);
    ItemPreview preview(Page page, int cell, int level) const;
    int max_level(Page page) const;

    Table rune_sources_;
    int m_SeletedItemStarCount = 1;
};
