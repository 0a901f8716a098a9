#pragma once

#include "growth/growth_screen.h"
#include "growth/model/relics.h"
#include "kit/widgets.h"

// The relics' screen, which sells them by two kinds of draw and keeps their bonus for the battle.
class Scr_Treasure : public GrowthScreen {
public:
    using SpoilAddStatus = ::SpoilAddStatus;

    static constexpr int kBulkDrawCount = 10;
    static constexpr std::int64_t p_GetArtifactAssetsCount_10 = 2500;
    static inline Ref<Scr_Treasure> S;

    const Table m_ArtifactInfoList = Scr_CsvReader::Read(CSVLIST::ArtifactInfo);
    const Table m_ArtifactBuffInfoList = Scr_CsvReader::Read(CSVLIST::ArtifactBuffInfo);
    const std::int64_t p_GetArtifactAssetsCount = row_of(m_ArtifactInfoList, 0).int64(RelicCol::DrawPrice);
    SpoilAddStatus m_SpoilAddStatusList;

    void OpenScene(bool by_tap);
    void CloseScene(bool by_tap);
    // Whoever changes the counts calls this, or the bonus stays as it was until the next call.
    void TreasureUpdate();
    void OpenPopUp(int tab);
    Sequence GoTreasure_1();
    Sequence GoTreasure_2();

    // Set by the scene.
    struct RelicView {
        Ref<Image> panel;  // of the draw area
        Ref<Text> panel_count, count, bonus;
    };
    struct SpoilsBuffGrid {
        Ref<Text> m_Step, m_CountText, m_DisText;
    };
    struct Card {
        Ref<Image> frame, picture;
        Ref<Text> name;
    };

    Ref<Object> m_Canvas, m_GetTreasureSelectPopup, m_GetTreasure10PopUp, m_NoTouchPanel;
    Ref<kit::Tabs> m_Menu;
    Ref<Text> m_SpoilAllCountText;
    std::vector<RelicView> m_Relics;
    std::vector<SpoilsBuffGrid> m_SpoilsBuffGridList;
    std::vector<Card> m_GetTreasure10ItemList;

protected:
    void OnCreate() override { S = this; }
    void OnStart() override { TreasureUpdate(); }
    // A dungeon may end, and take this scene with it, in the middle of a walk that has been paid for.
    void OnDestroy() override { GrantLitRelic(); }

private:
    bool PayForDraws(int count, std::int64_t price);
    void LightPanel(int relic);
    void GrantLitRelic();

    int walk_position_ = 0;
    std::optional<int> lit_relic_;  // while a walk runs
};
