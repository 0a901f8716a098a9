#pragma once

#include "shop/dice_roll.h"
#include "shop/prize_view.h"

// The board game: a throw of the die walks the piece along a ring of squares, and the one where it stops pays.
class Scr_BlueMarvel : public Component {
public:
    enum class DICE_STATE { ROLL, MOVE, WAIT };
    struct BlueMarvelCon {
        Ref<Image> m_ConImg;  // pinned to the same parent as the piece
        Ref<Text> m_NameText;
        Ref<Image> m_RewardImg;
        Ref<Text> m_RewardCountText;
    };

    static inline Ref<Scr_BlueMarvel> S;

    std::vector<BlueMarvelCon> m_BlueMarverConList;  // in walking order
    Ref<Widget> m_PlayerToken;
    Ref<DiceRoll> m_Dice;
    Ref<AudioSource> m_DiceSource;
    Ref<Text> m_BlueMarvelUseTimeText;
    PrizePopUp m_RewardPanel;
    Ref<Object> m_NoTouchPanel;

    void RolltheDice();
    void SuccessRollTheDice();
    void SetDicePoint(int pip);
    void ClosePanel(Ref<Object> panel);

protected:
    void OnCreate() override { S = this; }
    void OnStart() override;
    void OnFrame() override;

private:
    void InitBlueMarvel();
    Sequence PlayerMove(int steps);
    void HopTo(int square);
    void StandOn(int square);
    void GetReward();

    Table m_Event_BluemarbleInfoList;
    DICE_STATE m_DiceState = DICE_STATE::WAIT;
};
