/*
 * Leads the player through the main screen's tutorial by a step kept in the save data. One
 * coroutine shows the panels in turn and waits for the step to pass each panel's end; the buttons
 * on the panels, and other screens, move that step on. Since only the step is stored, a restart
 * resumes at the right panel.
 */
#include "frame/tutorial_main.h"

#include "engine/core/scene.h"
#include "frame/model/tutorial.h"

using namespace tutorial;

namespace {

constexpr int kGift = 3000;

// Each panel shows until the player reaches its step.
constexpr std::array kPanelEnds = {PlaceMercenary, OpenSkills,      ReadSkills, OpenEquipment, PickWeapon,
                                   OpenTreasures,  UpgradeTreasure, Finish,     Done};

// Does nothing before the earliest step, so a gift cannot be taken too soon. At TakeFirstGift,
// Tutorial04Complete() adds 3000 gold and moves on to OpenSkills, which is also where the gift's
// panel ends.
void complete(Step earliest, Step next, int gold) {
    if (step() < earliest) return;
    SaveModel::s_IsGameTutorial = next;
    SaveModel::s_Gold_VALUE += gold;
}

}  // namespace

void Scr_TutorialMainMan::Tutorial04Complete() {
    complete(TakeFirstGift, OpenSkills, kGift);
}

void Scr_TutorialMainMan::Tutorial08Complete() {
    complete(CloseHero, OpenEquipment, kGift);
}

void Scr_TutorialMainMan::Tutorial18Complete() {
    complete(TakeThirdGift, OpenTreasures, kGift);
}

void Scr_TutorialMainMan::Tutorial19Complete() {
    complete(OpenTreasures, UpgradeTreasure, 0);
}

void Scr_TutorialMainMan::Tutorial22Complete() {
    complete(TakeLastGift, Finish, kGift);
}

void Scr_TutorialMainMan::TutorialComplete() {
    complete(Finish, Done, 0);
}

void Scr_TutorialMainMan::OnStart() {
    if (step() < Done) start(TutorialCor());
    // A player who left in the middle of these screens' guides comes back to them.
    if (step() == ReadSkills || step() == CloseHero) scenes::open(name_of(Scene_Name::Scene_Hero));
    if (step() == UpgradeTreasure || step() == CloseTreasures) scenes::open(name_of(Scene_Name::Scene_Treasure));
}

Sequence Scr_TutorialMainMan::TutorialCor() {
    for (std::size_t panel = 0; panel < kPanelEnds.size(); ++panel) {
        // A panel whose end is already behind the player fails this test at once and is just
        // hidden, which is how a returning player skips it.
        while (step() < kPanelEnds[panel]) {
            m_TutorialPanelList[panel]->show();
            co_await end_of_frame();
        }
        m_TutorialPanelList[panel]->hide();
    }
}
