#pragma once

#include "growth/growth_screen.h"
#include "growth/model/symbols.h"
#include "kit/widgets.h"

class UI_Assets;

// The mercenaries' symbols: it keeps the twelve bags and the bonus of what is worn, and is their screen.
// The selection, the sale list and the inheritance's target are positions in the shown bag. They stay true because
// the bag cannot be switched while they are in use, and because a drop only ever joins the end of a bag.
class Scr_CharEquip : public GrowthScreen, public SymbolTables {
public:
    using ItemClass = ::ItemClass;
    using SubOption = ::SubOption;

    static inline Ref<Scr_CharEquip> S;

    SymbolBags m_AllCharBagList;
    std::vector<bool> m_CharCollectionList;
    std::array<CharEquipItemAddStatClass, kMercenaryCount> m_CharEquipItemAddStatList;

    // Each draws an owner, and gives nothing if that bag is full. The drop saves and returns the symbol's name;
    // after the boxes it is for the caller to save.
    std::optional<std::string> CreateSymbol();
    std::optional<Symbol> CreateSymbol_RandomBox() { return add_random_symbol(*this, m_AllCharBagList); }
    std::optional<Symbol> CreateSymbol_SpacialRandomBox() { return add_special_symbol(m_AllCharBagList); }
    // Whether every bag has room.
    bool IsCreateItem() const;
    void SaveBagData();
    void SaveCollection();

    void OpenScene();
    void CloseScene(bool by_tap);
    void ChangeBagTarget(int mercenary);
    void SelectedEquipItemSlot_Symbol(int mercenary);
    void SelectGrid(int position);
    void ActiveSelectedItemLock();
    void ActiveEquipOrUnEquip();
    void ShowDictionary();

    void ActiveUpgradePopUp();
    void ChangeActiveUpgradePopUp_LuckeyCoin();
    Sequence GoUpgrade();

    void SeletedItemSale();
    void UnRegisterSaleItemList(int place);
    void GoSaleItem();
    void UnActiveSaleItemPanel(bool by_tap);

    void MoveStatCheck();
    void ActiveIsMoveStatItemCheckPopUp();
    void GoMoveStatItem();
    void UnActiveMoveStatPanel(bool by_tap);

    void CollectionCheck();
    void GoCollectionItem();

    // Set by the scene.
    struct MercenaryView {
        Ref<Button> bag;  // with the portrait
        Ref<Object> full_mark, new_dot;
        Ref<kit::ItemSlot> worn;
    };
    struct InfoView {
        Ref<Object> panel;
        Ref<kit::ItemSlot> item;
        Ref<Text> name, main_option, wear_caption, lock_caption;
        std::vector<Ref<Text>> sub_options;
    };
    struct UpgradeView {
        struct Side {
            Ref<kit::ItemSlot> item;
            Ref<Text> name, main_option;
        };
        Ref<Object> popup, success_mark;
        Side before, after;
        Ref<Toggle> lucky_coin;
        Ref<Text> percent;
        Ref<kit::PriceTag> ore, gold;
    };
    struct SaleView {
        Ref<Object> panel, result, result_points_row;
        std::vector<Ref<kit::ItemSlot>> slots;
        Ref<Text> ore, points, result_ore, result_points;
    };
    struct InheritanceView {
        Ref<Object> panel, confirmation, result, result_mark;
        Ref<kit::ItemSlot> material, target, result_item;
    };

    Ref<Object> m_Canvas, m_NoTouchPanel, m_Hint;
    Ref<UI_Assets> m_UiAsset;
    std::vector<MercenaryView> m_Mercenaries;
    Ref<Text> m_BagCharNameText;
    std::vector<Ref<kit::ItemSlot>> m_BagGridList;
    InfoView m_Info;
    UpgradeView m_Upgrade;
    SaleView m_Sale;
    InheritanceView m_Inheritance;
    Ref<Object> m_IsCollectionPopUp;
    Ref<kit::ItemSlot> m_IsCollectionPopUpItemGridInfo;
    Ref<Object> m_AlertPopUp;
    Ref<Text> m_AlertPopUpDisText;

protected:
    void OnCreate() override { S = this; }
    void OnStart() override;
    void OnFrame() override;

private:
    enum class Mode { Normal, Sale, Inheritance };
    static constexpr int kNone = -1;

    SymbolBag& bag() { return m_AllCharBagList.at(p_ShowCharBag); }
    // Null when the shown bag has nothing at that position.
    Symbol* symbol_at(int position);
    Symbol* selected() { return symbol_at(p_SelectedGridIndex); }
    // The selected symbol, unless a sale, an inheritance or a popup has a claim on the bag.
    Symbol* selected_if_free() { return bag_in_use() ? nullptr : selected(); }
    bool bag_in_use() const;
    static void show_symbol(kit::ItemSlot& slot, const Symbol& symbol);
    std::string attack_text(const Symbol& symbol) const;

    void ShowingBagList();
    void ShowingEquipGridList();
    // The bag's slots, and whichever panel the mode and the selection call for.
    void ShowSelection();
    std::string badge_of(int position) const;
    void ActiveSelectedItemInfoPanel(const Symbol& symbol);
    void ActiveAlertPopUp(std::string_view message);

    void DrawUpgradePopUp(const Symbol& symbol);
    Sequence UpgradeItem_Cor(bool success);

    void TapInSaleMode(int position);
    void RegisterSaleItemList(int position);
    void ActiveSaleItemPanel();

    void TapInInheritanceMode(int position);
    void ActiveMoveStatpanel();
    Sequence ActiveResultPopUp(Symbol heir);

    Mode mode_ = Mode::Normal;
    int p_ShowCharBag = 0;
    int p_SelectedGridIndex = kNone;  // in an inheritance, the material
    int m_MoveStatSelectedGridIndex = kNone;
    std::vector<int> m_SaleItemIndexList;
};
