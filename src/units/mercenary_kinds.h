#pragma once

#include "units/mercenary.h"

// An ice mage: a rain of ice around her target, and more attack for herself.
class Scr_Adel : public Scr_Char {
    using Scr_Char::Scr_Char;
    void Strike(Scr_Enemy& target) override;
    void Skill_1() override;
    void Skill_2() override;
    const Skill* buff_skill() const override { return &m_Skill2; }
    Sequence ice_rain(Vec3 centre);
};

// A warrior whose every blow hits an area; he can speed himself up.
class Scr_Adolph : public Scr_Char {
    using Scr_Char::Scr_Char;
    void Strike(Scr_Enemy& target) override;
    void Skill_2() override;
    const Skill* buff_skill() const override { return &m_Skill2; }
};

// A fencer: a storm of blades, and more critical hits for herself.
class Scr_Aurora : public Scr_Char {
    using Scr_Char::Scr_Char;
    void Strike(Scr_Enemy& target) override;
    void Skill_1() override;
    void Skill_2() override;
    const Skill* buff_skill() const override { return &m_Skill2; }
};

// A monk who throws an enemy back to its road's start, and weakens them all.
class Scr_Basil : public Scr_Char {
    using Scr_Char::Scr_Char;
    void Strike(Scr_Enemy& target) override;
    void Skill_1() override;
    void Skill_2() override;
};

// A sage: rocks around his target, and pillars of fire that march towards it.
class Scr_Dalf : public Scr_Char {
    using Scr_Char::Scr_Char;
    void Strike(Scr_Enemy& target) override;
    void Skill_1() override;
    void Skill_2() override;
    Sequence rockfall(Vec3 centre);
    Sequence fire_pillars(Ref<Scr_Enemy> target);
};

// An assassin whose skills also cut a share of their victims' maximum hit points.
class Scr_Dino : public Scr_Char {
    using Scr_Char::Scr_Char;
    void Strike(Scr_Enemy& target) override;
    void Skill_1() override;
    void Skill_2() override;
};

// A minstrel: more attack for every mercenary, and less defence for the enemies.
class Scr_Elly : public Scr_Char {
    using Scr_Char::Scr_Char;
    void Strike(Scr_Enemy& target) override;
    void Skill_1() override;
    void Skill_2() override;
    const Skill* buff_skill() const override { return &m_Skill1; }
};

// A gunner with two passive skills: shots that may stun, and a second shot.
class Scr_Eloon : public Scr_Char {
    using Scr_Char::Scr_Char;
    void Strike(Scr_Enemy& target) override;
    Sequence AttackEnemy_Cor() override;
    void Fire();
};

// An archer who shoots four enemies at once, and can speed herself up.
class Scr_Elsha : public Scr_Char {
    using Scr_Char::Scr_Char;
    void Strike(Scr_Enemy& target) override;
    void Skill_1() override;
    void Skill_2() override;
    const Skill* buff_skill() const override { return &m_Skill2; }
};

// A witch: a growing fireball, and wisps that burn defence away.
class Scr_Floria : public Scr_Char {
    using Scr_Char::Scr_Char;
    void Strike(Scr_Enemy& target) override;
    void Skill_1() override;
    void Skill_2() override;
};

// A scholar who sends orbs at five enemies, and can speed himself up.
class Scr_Gily : public Scr_Char {
    using Scr_Char::Scr_Char;
    void Strike(Scr_Enemy& target) override;
    void Skill_1() override;
    void Skill_2() override;
    const Skill* buff_skill() const override { return &m_Skill2; }
};

// A priestess: a holy burst, and a passive cut that leaves an enemy one hit point.
class Scr_Irin : public Scr_Char {
    using Scr_Char::Scr_Char;
    void Strike(Scr_Enemy& target) override;
    void Skill_1() override;
    void judge(Scr_Enemy& target);
};
