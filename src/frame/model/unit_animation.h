#pragma once

// The animations that every unit model has, by the members' names.
enum class UNIT_ANIMATION { attack, idle, landing, skill, walking };
