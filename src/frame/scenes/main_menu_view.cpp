#include "frame/scenes/main_menu_view.h"

#include "frame/move_scene.h"
#include "kit/guide.h"
#include "kit/screen.h"

void build_main_menu(const MainHud& hud, const kit::Builder& bottom_bar) {
    bottom_bar.menu_button("hero", "menu/hero", "영웅").width(88).badge()->show();
    auto& mover = hud.scene.add<Scr_MoveScene>(Scene_Name::Scene_Editor);
    bottom_bar.menu_button("formation", "menu/formation", "배치").width(88).on_tap(mover, &Scr_MoveScene::GoEditor, 0);
}
