/*
 * Builds the main shop: six tabs of product cards, and the pop-ups for help, confirmation, results
 * and alerts. A build function makes a Page for its tab, adds a card for a product, puts extra
 * widgets on it and then calls sell, which adds the buy button and records the product's widgets
 * in Scr_Shop. A product is known by its row, the count of products sold on that page before it,
 * so the order of the cards decides what a button buys. Titles and prices are mostly left blank
 * for the shop to fill.
 */
#include <fmt/format.h>

#include "equipment/model/item.h"
#include "frame/scenes/asset_bar_view.h"
#include "growth/model/relics.h"
#include "shop/main_shop.h"
#include "shop/scenes/shop_parts.h"

namespace {

using namespace catalogue;
using namespace theme;

constexpr int kResultCells = 20;  // the all-in-one pack fills them all

// A product's card before its buy button, which goes last.
struct Card {
    kit::View<Image> column;
    kit::View<Text> title;
    kit::View<Image> picture;

    // The area around the picture, so that badges and help buttons can be pinned over its corners.
    kit::Ui pool() const { return kit::Ui(*picture->parent()); }
    // Adds a new text box to the card at each call. Call it once, before sell, so that it ends up
    // above the button.
    kit::View<Text> description() const { return column.card().height(124).paragraph().grow(); }
};

// Fills one tab with cards.
class Page {
public:
    // Registers its grid as the next page of the menu, so pages have to be constructed in the
    // order of the tabs. The given tab picks the list that the products are stored in, and buy is
    // the handler that all the page's buttons share.
    Page(Scr_Shop& shop, const kit::Builder& parent, Tab tab, int columns, void (Scr_Shop::*buy)(int))
        : shop_(shop),
          grid_(parent.grid(columns, Vec2(kAuto), 12).justify(Align::Stretch)),
          panels_(shop.m_ShopProductList[index_of(tab)]),
          buy_(buy) {
        shop.m_MenuTabs->pages.push_back(grid_);
    }

    Card card(Picture picture, Color light = kGold) const {
        const auto column = grid_.raised().gap(8);
        return {column, column.label({}, kLargeText), shop_parts::showcase(column, picture, light)};
    }

    // Without a currency the price is in won.
    Scr_Shop::ShopProductClass& sell(const Card& card, Picture currency = {}) const {
        // The row is read before the product is added, so the first product gets 0. It names the
        // button and is the argument of the buy handler.
        const auto row = static_cast<int>(panels_.size());
        const std::string name = fmt::format("buy{}", row);
        const auto button = currency ? card.column.price_button(name, currency, {}, kOtherButton)
                                     : card.column.button(name, {}, kGoodButton);
        button.on_tap(shop_, buy_, row);
        // The reference points into a growing vector and may dangle after the next sell on this
        // page. Fill in the extra fields at once, as the callers do.
        return panels_.emplace_back(
            Scr_Shop::ShopProductClass{.m_BuyBtn = button, .m_Title = card.title, .m_Image = card.picture});
    }

private:
    Scr_Shop& shop_;
    kit::Ui grid_;
    // The shop's own list for this tab, not a copy; sell adds to it directly.
    std::vector<Scr_Shop::ShopProductClass>& panels_;
    void (Scr_Shop::*buy_)(int);
};

void build_goods(Scr_Shop& shop, const kit::Builder& parent) {
    const Page page(shop, parent, Tab::Goods, 3, &Scr_Shop::Shop_1_Product);
    // The pictures must stand in the order of kGoods, since row indexes that table while sell
    // counts its own rows. Both start at 0 and go up by one per card.
    for (int row = 0; const char* picture : {"gold", "potion", "iron", "scroll", "rune_piece", "lucky_coin"}) {
        const Card card = page.card(fmt::format("shop/{}", picture));
        auto& panel = page.sell(card, "reward/diamond");
        const auto badge = card.pool().price_tag("reward/vipmedal").at(kit::kTopLeft, {6, 6});
        panel.m_VipBuffImg = badge;
        panel.m_VipBuffStepText = badge->label;
        // Only goods whose amount grows with the medal step get a help button, and it passes their
        // row to the help pop-up.
        if (kGoods[row].grows_with_vip_step) {
            const auto help =
                card.pool().icon_button(fmt::format("help{}", row), "ui/help").at(kit::kTopRight, {-6, 6});
            help.on_tap(shop, &Scr_Shop::ActiveHelpVipPopUp, row);
        }
        ++row;
    }
}

void build_diamonds(Scr_Shop& shop, const kit::Builder& parent) {
    const Page page(shop, parent, Tab::Diamonds, 2, &Scr_Shop::Shop_2_Product);
    // The pictures are numbered from 1 and the rows from 0: diamond_1 is bought as row 0.
    for (int size = 1; size <= 4; ++size) {
        const Card card = page.card(fmt::format("shop/diamond_{}", size), kExperience);
        const auto bonus = card.pool().column(2).at(kit::kBottomRight, {-12, -10});
        bonus.note("보너스 훈장");
        // No currency is given, so these buttons carry a price in won.
        page.sell(card).m_BounusVipMedalCountText = bonus.price_tag("reward/vipmedal")->label;
    }
}

void build_packages(Scr_Shop& shop, const kit::Builder& parent) {
    const Page page(shop, parent, Tab::Packages, 3, &Scr_Shop::Shop_3_Product);
    for (const char* picture : {"shop/package_starter", "shop/package_enhance", "shop/package_supply"}) {
        const Card card = page.card(picture);
        // Made before sell, because widgets stack in the order they are created and the button
        // belongs at the bottom.
        const auto description = card.description();
        page.sell(card).m_DisText = description;
    }
}

void build_services(Scr_Shop& shop, const kit::Builder& parent) {
    const Page page(shop, parent, Tab::Services, 3, &Scr_Shop::Shop_4_Product);
    for (int row = 0; const char* picture : {"shop/ad_removal", "shop/booster", "shop/stat_reset"}) {
        const Card card = page.card(picture);
        const auto description = card.description();
        // The stat reset is paid in diamonds, the other services in won. This counter has to keep
        // step with the rows that sell hands out, so a new service must be added to the pictures
        // in the matching place.
        page.sell(card, row++ == kStatReset ? Picture("reward/diamond") : Picture()).m_DisText = description;
    }
}

void build_event_packs(Scr_Shop& shop, const kit::Builder& parent) {
    const Page page(shop, parent, Tab::EventPacks, 2, &Scr_Shop::Shop_5_Product);
    // The pack constants choose the picture, title and contents, but the buy handler receives 0
    // and 1, the rows in the order of this list.
    for (const int pack : {kAllInOnePack, kFestivalPack}) {
        const Card card = page.card(pack == kAllInOnePack ? "shop/pack_all_in_one" : "shop/pack_festival");
        card.title->set_text(pack == kAllInOnePack ? "올인원 패키지" : "추석 패키지");
        const auto contents = card.column.row(8).centered();
        for (const Payout& part : event_pack(pack).contents) shop_parts::prize_slot(contents, 104, PrizeLook::of(part));
        if (pack == kAllInOnePack) {
            // Runes and relics are shown as one slot per group, with the number of kinds in the
            // level text and the amount of each kind below. They are added by hand, next to the
            // slots made from the pack's contents.
            const auto assortment = [&](Picture picture, std::string_view kinds, int each) {
                shop_parts::prize_slot(contents, 104, {.picture = picture, .amount = fmt::format("각 {}", each)})
                    ->level->set_text(kinds);
            };
            assortment(rune_picture(Rune::Rune_8), "스킬 룬 6종", kPackRunes);
            assortment(relic_picture(0), "유물 12종", kPackRelics);
        }
        const auto limit = card.column.label();
        page.sell(card).m_DisText = limit;
    }
}

void build_medal_gear(Scr_Shop& shop, const kit::Builder& parent) {
    const Page page(shop, parent, Tab::Medals, 3, &Scr_Shop::Shop_6_Product);
    const Color light = kRarity[index_of(kMedalRarity)];
    // The gear kinds take the first rows, so a row is also the kind's index. The random piece is
    // sold after the loop and gets the row that follows them. It has a description in place of the
    // info button, as its kind is not known beforehand.
    for (const HeroItemType kind : members_of<HeroItemType, kGearKindCount>()) {
        const Card card = page.card(gear_picture(kind, kMedalRarity), light);
        const auto info = card.pool().icon_button(fmt::format("info{}", index_of(kind)), "ui/info");
        info.at(kit::kTopRight, {-6, 6}).on_tap(shop, &Scr_Shop::ShowEquipInfo, kind);
        page.sell(card, "reward/vipmedal");
    }
    const Card card = page.card("shop/random_gear", light);
    const auto description = card.column.label({}, kSmallText);
    page.sell(card, "reward/vipmedal").m_DisText = description;
}

void build_popups(Scr_Shop& shop, const kit::Builder& root) {
    // The title and the text are empty until a help button is tapped, as one pop-up serves the
    // different goods.
    const auto help = kit::popup(root, "vip_help", {}, 480);
    help.body.label("훈장 버프 단계가 오르면 더 많이 받습니다.");
    shop.m_HelpVipPopUp = help.root;
    shop.m_HelpVipTitle = help.title;
    shop.m_HelpVipText = help.body.card().pad(20).label({}, kLargeText);
    help.close.on_tap(shop, &Scr_Shop::UnActivePopUp, help.root);

    const auto confirm = kit::popup(root, "confirm", {});
    const auto product = shop_parts::prize_slot(confirm.body, 150);
    confirm.body.label("구입하시겠습니까?", kLargeText);
    const auto warning = confirm.body.label("훈장이 소모되면 훈장 버프가 하락할 수 있습니다.").color(kBad);
    const auto buy = confirm.body.price_button("buy", {}).width(240);
    // Filled by position: root, title, warning, product, buy button. The warning concerns payment
    // in medals, and the shop holds it as a widget of its own so that it can be shown or hidden.
    shop.m_BuyPopUp = {confirm.root, confirm.title, warning, product, buy};
    confirm.close.on_tap(shop, &Scr_Shop::UnActivePopUp, confirm.root);

    const auto single = shop_parts::fanfare(root, "result", "구매 결과");
    shop.m_GetPopUp = single.with_one_prize();
    single.ok.on_tap(shop, &Scr_Shop::UnActivePopUp, single.root);

    // The window's width follows the grid. The line that would name a single prize is hidden here.
    const auto several = shop_parts::fanfare(root, "results", "구매 결과", kAuto);
    several.line.hidden();
    const auto cells = several.stage.pad(70, 0).grid(1, Vec2(104), 6);
    // The slots are made once and used again for each purchase. The number of cells is therefore
    // the most prizes that can be shown together.
    for (int i = 0; i < kResultCells; ++i) shop.m_GetMultiPopObject.push_back(shop_parts::prize_slot(cells, 104));
    shop.m_GetMultiGrid = cells;
    shop.m_GetMultiPopUp = several.root;
    several.ok.on_tap(shop, &Scr_Shop::UnActivePopUp, several.root);

    const auto alert = shop_parts::alert(root);
    shop.m_AlertPopUp = alert.root;
    shop.m_AlertPopUpDisText = alert.message;
    alert.ok.on_tap(shop, &Scr_Shop::UnActiveAlertPopUp);
}

void build_main_shop(Scene& scene) {
    auto& shop = scene.add<Scr_Shop>();
    const auto screen = shop_parts::screen(scene, Scene_Name::Scene_Shop, "일반상점", "menu/shop");
    shop.m_Assets = screen.assets;

    // The tabs must exist before the pages are built, because the constructor of Page adds to
    // m_MenuTabs->pages. Titles and icons are matched by position.
    shop.m_MenuTabs = shop_parts::side_tabs(
        screen.body, {"일반", "다이아", "패키지", "편의", "이벤트", "훈장"},
        {"shop/gold", "reward/diamond", "ui/gift", "shop/booster", "menu/festival", "reward/vipmedal"});
    shop.m_MenuTabs->on_tap(shop, &Scr_Shop::SwitchMenu);

    const auto pages = screen.body.panel().layered().pad(12).grow();
    // The order of these functions is the order of the pages and has to match the tab titles
    // above; swapping two would open the wrong page under a title.
    for (const auto build :
         {build_goods, build_diamonds, build_packages, build_services, build_event_packs, build_medal_gear})
        build(shop, pages);
    // The pop-ups go under the screen's root and not into the pages, so they do not depend on
    // which tab is open.
    build_popups(shop, screen.root);
}

const SceneEntry kEntry{"Scene_Shop", build_main_shop};

}  // namespace
