#!/usr/bin/env python3
"""Writes the long balance tables of the stages, dungeons and levels into content/CSV, or into the folder given.
Change a number, run it, commit both.

Everything follows from one measure of progress: the stage number counted through all five chapters.
"""

import math
import random
import sys
from pathlib import Path

TABLES = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "content" / "CSV"

CHAPTERS = 5
STAGES_PER_CHAPTER = 3000
# The last stage of each band. Hit points rise within a band; the other stats step at its start.
BANDS = [10, 25, 50, *range(100, 1000, 50), *range(1000, 3001, 100), 3500, 4000, 5000]
ENDLESS = 999_999_999
# Past the last chapter's end the stages go on without end, and there the measure of progress grows by this share of a
# stage a stage: a player who has bought everything still climbs, more slowly, instead of meeting one last wall.
ENDLESS_PACE = 0.3


def curve(first, power, doubling=100):
    """Starts at `first`, and has grown 2 ** power times after `doubling` stages."""
    return lambda progress: first * (1 + progress / doubling) ** power


HIT_POINTS = curve(95, 2.3)
ATTACK = curve(30, 1.55)
DEFENCE = curve(3, 1.7)
EXPERIENCE = curve(3, 1.25)
GOLD = curve(12, 1.0)
# What a kill drops, by chapter: the treasures stand at their top in the last chapters, and gold would only pile up.
CHAPTER_GOLD = [1, 1, 1, 1, 0.75]
# Chapter enemies grow tougher and stronger than the measure by these factors over the first CHAPTER_RAMP stages, so
# that a growing player meets walls that its growth breaks, while a new one finds its feet; dungeon enemies keep to
# the measure, since their tickets already pace them.
CHAPTER_HIT_POINTS, CHAPTER_ATTACK, CHAPTER_RAMP = 8, 2, 300
EVASION_PER_CHAPTER = 12

# A floor is as hard as the stage at first + last_extra * (share of the way up) ** FLOOR_POWER.
FLOORS = 100
FLOOR_POWER = 1.35
FIRST_FLOOR_PROGRESS, TOP_FLOOR_PROGRESS = 300, 14000
BOSS_HIT_POINTS, BOSS_ATTACK = 22, 2.5  # times those of a stage's enemy
# By kind: a boss that revives, shields, summons or heals has fewer hit points, so that no floor is a wall.
BOSS_SHARES = [0.75, 1, 1, 1, 0.8, 0.35, 0.85]
RELIC_KINDS = 12
MAZE_HIT_POINTS, MAZE_ATTACK = 1.2, 0.8
MAZE_KINDS, MAZE_TROOPS = 10, [12, 12, 10, 8, 8]
# The word, the amount on the first floor, and what each floor adds.
MAZE_REWARDS = [("골드", 30000, 12000), ("철광석", 300, 40), ("물약", 30, 1), ("장비 뽑기권", 3, 0.1),
                ("행운코인", 3, 0.1), ("전용장비 뽑기권", 3, 0.1), ("다이아", 1000, 40)]

MINE_PROGRESS = {"Easy": 200, "Normal": 2500, "Hard": 8000}
MINE_REWARDS = {"Gold": [100000, 800000, 3000000], "Runes": [600, 2400, 7000], "Steel": [800, 4000, 14000]}

# Up to which stage, and the order in which a chapter's eight kinds come. The last of the eight is its giant.
SPAWN_ORDERS = [
    (2, [0, 0, 0, 1]),
    (5, [0, 1, 0, 3]),
    (10, [1, 0, 3, 2, 0]),
    (25, [4, 0, 1, 3, 2]),
    (50, [5, 3, 4, 0, 2, 1, 3]),
    (100, [7, 0, 1, 2, 3, 4, 5, 0, 1, 3]),
    (300, [7, 3, 4, 6, 0, 1, 5, 2, 3, 4]),
    (900, [7, 1, 0, 5, 2, 4, 3, 6, 1, 5]),
    (1500, [7, 4, 2, 3, 5, 6, 0, 1]),
    (2500, [7, 5, 1, 6, 3, 4, 2, 7, 0, 1, 5, 6, 3, 4, 2]),
    (ENDLESS, [7, 6, 4, 5, 3, 7, 2, 1, 5, 0]),
]

# Experience to pass each level: a few anchors, and a power curve between each two.
LEVEL_ANCHORS = [(2, 30), (10, 1000), (20, 7050), (30, 23600), (60, 240000), (100, 1460000), (200, 17600000), (500, 479000000)]
# A row for every level up to 100, then for every fifth up to 200 and every twentieth up to 500.
LEVEL_STEPS = [(100, 1), (200, 5), (500, 20)]

TREASURE_GRADES = 10
TREASURE_GROWTH, TREASURE_COST_GROWTH = 2.4, 2.7  # from one grade to the next
TREASURE_LEVELS = 100  # upgrades before a promotion
# The last grade's upgrades cost this many times more: once chapter 5 is over, they are what gold still buys.
TOP_GRADE_COST = 3


def neat(value):
    """Three significant digits."""
    return int(float(f"{round(value):.3g}"))


def write(name, header, rows):
    lines = [header, *(",".join(map(str, row)) for row in rows)]
    (TABLES / f"{name}.csv").write_text("\n".join(lines) + "\n", encoding="utf-8")


def paced(progress):
    last = CHAPTERS * STAGES_PER_CHAPTER
    return progress if progress <= last else last + (progress - last) * ENDLESS_PACE


def evasion(progress):
    return int(EVASION_PER_CHAPTER * progress / STAGES_PER_CHAPTER)


def chapter_factor(factor, progress):
    return 1 + (factor - 1) * min(1, progress / CHAPTER_RAMP)


def stat_bands(chapter):
    before = chapter * STAGES_PER_CHAPTER
    for first, last in zip([1, *(last + 1 for last in BANDS)], [*BANDS, ENDLESS]):
        start, span = before + first - 1, min(last - first + 1, 1000)
        hit_points = lambda stage: chapter_factor(CHAPTER_HIT_POINTS, stage) * HIT_POINTS(paced(stage))
        slope = (hit_points(start + span) - hit_points(start)) / span
        first_hit_points, start = hit_points(start), paced(start)
        yield (last, neat(first_hit_points), int(slope), first, neat(chapter_factor(CHAPTER_ATTACK, start) * ATTACK(start)),
               neat(DEFENCE(start)), neat(EXPERIENCE(start)), evasion(start))


def floor_stats(floor, hit_points, attack):
    share = (floor / (FLOORS - 1)) ** FLOOR_POWER
    progress = FIRST_FLOOR_PROGRESS + (TOP_FLOOR_PROGRESS - FIRST_FLOOR_PROGRESS) * share
    return (floor + 1, neat(ATTACK(progress) * attack), neat(HIT_POINTS(progress) * hit_points),
            neat(DEFENCE(progress)), evasion(progress))


def boss_floor(floor):
    kind = floor % len(BOSS_SHARES)
    return (*floor_stats(floor, BOSS_HIT_POINTS * BOSS_SHARES[kind], BOSS_ATTACK), kind, floor % RELIC_KINDS,
            1 + floor // 20, floor % 3)


def maze_floor(floor):
    kinds = random.Random(floor).sample(range(MAZE_KINDS), len(MAZE_TROOPS))
    troops = [cell for troop in zip(kinds, MAZE_TROOPS) for cell in troop]
    word, first, step = MAZE_REWARDS[floor % len(MAZE_REWARDS)]
    return (*floor_stats(floor, MAZE_HIT_POINTS, MAZE_ATTACK), *troops, word, neat(first + step * floor), floor % 3)


def mine_rows(mine, rewards):
    for difficulty, (name, progress) in enumerate(MINE_PROGRESS.items()):
        yield (name, mine + 3 * difficulty, 80, neat(ATTACK(progress)), neat(HIT_POINTS(progress)),
               neat(DEFENCE(progress)), 0, evasion(progress), rewards[difficulty])


def treasure_grade(grade):
    steps = [round(step * TREASURE_GROWTH**grade) for step in (2, 1, 10)]
    # A promotion starts where the last upgrade of the grade before ended.
    bases = [round(step * (TREASURE_LEVELS * (TREASURE_GROWTH**grade - 1) / (TREASURE_GROWTH - 1) + 5))
             for step in (2, 1, 10)]
    cost = 100 * TREASURE_COST_GROWTH**grade
    upgrade = cost * (TOP_GRADE_COST if grade == TREASURE_GRADES - 1 else 1)
    return (grade + 1, *bases, *steps, 5 + 5 * (grade // 3), neat(upgrade), 50 * (grade + 1), neat(cost * 50))


def level_experience(level):
    for (low, low_experience), (high, high_experience) in zip(LEVEL_ANCHORS, LEVEL_ANCHORS[1:]):
        if level <= high:
            power = math.log(high_experience / low_experience) / math.log(high / low)
            return low_experience * (level / low) ** power
    raise ValueError(level)


def level_rows():
    """A row's key is the level below which its experience applies."""
    for level in range(LEVEL_ANCHORS[0][0], LEVEL_ANCHORS[-1][0] + 1):
        step = next(step for last, step in LEVEL_STEPS if level <= last)
        if level % step == 0:
            yield level, neat(level_experience(level))


def main():
    for chapter in range(CHAPTERS):
        write(f"Chapter{chapter + 1:02}MonsterStat",
              "UpToStage,HitPoints,HitPointsPerStage,FirstStage,Attack,Defence,Experience,Evasion", stat_bands(chapter))
        write(f"Chapter{chapter + 1:02}Spawn", "UpToStage,KindsInOrder",
              ((last, *(8 * chapter + kind for kind in order)) for last, order in SPAWN_ORDERS))
    write("DropGoldVal", "UpToStage," + ",".join(f"Chapter{chapter + 1}" for chapter in range(CHAPTERS)),
          ((last, *(neat(CHAPTER_GOLD[chapter] * GOLD(paced(chapter * STAGES_PER_CHAPTER + last))) for chapter in range(CHAPTERS))) for last in BANDS))

    floor_header = "Floor,Attack,HitPoints,Defence,Evasion,"
    write("BossInfo", floor_header + "Kind,Relic,RelicCount,Element", map(boss_floor, range(FLOORS)))
    troop_header = "".join(f"Kind{troop},Count{troop}," for troop in range(1, len(MAZE_TROOPS) + 1))
    write("MazeInfo", floor_header + troop_header + "Reward,Amount,Element", map(maze_floor, range(FLOORS)))
    for mine, (name, rewards) in enumerate(MINE_REWARDS.items()):
        write(f"Material{name}Info", "Difficulty,Kind,UnusedCount,Attack,HitPoints,Defence,Unused,Evasion,Reward",
              mine_rows(mine, rewards))

    write("HeroLevelExp", "BelowLevel,Experience", level_rows())
    write("TreasureUpGradeInfo",
          "Grade,Attack,Defence,HitPoints,AttackPerLevel,DefencePerLevel,HitPointsPerLevel,AppraisalPercent,"
          "UpgradeGold,AppraisalRunePieces,PromotionGold", map(treasure_grade, range(TREASURE_GRADES)))


if __name__ == "__main__":
    main()
