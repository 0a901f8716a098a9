/*
 * Gives mercenaries, traps and terrain one interface of prefab, cost, icon and name, addressed by
 * a type and a kind. The kind is an index into the enum that belongs to the type, so the same
 * number means different pieces under different types. Mercenaries are passed on to their own
 * templates, traps combine the table here with the TrapInfo sheet, and terrain comes wholly from
 * its table.
 */
#include "engine/anim/skeleton.h"
#include "frame/model/save_data.h"
#include "growth/model/wardrobe.h"
#include "stage/road_trap.h"
#include "stage/templates.h"
#include "stage/terrain.h"
#include "units/model/unit_tables.h"
#include "units/scenes/unit_parts.h"
#include "units/scenes/unit_templates.h"

namespace {

using enum PieceType;

// What arms a trap is repeated in TrapInfo's texts for the player.
struct TrapTraits {
    // Serves twice: slow stands for the skeleton trap/slow and for the picture icon/trap_slow.
    const char* model;
    const char* effect;
    // No row sets both this and kills: five traps have a period, pull and sunclock count kills,
    // and slow has neither.
    float period = 0;
    int kills = 0;
};

// Indexed by TRAP1_NAME, so the rows must keep that enum's order.
constexpr std::array<TrapTraits, count_of<TRAP1_NAME>> kTraps{{
    {.model = "slow", .effect = "state_slow"},
    {.model = "death", .effect = "trap_death", .period = 15},
    {.model = "frozen", .effect = "trap_frozen", .period = 10},
    {.model = "wind", .effect = "trap_wind", .period = 12},
    {.model = "thorn", .effect = "trap_thorn", .period = 1.5f},
    {.model = "pull", .effect = "trap_pull", .kills = 12},
    {.model = "sunclock", .effect = "state_sun", .kills = 10},
    {.model = "knock_back", .effect = "trap_knock_back", .period = 14},
}};

struct TerrainTraits {
    const char* model;
    const char* name;
    int cost;
};

constexpr std::array<TerrainTraits, count_of<TRAP2_NAME>> kTerrain{{
    {"meadow", "꽃밭 언덕", 3},
    {"plaza", "돌 광장", 2},
    {"deck", "나무 발판", 1},
}};

Skeleton& add_flat_model(Object& object, const std::string& model, int order) {
    object.name = model;
    auto& skeleton = object.add<Skeleton>("trap/" + model);
    skeleton.order = order;
    return skeleton;
}

// One box for the whole trap. It spans little more than the cells' centres, where the roads run: an enemy's body is
// much taller than its feet, and would otherwise touch the trap from the next road.
void add_trap_area(Object& object, Footprint footprint) {
    // Takes the last offset as the corner opposite the origin. It may be negative, hence the abs
    // for the size, while the centre keeps the sign. A last offset of (1, 0) gives a box of 1.6 by
    // 0.2 centred on (0.5, 0.3); a single cell gives 0.6 by 0.2.
    const Cell last = footprint.offsets().back();
    const Vec2 span(last.x(), last.y());
    object.add<Collider>(glm::abs(span) + Vec2(0.6f, 0.2f), bodies::kNone, bodies::kEnemy, span / 2.0f + Vec2(0, 0.3f));
}

void build_trap(Object& object, int kind) {
    const TrapTraits& traits = kTraps.at(kind);
    auto& trap = object.add<Scr_Trap1>(static_cast<TRAP1_NAME>(kind));
    trap.m_Cost = piece_cost(Trap_1_Type, kind);
    trap.m_Model = add_flat_model(object, traits.model, draw_order::kTrap);
    trap.m_SkillEffect = fx(traits.effect);
    trap.m_SkillMaxTime = traits.period;
    trap.m_MaxKillCount = traits.kills;
    add_trap_area(object, footprint_of(Trap_1_Type, kind));
}

void build_terrain(Object& object, int kind) {
    object.add<Scr_Trap2>(static_cast<TRAP2_NAME>(kind)).m_Cost = kTerrain.at(kind).cost;
    add_flat_model(object, kTerrain.at(kind).model, draw_order::kTerrain);
}

CustomDic trap_row(int kind) {
    return row_of(Scr_CsvReader::Read(CSVLIST::TrapInfo), kind);
}

}  // namespace

// Any type other than CharType and Trap_1_Type is built as terrain, as in the switches below, so a
// new PieceType needs a case in each of them.
Prefab piece_prefab(PieceType type, int kind) {
    if (type == CharType) return mercenary_prefab(static_cast<CHAR_NAME>(kind));
    return [=](Object& object) { (type == Trap_1_Type ? build_trap : build_terrain)(object, kind); };
}

int piece_cost(PieceType type, int kind) {
    switch (type) {
        case CharType: return mercenary_cost(static_cast<CHAR_NAME>(kind));
        // A trap's cost and name come from the sheet, so they can change without touching kTraps.
        case Trap_1_Type: return trap_row(kind).int32(TrapCol::Cost);
        default: return kTerrain.at(kind).cost;
    }
}

// Kind 2 is icon/trap_frozen as a trap and icon/terrain_deck as terrain.
std::string piece_icon(PieceType type, int kind) {
    switch (type) {
        case CharType: return worn_portrait(static_cast<CHAR_NAME>(kind));
        case Trap_1_Type: return fmt::format("icon/trap_{}", kTraps.at(kind).model);
        default: return fmt::format("icon/terrain_{}", kTerrain.at(kind).model);
    }
}

std::string piece_name(PieceType type, int kind) {
    switch (type) {
        case CharType: return SaveModel::m_CharNameList.at(kind);
        case Trap_1_Type: return trap_row(kind).m_Key;
        default: return kTerrain.at(kind).name;
    }
}
