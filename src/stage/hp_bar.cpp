#include "stage/hp_bar.h"

#include "frame/model/save_data.h"
#include "stage/enemy.h"

void Scr_HpBar::UI_Update() {
    const Scr_Enemy& enemy = *p_Enemy;
    p_HpBarTrans->fill = enemy.health();
    p_EnemyInfoBar->set_shown(SaveModel::s_Option_ShowEnemyInfo_Check == 1);
    if (!p_EnemyInfoBar->is_shown()) return;

    const std::array numbers = {enemy.m_CurrHP, enemy.m_Power.defence, enemy.m_Power.attack};
    if (std::exchange(labelled_, numbers) == numbers) return;
    m_HPInfo->set_text(grouped_text(enemy.m_CurrHP));
    m_DEFInfo->set_text(grouped_text(enemy.m_Power.defence));
    m_ATKInfo->set_text(grouped_text(enemy.m_Power.attack));
}

void Scr_DamageFont::ActiveDamage(std::int64_t damage, Color color, bool critical) {
    m_DamageLabel->set_text(damage == 0 ? "Miss" : fmt::format("{}{}", critical ? "Cri " : "", damage));
    m_DamageLabel->color = color;
    start(ActiveDamage_Cor());
}

Sequence Scr_DamageFont::ActiveDamage_Cor() {
    constexpr float kGrowSeconds = 0.2f, kRiseSeconds = 0.5f;
    tween::scale(object(), object().scale * 1.2f, kGrowSeconds).ease(Ease::Linear);
    co_await seconds(kGrowSeconds);
    tween::move(object(), object().position + Vec3(0, kRiseSeconds, 0), kRiseSeconds).ease(Ease::Linear);
    co_await seconds(kRiseSeconds);
    co_await next_frame();
    object().destroy();
}
