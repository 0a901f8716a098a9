/*
 * Tells the battle's manager to turn its cameras off or on; without a manager it does nothing.
 */
#include "growth/growth_screen.h"

#include "stage/game_manager.h"

void GrowthScreen::cover_battle(bool covered) {
    if (GameManager::S) GameManager::S->ActiveCamList(!covered);
}
