/*
 * Builds three popups on the main screen's popup layer: the chapter cards, the stage buttons and
 * the chart of elements. Tapping a card hands its chapter number to the menu, and tapping a stage
 * button hands over its row. The labels for best, stage and cost start empty here; Scr_MainMenu
 * keeps the roots, labels and lock covers, and works on them through those references.
 */
#include "frame/scenes/chapter_popup.h"

#include "frame/model/save_data.h"
#include "kit/screen.h"
#include "stage/scenes/battle_popups.h"
#include "stage/studio.h"

namespace {

// Indexed by chapter through at(), which throws if kChapterCount grows beyond these five pictures.
constexpr std::array kChapterPictures = {"chapter/harbour", "chapter/underwater", "chapter/sky", "chapter/mushroom",
                                         "chapter/volcano"};

// One ClosePanel can serve the three popups because the root to close is bound as its argument.
kit::Popup closable(const MainHud& hud, Scr_MainMenu& menu, std::string name, std::string_view title, float width) {
    const auto popup = kit::popup(hud.popups, std::move(name), title, width);
    popup.close.on_tap(menu, &Scr_MainMenu::ClosePanel, popup.root);
    return popup;
}

Scr_MainMenu::ChapterCard build_card(const kit::Builder& row, Scr_MainMenu& menu, int chapter) {
    const auto card = row.tile(std::to_string(chapter)).grow().on_tap(menu, &Scr_MainMenu::StageChoicePopUp, chapter);
    // The corner icon starts without a picture and goes back to the menu as the last part of the
    // card.
    const auto element = card.image(kChapterPictures.at(chapter)).icon({}, 48).at(kit::kTopRight, {-4, 4});
    card.heading(SaveModel::m_ChapterNameList.at(chapter));
    const auto enemies = card.grid(2, {kAuto, 94}, 6);
    for (int k = 0; k < Scr_MainMenu::kPreviewsPerChapter; ++k) {
        const auto view = enemies.well().layered().pad(2).add<CameraView>();
        // Cameras run on through the chapters: with 4 previews per chapter, chapter 2 would take
        // cameras 8 to 11. S is read during the build, so the studio has to exist before this
        // popup is made.
        view->camera = Scr_StudioManager::S->camera(Scr_MainMenu::kPreviewsPerChapter * chapter + k);
    }
    const auto best = card.label();
    // lock_cover gives its label; the cover itself is the label's parent, which is what the card
    // stores.
    const auto lock = card.lock_cover("이전 전장의\n3000 스테이지 완료");
    lock->size = theme::kBodyText;
    return {card, best, lock->object().parent(), element};
}

// The row counts from 0 and is the button's position in the grid, not a stage number. Both the
// button and its lock cover pass it to ChoiceStage.
Scr_MainMenu::StageButton build_stage_button(const kit::Builder& grid, Scr_MainMenu& menu, int row) {
    const auto button = grid.tile(std::to_string(row), theme::kCardShape)
                            .gap(2)
                            .centered()
                            .on_tap(menu, &Scr_MainMenu::ChoiceStage, row);
    const auto stage = button.label({}, 26);
    const auto price = button.row(4).centered();
    price.icon("reward/scroll", 32);
    const auto cost = price.label();
    const auto lock = button.lock_cover();
    // A locked row still answers: the refusal when the scrolls fall short, else the click, and nothing more.
    kit::View<Button>(lock->object().parent()->get<Button>())
        .look(theme::kWellShape)
        .on_tap(menu, &Scr_MainMenu::ChoiceStage, row);
    lock->size = theme::kBodyText;
    return {stage, cost, lock->object().parent(), lock};
}

}  // namespace

void build_chapter_popups(const MainHud& hud, Scr_MainMenu& menu) {
    const auto chapters = closable(hud, menu, "chapters", "전장 이동", 1220);
    menu.m_ChapterPopUp = chapters.root;
    const auto cards = chapters.body.row(14);
    for (int chapter = 0; chapter < kChapterCount; ++chapter)
        menu.m_ChapterButton[chapter] = build_card(cards, menu, chapter);
    const auto footer = chapters.body.row();
    menu.m_MoveScroll = footer.price_tag("reward/scroll").width(150)->label;
    footer.note("이동주문서로 지나온 스테이지에 돌아갈 수 있습니다.").left().grow();
    footer.price_button("elements", "ui/help", "속성 상성", theme::kOtherButton)
        .on_tap(menu, &Scr_MainMenu::ActiveProperInfoPopUp);

    const auto stages = closable(hud, menu, "stages", {}, 980);
    menu.m_ChapterStagePopUp = stages.root;
    // The popup is built with an empty title, and the menu holds that label so it can be filled
    // per chapter.
    menu.m_ChoiceChapterNameText = stages.title;
    const auto grid = stages.body.grid(5, {kAuto, 140});
    for (int row = 0; row < Scr_MainMenu::kStageButtons; ++row)
        menu.m_StageButtonList[row] = build_stage_button(grid, menu, row);

    const auto elements = closable(hud, menu, "element_info", "속성 상성", 760);
    menu.m_ProperInfoPopUp = elements.root;
    explain_elements(elements.body);
}
