#include "frame/data.h"
#include "frame/move_scene.h"
#include "frame/single.h"
#include "frame/sound.h"
#include "kit/screen.h"
#include "online/server_manager.h"

namespace {

void build_title(Scene& scene) {
    scene.add<Scr_Data>();
    scene.add<Scr_Sound>();
    become_single(scene.add<Scr_ServerManager>());
    const auto canvas = kit::canvas(scene, scene.name(), theme::order::kScreen);
    canvas.backdrop("bg/title");
    canvas.image("title/logo").at(kit::kTop, {0, 10});
    canvas.main_button("start", "게임 시작")
        .width(320)
        .at(kit::kBottom, {0, -60})
        .on_tap(scene.add<Scr_MoveScene>(Scene_Name::Scene_Main), &Scr_MoveScene::MoveScene);
}

const SceneEntry kEntry{"Scene_Title", build_title};

}  // namespace
