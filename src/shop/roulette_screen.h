#pragma once

#include "shop/prize_view.h"

// The roulette: a wheel of runes, of which the slice that stands highest when it stops wins.
class Scr_Roulette : public Component {
public:
    struct RoulettePoint {
        Ref<Widget> m_Pointer;
        Ref<Image> m_RewardImg;
        Ref<Text> m_RewardCountText;
        Ref<Image> m_PointerColor;
    };

    static constexpr float kFlapperRest = 180;
    static inline Ref<Scr_Roulette> S;

    Ref<Widget> m_RouletteCenterTrans;  // what turns
    // Each adds a child to the centre, upright and in its middle.
    std::function<RoulettePoint()> m_RouletteCenterPointerPrefab;
    std::function<Ref<Object>()> m_RouletteCenterPointerLinePrefab;
    Ref<Object> m_RouletteAnchor;  // the flapper
    Ref<Text> m_RouletteTicketText;
    Ref<Object> m_NoTouchPanel;
    Ref<Object> m_RouletteResultPopUp;
    Ref<Text> m_RouletteResultPopUp_RewardText;
    std::vector<Ref<kit::ItemSlot>> m_RouletteResultPopUp_RewardImgList;

    void GoRoulette();
    void SuccessRoulette();
    void UnActiveRouletteResultPopUp() { m_RouletteResultPopUp->hide(); }

protected:
    void OnCreate() override { S = this; }
    void OnStart() override;

private:
    void InitRoulette();
    void UpdateTicketWindow();
    Sequence GoRoulette_Cor();
    Sequence GoAnchor();
    int HighestSlice() const;
    void ActiveRouletteResultPopUp(int slice);

    Table m_Event_RouletteInfoList;
    std::vector<RoulettePoint> m_RolettePointList;
    SequenceHandle p_AnchorCor;
};
