#pragma once

#include <optional>

#include "engine/anim/animator.h"
#include "kit/widgets.h"
#include "stage/model/dungeons.h"
#include "stage/model/kills.h"

class Scr_BattlePopUp;

// A dungeon's reward, in its lobby and on its clear popup.
struct RewardView {
    Ref<Image> icon;
    Ref<Text> name, amount;

    void show(const DungeonReward& reward) const;
};

// All that the stage controller shows and tells.
class StageHud : public Component {
public:
    Ref<Text> m_StageTypeText, m_EnemyCountText;
    Ref<kit::Gauge> m_Timer;
    Ref<Image> m_BlackOutImage;
    Ref<Text> m_FailText;  // on the darkness, why a stage was lost
    Ref<Text> m_BannerText;
    Ref<Animator> m_StageAni, m_CamAni;
    Ref<Object> m_ItemDropMassage;
    Ref<Text> m_ItemDropMassageText;
    Ref<Object> m_OfflineRewardPanel;
    std::vector<Ref<Text>> m_OfflineRewardLines;
    Ref<Scr_BattlePopUp> m_ClearPopUp;
    RewardView m_Reward;
    Ref<Object> m_GuidePanel;

    void ShowName(std::string_view name);
    void ShowCount(int left, int total);
    void ShowTime(float left, float total);
    // No stage can start yet.
    void ShowWaiting();

    void BlackOut();
    // Says on the coming darkness why the stage was lost; the next fade back in takes it away.
    void ShowFailure(std::string_view why);
    // From one darkness to another, over a second.
    Sequence Fade(float from, float to);
    // Refills the counter and the timer for the next stage, over a second.
    Sequence CountUp(int total);
    void Announce();

    // Without a name, it says that the bag is full.
    void ItemDropMassage(const std::optional<std::string>& item);
    void ShowOfflineEarnings(const OfflineEarnings& earned);
    void ShowClear(const DungeonReward& reward);
    void ClosePanel(Ref<Object> panel);

private:
    void HideDropMessage() { m_ItemDropMassage->hide(); }
};
