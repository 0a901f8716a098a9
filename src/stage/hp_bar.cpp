/*
 * Refreshes an enemy's bar, and rewrites its number labels only when they are shown and a number
 * has changed.
 */
#include "stage/hp_bar.h"

#include "frame/model/save_data.h"
#include "stage/enemy.h"

void Scr_HpBar::UI_Update() {
    const Scr_Enemy& enemy = *p_Enemy;
    p_HpBarTrans->fill = enemy.health();
    p_EnemyInfoBar->set_shown(SaveModel::s_Option_ShowEnemyInfo_Check == 1);
    if (!p_EnemyInfoBar->is_shown()) return;

    const std::array numbers = {enemy.m_CurrHP, enemy.m_Power.defence, enemy.m_Power.attack};
    // Stores the new numbers and compares the old ones, so a change made while hidden is written
    // at the next showing.
    if (std::exchange(labelled_, numbers) == numbers) return;
    m_HPInfo->set_text(grouped_text(enemy.m_CurrHP));
    m_DEFInfo->set_text(grouped_text(enemy.m_Power.defence));
    m_ATKInfo->set_text(grouped_text(enemy.m_Power.attack));
}
