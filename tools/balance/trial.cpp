#include "balance/trial.h"

#include <bit>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>

#include "balance/formations.h"
#include "balance/player.h"
#include "equipment/hero_equip.h"
#include "frame/model/save_data.h"
#include "frame/model/table.h"
#include "frame/move_scene.h"
#include "headless/temp_folder.h"
#include "stage/game_manager.h"
#include "stage/model/trap_names.h"
#include "units/editor.h"
#include "units/model/hero_rules.h"
#include "units/model/roads.h"
#include "units/model/unit_tables.h"
#include "units/scenes/unit_templates.h"

namespace fs = std::filesystem;

namespace {

using M = SaveModel;
constexpr float kLookSeconds = 0.1f;
constexpr auto kStuck = std::chrono::minutes(5);

// What a trial changes in the save model before the battle is built.
struct Change {
    std::string name;
    std::function<void()> apply;
};

struct Outcome {
    int clears = 0, failures = 0;
    double seconds_left = 0;  // at the clears, summed
};

double mean_left(const Outcome& o) {
    return o.clears > 0 ? o.seconds_left / o.clears : 0;
}

// More clears, and among as many the more time to spare.
bool better(const Outcome& a, const Outcome& b) {
    return std::pair(a.clears, mean_left(a)) > std::pair(b.clears, mean_left(b));
}

std::string mercenary_name(int kind) {
    return row_of(Scr_CsvReader::Read(CSVLIST::SoldierInfo), kind).m_Key;
}

std::string trap_name(int kind) {
    return row_of(Scr_CsvReader::Read(CSVLIST::TrapInfo), kind).m_Key;
}

std::string rune_name(Rune rune) {
    return row_of(Scr_CsvReader::Read(CSVLIST::RunesCreateInfo), index_of(rune) + 1).m_Key;
}

// A rune of that level on the worn gear that it strengthens most: the first three on the weapon, armour and helmet
// whose main stat they raise, the others on the weapon. It takes the last place of a full item, or the last that
// `beside` does not hold. False without that gear.
bool engrave(Rune rune, int level, std::optional<Rune> beside = std::nullopt) {
    Bag& bag = Scr_HeroEquip::S->m_HeroItemBagList;
    const auto kind = index_of(rune) <= index_of(HeroItemType::Helmet) ? static_cast<HeroItemType>(index_of(rune))
                                                                       : HeroItemType::Weapon;
    const auto worn =
        std::ranges::find_if(bag, [&](const HeroItem& item) { return item.m_IsEquip && item.m_Type == kind; });
    if (worn == bag.end()) return false;
    std::erase_if(worn->m_RuneList, [&](const RuneMountClass& mount) { return mount.m_Rune == rune; });
    if (std::ssize(worn->m_RuneList) >= kMaxRunes) {
        auto& runes = worn->m_RuneList;
        const auto taken = std::ranges::find_if(runes.rbegin(), runes.rend(),
                                                [&](const RuneMountClass& mount) { return mount.m_Rune != beside; });
        runes.erase(std::next(taken).base());
    }
    worn->m_RuneList.push_back({rune, level});
    Scr_HeroEquip::S->SaveHeroEquiItemBag();
    Scr_HeroEquip::S->HeroEquipUpdate();
    return true;
}

// The skill whose level a rune raises alone, read from what the worn gear adds before and after it is engraved;
// NONE for a rune of a stat, or without the gear.
HERO_SKILL skill_raised_by(Rune rune) {
    const auto levels = [] {
        std::array<std::int64_t, kHeroSkillCount> each{};
        for (int skill = 0; skill < kHeroSkillCount; ++skill)
            each[skill] =
                skill_level_bonus(static_cast<HERO_SKILL>(skill), Scr_HeroEquip::S->m_CharEquipItemAddStatList);
        return each;
    };
    const Bag bag = Scr_HeroEquip::S->m_HeroItemBagList;
    const auto before = levels();
    const bool worn = engrave(rune, 1);
    const auto after = levels();
    Scr_HeroEquip::S->m_HeroItemBagList = bag;
    Scr_HeroEquip::S->SaveHeroEquiItemBag();
    Scr_HeroEquip::S->HeroEquipUpdate();
    if (!worn) return HERO_SKILL::NONE;
    for (int skill = 0; skill < kHeroSkillCount; ++skill) {
        if (after[skill] > before[skill]) return static_cast<HERO_SKILL>(skill);
    }
    return HERO_SKILL::NONE;
}

int slot_of(HERO_SKILL skill) {
    for (int slot = 0; slot < kHeroSkillSlotCount; ++slot) {
        if (std::ranges::count(kSlotSkills[slot], skill) > 0) return slot;
    }
    return -1;
}

std::string skill_name(HERO_SKILL skill) {
    if (skill == HERO_SKILL::NONE) return "nothing";
    return row_of(Scr_CsvReader::Read(CSVLIST::HeroSkillInfo), index_of(skill)).text(SkillCol::Name);
}

void wait_for_the_battle(HeadlessGame& game, const std::string& trial) {
    for (int frame = 0; !GameManager::IsRunning(); ++frame) {
        if (frame > 60 * 60) throw std::runtime_error(trial + ": the battle never began");
        game.frames(1);
    }
}

// The chapter's stage, set back after each clear and failure.
Outcome play_chapter(HeadlessGame& game, std::int64_t at_stage, const Instant until) {
    const int chapter = M::s_LastNormalStageType;
    // A clear of the last stage would open the next chapter, and one of stage 1500 changes the scenery. Past the
    // last chapter's end the stages go on.
    std::int64_t& stage = M::s_NormalStage_VALUE.at(chapter);
    const std::int64_t wanted = at_stage > 0 ? at_stage : stage;
    const std::int64_t played = wanted == 1500 ? 1499 : chapter == kChapterCount - 1 || wanted < 3000 ? wanted : 2999;
    stage = played;
    Outcome outcome;
    while (game.now() < until) {
        game.wait(kLookSeconds);
        if (stage == played) continue;
        if (stage > played) {
            ++outcome.clears;
            outcome.seconds_left += GameManager::S->m_CurrTimer;
        } else {
            ++outcome.failures;
        }
        stage = played;
    }
    return outcome;
}

// A floor of the boss tower or the labyrinth, entered again after each clear and failure. What a clear pays is
// taken back, since the relics would make each next fight easier.
Outcome play_floor(HeadlessGame& game, STAGE_TYPE place, std::int64_t at_floor, const Instant until,
                   const std::string& trial) {
    int& floor = place == STAGE_TYPE::BOSS ? M::s_BossStep : M::s_LabyrinthStep;
    const int played = static_cast<int>(at_floor > 0 ? at_floor : floor);
    const auto relics = M::s_Spoil;
    const auto enter = [&] {
        floor = played;
        M::s_Spoil = relics;
        M::us_WhatStageType = place;
        M::m_EditorGridInfoMainVal = 0;
        change_scene(Scene_Name::Scene_Main);
        game.frames(2);
        wait_for_the_battle(game, trial);
    };
    enter();
    Outcome outcome;
    Instant entered = game.now();
    while (game.now() < until) {
        game.wait(kLookSeconds);
        if (floor != played) {
            ++outcome.clears;
            outcome.seconds_left += GameManager::S->m_CurrTimer;
        } else if (is_chapter(M::us_WhatStageType)) {
            ++outcome.failures;
        } else if (game.now() - entered < kStuck) {
            continue;
        } else {
            throw std::runtime_error(trial + ": the floor never ended");
        }
        enter();
        entered = game.now();
    }
    return outcome;
}

// The run's own stage or floor, played again after every clear and failure for `minutes`.
Outcome play_once(const Trials& trials, const Change& change, std::int64_t at_stage, double minutes) {
    const TempFolder copy;
    for (const auto& file : fs::directory_iterator(trials.data))
        fs::copy(file.path(), copy.path() / file.path().filename());
    HeadlessGame::Options options;
    options.launch.data_folder = copy.path();
    options.seed = trials.seed;
    options.now = trials.now;
    HeadlessGame game(options);
    Player(game).start_again();
    game.wait(3);

    change.apply();
    change_scene(Scene_Name::Scene_Main);
    wait_for_the_battle(game, change.name);
    const Instant until = game.now() + std::chrono::milliseconds(static_cast<std::int64_t>(minutes * 60000));
    const Outcome outcome = is_chapter(trials.place) ? play_chapter(game, at_stage, until)
                                                     : play_floor(game, trials.place, at_stage, until, change.name);
    game.quit();
    return outcome;
}

// Every set of at least `fewest` different kinds among the open ones.
std::vector<std::vector<int>> trap_sets(const std::vector<int>& open, int fewest) {
    std::vector<std::vector<int>> sets;
    for (unsigned chosen = 1; chosen < 1U << open.size(); ++chosen) {
        if (std::popcount(chosen) < fewest) continue;
        std::vector<int>& set = sets.emplace_back();
        for (std::size_t i = 0; i < open.size(); ++i) {
            if ((chosen >> i & 1U) != 0) set.push_back(open[i]);
        }
    }
    return sets;
}

std::string set_name(const std::vector<int>& kinds) {
    std::string name;
    for (const int kind : kinds) name += (name.empty() ? "" : " + ") + trap_name(kind);
    return name;
}

using Build = std::array<HERO_SKILL, kHeroSkillSlotCount>;

std::string build_name(const Build& build) {
    std::string name;
    for (const HERO_SKILL skill : build) name += (name.empty() ? "" : " / ") + skill_name(skill);
    return name;
}

void slot(const Build& build) {
    for (int slot = 0; slot < kHeroSkillSlotCount; ++slot) M::s_HeroSkill_Slot_VALUE[slot] = index_of(build[slot]);
}

// Every choice of the four slots among the skills that a hero of that level has opened; a slot with none stays empty.
std::vector<Build> builds_at(std::int64_t level) {
    const Table info = Scr_CsvReader::Read(CSVLIST::HeroSkillInfo);
    std::array<std::vector<HERO_SKILL>, kHeroSkillSlotCount> open;
    for (int slot = 0; slot < kHeroSkillSlotCount; ++slot) {
        for (const HERO_SKILL skill : kSlotSkills[slot]) {
            if (row_of(info, index_of(skill)).int64(SkillCol::UnlockLevel) <= level) open[slot].push_back(skill);
        }
        if (open[slot].empty()) open[slot].push_back(HERO_SKILL::NONE);
    }
    std::vector<Build> builds;
    std::array<std::size_t, kHeroSkillSlotCount> pick{};
    for (int slot = 0; slot < kHeroSkillSlotCount;) {
        Build& build = builds.emplace_back();
        for (int s = 0; s < kHeroSkillSlotCount; ++s) build[s] = open[s][pick[s]];
        for (slot = 0; slot < kHeroSkillSlotCount && ++pick[slot] == open[slot].size(); ++slot) pick[slot] = 0;
    }
    return builds;
}

constexpr double kProbeMinutes = 6;

// Where the run stands the stages may be easy; the trials are played further on, where the time runs short or the
// hero falls, but not where nothing is cleared at all, which no change would show. `probe` is how the run's own
// stage or floor went.
std::int64_t further_on(const Trials& trials, const Change& as_it_stands, Outcome probe, std::int64_t stage,
                        bool endless) {
    constexpr double kShortSeconds = 15;
    const bool in_chapter = is_chapter(trials.place);
    // Like stage 3000, floor 100 ends nothing: its clear leaves the floor where it is.
    const std::int64_t last = endless ? std::numeric_limits<std::int64_t>::max() : in_chapter ? 2999 : 99;
    const std::array<int, 3> steps = in_chapter ? std::array{100, 50, 25} : std::array{10, 5, 1};
    const auto easy = [&](const Outcome& o) { return o.failures == 0 && mean_left(o) > kShortSeconds; };
    std::int64_t at = stage;
    while (probe.clears == 0 && at > steps[0]) {
        at -= steps[0];
        probe = play_once(trials, as_it_stands, at, kProbeMinutes);
    }
    for (const int step : steps) {
        while (easy(probe) && at + step <= last) {
            const Outcome further = play_once(trials, as_it_stands, at + step, kProbeMinutes);
            if (further.clears == 0) break;
            at += step;
            probe = further;
        }
    }
    return at;
}

}  // namespace

void play_trials(const Trials& trials) {
    // The run's state, read once from a first look.
    Formation formation;
    std::array<int, kHeroSkillSlotCount> slots{};
    std::int64_t level = 0, stage = 0;
    int chapter = 0;
    std::array<HERO_SKILL, count_of<Rune>> rune_skills{};
    bool read_runes = false;
    const bool in_chapter = is_chapter(trials.place);
    const int map = map_kind_of(trials.place);
    const Change as_it_stands{"as the run left it", [&] {
                                  formation = parse_formation(M::s_EditorGridInfo_VALUE[map]);
                                  slots = M::s_HeroSkill_Slot_VALUE;
                                  level = M::s_Hero_Lv_VALUE;
                                  chapter = M::s_LastNormalStageType + 1;
                                  stage = in_chapter                         ? M::s_NormalStage_VALUE.at(chapter - 1)
                                          : trials.place == STAGE_TYPE::BOSS ? M::s_BossStep
                                                                             : M::s_LabyrinthStep;
                                  if (read_runes) return;
                                  for (const Rune rune : members_of<Rune>())
                                      rune_skills[index_of(rune)] = skill_raised_by(rune);
                                  read_runes = true;
                              }};

    const auto report = [&](const std::string& name, const Outcome& outcome, const Outcome* base) {
        const double left = outcome.clears > 0 ? outcome.seconds_left / outcome.clears : 0;
        fmt::print("{:<40} {:>4} clears {:>3} failures {:>6.1f} s left", name, outcome.clears, outcome.failures, left);
        if (base && base->clears > 0) {
            fmt::print("  ({:+.0f} % clears, {:+.1f} s left)", 100.0 * (outcome.clears - base->clears) / base->clears,
                       left - base->seconds_left / base->clears);
        }
        fmt::print("\n");
        std::fflush(stdout);
    };
    // The first play reads the run's stage and chapter, so it comes before they are used.
    const Outcome probe = play_once(trials, as_it_stands, 0, kProbeMinutes);
    const std::int64_t at = further_on(trials, as_it_stands, probe, stage, in_chapter && chapter == kChapterCount);
    const Outcome base = play_once(trials, as_it_stands, at, trials.minutes);
    const std::string_view what = in_chapter ? "stage" : "floor";
    fmt::print("{}: level {}, chapter {}, {} {}; the trials play {} {}, {} minutes each\n", trials.data.string(), level,
               chapter, what, stage, what, at, trials.minutes);
    report(as_it_stands.name, base, nullptr);

    const auto wanted = [&](std::string_view group) { return trials.only.empty() || trials.only.contains(group); };
    std::vector<int> fielded;
    for (const PlacedPiece& piece : formation) {
        if (piece.type == PieceType::CharType) fielded.push_back(piece.kind);
    }
    const auto without = [&](int kind) {
        Formation less = formation;
        std::erase_if(less, [&](const PlacedPiece& p) { return p.type == PieceType::CharType && p.kind == kind; });
        return less;
    };
    const auto trial = [&](const std::string& name, std::function<void()> apply) {
        const Outcome outcome = play_once(trials, {name, std::move(apply)}, at, trials.minutes);
        report(name, outcome, &base);
        return outcome;
    };

    // Each fielded mercenary taken out; the one missed least makes room for each of the others in turn.
    int weakest = -1, most_clears = -1;
    for (const int kind : wanted("mercenaries") ? fielded : std::vector<int>{}) {
        const Outcome outcome = trial("without " + mercenary_name(kind), [&, kind] { field(without(kind), map); });
        if (outcome.clears > most_clears) most_clears = outcome.clears, weakest = kind;
    }
    if (weakest >= 0) {
        const auto spot = std::ranges::find_if(
            formation, [&](const PlacedPiece& p) { return p.type == PieceType::CharType && p.kind == weakest; });
        for (int kind = 0; kind < kMercenaryCount; ++kind) {
            if (std::ranges::count(fielded, kind) > 0) continue;
            Formation swapped = without(weakest);
            swapped.push_back({PieceType::CharType, kind, spot->anchor});
            if (!roads_of(swapped)) continue;
            trial(mercenary_name(kind) + " for " + mercenary_name(weakest), [swapped, kind, map] {
                M::s_CharUnLock.at(kind) = 1;
                field(swapped, map);
            });
        }
    }

    // The road trap changed for each of the others, where it fits, and taken out.
    const auto trap = std::ranges::find(formation, PieceType::Trap_1_Type, &PlacedPiece::type);
    if (trap != formation.end() && wanted("traps")) {
        for (int kind = 0; kind <= count_of<TRAP1_NAME>; ++kind) {
            if (kind == trap->kind) continue;
            Formation changed = formation;
            const auto mine = changed.begin() + (trap - formation.begin());
            const bool none = kind == count_of<TRAP1_NAME>;
            if (none) {
                changed.erase(mine);
            } else {
                mine->kind = kind;
            }
            const std::string name = none ? "no trap" : trap_name(kind) + " for " + trap_name(trap->kind);
            if (!roads_of(changed)) {
                fmt::print("{:<40} does not fit there\n", name);
                continue;
            }
            trial(name, [changed, kind, none, map] {
                if (!none) M::s_TrapUnLock.at(kind) = 1;
                field(changed, map);
            });
        }
    }

    // Every set of different traps that the budget holds and the grid takes: the editor fields one piece of each
    // kind. Each set is shown beside the best, and so is each kind at its best set.
    if (wanted("traps")) {
        std::vector<std::pair<std::string, Outcome>> sets;
        std::array<std::optional<std::pair<std::string, Outcome>>, count_of<TRAP1_NAME>> best_of_kind;
        std::vector<int> every(count_of<TRAP1_NAME>);
        std::iota(every.begin(), every.end(), 0);
        for (const std::vector<int>& chosen : trap_sets(every, 2)) {
            const auto set = with_traps(formation, chosen);
            if (!set) continue;
            const std::string name = set_name(chosen);
            const Outcome outcome = trial(name, [set = *set, chosen, map] {
                for (const int kind : chosen) M::s_TrapUnLock.at(kind) = 1;
                field(set, map);
            });
            sets.emplace_back(name, outcome);
            for (const int kind : chosen) {
                auto& best = best_of_kind[kind];
                if (!best || better(outcome, best->second)) best.emplace(name, outcome);
            }
        }
        if (!sets.empty()) {
            const auto& best = *std::ranges::max_element(
                sets, [](const auto& a, const auto& b) { return better(b.second, a.second); });
            fmt::print("best set of traps: {}\n", best.first);
            for (int kind = 0; kind < count_of<TRAP1_NAME>; ++kind) {
                if (best_of_kind[kind])
                    report(fmt::format("{} at its best: {}", trap_name(kind), best_of_kind[kind]->first),
                           best_of_kind[kind]->second, &best.second);
            }
        }
    }

    // Each rune at the middle level, added to what is worn. A skill rune whose skill is not slotted brings it into
    // its slot, to be set against the slot's best skill without the rune, below.
    constexpr int kRuneLevel = 10;
    const auto engraved = [](Rune rune, std::optional<Rune> beside = std::nullopt) {
        if (!engrave(rune, kRuneLevel, beside)) throw std::runtime_error("no gear for " + rune_name(rune));
    };
    for (const Rune rune : members_of<Rune>()) {
        if (!wanted("runes")) break;
        const HERO_SKILL skill = rune_skills[index_of(rune)];
        const int slot = slot_of(skill);
        if (slot < 0 || index_of(skill) == slots[slot]) {
            trial(fmt::format("{} at level {}", rune_name(rune), kRuneLevel), [=] { engraved(rune); });
            continue;
        }
        trial(fmt::format("{} at level {}, {} in slot {}", rune_name(rune), kRuneLevel, skill_name(skill), slot + 1),
              [=] {
                  M::s_HeroSkill_Slot_VALUE[slot] = index_of(skill);
                  engraved(rune);
              });
    }
    // The runes that count where the hero is hurt, beside the one that guards him most and the one that strikes
    // hardest, since a player engraves several.
    for (const Rune first : {Rune::Rune_2, Rune::Rune_1}) {
        if (!wanted("runes")) break;
        for (const Rune rune : {Rune::Rune_3, Rune::Rune_5, Rune::Rune_6}) {
            trial(fmt::format("{} and {} at level {}", rune_name(first), rune_name(rune), kRuneLevel), [=] {
                engraved(first);
                engraved(rune, first);
            });
        }
    }

    // Each slot of the hero's skills given each of its other skills, and nothing.
    for (int slot = 0; slot < kHeroSkillSlotCount && wanted("skills"); ++slot) {
        std::vector<HERO_SKILL> choices(kSlotSkills[slot].begin(), kSlotSkills[slot].end());
        choices.push_back(HERO_SKILL::NONE);
        for (const HERO_SKILL skill : choices) {
            if (index_of(skill) == slots[slot]) continue;
            trial(fmt::format("skill slot {}: {} for {}", slot + 1, skill_name(skill),
                              skill_name(static_cast<HERO_SKILL>(slots[slot]))),
                  [slot, skill] { M::s_HeroSkill_Slot_VALUE[slot] = index_of(skill); });
        }
    }

    // Every choice of the four slots among the skills that the hero's level has opened, since some skills work
    // through others (a faster attack through what an attack sets off). Each is shown beside the best, and so is
    // each skill at its best choice.
    if (wanted("builds")) {
        std::vector<std::pair<std::string, Outcome>> builds;
        std::array<std::optional<std::pair<std::string, Outcome>>, kHeroSkillCount> best_of_skill;
        for (const Build& build : builds_at(level)) {
            const std::string name = build_name(build);
            const Outcome outcome = trial(name, [build] { slot(build); });
            builds.emplace_back(name, outcome);
            for (const HERO_SKILL skill : build) {
                if (skill == HERO_SKILL::NONE) continue;
                auto& best = best_of_skill[index_of(skill)];
                if (!best || better(outcome, best->second)) best.emplace(name, outcome);
            }
        }
        const auto& best =
            *std::ranges::max_element(builds, [](const auto& a, const auto& b) { return better(b.second, a.second); });
        fmt::print("best skills: {}\n", best.first);
        for (int skill = 0; skill < kHeroSkillCount; ++skill) {
            if (best_of_skill[skill])
                report(fmt::format("{} at its best: {}", skill_name(static_cast<HERO_SKILL>(skill)),
                                   best_of_skill[skill]->first),
                       best_of_skill[skill]->second, &best.second);
        }
    }
}

std::array<HERO_SKILL, kHeroSkillSlotCount> best_skills(const Trials& trials, std::int64_t level,
                                                        std::array<HERO_SKILL, kHeroSkillSlotCount> skills) {
    const auto play = [&](const Build& build) {
        return play_once(trials, {build_name(build), [build] { slot(build); }}, trials.at, trials.minutes);
    };
    // A slot at a time, as a player tries them: each skill that the level has opened, the others kept.
    Outcome best = play(skills);
    for (int slot = 0; slot < kHeroSkillSlotCount; ++slot) {
        for (const HERO_SKILL skill : kSlotSkills[slot]) {
            const auto opens_at = row_of(Scr_CsvReader::Read(CSVLIST::HeroSkillInfo), index_of(skill));
            if (skill == skills[slot] || opens_at.int64(SkillCol::UnlockLevel) > level) continue;
            Build tried = skills;
            tried[slot] = skill;
            if (const Outcome outcome = play(tried); better(outcome, best)) skills = tried, best = outcome;
        }
    }
    fmt::print("skills at level {}, tried at stage {}: {}\n", level, trials.at, build_name(skills));
    return skills;
}

std::vector<int> best_traps(const Trials& trials, const Formation& formation, const std::vector<int>& open) {
    // One kind more at a time, the one under which the stage goes best, while another helps and fits.
    std::vector<int> kinds;
    std::optional<Outcome> best;
    for (;;) {
        std::optional<std::pair<std::vector<int>, Outcome>> step;
        for (const int kind : open) {
            if (std::ranges::count(kinds, kind) > 0) continue;
            std::vector<int> more = kinds;
            more.push_back(kind);
            const auto set = with_traps(formation, more);
            if (!set) continue;
            const Outcome outcome =
                play_once(trials, {set_name(more), [set = *set] { field(set, map_kind_of(STAGE_TYPE::NORMAL_1)); }}, 0,
                          trials.minutes);
            if (!step || better(outcome, step->second)) step.emplace(more, outcome);
        }
        if (!step || (best && !better(step->second, *best))) break;
        kinds = step->first, best = step->second;
    }
    fmt::print("traps: {}\n", set_name(kinds));
    return kinds;
}

std::int64_t stage_to_try(const Trials& trials, std::int64_t stage, bool last_chapter) {
    const Change as_it_stands{"as it stands", [] {}};
    return further_on(trials, as_it_stands, play_once(trials, as_it_stands, stage, kProbeMinutes), stage, last_chapter);
}
