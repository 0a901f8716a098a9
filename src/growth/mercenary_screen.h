#pragma once

#include "growth/breakdown.h"
#include "growth/growth_screen.h"
#include "growth/skill_detail.h"
#include "growth/skin_shelf.h"
#include "units/model/mercenary_stats.h"

// The mercenaries' screen: a list of the twelve, and a page with one's stats, skills and skins. It never saves.
class Scene_Char : public GrowthScreen {
public:
    // The three stats that take a share of the hero's.
    enum class Share { Attack, CriticalDamage, SkillDamage };

    // 0 is the list; a mercenary's page is its CHAR_NAME plus 1.
    void SwitchMenu(int page);
    void CloseScene();
    void SkillCheck(int slot);
    void CharStatInfoButton(Share share);

    void ActiveSkinPanel(bool after_purchase);
    void UnActiveSkinPanel(bool by_tap);
    void BuyTheSkinProduct(int skin);
    void BuyTheSkin();
    void UnActiveBuySkinPopUp(bool by_tap);

    // Set by the scene.
    struct ListEntry {
        Ref<Image> portrait, element;
        Ref<Text> role;
    };
    struct SkillSlot {
        Ref<Button> button;
        Ref<Object> lock;
    };

    Ref<Object> m_ListPage, m_MercenaryPage, m_Sheet, m_SkinPanel;
    std::vector<ListEntry> m_List;
    Ref<kit::Figure> m_Model;
    Ref<Image> m_PropImage;
    Ref<Text> m_CharNameText, m_OpenSkinPanelButton;
    Ref<Text> m_ATK, m_ATS, m_RAN, m_CRIRATE, m_CRIDAMG, m_SKILLDAMG;
    Breakdown m_CharStatInfo;
    std::vector<SkillSlot> m_SkillSlots;
    SkillDetail m_SkillDetail;
    SkinShelf m_Skins;

protected:
    void OnStart() override;

private:
    CHAR_NAME mercenary() const { return static_cast<CHAR_NAME>(m_CurrMenu - 1); }
    Wardrobe wardrobe() const;
    void ShowList();
    void ShowMercenary();
    void UI_Update();

    int m_CurrMenu = -1;
    Table skills_;
    MercenaryStats stats_;  // as they were when the page was opened
};
