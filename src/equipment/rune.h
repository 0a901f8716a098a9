#pragma once

#include "equipment/model/item_types.h"
#include "frame/model/table.h"
#include "kit/widgets.h"

// The rune bag, and the screen on which rune pieces are crafted into runes.
// A "row" is one of RunesCreateInfo: 0 is the random rune, and k + 1 the rune k.
class Scr_Rune : public Component {
public:
    using Rune = ::Rune;

    struct RuneMakePanelGrid {
        Ref<kit::ItemSlot> slot;
        Ref<Text> m_RuneNameText, m_MakeRuneCountText, m_MakeRuneDisText;
    };
    struct RunePopUp {
        Ref<Object> root;
        Ref<Text> name, description;
        Ref<kit::ItemSlot> slot;
    };

    static inline Ref<Scr_Rune> S;
    static constexpr int kCraftRows = 8;  // skill runes come from the random craft alone
    static constexpr int kBatch = 10;

    std::vector<int> m_RuneBagList = std::vector<int>(count_of<Rune>);  // whoever changes it redraws and saves
    Table m_RunesCreateInfoList;
    Table m_GetMethodRunesInfoList;

    Ref<Object> m_Canvas;
    std::vector<RuneMakePanelGrid> m_RuneMakePanelGridList;
    Ref<Text> m_RunePieceCountText;
    std::vector<Ref<kit::ItemSlot>> m_RuneBagGridList;
    RunePopUp m_RuneInfoPopUp, m_RuneMakeResultPopUp;
    Ref<Object> m_RuneMake10ResultPopUp;
    std::vector<Ref<kit::ItemSlot>> m_RuneMake10ResultGridImgList;

    // A row's picture.
    static std::string RuneSpr(int row);

    int& count(Rune rune) { return m_RuneBagList.at(index_of(rune)); }
    // Adds a rune drawn by weight, and returns its ROW. The caller redraws and saves.
    int CreateRandomRune();
    // A line on where the rune is found.
    std::string ReturnItemValue(Rune rune, int index) const;
    void SaveRuneData();
    void MakeRuneUpdate();

    void OpenScene();
    void CloseScene();
    void MakeRune(int row);
    void MakeRune10(int row);
    void ActiveRuneInfoPopUp(int row);
    void ClosePopUp(Ref<Object> popup);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void HideScreen();
    bool PayForCrafts(int row, int crafts);
    // The row of the rune that was added, or 0 for none.
    int AddRandomRune();
    void ShowRune(const RunePopUp& popup, int row, std::string_view name_suffix = {});
    void ActiveRuneMakeResultPopUp(int row, bool is_single);
    Sequence ActiveRuneMake10ResultPopUp(std::vector<int> rows);

    SequenceHandle p_Reveal;
};
