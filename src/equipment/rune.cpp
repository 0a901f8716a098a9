/*
 * Runs the rune bag and the crafting that fills it. At start the stored counts are loaded and
 * fitted to the number of rune kinds, and after that the counts, the labels and the store are kept
 * in step. A craft first pays through PayForCrafts, then adds to the counts, shows its result,
 * redraws with MakeRuneUpdate and saves with SaveRuneData. Crafts are chosen by table row while
 * the bag is indexed by rune, so rune_of and the "+ 1" in AddRandomRune convert between the two.
 */
#include "equipment/rune.h"

#include "engine/core/tween.h"
#include "equipment/item_view.h"
#include "equipment/model/runes.h"
#include "frame/data.h"
#include "frame/model/stored_list.h"
#include "frame/sound.h"
#include "kit/theme.h"
#include "stage/game_manager.h"

namespace {

constexpr int kRandomRow = 0;
constexpr int kWeeklyMission = 2;

// Row 3 gives rune 2. Row 0 would give -1, which is no rune, so callers deal with kRandomRow
// before they come here.
Rune rune_of(int row) {
    return static_cast<Rune>(row - 1);
}

void draw_picture(kit::ItemSlot& slot, int row) {
    if (row == kRandomRow) return slot.set_item(Scr_Rune::RuneSpr(row), index_of(Rarity::Tear5));
    draw_rune(slot, rune_of(row));
}

}  // namespace

std::string Scr_Rune::RuneSpr(int row) {
    return row == kRandomRow ? "reward/rune_random" : rune_picture(rune_of(row));
}

void Scr_Rune::OnCreate() {
    S = this;
    m_RunesCreateInfoList = Scr_CsvReader::Read(CSVLIST::RunesCreateInfo);
    m_GetMethodRunesInfoList = Scr_CsvReader::Read(CSVLIST::GetMethodRunesInfo);
    HideScreen();
}

// Counts missing at the end of a shorter stored list become 0: a list of 10 numbers with 12 kinds
// of rune gains two zeros. A longer list is left as it is.
void Scr_Rune::OnStart() {
    std::optional<std::vector<int>> stored = load_stored_list<int>(p_RuneBagList_HKEY);
    m_RuneBagList = stored.value_or(std::vector<int>());
    if (m_RuneBagList.size() < count_of<Rune>) {
        m_RuneBagList.resize(count_of<Rune>);
        // An empty bag waits for the first rune to be stored; a short one is made whole at once.
        if (stored) SaveRuneData();
    }
    MakeRuneUpdate();
}

void Scr_Rune::SaveRuneData() {
    save_stored_list(p_RuneBagList_HKEY, m_RuneBagList);
    Scr_Data::ServerSave();
}

std::string Scr_Rune::ReturnItemValue(Rune rune, int index) const {
    return row_of(m_GetMethodRunesInfoList, rune).text(index);
}

void Scr_Rune::OpenScene() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_Canvas->show();
    MakeRuneUpdate();
    if (GameManager::S) GameManager::S->ActiveCamList(false);
}

void Scr_Rune::CloseScene() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    HideScreen();
}

// The silent half of CloseScene, used by OnCreate too, where no button was pressed. GameManager::S
// may be null, hence the test.
void Scr_Rune::HideScreen() {
    m_Canvas->hide();
    if (GameManager::S) GameManager::S->ActiveCamList(true);
}

void Scr_Rune::MakeRuneUpdate() {
    const std::int64_t pieces = Scr_Data::m_RunePiece;
    m_RunePieceCountText->set_text(std::to_string(pieces));
    // Craft rows 0 to 7 are the random rune and runes 0 to 6. The bag below has a cell for each
    // kind, so it takes its own loop.
    for (int row = 0; row < kCraftRows; ++row) {
        const RuneMakePanelGrid& grid = m_RuneMakePanelGridList.at(row);
        const CustomDic& info = row_of(m_RunesCreateInfoList, row);
        draw_picture(*grid.slot, row);
        grid.m_RuneNameText->set_text(info.m_Key);
        grid.m_MakeRuneDisText->set_text(info.text(RuneCol::Summary));
        grid.m_MakeRuneCountText->set_text(fmt::format("{} / {}", pieces, info.text(RuneCol::Pieces)));
        // Having exactly the price is enough: 30 pieces against a cost of 30 already turn the
        // label to the good colour.
        grid.m_MakeRuneCountText->color = pieces >= info.int64(RuneCol::Pieces) ? theme::kGood : colors::kWhite;
    }
    for (const Rune rune : members_of<Rune>()) {
        kit::ItemSlot& cell = *m_RuneBagGridList.at(index_of(rune));
        draw_rune(cell, rune);
        cell.amount->set_text(std::to_string(count(rune)));
    }
}

// Raises the count itself, so a caller must not add the rune again. A roll of the rune with index
// 4 returns row 5; an empty roll returns row 0 and leaves the bag alone.
int Scr_Rune::AddRandomRune() {
    const std::optional<Rune> rune = roll_rune(m_RunesCreateInfoList);
    if (!rune) return kRandomRow;
    ++count(*rune);
    return index_of(*rune) + 1;
}

int Scr_Rune::CreateRandomRune() {
    const int row = AddRandomRune();
    return row == kRandomRow ? count_of<Rune> : row;
}

// Charges the whole batch in one payment: 10 crafts at 30 pieces ask for 300. The two counters
// move only after the payment succeeds, by the number of crafts and not by 1.
bool Scr_Rune::PayForCrafts(int row, int crafts) {
    if (!ForgePrice{.rune_pieces = crafts * row_of(m_RunesCreateInfoList, row).int64(RuneCol::Pieces)}.pay()) {
        Scr_Sound::PlayEfm(EFM::Falt);
        return false;
    }
    Scr_Data::s_BigData_MakeRuneCount += crafts;
    Scr_Data::s_Mission_Week_Val[kWeeklyMission] += crafts;
    return true;
}

void Scr_Rune::MakeRune(int row) {
    if (!PayForCrafts(row, 1)) return;
    // A fixed row is counted here, while the random row is counted inside AddRandomRune, so each
    // craft adds one rune at most.
    if (row != kRandomRow) ++count(rune_of(row));
    ActiveRuneMakeResultPopUp(row == kRandomRow ? AddRandomRune() : row, true);
    MakeRuneUpdate();
    SaveRuneData();
}

void Scr_Rune::MakeRune10(int row) {
    if (!PayForCrafts(row, kBatch)) return;
    if (row == kRandomRow) {
        std::vector<int> drawn(kBatch);
        // All ten are drawn and counted before the reveal begins, so the save below does not wait
        // for the animation.
        for (int& drawn_row : drawn) drawn_row = AddRandomRune();
        // An earlier reveal may still be running, and two of them would write to the same cells.
        p_Reveal.stop();
        p_Reveal = start(ActiveRuneMake10ResultPopUp(drawn));
    } else {
        count(rune_of(row)) += kBatch;
        ActiveRuneMakeResultPopUp(row, false);
    }
    MakeRuneUpdate();
    SaveRuneData();
}

void Scr_Rune::ShowRune(const RunePopUp& popup, int row, std::string_view name_suffix) {
    const CustomDic& info = row_of(m_RunesCreateInfoList, row);
    popup.name->set_text(fmt::format("{}{}", info.m_Key, name_suffix));
    popup.description->set_text(info.text(RuneCol::Description));
    draw_picture(*popup.slot, row);
    popup.root->show();
}

void Scr_Rune::ActiveRuneInfoPopUp(int row) {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    ShowRune(m_RuneInfoPopUp, row);
}

void Scr_Rune::ActiveRuneMakeResultPopUp(int row, bool is_single) {
    Scr_Sound::PlayEfm(EFM::GoodSound);
    ShowRune(m_RuneMakeResultPopUp, row, is_single ? "" : " X 10");
}

Sequence Scr_Rune::ActiveRuneMake10ResultPopUp(std::vector<int> rows) {
    for (const auto& cell : m_RuneMake10ResultGridImgList) cell->hide();
    m_RuneMake10ResultPopUp->show();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Ref<kit::ItemSlot> cell = m_RuneMake10ResultGridImgList.at(i);
        draw_picture(*cell, rows[i]);
        // Shrunk to nothing before it is shown, so that the cell does not flash at full size. The
        // wait equals the length of the tween, which makes the cells appear one after another.
        cell->object().scale = Vec2(0);
        cell->show();
        tween::scale(cell->object(), 1, 0.2f);
        co_await seconds(0.2f);
        Scr_Sound::PlayEfm(EFM::GoodSound);
    }
}

void Scr_Rune::ClosePopUp(Ref<Object> popup) {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    popup->hide();
}
