/*
 * Turns the state of a running game into rows of a CSV file, reads such rows back, and draws
 * several runs as one SVG picture. A sample is taken from the game's global save model and hero
 * statics, so a game has to be loaded at that moment; reading and plotting need no game. The
 * column order is held in three places, the header, the line writer and the reader, and they have
 * to change together. Plotting first finds the largest values over all runs, then lets three
 * stacked panels append to one shared string, which is written out at the end.
 */
#include "balance/progress.h"

#include <fstream>
#include <numeric>

#include "engine/core/text.h"
#include "equipment/hero_equip.h"
#include "frame/model/save_data.h"
#include "stage/hero_logic.h"

namespace {

// The search goes on one character after each hit, so marks that share a character both count:
// "_CH_CH_" holds "_CH_" twice.
int count_in(const std::string& text, std::string_view mark) {
    int count = 0;
    for (auto at = text.find(mark); at != text.npos; at = text.find(mark, at + 1)) ++count;
    return count;
}

}  // namespace

std::int64_t Sample::progress() const {
    return best;
}

// Fills all but the mine counts, which stay 0 until the caller sets them.
Sample Sample::now(double hours, int failures) {
    using M = SaveModel;
    Sample sample;
    sample.hours = hours;
    // The saved chapter counts from 0 and also indexes the stage list below: a saved 2 is chapter
    // 3, whose stage is at index 2.
    sample.chapter = M::s_LastNormalStageType + 1;
    sample.stage = M::s_NormalStage_VALUE.at(M::s_LastNormalStageType);
    // The 0LL start makes the sum 64 bits wide, whatever the type of the list's elements.
    sample.best = std::accumulate(M::s_NormalBestStage_VALUE.begin(), M::s_NormalBestStage_VALUE.end(), 0LL);
    sample.level = M::s_Hero_Lv_VALUE;
    sample.attack = Scr_Logic::us_Hero_ATK;
    sample.gold = M::s_Gold_VALUE;
    sample.diamonds = M::s_Ruby_VALUE;
    sample.ore = M::s_Emerald_VALUE;
    sample.rune_pieces = M::m_RunePiece;
    sample.boss_floor = M::s_BossStep;
    sample.labyrinth_floor = M::s_LabyrinthStep;
    // Mercenaries and traps are counted by their marks in the text of the first map's formation
    // alone; the other maps do not enter.
    sample.mercenaries = count_in(M::s_EditorGridInfo_VALUE[0], "_CH_");
    sample.traps = count_in(M::s_EditorGridInfo_VALUE[0], "_TR1_");
    // Without the equipment object the gear counts as 0.
    sample.gear = Scr_HeroEquip::S ? static_cast<int>(Scr_HeroEquip::S->m_HeroItemBagList.size()) : 0;
    sample.failures = failures;
    sample.skill_damage = Scr_Logic::us_Hero_AddSkillDamg;
    sample.interval = Scr_Logic::us_Hero_ATS;
    return sample;
}

// The reader goes by position and skips this line, so a new column belongs at the end, where older
// files stay readable.
std::string progress_header() {
    return "Hours,Chapter,Stage,BestStages,Level,Attack,Gold,Diamonds,Ore,RunePieces,BossFloor,LabyrinthFloor,"
           "Mercenaries,Traps,Gear,Failures,MinesEntered,MinesWon,SkillDamage,Interval";
}

// Gives no line break; the caller adds it. Three decimals of an hour are steps of 3.6 seconds.
std::string progress_line(const Sample& s) {
    return fmt::format("{:.3f},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{:.2f},{:.3f}", s.hours, s.chapter,
                       s.stage, s.best, s.level, s.attack, s.gold, s.diamonds, s.ore, s.rune_pieces, s.boss_floor,
                       s.labyrinth_floor, s.mercenaries, s.traps, s.gear, s.failures, s.mines_entered, s.mines_won,
                       s.skill_damage, s.interval);
}

std::vector<Sample> read_progress(const std::filesystem::path& file) {
    std::vector<Sample> samples;
    std::ifstream in(file);
    std::string line;
    // The first read drops the header. For a missing or empty file both reads fail, and the result
    // is empty.
    for (std::getline(in, line); std::getline(in, line);) {
        const auto cells = split(line, ',');
        // The first 16 columns, up to the failures, are required; a shorter line, such as one cut
        // off in writing, is passed over.
        if (cells.size() < 16) continue;
        const auto whole = [&](int column) { return parse_long(cells.at(column)); };
        Sample s;
        // Text that is no number makes stod throw, which ends the whole read.
        s.hours = std::stod(cells[0]);
        s.chapter = static_cast<int>(whole(1));
        s.stage = whole(2), s.best = whole(3), s.level = whole(4), s.attack = whole(5);
        s.gold = whole(6), s.diamonds = whole(7), s.ore = whole(8), s.rune_pieces = whole(9);
        s.boss_floor = static_cast<int>(whole(10)), s.labyrinth_floor = static_cast<int>(whole(11));
        s.mercenaries = static_cast<int>(whole(12)), s.traps = static_cast<int>(whole(13));
        s.gear = static_cast<int>(whole(14)), s.failures = static_cast<int>(whole(15));
        // Files of older runs end here.
        if (cells.size() >= 18)
            s.mines_entered = static_cast<int>(whole(16)), s.mines_won = static_cast<int>(whole(17));
        // A file without these two columns leaves both at 0.
        if (cells.size() >= 20) s.skill_damage = std::stod(cells[18]), s.interval = std::stod(cells[19]);
        samples.push_back(s);
    }
    return samples;
}

namespace {

constexpr double kWidth = 760, kHeight = 240, kLeft = 90, kTop = 40, kGap = 70;
constexpr std::size_t kPointsPerLine = 300;
constexpr std::array kColours = {"#d9534f", "#2b7bba", "#3c9a3c", "#9a5ac8", "#c8861e"};

// One chart of a value against hours played: a line for each run, dashed when `dashed`.
struct Panel {
    // A reference, so all panels write into the caller's string, in the order of the calls.
    std::string& svg;
    // Both `hours` and `most` are divisors below and must be above 0.
    double top, hours;
    std::int64_t most;

    // With 20 hours in all, hour 10 lies at 90 + 760 * 10 / 20 = 470.
    double x(double at_hours) const { return kLeft + kWidth * at_hours / hours; }
    // SVG counts y downwards, hence the 1 minus: with the top at 40 and a most of 3000, the value
    // 1500 lies at 40 + 240 * 0.5 = 160, and 0 at the bottom edge, 280.
    double y(double value) const { return top + kHeight * (1 - value / static_cast<double>(most)); }

    void frame(const std::string& title) const {
        svg += fmt::format("<text x=\"{}\" y=\"{}\" font-weight=\"bold\">{}</text>\n", kLeft, top - 12, title);
        svg += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"none\" stroke=\"#888\"/>\n",
                           kLeft, top, kWidth, kHeight);
        for (int tick = 0; tick <= 4; ++tick) {
            // The place keeps the fraction while the label is rounded down: a quarter of 10 stands
            // at 2.5 and reads 2.
            svg += fmt::format("<text x=\"{}\" y=\"{:.1f}\" text-anchor=\"end\">{}</text>\n", kLeft - 6,
                               y(most * tick / 4.0) + 4, most * tick / 4);
            svg += fmt::format("<text x=\"{:.1f}\" y=\"{}\" text-anchor=\"middle\">{:.0f} h</text>\n",
                               x(hours * tick / 4), top + kHeight + 18, hours * tick / 4);
        }
    }
    void mark(double value, const std::string& label) const {
        svg += fmt::format(
            "<line x1=\"{}\" x2=\"{}\" y1=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"#bbb\" "
            "stroke-dasharray=\"4 4\"/>\n<text x=\"{}\" y=\"{:.1f}\" fill=\"#888\">{}</text>\n",
            kLeft, kLeft + kWidth, y(value), y(value), kLeft + 6, y(value) - 4, label);
    }
    // `value` is called with a sample and picks the number to draw, so one panel can hold lines of
    // different fields. An empty run gives a line without points.
    void line(const std::vector<Sample>& run, std::string_view colour, bool dashed, auto value) const {
        std::string points;
        // A few hundred points a line are as smooth as thousands, and keep the picture small.
        const std::size_t stride = std::max<std::size_t>(1, run.size() / kPointsPerLine);
        // The stride is a whole division: 900 samples give 3 and so 300 points, while up to 599
        // give 1 and are all drawn.
        for (std::size_t at = 0; at < run.size(); at += stride) {
            points += fmt::format("{:.1f},{:.1f} ", x(run[at].hours), y(static_cast<double>(value(run[at]))));
        }
        svg += fmt::format("<polyline fill=\"none\" stroke-width=\"2\" stroke=\"{}\"{} points=\"{}\"/>\n", colour,
                           dashed ? " stroke-dasharray=\"6 3\"" : "", points);
    }
};

}  // namespace

void write_plot(const std::filesystem::path& picture, const std::vector<std::vector<Sample>>& runs,
                const std::vector<std::string>& names) {
    constexpr std::int64_t kStagesPerChapter = 3000;
    // These starting values keep the panels from dividing by zero when there are no runs or all
    // samples are 0.
    double hours = 0.01;
    std::int64_t most_progress = 1, most_level = 1, most_floor = 1;
    for (const auto& run : runs) {
        for (const Sample& s : run) {
            hours = std::max(hours, s.hours);
            most_progress = std::max(most_progress, s.progress());
            most_level = std::max(most_level, s.level);
            // The floors are int and the maximum is 64 bits wide, so the type has to be named.
            most_floor = std::max<std::int64_t>(most_floor, std::max(s.boss_floor, s.labyrinth_floor));
        }
    }
    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\" font-family=\"sans-serif\" "
        "font-size=\"13\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n",
        kLeft + kWidth + 30, kTop + 3 * (kHeight + kGap) + 20);
    // A panel copies its scale, so it can be built only after the loop above has seen every
    // sample. All runs share that scale and can be compared by height.
    const Panel stages{svg, kTop, hours, most_progress};
    stages.frame("Stages cleared, all chapters");
    // Past the last chapter's end its stages go on, and no other chapter follows.
    for (std::int64_t end = kStagesPerChapter; end <= std::min(most_progress, kStagesPerChapter * kChapterCount);
         end += kStagesPerChapter) {
        // A most of 7000 gets marks at 3000 and 6000, labelled chapters 1 and 2.
        stages.mark(static_cast<double>(end), fmt::format("end of chapter {}", end / kStagesPerChapter));
    }
    // Each panel starts 310 below the one before: at 40, 350 and 660.
    const Panel levels{svg, kTop + kHeight + kGap, hours, most_level};
    levels.frame("Hero level");
    // Boss and labyrinth floors share one scale, set by the higher of the two.
    const Panel floors{svg, kTop + 2 * (kHeight + kGap), hours, most_floor};
    floors.frame("Dungeon floors reached: boss, and labyrinth dashed");
    for (std::size_t run = 0; run < runs.size(); ++run) {
        // The colours start over after the fifth run.
        const char* colour = kColours[run % kColours.size()];
        stages.line(runs[run], colour, false, [](const Sample& s) { return s.progress(); });
        levels.line(runs[run], colour, false, [](const Sample& s) { return s.level; });
        floors.line(runs[run], colour, false, [](const Sample& s) { return s.boss_floor; });
        floors.line(runs[run], colour, true, [](const Sample& s) { return s.labyrinth_floor; });
        // There may be fewer names than runs; the rest are drawn without a label. Names stand in a
        // row under the last panel, 160 apart, each in its run's colour.
        if (run < names.size()) {
            svg +=
                fmt::format("<text x=\"{}\" y=\"{}\" fill=\"{}\">{}</text>\n", kLeft + 160.0 * static_cast<double>(run),
                            kTop + 3 * (kHeight + kGap) - 10, colour, names[run]);
        }
    }
    svg += "</svg>\n";
    // The temporary stream is flushed and closed at the end of this statement, and replaces a
    // picture already there.
    std::ofstream(picture) << svg;
}
