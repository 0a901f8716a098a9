/*
 * Handles the editor's locks, unlock purchases, shortcuts to the information scenes and tutorial
 * panels. ActiveBuyUnLockPopUp keeps the palette entry in offered_, and BuyToUnLock later spends
 * rubies on that entry, so the popup has to be opened first. Level, price and purchase mark come
 * from unlock_of, which both the lock display and the purchase consult. The popup and the
 * shortcuts stay shut until the tutorial is past LeaveEditor.
 */
#include "engine/core/scene.h"
#include "frame/model/tutorial.h"
#include "frame/sound.h"
#include "kit/guide.h"
#include "units/editor.h"
#include "units/model/unit_tables.h"
#include "units/palette_button.h"

// Whatever is not a CharType is looked up in the trap table, and m_Kind selects both the table row
// and the saved purchase mark.
Scr_Editor::Unlock Scr_Editor::unlock_of(const Scr_EditorObject& entry) const {
    const int kind = entry.m_Kind;
    if (entry.p_SpawnType == PieceType::CharType) {
        const CustomDic& row = row_of(CharacterInfoList, kind);
        return {row.int64(SoldierCol::UnlockLevel), row.int64(SoldierCol::UnlockPrice),
                SaveModel::s_CharUnLock.at(kind)};
    }
    const CustomDic& row = row_of(TranInfoList, kind);
    return {row.int64(TrapCol::UnlockLevel), row.int64(TrapCol::UnlockPrice), SaveModel::s_TrapUnLock.at(kind)};
}

void Scr_Editor::LockButtonSetting() {
    for (const Ref<Scr_EditorObject>& entry : m_AllButtonEditorObjList) {
        const Unlock unlock = unlock_of(*entry);
        entry->m_LockText->set_text(fmt::format("레벨 {} 해금", unlock.level));
        // Either the level or the purchase opens an entry: with unlock level 5, a level 3 hero
        // sees the lock until bought is 1.
        entry->m_Lock->set_shown(SaveModel::s_Hero_Lv_VALUE < unlock.level && unlock.bought != 1);
    }
}

void Scr_Editor::ActiveBuyUnLockPopUp(Ref<Scr_EditorObject> entry) {
    if (tutorial::step() <= tutorial::LeaveEditor) return;
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    offered_ = entry;
    m_BuyUnLock_TargetImg->picture = entry->m_Icon->picture;
    m_BuyUnLock_NameText->set_text(entry->p_EntityNameText->text());
    m_BuyUnLock_BuyBtnAssetText->set_text(std::to_string(unlock_of(*entry).price));
    m_BuyUnLockPopUp->show();
}

void Scr_Editor::BuyToUnLock() {
    const Unlock unlock = unlock_of(*offered_);
    if (SaveModel::s_Ruby_VALUE < unlock.price) return Scr_Sound::PlayEfm(EFM::Falt);
    SaveModel::s_Ruby_VALUE -= unlock.price;
    // This writes through to the saved list, so LockButtonSetting, which reads the mark afresh,
    // must come after it.
    unlock.bought = 1;
    LockButtonSetting();
    UnActiveBuyUnLockPopUp();
}

void Scr_Editor::UnActiveBuyUnLockPopUp() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_BuyUnLockPopUp->hide();
}

void Scr_Editor::CharInfoButton(int kind) {
    if (tutorial::step() <= tutorial::LeaveEditor) return;
    SaveModel::m_EditorSelectedCharInfoName = static_cast<CHAR_NAME>(kind);
    scenes::open(name_of(Scene_Name::Scene_Char));
}

void Scr_Editor::TrapInfoButton(int kind) {
    if (tutorial::step() <= tutorial::LeaveEditor) return;
    SaveModel::m_EditorSelectedTrapInfoName = static_cast<TRAP1_NAME>(kind);
    scenes::open(name_of(Scene_Name::Scene_Trap));
}

// A guide blocks all but what it lights, and clears the view while a piece is being dragged.
void Scr_Editor::show_tutorial() {
    for (int i = 0; i < std::ssize(m_TutorialPanelList); ++i) {
        // Panel i belongs to step PlaceMercenary + i, so the list must follow the order of the
        // steps.
        m_TutorialPanelList[i]->set_shown(tutorial::step() == tutorial::PlaceMercenary + i);
        m_TutorialPanelList[i]->alpha = is_dragging() ? 0 : 1;
    }
    // Trying the first trap is up to the player; once it lies there, only the guide's own button is left.
    if (IsSpawnEntity(PieceType::Trap_1_Type, 0) && !is_dragging()) {
        kit::Guide& guide = *m_TutorialPanelList.back();
        guide.passes_taps = false;
        guide.point_at = m_TutorialFinishButton;
        guide.message->set_text("준비 끝! 배치는 언제든 다시 바꿀 수 있어요.\n이제 적을 막으러 가 볼까요?");
    }
}

void Scr_Editor::Tutorial_Scene03Complete() {
    tutorial::pass(tutorial::LeaveEditor);
}
