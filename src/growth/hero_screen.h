#pragma once

#include "growth/breakdown.h"
#include "growth/growth_screen.h"
#include "growth/skill_detail.h"
#include "growth/skin_shelf.h"

// The hero's screen: stat points and what they add up to, skill slots and skins. Closing it saves.
class Scene_Hero : public GrowthScreen {
public:
    enum Tab { kNoTab = -1, kStats, kSkills, kSkins };
    // The three stats that have a breakdown.
    enum class Vital { Attack, Defence, HitPoints, NumOf };

    void SwitchMenu(int tab);
    void UpgradeStat(HeroStat stat);
    void StatHelpPopUp();
    void ShowStatInfo(Vital vital);
    void Tutorial07Complete();

    void SkillViewButton(int slot);
    // The scene offers each slot its own skills alone.
    void ChangeSlot(int slot, HERO_SKILL skill);

    void BuySkinProduct(int skin);
    void BuyTheSkin();
    void UnActiveBuySkinPopUp();

    // Set by the scene.
    struct Figure {
        Ref<Text> text;
        std::function<std::string()> read;
    };
    struct SkillLock {
        Ref<Text> text;  // its parent is the cover
        HERO_SKILL skill;
    };
    struct Guide {
        Ref<Object> panel;
        int step;
    };

    Ref<kit::Tabs> m_Menu;
    Ref<kit::Figure> m_Model;
    std::vector<Guide> m_TutorialPanelList;

    std::vector<Figure> m_HeroInfoTextList;                  // redrawn every frame
    std::vector<Ref<Text>> m_StateTextList, m_StatRateText;  // by HeroStat
    Ref<Object> m_StatHelpPopUp;
    Breakdown m_StatInfo;

    std::vector<Ref<Image>> m_SelectSkilSlotImageList;
    std::map<HERO_SKILL, Ref<Image>> m_SkillButtons;
    std::vector<SkillLock> m_SkillLocks;
    SkillDetail m_SkillDetail;

    SkinShelf m_Skins;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void ShowTab(int tab);
    void ShowWornSkin();
    void SkillUnLockCheck();
    void ShowSkillDis(HERO_SKILL skill);
    std::int64_t unlock_level(HERO_SKILL skill) const;
    static Wardrobe wardrobe();
};
