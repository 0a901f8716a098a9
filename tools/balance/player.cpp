#include "balance/player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "balance/formations.h"
#include "engine/core/content.h"
#include "equipment/hero_equip.h"
#include "equipment/model/loadout.h"
#include "equipment/model/runes.h"
#include "equipment/rune.h"
#include "frame/model/save_data.h"
#include "headless/script.h"
#include "headless/sight.h"
#include "shop/model/random_boxes.h"
#include "stage/model/dungeons.h"
#include "stage/model/stage_type.h"
#include "units/editor.h"
#include "units/model/skill_trial.h"
#include "units/scenes/unit_templates.h"

namespace {

// What a new player taps from the first screen to the end of the tutorial.
constexpr std::string_view kFirstStart = R"(
until "이 기기로 바로 시작"
tap device_login
tap agreement/terms
tap agreement/privacy
until "새 계정"
tap start_copy/yes
until "화면을 눌러 시작"
tap start
until "닉네임 정하기"
type "모험가"
tap nickname/confirm
until "화면을 눌러 시작"
tap start
wait 0.5
until "어서 오세요"
tap formation
until "빛나는 칸"
drag mercenaries/1 mercenary_spot
tap trap_tab
wait 0.6
tap finish
until "훌륭한 배치"
tap guide/next
tap hero
tap "스킬"
wait 0.6
tap guide/ok
tap Scene_Hero/close
wait 0.6
tap guide/next
tap equipment
tap bag/0
tap "장 착"
tap bag/0
tap "강 화"
wait 0.3
tap enhance/action
until "이제 창을 닫아"
wait 1
tap enhance/close
tap Scene_HeroEquip/close
wait 0.6
tap guide/next
wait 0.6
tap guide/next
tap upgrade
tap upgrade
tap upgrade
tap upgrade
tap upgrade
tap Scene_Treasure/close
wait 0.6
tap guide/next
wait 0.6
tap "모험 시작!"
)";

constexpr std::string_view kStartAgain = R"(
until "화면을 눌러 시작" 60
tap start
wait 1
)";

void play_script(HeadlessGame& game, std::string_view text, const std::string& name) {
    for (const Command& command : parse_script(text, name, content_folder())) run_command(game, command);
}

// The formation editor's cells, in the window's pixels. Mercenaries keep to the two middle rows, so that roads A
// and D stay open whatever is placed.
constexpr float kFirstColumnX = 384, kColumnWidth = 87;
constexpr std::array<float, 4> kRowY = {178, 265, 352, 439};
constexpr std::array<std::pair<int, int>, 8> kMercenaryCells = {
    {{1, 1}, {2, 1}, {1, 3}, {2, 3}, {2, 5}, {2, 6}, {1, 7}, {2, 7}}};
constexpr int kCardsInView = 8;
constexpr float kCardWidth = 136;
constexpr int kStagesPerChapter = 3000;
constexpr int kSymbolUpgrades = 5, kSymbolsSold = 16;
constexpr auto kBetweenSymbolRounds = std::chrono::hours(2);
constexpr int kDiamondsKept = 4000, kTenRelics = 2500;
constexpr int kDiamondsForRelics = kDiamondsKept + 2 * kTicketPrice;
// Accessories are crafted from what enhancing gear leaves over.
constexpr std::int64_t kOreKept = 5000;
constexpr int kTenRunes = 800, kRuneUpgrades = 3;
constexpr auto kBetweenRuneRounds = std::chrono::hours(2);
constexpr int kBagRoom = 40;
constexpr int kTenDraws = 10;
constexpr int kTrialAttempts = 3;
constexpr auto kBetweenEventRounds = std::chrono::hours(1);
constexpr int kPatienceFrames = 600, kLookFrames = 6;

// A quoted target is a text on screen, any other a widget's name.
std::optional<Vec2> find(std::string_view target) {
    const Sight sight;
    return target.starts_with('"') ? sight.find_text(target.substr(1, target.size() - 2)) : sight.find_named(target);
}

Vec2 cell(int row, int column) {
    return {kFirstColumnX + kColumnWidth * static_cast<float>(column), kRowY.at(row)};
}

// Where a cell of the grid shows in the editor; its rows count from the bottom.
Vec2 screen_of(Cell at) {
    return cell(kGridRows - 1 - at.row, at.column);
}

// The main stat that the information panel shows for gear, or the enhancement popup after some more levels. Gloves
// show seconds off the attack, here in ten-thousandths.
std::int64_t shown_stat(const EquipmentTables& tables, const HeroItem& item, int more_levels = 0) {
    if (item.m_Type == HeroItemType::Glove) {
        return std::llround(GetSelectEquipInfoGlove(tables, item, more_levels, 0) * 10000.0f);
    }
    return GetSelectEquipInfo(tables, item, more_levels, 0);
}

// What gear would show at the top level of its stars: what it is worth enhancing for.
std::int64_t promise(const EquipmentTables& tables, const HeroItem& item) {
    return shown_stat(tables, item, std::max(0, tables.max_level() - item.m_Upgarde));
}

// The order in which a player wears gear: by the main stat shown, then rarity and stars, which make the sets.
// Accessories, whose main options differ in kind, go by rarity, stars and level.
std::int64_t worth(const EquipmentTables& tables, const HeroItem& item) {
    const std::int64_t rank = (index_of(item.m_Tear) * 10 + item.m_Star) * 100;
    if (!item.gear()) return rank + item.m_Upgarde;
    return shown_stat(tables, item) * 10000 + rank;
}

}  // namespace

bool Player::reachable(std::string_view target) const {
    return find(target).has_value();
}

void Player::settle() {
    // A screen that shows a result holds a blocker over itself until it is done.
    for (int frames = 0; frames < kPatienceFrames && reachable("blocker"); frames += kLookFrames)
        game_->frames(kLookFrames);
}

bool Player::tap(std::string_view target) {
    const auto point = find(target);
    if (point) game_->tap(*point);
    if (trace_) fmt::print("  {} {}\n", point ? "tap" : "miss", target);
    return point.has_value();
}

void Player::first_start() {
    play_script(*game_, kFirstStart, "first start");
}

void Player::start_again() {
    play_script(*game_, kStartAgain, "start again");
    // The traps on the chapter's grid are the ones it chose before.
    std::vector<int> fielded;
    for (const PlacedPiece& piece :
         parse_formation(SaveModel::s_EditorGridInfo_VALUE.at(map_kind_of(STAGE_TYPE::NORMAL_1)))) {
        if (piece.type == PieceType::Trap_1_Type) fielded.push_back(piece.kind);
    }
    if (!fielded.empty()) traps_ = std::move(fielded);
}

void Player::dismiss() {
    static constexpr std::array kInTheWay = {
        "notices/level_up", "guide/ok",   "guide/next", "result/ok",      "results/ok", "alert/ok",
        "sold/ok",          "crafted/ok", "batch/ok",   "offline/accept", "\"확인\"",   "draw_result/ok",
    };
    for (int round = 0; round < 8; ++round) {
        bool tapped = false;
        for (const char* target : kInTheWay) tapped = tap(target) || tapped;
        if (!tapped) return;
        game_->wait(0.6f);
    }
}

void Player::leave_screens() {
    // A dungeon lobby opens again after its stage; the battle goes on under whatever is open.
    for (int round = 0; round < 6; ++round) {
        const auto controls = Sight().controls();
        const auto close = std::ranges::find_if(controls, [](const Sight::Control& control) {
            return (control.path.ends_with("/close") || control.path.ends_with("/cancel")) &&
                   !control.path.starts_with("assets");
        });
        if (close == controls.end()) return;
        if (trace_) fmt::print("  tap {}\n", close->path);
        game_->tap(close->point);
        game_->wait(0.6f);
        dismiss();
    }
}

void Player::leave_dialogs() {
    // A dialog's own close or cancel is named after it, below the screen's name.
    for (int round = 0; round < 4; ++round) {
        const auto controls = Sight().controls();
        const auto close = std::ranges::find_if(controls, [](const Sight::Control& control) {
            const bool closes = control.path.ends_with("/close") || control.path.ends_with("/cancel");
            return closes && std::ranges::count(control.path, '/') > 2;
        });
        if (close == controls.end()) return;
        if (trace_) fmt::print("  tap {}\n", close->path);
        game_->tap(close->point);
        game_->wait(0.4f);
    }
}

void Player::spend_diamonds() {
    // Diamonds go to mercenaries first, in the editor, then to the towers' tickets; what is beyond that buys relics,
    // ten at a time.
    if (SaveModel::s_Ruby_VALUE < kDiamondsForRelics + kTenRelics || !tap("content")) return;
    game_->wait(0.3f);
    if (tap("contents/relic")) {
        game_->wait(0.3f);
        for (int draws = 0; draws < 3 && SaveModel::s_Ruby_VALUE >= kDiamondsForRelics + kTenRelics; ++draws) {
            const auto diamonds = SaveModel::s_Ruby_VALUE;
            if (!tap("draw")) break;
            game_->wait(0.3f);
            tap("ten");
            game_->wait(2);
            dismiss();
            if (SaveModel::s_Ruby_VALUE == diamonds) break;
        }
    }
}

void Player::upkeep() {
    dismiss();
    leave_screens();
    for (void (Player::*errand)() :
         {&Player::spend_stat_points, &Player::look_after_gear, &Player::open_boxes, &Player::look_after_symbols,
          &Player::take_the_trial, &Player::look_after_runes, &Player::upgrade_treasures, &Player::fill_formations,
          &Player::claim_rewards, &Player::play_the_events, &Player::spend_diamonds}) {
        (this->*errand)();
        dismiss();
        leave_screens();
    }
    move_on();
    enter_a_dungeon();
    dismiss();
}

void Player::slot_skills(const std::array<HERO_SKILL, kHeroSkillSlotCount>& skills) {
    if (!tap("hero")) return;
    tap("tabs/1");
    for (const HERO_SKILL skill : skills) {
        if (skill != HERO_SKILL::NONE) tap(fmt::format("skill_{}", index_of(skill) + 1));
    }
    tap("Scene_Hero/close");
    dismiss();
}

void Player::spend_stat_points() {
    if (SaveModel::s_Hero_StatPoint_VALUE <= 0 || !tap("hero")) return;
    static constexpr std::array kStats = {"con", "dex", "hel", "int"};
    // A stat may not pass the hero's level, so the points go round the four.
    for (int misses = 0; SaveModel::s_Hero_StatPoint_VALUE > 0 && misses < 4; ++next_stat_) {
        const auto left = SaveModel::s_Hero_StatPoint_VALUE;
        tap(kStats[next_stat_ % kStats.size()]);
        misses = SaveModel::s_Hero_StatPoint_VALUE < left ? 0 : misses + 1;
    }
    tap("Scene_Hero/close");
    dismiss();
}

void Player::look_after_gear() {
    if (!tap("equipment")) return;
    game_->wait(0.3f);
    const auto bag = [] { return Scr_HeroEquip::S ? Scr_HeroEquip::S->m_HeroItemBagList : Bag(); };
    // The best of each kind goes on.
    for (int kind = 0; kind < count_of<HeroItemType>; ++kind) {
        const Bag items = bag();
        int best = -1, worn = -1;
        for (int position = 0; position < static_cast<int>(items.size()); ++position) {
            const HeroItem& item = items[position];
            if (index_of(item.m_Type) != kind) continue;
            if (item.m_IsEquip) worn = position;
            if (best < 0 || worth(*Scr_HeroEquip::S, item) > worth(*Scr_HeroEquip::S, items[best])) best = position;
        }
        if (best < 0 || best == worn) continue;
        if (tap(fmt::format("bag/{}", best))) tap("\"장 착\"");
        dismiss();
    }
    craft_an_accessory();
    // The worn piece is enhanced while gold and ore last, and promoted by a star once it is at its top level; unless
    // the bag holds one of the kind that would show more at its top level, which is locked against the sale and
    // enhanced instead, until it shows more than the worn one and goes on.
    for (int kind = 0; kind < count_of<HeroItemType>; ++kind) {
        const int target = gear_to_enhance(kind);
        const Bag items = bag();
        if (target < 0 || !tap(fmt::format("bag/{}", target))) continue;
        const HeroItem& piece = items.at(target);
        if (tap("\"강 화\"")) {
            game_->wait(0.3f);
            for (int attempt = 0; attempt < 10 && reachable("enhance/action"); ++attempt) {
                const auto gold = SaveModel::s_Gold_VALUE;
                tap("enhance/action");
                settle();
                if (SaveModel::s_Gold_VALUE == gold) break;
            }
        } else if (piece.gear() && piece.m_Star < kMaxStar && tap("info/upgrade")) {
            game_->wait(0.3f);
            tap("promotion/normal");
            tap("promotion/action");
            settle();
        }
        dismiss();
        leave_dialogs();
    }
    engrave_worn_gear();
    // What is not worn goes to the collection book where the book lacks it, and the rest is sold for ore once the
    // bag fills.
    if (bag().size() > kBagRoom) give_to_the_collection();
    if (bag().size() > kBagRoom && tap("sale")) {
        for (int position = 0; position < static_cast<int>(bag().size()); ++position) {
            tap(fmt::format("bag/{}", position));
        }
        tap("\"판매 완료\"");
        game_->wait(0.3f);
        dismiss();
    }
    tap("Scene_HeroEquip/close");
    dismiss();
}

int Player::gear_to_enhance(int kind) {
    const auto& tables = *Scr_HeroEquip::S;
    const auto of_kind = [&](int position) {
        return index_of(Scr_HeroEquip::S->m_HeroItemBagList.at(position).m_Type) == kind;
    };
    const auto at = [&](int position) -> const HeroItem& { return Scr_HeroEquip::S->m_HeroItemBagList.at(position); };
    const int count = static_cast<int>(Scr_HeroEquip::S->m_HeroItemBagList.size());
    int worn = -1, hope = -1;
    for (int position = 0; position < count; ++position) {
        if (!of_kind(position)) continue;
        if (at(position).m_IsEquip) worn = position;
        if (at(position).gear() && !at(position).m_IsEquip &&
            (hope < 0 || promise(tables, at(position)) > promise(tables, at(hope)))) {
            hope = position;
        }
    }
    if (worn < 0 || !at(worn).gear() || hope < 0 || promise(tables, at(hope)) <= promise(tables, at(worn))) hope = -1;
    // The lock goes on the hope, and off the one hoped for before.
    for (int position = 0; position < count; ++position) {
        if (of_kind(position) && !at(position).m_IsEquip && at(position).m_IsLock == (position != hope) &&
            tap(fmt::format("bag/{}", position))) {
            tap("lock_item");
            leave_dialogs();
        }
    }
    return hope >= 0 ? hope : worn;
}

void Player::open_boxes() {
    // The secret shop's boxes, ten at a time, for the tickets that the labyrinth pays; never for diamonds, which the
    // price shows when the tickets fall short. The special box opens for the points that the draws leave.
    const bool gear = SaveModel::s_HeroItemRandomBoxTicket >= kTenDraws;
    const bool symbols = SaveModel::s_CharItemRandomBoxTicket >= kTenDraws;
    if (!gear && !symbols && SaveModel::s_SpacialBoxPoint < random_boxes::m_SpecialRandomBoxPointMax) return;
    if (!tap("shop")) return;
    game_->wait(0.3f);
    if (!tap("shops/box")) return;
    game_->wait(0.5f);
    // The gear bag is sold down to its room only at the equipment screen, so a draw waits for room for all ten.
    const auto bag = Scr_HeroEquip::S ? std::ssize(Scr_HeroEquip::S->m_HeroItemBagList) : kBagRoom;
    for (const auto& [wanted, product] :
         {std::pair(gear && bag + kTenDraws <= kBagRoom, "buy1"), std::pair(symbols, "buy3")}) {
        if (!wanted || !tap(product)) continue;
        game_->wait(0.3f);
        tap("confirm/buy");
        game_->wait(3);
        dismiss();
    }
    if (SaveModel::s_SpacialBoxPoint >= random_boxes::m_SpecialRandomBoxPointMax && tap("special")) {
        game_->wait(0.3f);
        tap("confirm/buy");
        game_->wait(3);
        dismiss();
    }
}

void Player::craft_an_accessory() {
    // One ring or necklace a round, while the bag has room; the smith's price stands in its popup.
    const auto bag = Scr_HeroEquip::S ? std::ssize(Scr_HeroEquip::S->m_HeroItemBagList) : kBagRoom;
    if (bag >= kBagRoom || SaveModel::s_Emerald_VALUE < kOreKept || !tap("smith")) return;
    game_->wait(0.3f);
    tap("smithy/action");
    game_->wait(0.3f);
    dismiss();
    leave_dialogs();
}

void Player::give_to_the_collection() {
    // From the back of the bag, so that what is given leaves the places before it as they were.
    for (int position = static_cast<int>(Scr_HeroEquip::S->m_HeroItemBagList.size()); position-- > 0;) {
        const HeroItem& item = Scr_HeroEquip::S->m_HeroItemBagList.at(position);
        const int index = collection_index(item);
        if (item.m_IsEquip || item.m_IsLock || collected_.contains(index)) continue;
        if (tap(fmt::format("bag/{}", position)) && tap("donate")) {
            game_->wait(0.2f);
            // A book that has it says so, and is not asked again.
            if (!tap("donation/yes")) collected_.insert(index);
            game_->wait(0.2f);
        }
        dismiss();
        leave_dialogs();
    }
}

void Player::engrave_worn_gear() {
    // Worn gear of three stars and more takes runes: the one in its own place on the rune shelf first (the weapon's
    // attack, the armour's defence, the helmet's hit points), then any other that the bag holds enough of; each is
    // raised as far as gold and runes allow.
    for (int kind = 0; kind < count_of<HeroItemType>; ++kind) {
        const Bag& items = Scr_HeroEquip::S->m_HeroItemBagList;
        const auto worn = std::ranges::find_if(
            items, [&](const HeroItem& item) { return item.m_IsEquip && index_of(item.m_Type) == kind; });
        if (worn == items.end() || !worn->gear() || worn->m_Star < kStarsForRunes) continue;
        const int position = static_cast<int>(worn - items.begin());
        for (int choice = -1; choice < count_of<Rune> && items.at(position).m_RuneList.size() < kMaxRunes; ++choice) {
            // The popup shows each rune with how many the bag holds against how many an engraving takes.
            const int rune = choice < 0 ? kind : choice;
            if (choice == kind || Scr_Rune::S->count(static_cast<Rune>(rune)) < p_SetRunesAssetsCount ||
                items.at(position).carries(static_cast<Rune>(rune))) {
                continue;
            }
            if (!tap(fmt::format("bag/{}", position)) || !tap("engrave")) break;
            game_->wait(0.2f);
            tap(fmt::format("engraving/{}", rune));
            tap("engraving/action");
            game_->wait(0.2f);
            leave_dialogs();
        }
        for (int attempt = 0; attempt < kRuneUpgrades && !items.at(position).m_RuneList.empty(); ++attempt) {
            const auto gold = SaveModel::s_Gold_VALUE;
            if (!tap(fmt::format("bag/{}", position)) || !tap("rune_upgrade")) break;
            game_->wait(0.2f);
            tap("rune_bench/action");
            settle();
            dismiss();
            leave_dialogs();
            if (SaveModel::s_Gold_VALUE == gold) break;
        }
        dismiss();
        leave_dialogs();
    }
}

void Player::take_the_trial() {
    // The trial opens at the level that its screen names, and each attempt costs what its popup asks. Once the
    // attempts run out short of the end, the trial starts over; finished, it shows so and stays.
    if (SaveModel::s_SkillTestVal >= kTrialSteps || SaveModel::s_Hero_Lv_VALUE < kTrialHeroLevel || !tap("content")) {
        return;
    }
    game_->wait(0.3f);
    if (!tap("contents/trial")) return;
    game_->wait(0.3f);
    for (int attempt = 0; attempt < kTrialAttempts && SaveModel::s_SkillTestVal < kTrialSteps; ++attempt) {
        if (SaveModel::s_SkillTestTicket <= 0) {
            tap("reset");
            tap("reset_popup/confirm");
            game_->wait(0.5f);
        }
        const auto pieces = SaveModel::m_RunePiece;
        if (!tap("attempt")) break;
        game_->wait(0.3f);
        tap("attempt_popup/confirm");
        game_->wait(6);
        if (SaveModel::m_RunePiece == pieces) break;
    }
    leave_dialogs();
}

void Player::look_after_runes() {
    // Ten random runes every few hours, and the rest of the pieces go to the treasures' appraisal.
    if (game_->now() < next_runes_ || SaveModel::m_RunePiece < kTenRunes || !tap("content")) return;
    game_->wait(0.3f);
    if (tap("contents/rune")) {
        game_->wait(0.3f);
        const auto pieces = SaveModel::m_RunePiece;
        tap("craft_0/ten");
        game_->wait(1);
        dismiss();
        if (SaveModel::m_RunePiece < pieces) next_runes_ = game_->now() + kBetweenRuneRounds;
    }
}

void Player::look_after_symbols() {
    // Symbols are many taps each, and a round of them every few hours is as good as one every few minutes.
    if (game_->now() < next_symbols_ || !tap("symbol")) return;
    next_symbols_ = game_->now() + kBetweenSymbolRounds;
    game_->wait(0.3f);
    for (int mercenary = 0; mercenary < kMercenaryCount; ++mercenary) {
        const std::string card = fmt::format("mercenaries/{}", mercenary);
        if (!tap(card + "/bag")) continue;
        // Nothing worn: the first symbol of the bag goes on.
        if (tap("bag/0") && tap("\"장 착\"")) game_->wait(0.2f);
        leave_dialogs();
        if (tap(card + "/worn") && tap("info/upgrade")) {
            game_->wait(0.3f);
            for (int attempt = 0; attempt < kSymbolUpgrades && reachable("upgrade_popup/go"); ++attempt) {
                const auto gold = SaveModel::s_Gold_VALUE;
                tap("upgrade_popup/go");
                settle();
                game_->wait(2.5f);
                if (SaveModel::s_Gold_VALUE == gold) break;
            }
        }
        dismiss();
        leave_dialogs();
        // The rest of a full bag is sold for ore, one at a time; the worn symbol stays first.
        for (int sold = 0; sold < kSymbolsSold && tap("bag/1") && tap("info/sell"); ++sold) {
            tap("sale/sell");
            game_->wait(0.2f);
            tap("sold/ok");
        }
        dismiss();
        leave_dialogs();
    }
}

void Player::upgrade_treasures() {
    if (!tap("treasure")) return;
    for (int treasure = 0; treasure < 3; ++treasure) {
        tap(fmt::format("treasures/{}", treasure));
        for (int attempt = 0; attempt < 10; ++attempt) {
            const auto pieces = SaveModel::m_RunePiece;
            if (!tap("appraise") || SaveModel::m_RunePiece == pieces) break;
        }
        for (int attempt = 0; attempt < 30; ++attempt) {
            const auto gold = SaveModel::s_Gold_VALUE;
            if (!tap("upgrade") || SaveModel::s_Gold_VALUE == gold) break;
        }
        // Upgrades end in a promotion, which asks first and refuses while the gold falls short.
        if (reachable("promotion/ok")) {
            game_->wait(0.2f);
            tap("promotion/ok");
            tap("promotion/cancel");
        }
        dismiss();
    }
    tap("Scene_Treasure/close");
    dismiss();
}

void Player::fill_formations() {
    if (!tap("formation")) return;
    game_->wait(0.5f);
    for (int map = 0; map < 4; ++map) {
        tap(fmt::format("maps/{}", map));
        game_->wait(0.2f);
        fill_formation(map);
    }
    tap("maps/0");
    tap("editor/close");
    game_->wait(1);
    dismiss();
}

bool Player::show_card(int card, std::string_view palette_name) {
    // The palette holds eight cards in view; a drag along it brings the others.
    const std::string name = fmt::format("{}/{}", palette_name, card);
    // A locked card is covered by its lock.
    const auto in_view = [&] { return reachable(name) || reachable(name + "/LockImg"); };
    for (int drags = 0; drags < 3 && !in_view(); ++drags) {
        const auto palette = Sight().find_named(palette_name);
        if (!palette) return false;
        const float along = card >= kCardsInView ? -kCardWidth * 4 : kCardWidth * 4;
        game_->drag(*palette, *palette + Vec2{along, 0});
        game_->frames(kLookFrames * 5);
    }
    return in_view();
}

void Player::fill_formation(int map) {
    // Every card is looked at, and what a level or spare diamonds open is bought.
    std::vector<int> open;
    for (int card = 0; card < kMercenaryCount; ++card) {
        const std::string name = fmt::format("mercenaries/{}", card);
        if (!show_card(card, "mercenaries")) continue;
        if (reachable(name + "/LockImg")) {
            tap(name + "/LockImg");
            tap("unlock/buy");
            tap("unlock/close");
            dismiss();
        }
        if (show_card(card, "mercenaries") && !reachable(name + "/LockImg")) open.push_back(card);
    }
    // The dearest cards first, and among equals the later ones, which open later: that is what tells a player the
    // stronger mercenaries. The budget shown beside the palette decides how many.
    std::ranges::sort(open, std::greater(),
                      [](int card) { return std::pair(mercenary_cost(static_cast<CHAR_NAME>(card)), card); });
    std::vector<int> chosen;
    int spent = 0;
    for (const int card : open) {
        const int cost = mercenary_cost(static_cast<CHAR_NAME>(card));
        if (spent + cost > Scr_Editor::p_MaxCharCost) continue;
        chosen.push_back(card);
        spent += cost;
    }
    for (int card = 0; card < kMercenaryCount; ++card) {
        const std::string cancel = fmt::format("mercenaries/{}/Cancel", card);
        if (std::ranges::find(chosen, card) == chosen.end() && show_card(card, "mercenaries") && reachable(cancel))
            tap(cancel);
    }
    int next_cell = 0;
    for (const int card : chosen) {
        const std::string name = fmt::format("mercenaries/{}", card);
        if (!show_card(card, "mercenaries") || reachable(name + "/Cancel")) continue;
        // A cell that is taken, or a road that would close, leaves the card where it was; the next cell is tried.
        while (next_cell < static_cast<int>(kMercenaryCells.size()) && !reachable(name + "/Cancel")) {
            const auto from = Sight().find_named(name);
            if (!from) break;
            const auto [row, column] = kMercenaryCells[next_cell++];
            game_->drag(*from, cell(row, column));
            if (reachable(name + "/Cancel") && Sight().sees("UnknownPath")) tap(name + "/Cancel");
        }
    }
    // The chosen traps where the roads run, the larger first; the others come off.
    if (!tap("trap_tab")) return;
    game_->wait(0.3f);
    for (int kind = 0; kind < count_of<TRAP1_NAME>; ++kind) {
        const std::string cancel = fmt::format("traps/{}/Cancel", kind);
        if (std::ranges::count(traps_, kind) == 0 && show_card(kind, "traps") && reachable(cancel)) tap(cancel);
    }
    for (const int kind : larger_first(traps_)) {
        const std::string name = fmt::format("traps/{}", kind);
        if (!show_card(kind, "traps") || reachable(name + "/Cancel") || reachable(name + "/LockImg")) continue;
        const auto placed = with_trap(parse_formation(SaveModel::s_EditorGridInfo_VALUE.at(map)), kind);
        const auto from = Sight().find_named(name);
        if (!placed || !from) continue;
        // The piece follows the pointer by the middle of its cells.
        Vec2 middle{};
        const auto offsets = footprint_of(PieceType::Trap_1_Type, kind).offsets();
        for (const Cell offset : offsets) {
            const Cell at = placed->back().anchor + offset;
            middle += screen_of(at) / static_cast<float>(offsets.size());
        }
        game_->drag(*from, middle);
    }
    tap("mercenary_tab");
    game_->wait(0.3f);
}

void Player::claim_rewards() {
    if (tap("mission")) {
        game_->wait(0.3f);
        for (int tab = 0; tab < 3; ++tab) {
            tap(fmt::format("tabs/{}", tab));
            for (int row = 0; row < 6; ++row) tap(fmt::format("claim{}", row));
            dismiss();
        }
        tap("Scene_Mission/close");
        dismiss();
    }
    if (tap("achievement")) {
        game_->wait(0.3f);
        for (int row = 0; row < 8; ++row) {
            if (const auto claim = Sight().find_named(fmt::format("claim{}", row))) game_->tap(*claim, 2);
        }
        dismiss();
        tap("Scene_Achievements/close");
        dismiss();
    }
}

void Player::play_the_events() {
    // The login calendar pays on opening; the dice and the wheel play after an advert, each when its wait is over.
    if (game_->now() < next_events_) return;
    next_events_ = game_->now() + kBetweenEventRounds;
    for (const char* event : {"events/login", "events/board", "events/destiny", "events/roulette"}) {
        if (!tap("event")) return;
        game_->wait(0.3f);
        if (tap(event)) {
            game_->wait(1);
            dismiss();
            if (tap("play")) game_->wait(8);
            dismiss();
        }
        leave_screens();
    }
}

void Player::move_on() {
    // The next chapter opens when this one's best stage comes to its end, which its lock tells.
    const int chapter = SaveModel::s_LastNormalStageType;
    if (chapter + 1 >= kChapterCount || SaveModel::s_NormalBestStage_VALUE.at(chapter) < kStagesPerChapter) return;
    if (!tap("chapter")) return;
    game_->wait(0.3f);
    if (tap(fmt::format("chapters/{}", chapter + 1))) {
        game_->wait(0.3f);
        tap("stages/0");
        game_->wait(2);
    }
    dismiss();
    leave_screens();
}

void Player::buy_a_ticket(int tower) {
    // Diamonds beyond those kept buy a ticket when none is left, for the tower that stands lower, as long as the last
    // one bought for it won its floor: a floor that was lost waits for the next free ticket, and the other tower
    // gets the diamonds meanwhile.
    const std::array floors = {SaveModel::s_BossStep, SaveModel::s_LabyrinthStep};
    const auto waits = [&](int which) { return floors.at(which) <= floor_at_purchase_.at(which); };
    const int other = 1 - tower;
    const STAGE_TYPE dungeon = tower == 0 ? STAGE_TYPE::BOSS : STAGE_TYPE::LABYRINTH;
    if (tickets_of(dungeon).held() > 0 || SaveModel::s_Ruby_VALUE < kDiamondsKept + kTicketPrice || waits(tower) ||
        (floors.at(tower) > floors.at(other) && !waits(other)) || !tap("buy_ticket")) {
        return;
    }
    game_->wait(0.2f);
    if (tap("ticket/buy")) floor_at_purchase_.at(tower) = floors.at(tower);
    game_->wait(0.2f);
}

void Player::enter_a_dungeon() {
    // The mine first: it holds a single ticket, and one that waits is kills thrown away.
    for (const char* dungeon : {"dungeons/mine", "dungeons/boss", "dungeons/labyrinth"}) {
        if (!tap("dungeon")) return;
        game_->wait(0.3f);
        if (tap(dungeon)) {
            game_->wait(0.5f);
            if (const std::string_view name = dungeon; name != "dungeons/mine")
                buy_a_ticket(name == "dungeons/boss" ? 0 : 1);
            // Without a ticket the lobby stays, with a word on why.
            if (tap("\"도 전\"") || tap("enter")) game_->wait(2);
            if (!reachable("enter") && !reachable("\"도 전\"") && !reachable("dungeons/close")) return;
        }
        dismiss();
        leave_screens();
    }
}
