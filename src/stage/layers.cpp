#include "stage/layers.h"

#include "stage/game_manager.h"

void Scr_LayerManager::OnFrame() {
    Vec3& position = object().position;
    position.z = (GameManager::S ? GameManager::S->p_SpawnEnemyPosZVal : 0) + depth_at(position.y);
}

void LayerMan::OnCreate() {
    for (const Ref<Drawable>& drawable : object().find_all<Drawable>()) drawable->order = draw_order::kFigure;
    object().position.z = 2 * object().position.y;
}
