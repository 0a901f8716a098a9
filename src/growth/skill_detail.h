#pragma once

#include "engine/ui/graphics.h"
#include "growth/model/hero_sheet.h"

// The widgets that tell of one skill, the hero's or a mercenary's.
struct SkillDetail {
    Ref<Image> icon;
    Ref<Text> name, level, rate, cooldown, description;

    void draw(Picture picture, const SkillTexts& texts) const {
        icon->picture = picture;
        name->set_text(texts.name);
        level->set_text(texts.level);
        rate->set_text(texts.rate);
        cooldown->set_text(texts.cooldown);
        description->set_text(texts.description);
    }
};
