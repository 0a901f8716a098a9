/*
 * Sets a figure's depth from its height plus the spawn offset, or 0 without a controller.
 */
#include "stage/layers.h"

#include "stage/game_manager.h"

void Scr_LayerManager::OnFrame() {
    Vec3& position = object().position;
    position.z = (GameManager::S ? GameManager::S->p_SpawnEnemyPosZVal : 0) + depth_at(position.y);
}
