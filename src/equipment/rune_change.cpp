// Changing an engraved rune into another kind, or removing it.

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "equipment/hero_equip.h"
#include "equipment/model/item_texts.h"
#include "equipment/model/runes.h"
#include "frame/sound.h"

namespace {

// The constants below fill these fields by position, without names, so a new field or a changed
// order must be carried into both of them.
struct Captions {
    const char *title, *explanation, *slots_head, *outcome_head, *action, *question;
};
constexpr Captions kChange = {"옵션변경", "(장비에 각인된 옵션을 변경 할 수 있습니다.)",
                              "옵션",     "변경 가능 옵션 (무작위)",
                              "변 경",    "정말 변경하시겠습니까?"};
constexpr Captions kRemoval = {
    "옵션제거", "(장비에서 옵션을 제거할 수 있습니다)", "현재", "옵션제거", "제 거", "정말 제거하시겠습니까?"};

}  // namespace

// Removal has one fixed price and returns before the rune list is read. A change is priced by the
// chosen rune, so p_SelectChangeOptionIndex must then point at an engraved one, or at() throws.
ForgePrice Scr_HeroEquip::rune_option_price() {
    if (!m_RuneChangeDeletePopUp.change_mode->on()) return kRuneRemovalPrice;
    return rune_change_price(*this, selected().m_RuneList.at(p_SelectChangeOptionIndex));
}

// Serves both to open the popup and to refresh it after a change. Slots past the engraved runes
// are blanked and disabled: with two runes, the third slot cannot be pressed.
void Scr_HeroEquip::ActiveRuneChangeDeletePopUp() {
    const auto& popup = m_RuneChangeDeletePopUp;
    const std::vector<RuneMountClass>& runes = selected().m_RuneList;
    for (std::size_t slot = 0; slot < popup.slots.size(); ++slot) {
        popup.slots[slot]->interactable = slot < runes.size();
        popup.slots[slot]->label->set_text(slot < runes.size() ? short_rune_line(*this, runes[slot]) : "");
    }
    // An open popup keeps its mode and its chosen slot, and only the prices and outcomes are
    // redrawn.
    if (popup.root->is_shown()) return ActiveRuneChangeOptionDisText();
    // The mode is set first, since the call below reads it from this toggle.
    popup.change_mode->set_on(true);
    ActiveRuneChangeDeletePopUpSwitchMode();
    popup.root->show();
}

void Scr_HeroEquip::UnActiveRuneChangeDeletePopUp() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_RuneChangeDeletePopUp.root->hide();
}

// Swaps everything that depends on the mode. A change shows the possible outcomes with its price
// in rune pieces and gold; a removal shows the warning and its price in diamonds.
void Scr_HeroEquip::ActiveRuneChangeDeletePopUpSwitchMode() {
    const auto& popup = m_RuneChangeDeletePopUp;
    const bool changing = popup.change_mode->on();
    const Captions& captions = changing ? kChange : kRemoval;
    popup.title->set_text(captions.title);
    popup.explanation->set_text(captions.explanation);
    popup.slots_head->set_text(captions.slots_head);
    popup.outcome_head->set_text(captions.outcome_head);
    popup.action->label->set_text(captions.action);
    popup.action->shape = changing ? theme::kMainButton : theme::kDangerButton;
    popup.choices->set_shown(changing);
    popup.rune_pieces->set_shown(changing);
    popup.gold->set_shown(changing);
    popup.warning->set_shown(!changing);
    popup.diamonds->set_shown(!changing);

    // Going back to the first slot replaces an index left from before. Removing slot 2 of three
    // runes leaves the index at 2 with only runes 0 and 1 in the list.
    popup.slots.front()->set_on(true);
    ActiveRuneChangeOptionDisText();
}

void Scr_HeroEquip::ActiveRuneChangeOptionDisText() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    const auto& popup = m_RuneChangeDeletePopUp;
    // The toggles hold the choice and the index is copied from them. If none is on, the former
    // index stays.
    for (int slot = 0; slot < kMaxRunes; ++slot) {
        if (popup.slots[slot]->on()) p_SelectChangeOptionIndex = slot;
    }

    // All three labels are filled in either mode, as the mode switch has already hidden those that
    // do not apply.
    const ForgePrice price = rune_option_price();
    popup.rune_pieces->label->set_text(std::to_string(price.rune_pieces));
    popup.gold->label->set_text(std::to_string(price.gold));
    popup.diamonds->label->set_text(std::to_string(price.diamonds));

    // Each outcome is listed at the present level, because a change replaces the kind and keeps
    // the level.
    const auto [kind, level] = selected().m_RuneList.at(p_SelectChangeOptionIndex);
    std::vector<std::string> lines;
    for (const Rune choice : rune_change_choices(selected(), kind))
        lines.push_back(short_rune_line(*this, {choice, level}));
    popup.choices->set_text(join(lines, "\n"));
}

// Nothing is charged here. The press only checks the price and asks; ActiveYesOrNoPopUp_Yes does
// the paying.
void Scr_HeroEquip::GoRuneChangeOrDeleteOption() {
    const auto& popup = m_RuneChangeDeletePopUp;
    if (rune_option_price().affordable()) {
        ActiveYesOrNoPopUp((popup.change_mode->on() ? kChange : kRemoval).question,
                           popup.slots.at(p_SelectChangeOptionIndex)->label->text());
    } else {
        RefuseForPrice();
    }
    FinishRuneOptionPress();
}

void Scr_HeroEquip::ActiveYesOrNoPopUp(std::string_view title, std::string_view rune) {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_YesOrNoPopUp.title->set_text(title);
    m_YesOrNoPopUp.rune->set_text(rune);
    m_YesOrNoPopUp.root->show();
}

void Scr_HeroEquip::UnActiveYesOrNoPopUp() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_YesOrNoPopUp.root->hide();
}

void Scr_HeroEquip::ActiveYesOrNoPopUp_Yes() {
    UnActiveYesOrNoPopUp();
    // Payment comes before the rune is touched, so a refusal leaves the item as it was.
    if (!rune_option_price().pay()) return RefuseForPrice();
    Scr_Sound::PlayEfm(EFM::GradeUp);

    std::vector<RuneMountClass>& runes = selected().m_RuneList;
    RuneMountClass& rune = runes.at(p_SelectChangeOptionIndex);
    if (m_RuneChangeDeletePopUp.change_mode->on()) {
        // Built by the same call that filled the list of outcomes on screen, so the draw is made
        // from what the player was shown.
        const std::vector<Rune> choices = rune_change_choices(selected(), rune.m_Rune);
        rune.m_Rune = choices.at(random_int(0, static_cast<int>(choices.size())));
    } else {
        // The runes behind the erased one move down a place, and the reference "rune" must not be
        // used after this.
        runes.erase(runes.begin() + p_SelectChangeOptionIndex);
        UnActiveRuneChangeDeletePopUp();
    }
    FinishRuneOptionPress();
}

void Scr_HeroEquip::FinishRuneOptionPress() {
    SaveHeroEquiItemBag();
    ActiveItemInfoPanel();
    // After a removal the popup is already hidden, and this call would open it again in change
    // mode.
    if (m_RuneChangeDeletePopUp.change_mode->on()) ActiveRuneChangeDeletePopUp();
}
