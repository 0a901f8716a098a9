/*
 * Gathers references to the widgets of the equipment screen, grouped by panel, so that the code of
 * Scr_HeroEquip, which inherits them, can reach them by name. It has no behaviour of its own. The
 * references must be filled in before the screen's methods run, as these use them without testing
 * for null. Several groups share the small structs at the top, which lets one drawing routine
 * serve more than one panel.
 */
#pragma once

#include "kit/guide.h"
#include "kit/widgets.h"

// Held only as a Ref here, so a declaration is enough; code that uses its members needs the full
// type.
class UI_Assets;

// The widgets of the equipment screen, panel by panel. The scene fills them in.
struct HeroEquipView {
    struct HeroBagGrid {
        Ref<kit::ItemSlot> slot;
        Ref<Object> chosen_mark;
    };
    // One side of a before-and-after comparison.
    struct ItemCard {
        Ref<kit::ItemSlot> slot;
        // The enhancement popup hides main_option for gear and shows it for an accessory.
        Ref<Text> name, main_option;
        // In the enhancement popup gear has its main option under this title, while an accessory
        // lists its sub-options there, one to a line.
        Ref<Text> option_title, options;
    };
    // An engraved rune or a sub-option.
    struct OptionLine {
        Ref<Object> root;
        Ref<Image> icon;
        Ref<Text> text;
    };
    // What an attempt to raise an item or a rune shows of its odds.
    struct Odds {
        // DrawOdds colours it gold while the offer includes a lucky coin and white otherwise.
        Ref<Text> percent;
        // More than display: enhancement() reads this toggle to work out the offer, so its state
        // affects the odds of the attempt.
        Ref<Toggle> lucky_coin;
    };

    Ref<Object> m_Canvas;
    Ref<UI_Assets> m_UiAsset;
    // Shown when an enhancement starts and hidden when its sequence ends, so a sequence that uses
    // it has to hide it on every way out.
    Ref<Object> m_NoTouchPanel;
    std::vector<Ref<kit::Guide>> m_TutorialPanelList;
    // Written together with the price tags of the enhancement popup, so both show the same
    // amounts.
    Ref<kit::PriceTag> m_TutorialGold, m_TutorialOre;

    Ref<Object> m_AlertPopUp;
    Ref<Text> m_AlertPopUpTitleText, m_AlertPopUpDisText;

    // The bag
    std::vector<HeroBagGrid> m_HeroBagGridList;
    Ref<ScrollView> m_BagContent;
    Ref<Text> m_BagCountText;

    // The left panel's pages: what is worn, star bonuses, sets
    Ref<kit::Tabs> m_LPanelMenu;
    Ref<kit::Figure> m_HeroFigure;
    std::vector<Ref<kit::ItemSlot>> m_HeroEquipItemGridList;  // by HeroItemType
    struct {
        Ref<Text> attack, defence, hit_points, attack_speed, skill_damage;
    } m_Totals;
    Ref<Text> m_EquipStarCountText;
    std::vector<Ref<Widget>> m_HeroEquipBuffPanelList;
    Ref<Text> m_SetNameText, m_SetCountText;
    std::vector<Ref<kit::ItemSlot>> m_SetPieceList;
    std::vector<Ref<Text>> m_HeroEquipSetPanelTextList;  // by kSetPieces
    Ref<Object> m_SelectSetPopUp;

    struct {
        Ref<Object> root;
        ItemCard item;
        std::vector<OptionLine> option_lines;
        Ref<Button> lock, equip, upgrade, rune_upgrade, rune_change;
        Ref<Button> engrave;
        Ref<Object> rune_lock;
    } m_ItemInfoPanel;

    struct {
        // Its visibility also records whether the popup is open, which ActiveUpgradePopUp reads to
        // tell a fresh opening from a redraw.
        Ref<Object> root;
        // Both show the selected item, the second with one level added for display.
        ItemCard before, after;
        Odds odds;
        Ref<kit::PriceTag> gold, ore;
        // The note appears for gear only. The effect is hidden at a fresh opening and before each
        // accepted attempt, and appears after a success.
        Ref<Object> gear_note, success_effect;
        Ref<Button> action, close;
    } m_UpgradePopUp;

    struct {
        Ref<Object> root;
        ItemCard before, after;
        Ref<Toggle> normal, random;
        Ref<Object> random_cover;  // over the "after" side
        Ref<Text> rarities;
        Ref<kit::PriceTag> gold;
    } m_ItemStarUpPopUp;

    struct {
        Ref<Object> root;
        Ref<Text> title, description;
        Ref<kit::ItemSlot> slot;
        Ref<Object> effect;
    } m_ResultPopUp;

    struct {
        Ref<Object> root;
        Ref<Text> title, hint, caption;
        Ref<Widget> grid;
        std::vector<Ref<kit::ItemSlot>> cells;
        Ref<Object> proceeds, help;
        Ref<Text> ore, points;
        Ref<Button> action;
    } m_HeroEquipItemSalePanel;

    struct {
        Ref<Object> root;
        Ref<kit::PriceTag> ore, points;
    } m_SaleItemResultPopUp;

    struct {
        Ref<Object> root;
        Ref<kit::ItemSlot> source, target;
        Ref<Object> gear_help, accessory_help;
    } m_MoveStatInfoPanel;
    Ref<Object> m_IsMoveStatItemCheckPopUp;

    Ref<Object> m_IsCollectionPopUp;
    // Shows the selected item with its level, such as +3, before the player gives it away.
    Ref<kit::ItemSlot> m_IsCollectionPopUpItemGridInfo;

    struct {
        Ref<Object> root;
        Ref<kit::PriceTag> ore, whetstones, gold;
    } m_SmithInfoPanel;

    struct {
        Ref<Object> root;
        // Needs a cell for each rune, in the order of index_of: opening the popup looks cells up
        // by that index, and marking the choice counts along them.
        std::vector<Ref<kit::ItemSlot>> cells;  // by Rune
        Ref<Image> picture;
        // The count reads as held / needed, so 3 runes against a price of 5 appear as 3 / 5 in
        // white; from 5 on it takes the colour kGood.
        Ref<Text> name, option, count;
        // Appears when the item already carries the chosen rune, and is hidden at the next
        // opening.
        Ref<Object> duplicate_alert;
    } m_SetRunePopUp;

    struct {
        Ref<Object> root;
        Ref<Text> item;
        std::vector<Ref<Toggle>> slots;
        std::vector<Ref<Text>> after;
        // The same type as in the enhancement popup, so DrawOdds can fill in either.
        Odds odds;
        Ref<kit::PriceTag> runes, gold;
    } m_RuneUpgradePopUp;

    struct {
        Ref<Object> root;
        Ref<Toggle> change_mode;
        Ref<Text> title, explanation, slots_head, outcome_head;
        std::vector<Ref<Toggle>> slots;
        Ref<Text> choices;
        Ref<Object> warning;
        Ref<kit::PriceTag> rune_pieces, gold, diamonds;
        Ref<Button> action;
    } m_RuneChangeDeletePopUp;

    struct {
        Ref<Object> root;
        Ref<Text> title, rune;
    } m_YesOrNoPopUp;
};
