#pragma once

#include "engine/core/object.h"
#include "frame/model/sounds.h"

class Scr_CharInfoBar;
class ViewUnit;

// What the templates of the hero and the mercenaries are both made of.

// A figure of cast/, with its shadow.
ViewUnit& add_figure(Object& unit, const std::string& model);
Scr_CharInfoBar& add_info_bar(Object& unit, std::function<std::int64_t()> read_attack);

// These take the names of models in fx/.
Prefab fx(const std::string& model);
Prefab projectile(const std::string& model, float speed, const std::string& impact);
// Hits all that stands in its box, which is given in units.
Prefab blast(const std::string& model, Vec2 box);
