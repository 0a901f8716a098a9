// The part of the tutorial that plays on the equipment screen: wear the first item, and enhance it.

#include "equipment/hero_equip.h"
#include "frame/data.h"

bool Scr_HeroEquip::in_lesson() {
    return tutorial::step() >= tutorial::PickWeapon && tutorial::step() <= tutorial::CloseEquipment;
}

// Puts the screen into the state in which the player left the lesson.
void Scr_HeroEquip::ResumeTutorial() {
    using enum tutorial::Step;
    if (!in_lesson()) return;
    m_BagContent->set_position(0);
    m_BagContent->scrollable = false;  // or a drag could take the lit slot out of sight
    const bool in_popup = tutorial::step() == Enhance || tutorial::step() == CloseEnhance;
    if (tutorial::step() == WearWeapon || tutorial::step() == OpenEnhance || in_popup) SeleteBagGrid(0);
    if (in_popup && can_enhance_first_item()) ActiveUpgradePopUp();
    p_Tutorial.stop();
    p_Tutorial = start(TutorialCor());
}

Sequence Scr_HeroEquip::TutorialCor() {
    while (in_lesson()) {
        // While an enhancement plays out, the guides wait and keep out of sight.
        const bool busy = m_NoTouchPanel->is_shown();
        if (!busy) SkipImpossibleLesson();
        for (int step = tutorial::PickWeapon; const auto& guide : m_TutorialPanelList) {
            guide->set_shown(step++ == tutorial::step() && !busy);
        }
        co_await next_frame();
    }
    m_BagContent->scrollable = true;
}

bool Scr_HeroEquip::can_enhance_first_item() const {
    return !m_HeroItemBagList.empty() && m_HeroItemBagList.front().m_Upgarde < max_level();
}

// A guest starts the tutorial anew with the bag of the last visit. A guide blocks all but the button that it asks
// for, so it must never ask for what this bag or this purse cannot do.
void Scr_HeroEquip::SkipImpossibleLesson() {
    using enum tutorial::Step;
    const auto skip_to = [](tutorial::Step next) { Scr_Data::s_IsGameTutorial = next; };
    if (tutorial::step() >= CloseEquipment) return;
    if (m_HeroItemBagList.empty()) return skip_to(CloseEquipment);

    const HeroItem& item = m_HeroItemBagList.front();
    if (tutorial::step() == WearWeapon && item.m_IsEquip) skip_to(OpenEnhance);
    if (tutorial::step() == OpenEnhance || tutorial::step() == Enhance) {
        if (can_enhance_first_item() && enhance_offer(*this, item, false).price.affordable()) return;
        skip_to(CloseEnhance);
    }
    if (tutorial::step() == CloseEnhance && !m_UpgradePopUp.root->is_shown()) skip_to(CloseEquipment);
}

void Scr_HeroEquip::CompleteLesson(tutorial::Step done) {
    if (tutorial::pass(done)) m_TutorialPanelList.at(done - tutorial::PickWeapon)->hide();
}

void Scr_HeroEquip::TutoComplete11() {
    CompleteLesson(tutorial::WearWeapon);
}

void Scr_HeroEquip::TutoScene12CloseScene() {
    CompleteLesson(tutorial::CloseEquipment);
    HideScreen();
}
