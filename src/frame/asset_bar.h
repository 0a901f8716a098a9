#pragma once

#include "frame/model/reward.h"
#include "kit/widgets.h"

// The counters at the top of a screen. One slot shows whichever stock the screen in front cares about.
class UI_Assets : public Component {
public:
    // clang-format off
    enum class Type {
        RunePiece, Stone, LuckeyCoin, Potion, Scroll, RandomBox_Hero, RandomBox_Char, Special_Point, VipMedal, RiceCake,
        NumOf
    };
    // clang-format on
    struct Counter {
        REWARD_NAME kind;
        Ref<Text> text;
    };

    // The last bar created. A screen that has its own should keep a Ref to that.
    static inline Ref<UI_Assets> S;
    static REWARD_NAME kind_of(Type type);

    Type m_MultiType = Type::RunePiece;
    std::vector<Counter> m_Counters;
    Ref<Image> m_MultiPanImg;
    Ref<Text> m_MultiPanText;
    Ref<Object> m_MuitiAssetPanel;
    Ref<Object> m_InfoPopUp;
    Ref<Text> m_NameText, m_InfoText;
    Ref<Image> m_IconImage;

    void OpenInfoPopUp(REWARD_NAME kind);
    void ActiveMuitiAssetPanel();
    void ClosePanel(Ref<Object> panel);

protected:
    void OnCreate() override { S = this; }
    void OnShow() override { OnLateFrame(); }
    // Late, so that it shows what this frame earned and the kind that the screen has just chosen.
    void OnLateFrame() override;
};
