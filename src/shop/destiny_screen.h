#pragma once

#include "shop/model/mini_games.h"
#include "shop/prize_view.h"

class Scr_MoveScene;

// The destiny dice: a row of dice whose matching faces pick a prize.
class Scr_Destiny : public Component {
public:
    struct Slot {
        Ref<Image> frame;  // outlined when it shows the winning face
        Ref<Image> face;
        Ref<Object> lock;  // shown when it does not
    };
    struct PrizeLine {
        Ref<Image> frame;
        Ref<Image> icon;
        Ref<Text> text;
    };

    static inline Ref<Scr_Destiny> S;

    std::vector<Slot> m_DestinyConList;
    std::vector<PrizeLine> m_DestinySetDisList;  // by prize row
    Ref<Text> m_DestinyUseTimeText;
    Ref<Object> m_DestinyResultPopUp;
    Ref<Text> m_DestinyResultText;
    std::vector<Ref<kit::ItemSlot>> m_RewardImgList;
    Ref<Scr_MoveScene> m_Mover;

    void GoDestiny();
    void SuccessGoDestiny();
    void UnActiveDestinyRewardPopUp() { m_DestinyResultPopUp->hide(); }
    // Does nothing while a roll is under way: its prize is on show, but not yet paid.
    void Close();

protected:
    void OnCreate() override { S = this; }
    void OnStart() override;
    void OnFrame() override;

private:
    Sequence DestinyReward();
    void DestinyUpdate();
    void ActiveDestinyRewardPopUp(int prize_row);

    Table m_Event_DestinyInfoList;
    std::array<int, destiny::kSlots> m_DestinyConIndexList{};  // the faces; 0 before the first roll
    SequenceHandle last_roll_;
};
