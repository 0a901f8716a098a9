/*
 * Scans the game manager's spawn list in order, skipping empty entries and the dead, or rechecks
 * one target already held.
 */
#include "units/targeting.h"

#include "stage/enemy.h"
#include "stage/game_manager.h"

Ref<Scr_Enemy> nearest_enemy(Vec2 from, float range) {
    Ref<Scr_Enemy> nearest;
    for (const Ref<Scr_Enemy>& enemy : GameManager::S->m_SpawnEnemyList) {
        if (!enemy || enemy->is_dead()) continue;
        if (const float distance = flat_distance(from, enemy->object().position); distance < range) {
            // The limit shrinks to the best so far: from 5, enemies at 4, 4 and 3 leave the third.
            range = distance;
            nearest = enemy;
        }
    }
    return nearest;
}

bool can_keep_target(const Scr_Enemy& target, Vec2 from, float range) {
    // Exactly at the range a target is kept, though the search would not pick it.
    return !target.is_dead() && flat_distance(from, target.object().position) <= range;
}

std::vector<Ref<Scr_Enemy>> living_enemies(int at_most) {
    std::vector<Ref<Scr_Enemy>> living;
    for (const Ref<Scr_Enemy>& enemy : GameManager::S->m_SpawnEnemyList) {
        // The size is signed, so a negative limit yields an empty list.
        if (enemy && !enemy->is_dead() && std::ssize(living) < at_most) living.push_back(enemy);
    }
    return living;
}
