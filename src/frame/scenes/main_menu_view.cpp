/*
 * Builds the menu buttons at the left and along the bottom bar, with the popups, badges and
 * screens behind them. MenuBuilder adds Scr_MainMenu to the scene and records buttons and popups
 * in it as they are made. An Entrance describes one destination, and is turned either into a
 * button of its own or into a tile of a submenu. The order of calls matters, because a submenu is
 * known to the menu by its index in a list. The buttons that the tutorial needs are returned to
 * the caller.
 */
#include "frame/scenes/main_menu_view.h"

#include "equipment/hero_equip.h"
#include "equipment/rune.h"
#include "frame/badges.h"
#include "frame/model/tutorial.h"
#include "frame/move_scene.h"
#include "frame/scenes/chapter_popup.h"
#include "growth/collection_book.h"
#include "growth/relic_screen.h"
#include "growth/symbol_screen.h"
#include "kit/screen.h"
#include "online/scenes/main_screen_parts.h"
#include "stage/game_manager.h"
#include "stage/scenes/battle_popups.h"
#include "units/skill_trial.h"

namespace {

using enum Scene_Name;
using ButtonView = kit::View<Button>;

// A button that leads to a screen: one that is loaded for the visit, or a resident one that a call opens.
struct Entrance {
    // Names the button's object; the player sees the caption instead.
    std::string name;
    Picture icon;
    std::string_view caption;
    // The alternative decides how a tap is wired: a Scene_Name gets a Scr_MoveScene component, and
    // a function is called directly. Code below reaches the function as std::get<1>, so the order
    // of the two types matters.
    std::variant<Scene_Name, std::function<void()>> leads_to;
    // May be left out of the braces, as for the rune entry; the condition is then empty and no
    // badge is made.
    Badge::Condition lights;
};

// The tutorial step is passed before the screen opens. S is read at the tap, not while the menu is
// being built, and the same holds for the openers below.
void open_equipment() {
    tutorial::pass(tutorial::OpenEquipment);
    Scr_HeroEquip::S->OpenScene();
}

void open_runes() {
    Scr_Rune::S->OpenScene();
}

void open_symbols() {
    Scr_CharEquip::S->OpenScene();
}

void open_relics() {
    Scr_Treasure::S->OpenScene(true);
}

void open_book() {
    Scr_Dictionary::S->OpenScene(false);
}

void open_trial() {
    Scr_SkillTest::S->OpenScene(true);
}

class MenuBuilder {
public:
    // Keeps a reference to the hud, so a builder must not outlive it. The methods are const, yet
    // they do change the scene and the menu through these references.
    explicit MenuBuilder(const MainHud& hud) : hud_(hud), menu_(hud.scene.add<Scr_MainMenu>()) {}

    Scr_MainMenu& menu() const { return menu_; }

    // One of the buttons that a dungeon hides.
    ButtonView button(const kit::Builder& parent, std::string name, Picture icon, std::string_view caption) const {
        const auto made = parent.menu_button(std::move(name), icon, caption);
        menu_.m_MainMenuButtonList.push_back(made);
        return made;
    }

    // Goes through button(), so an entrance also joins the list of buttons that a dungeon hides.
    ButtonView entrance(const kit::Builder& parent, const Entrance& to) const {
        const auto made = button(parent, to.name, to.icon, to.caption);
        if (to.lights) badge(made, to.lights);
        if (const auto* scene = std::get_if<Scene_Name>(&to.leads_to)) {
            // The mover is added to the button's own object and carries the scene to load.
            return made.on_tap(made.object().add<Scr_MoveScene>(*scene), &Scr_MoveScene::AddScene);
        }
        return made.on_tap(std::get<1>(to.leads_to));
    }

    // Makes `opener` show a popup of entrances, and carry a dot when any of them does.
    void submenu(ButtonView opener, std::string name, const std::vector<Entrance>& entrances) const {
        constexpr Vec2 kTile{190, 170};
        // Up to four entries share one row; more are set in three columns. The four shops give 4
        // columns, the six contents 3 columns and two rows.
        const int columns = entrances.size() > 4 ? 3 : static_cast<int>(entrances.size());
        // The title is read from the opener's label, so the caption is written once.
        const auto popup = kit::popup(hud_.popups, std::move(name), opener->label->text(), kAuto);
        popup.close.on_tap(menu_, &Scr_MainMenu::ClosePanel, popup.root);
        // The root closes the popup too, so a tap that lands on it does the same as the close
        // button.
        popup.root.on_tap(menu_, &Scr_MainMenu::ClosePanel, popup.root);
        const auto grid = popup.body.grid(columns, kTile, 14);
        std::vector<Ref<Object>> dots;
        for (const Entrance& to : entrances) {
            // Made by the grid and not by button(), so the tiles stay out of the list that a
            // dungeon hides; the opener alone is in it.
            const auto tile = grid.menu_button(to.name, to.icon, to.caption).size(kTile.x, kTile.y).pad(12, 18).gap(4);
            tile->label->size = theme::kLargeText;
            if (to.lights) dots.push_back(badge(tile, to.lights));
            if (const auto* scene = std::get_if<Scene_Name>(&to.leads_to)) {
                // The tile carries its own mover, and the handler gets the tile together with the
                // popup's root.
                tile.object().add<Scr_MoveScene>(*scene);
                tile.on_tap(menu_, &Scr_MainMenu::EntranceButtonInPopUp, tile, popup.root);
            } else {
                // Two handlers on one tile: the first opens the resident screen, the second hides
                // the popup.
                tile.on_tap(std::get<1>(to.leads_to)).on_tap(*popup.root, &Component::hide);
            }
        }
        // The size before the push is the index that this popup is about to get: contents 0,
        // events 1, shops 2. Pushing first would make the opener point one past its popup.
        opener.on_tap(menu_, &Scr_MainMenu::MenuPopUp, static_cast<int>(menu_.m_ButtonPopUpList.size()));
        menu_.m_ButtonPopUpList.push_back(popup.root);
        // Has to follow the loop, since the condition is made from the dots gathered there.
        badge(opener, any_dot_of(dots));
    }

    // The dot hangs on the button, but the Badge that watches the condition is a component of the
    // menu's object. The dot is returned so that a submenu can combine it with others.
    Ref<Object> badge(const kit::Builder& on, Badge::Condition lights) const {
        const Ref<Object> dot = on.badge();
        menu_.object().add<Badge>(dot, std::move(lights));
        return dot;
    }

private:
    const MainHud& hud_;
    Scr_MainMenu& menu_;
};

void build_left_buttons(const MenuBuilder& add, const MainHud& hud) {
    const kit::Ui column = hud.left_buttons;
    add.button(column, "chapter", "menu/chapter", "전장").on_tap(add.menu(), &Scr_MainMenu::ChapterPopUp);
    // The opener is an ordinary menu button made in the same call, so it is hidden in a dungeon
    // like its neighbours.
    add.submenu(add.button(column, "content", "menu/more", "콘텐츠"), "contents",
                {{"rune", "menu/rune", "룬", open_runes},
                 {"relic", "menu/relic", "유물", open_relics},
                 {"book", "menu/book", "도감", open_book},
                 {"trial", "menu/skill_trial", "시련", open_trial},
                 {"trap", "menu/trap", "함정", Scene_Trap},
                 {"achievement", "menu/achievement", "업적", Scene_Achievements, Scr_BtnAchieve()}});
    add.submenu(add.button(column, "event", "menu/event", "이벤트"), "events",
                {{"login", "menu/login_reward", "출석 보상", Scene_LoginEvent8, Scr_BtnLoginReward()},
                 {"board", "menu/board_game", "보드게임", Scene_BlueMarvel, Scr_BtnBlueMarvel()},
                 {"destiny", "menu/destiny", "운명의 주사위", Scene_Destiny, Scr_BtnDestiny()},
                 {"roulette", "menu/roulette", "룰렛", Scene_Roulette, Scr_BtnRoulette()},
                 {"donation", "menu/donation", "기부", Scene_Donate, Scr_BtnDonate()},
                 {"festival", "menu/festival", "추석 이벤트", Scene_ChuSeok, Scr_BtnChuSeokMission()}});
    add.entrance(column, {"mission", "menu/mission", "임무", Scene_Mission, Scr_BtnMission()});
    // The mail button gets no tap handler here; it is passed on to build_mail_box, inside a stack
    // of its own.
    const auto mail = add.button(column.stack(), "mail", "menu/mail", "우편");
    add.badge(mail, Scr_BtnMail());
    build_mail_box(hud, mail);
}

}  // namespace

// Buttons enter the menu's list in the order of these calls: the left column first, then the
// bottom row.
GuidedButtons build_main_menu(const MainHud& hud, const kit::Builder& bottom_bar) {
    const MenuBuilder add(hud);
    Scr_MainMenu& menu = add.menu();
    build_left_buttons(add, hud);
    build_chapter_popups(hud, menu);
    // Made straight from the tools row, so it does not join the buttons that a dungeon hides. Its
    // mover is added to the scene and not to the button.
    hud.tools.icon_button("options", "menu/options")
        .on_tap(hud.scene.add<Scr_MoveScene>(Scene_Option), &Scr_MoveScene::AddScene);

    const auto row = bottom_bar.row(6);
    GuidedButtons guided;
    // Four of the bottom buttons are kept for the tutorial as they are made; the others are not
    // needed by it.
    guided.hero = add.entrance(row, {"hero", "menu/hero", "영웅", Scene_Hero, Scr_BtnHero()});
    guided.equipment = add.entrance(row, {"equipment", "menu/equipment", "장비", open_equipment, Scr_BtnHeroEquip()});
    add.entrance(row, {"mercenary", "menu/mercenary", "용병", Scene_Char});
    add.entrance(row, {"symbol", "menu/symbol", "심볼", open_symbols, Scr_BtnCharEquip()});
    guided.formation = add.button(row, "formation", "menu/formation", "배치")
                           .on_tap(hud.scene.add<Scr_MoveScene>(Scene_Editor), &Scr_MoveScene::GoEditor, 0);
    guided.treasure = add.entrance(row, {"treasure", "menu/treasure", "보물", Scene_Treasure});
    add.submenu(add.button(row, "shop", "menu/shop", "상점"), "shops",
                {{"main", "menu/shop", "일반상점", Scene_Shop},
                 {"box", "menu/box_shop", "비밀상점", Scene_SecretShop},
                 {"festival", "menu/festival_shop", "송편상점", Scene_ChuSeokShop},
                 {"fund", "menu/growth_fund", "성장펀드", Scene_GrowthFund, Scr_BtnGrowFund()}});
    add.button(row, "dungeon", "menu/dungeon", "던전")
        .look(theme::kMainButton)
        .on_tap(menu, &Scr_MainMenu::ChoiceDungeon);
    // Gives the eight buttons made so far one width. It must run before the give-up button joins
    // the row, which would otherwise lose its 220.
    for (const auto& button : row.object().children()) Widget::of(*button)->layout.size.x = 88;

    // Shares the row but starts hidden, and is not in the list of menu buttons; the menu holds it
    // separately as m_FailButton.
    const auto give_up = row.danger_button("give_up", "포기하기").width(220).hidden();
    menu.m_FailButton = give_up;
    give_up.on_tap([] { GameManager::S->Stage_Fail(); });
    menu.m_DungeonButtonPopUp = build_dungeon_choice(hud);
    return guided;
}
