#pragma once

#include "equipment/hero_equip_view.h"
#include "equipment/model/forge.h"
#include "equipment/model/loadout.h"
#include "frame/model/tutorial.h"
#include "stage/model/stage_type.h"

// The hero's bag and what it adds to the battle (see Loadout), and the screen on which the player works on it.
// The stage goes on under the screen, so items may arrive at any time. They are appended, and nothing that the
// player has chosen moves.
class Scr_HeroEquip : public Component, public EquipmentTables, public Loadout, public HeroEquipView {
public:
    using HeroEquiItemClass = ::HeroEquiItemClass;
    using HeroEquipItemAddStatClass = ::HeroEquipItemAddStatClass;
    using HeroItemType = ::HeroItemType;
    using Rarity = ::Rarity;

    static inline Ref<Scr_HeroEquip> S;
    static constexpr int m_HeroBagCount = kBagCapacity;

    Bag m_HeroItemBagList;
    std::vector<bool> m_HeroCollectionList;  // by HEROITEM_COL

    // The bag (hero_equip.cpp). A creator that finds it full adds nothing and returns none.
    // True when that many more items FIT.
    bool IsHeroEquipBagMaximum(int more) const;
    // These return the item's name, which is empty for an accessory. The caller redraws and saves.
    std::optional<std::string> CreateHeroEquiItem(HeroItemType type, Rarity rarity, int star, int level);
    std::optional<std::string> CreateHeroEquiItem_Accessories(HeroItemType type, int level);
    // A monster's drop, which redraws and saves.
    std::optional<std::string> CreateHeroEquipItem(STAGE_TYPE chapter);
    // The caller saves.
    std::optional<HeroItem> CreateHeroEquipItem_RandomBox();
    std::optional<HeroItem> CreateHeroEquipItem_SpacialRandomBox();
    void TestCreateItem();
    // Rebuilds the loadout and redraws. A change of items or skins counts in battle from then on.
    void HeroEquipUpdate();
    void SaveHeroEquiItemBag();
    // Unlike the bag's save, this does not save the rest of the player's state.
    void SaveCollection();

    // The screen (screen.cpp)
    void OpenScene();
    void CloseScene(bool is_first);
    void SwitchLPanelMenu(int tab);
    void OpenSetPanel();
    void UpdateSetPanel(int rarity);
    void ActiveSeleteSetPopUp();
    void UnActiveSeleteSetPopUp();
    // Every tap on a bag slot; -1 deselects.
    void SeleteBagGrid(int position);
    void SeletedEquipItemGrid(int kind);
    void ActiveAlertPopUp(std::string_view description, std::string_view title);
    void UnActiveAlertPopUp();

    // The selected item (item_info.cpp)
    void ActiveItemInfoPanel();
    void UnActiveItemInfoPanel();
    void GoEqipUnEquip();
    void ChangeLockState();
    void ShowDictionary();
    void GoUpgradeStarUp();

    // enhance.cpp
    void ActiveUpgradePopUp();
    void UnActiveUpgradePopUp();
    void ChangeLuckeyCoinToggle();
    void GoUpgradeItem();

    // promotion.cpp
    void ActiveItemStarUpPopUp();
    void UnActiveItemStarUpPopUp();
    void SwitchStarUpToggleCheck();
    void GoStarUp();

    // result.cpp
    void UnActiveResultAlertPopUp();

    // Sale and synthesis (sale.cpp)
    void ActiveItemSalePanel();
    void ActiveSynthesisPanel();
    void UnActiveItemSalePanel();
    void ActiveSynthesisHelpPopUp();
    void SeletedItemSale();
    void RegisterSaleItemList(int position);
    void UnRegisterSaleItemList(int cell);
    void GoSaleItem();
    void UnActiveSaleItemResultPopUp();

    // inheritance.cpp
    void MoveStatCheck();
    void UnActiveMoveStatPanel();
    void ActiveIsMoveStatItemCheckPopUp();
    void UnActiveMoveStatItemCheckPopUp();
    void GoMoveStatItem();

    // donation.cpp
    void CollectionCheck();
    void UnActiveIsCollectionPopUp();
    void GoCollectionItem();

    // smith.cpp
    void ActiveSmithPanel();
    void UnActiveSmithPanel();
    void GoSmith();

    // engraving.cpp
    void ActiveSetRunePopUp();
    void UnActiveSetRunePopUp();
    void SeletedSetRune(Rune rune);
    void GoSetRune();

    // rune_upgrade.cpp
    void ActiveRuneUpgradePopUp();
    void UnActiveRuneUpgradePopUp();
    void ChangeRuneSlotButton();
    void ChangeRuneUpgradePopUpLuckeyCoinToggle();
    void GoRuneUpgrade();

    // rune_change.cpp
    void ActiveRuneChangeDeletePopUp();
    void UnActiveRuneChangeDeletePopUp();
    void ActiveRuneChangeDeletePopUpSwitchMode();
    void ActiveRuneChangeOptionDisText();
    void GoRuneChangeOrDeleteOption();
    void ActiveYesOrNoPopUp_Yes();
    void UnActiveYesOrNoPopUp();

    // tutorial.cpp
    void TutoComplete11();
    void TutoScene12CloseScene();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    HeroItem& selected() { return m_HeroItemBagList.at(p_SeleteGridIndex); }
    bool choosing_items() const { return m_IsSaleMode || m_IsMoveStatMode; }
    std::string level_of(const HeroItem& item) const;
    void AddItem(HeroItem item);
    void InitHeroEquipItemBagList();

    void HideScreen();
    void DrawBag();
    void DrawBagMarks();
    void DrawLoadout();
    void Select(int position);
    void Refuse(std::string_view reason);
    void RefuseForPrice();
    static void DrawOdds(const Odds& odds, const UpgradeOffer& offer, std::string_view coin_suffix);

    UpgradeOffer enhancement();
    Sequence UpgradeItem_Cor(bool success);

    void ShowResult(std::string_view title, std::string_view description, const HeroItem& item, std::string_view level);
    void ActiveResultPopUp(std::string_view title, std::string_view description, const HeroItem& item,
                           std::string_view level);
    Sequence ActiveResultPopUpCor(int stars);
    void ActiveResultPopUp_Ceremony(std::string_view title, std::string_view description, const HeroItem& item);
    Sequence ActiveResultPopUpCor_Ceremony(HeroItem item);

    void Sell();
    void Synthesize();
    void ChooseMoveStatTarget(int position);
    void ActiveMoveStatpanel();
    void ActiveIsCollectionPopUp();

    void SaveBagAndRunes();
    bool has_rune_to_raise();
    UpgradeOffer rune_upgrade();
    Sequence RuneUpgradeSuccess();
    ForgePrice rune_option_price();
    void ActiveYesOrNoPopUp(std::string_view title, std::string_view rune);
    void FinishRuneOptionPress();

    static bool in_lesson();
    void ResumeTutorial();
    Sequence TutorialCor();
    void CompleteLesson(tutorial::Step done);
    bool can_enhance_first_item() const;
    void SkipImpossibleLesson();

    // Bag positions
    int p_SeleteGridIndex = 0;  // means something only while the information panel is shown
    std::vector<int> m_SaleItemIndexList;
    int m_MoveStatSelectedGridIndex = -1;

    bool m_IsSaleMode = false;  // for synthesis too
    bool m_IsSynthesis = false;
    bool m_IsMoveStatMode = false;
    bool m_IsStarUpSpacial = false;

    Rune p_SelectRune = Rune::NumOf;
    int p_RuneSlotIndex = 0;
    int p_SelectChangeOptionIndex = 0;

    SequenceHandle p_Tutorial;
};
