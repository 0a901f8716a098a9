/*
 * Builds the random-box shop: two cards that sell draws, one for the special box, and the pop-ups
 * for odds, confirmation, results and alerts. Product buttons carry an index into kProducts, which
 * ties a tap to its contents, number of draws and price. Texts and prices that depend on the
 * player are left blank here, and their widgets are handed to Scr_SecretShop to fill. Results are
 * shown by two BoxReveal components, one with a single cell and one with ten.
 */
#include "engine/core/text.h"
#include "engine/core/tween.h"
#include "frame/scenes/asset_bar_view.h"
#include "shop/box_shop.h"
#include "shop/scenes/shop_parts.h"

namespace {

using namespace random_boxes;
using namespace theme;

// A box that floats in its light, over a line about what it holds.
kit::View<Image> box_card(const kit::Builder& parent, std::string_view title, Picture box, Color light,
                          std::string_view about) {
    // The card is returned so that the caller can add its own rows below the text.
    const auto card = parent.panel().gap(12).grow();
    card.label(title, kTitleText).color(kGold);
    const auto picture = shop_parts::showcase(card, box, light).pad(40);
    // Moves the picture alone, so the light and the texts stay where they are.
    tween::move(picture.object(), {0, -10, 0}, 1.2f).ease(Ease::InOut).loop(Tween::kForever);
    card.card().height(76).paragraph(about, 18).grow();
    return card;
}

// Adds one row for each product with these contents. The index given to BuyProduct is the place in
// kProducts, while the button's place in m_ProductBtnList comes from the order of the calls. The
// two agree because hero items come first both in kProducts and in build_box_shop: hero buttons
// are 0 and 1, symbol buttons 2 and 3.
void build_products(Scr_SecretShop& shop, const kit::Builder& card, Contents contents) {
    for (int index = 0; index < std::ssize(kProducts); ++index) {
        if (kProducts[index].contents != contents) continue;
        const auto row = card.row();
        row.label(fmt::format("{}회 뽑기", kProducts[index].draws), 22).left().pad(6, 0).grow();
        // The currency and amount stay empty, as price() switches between tickets and diamonds
        // with what the player holds.
        const auto button = row.price_button(fmt::format("buy{}", index), {}, {}, kOtherButton).width(210);
        shop.m_ProductBtnList.push_back(button.on_tap(shop, &Scr_SecretShop::BuyProduct, index));
    }
}

void build_special_box(Scr_SecretShop& shop, const kit::Builder& parent) {
    // The rate is taken from the constant that settle uses, so the text follows a change to it. At
    // 6 points an item, 167 created items reach the 1000 points that a special box costs.
    const auto about =
        fmt::format("파멸 장비 또는 옵션 3개 심볼!\n뽑기 1회마다 {} 포인트가 쌓입니다.", p_GetSpacialBoxPointRate);
    const auto card = box_card(parent, "스페셜 상자", "shop/box_special", kGold, about);
    const auto points = card.row().height(kButtonHeight);
    points.icon("reward/special_point", 52);
    const auto figures = points.column(4).grow().centered();
    shop.m_SpacialRandomBoxCountText = figures.label().left();
    shop.m_SpacialRandomBoxGuage = figures.gauge(kTimer);
    card.main_button("special", "상자 열기").on_tap(shop, &Scr_SecretShop::GetSpacialRandomBox);
}

// The odds are read from the tables that decide the draws, whose weights are out of 10000.
void list_odds(const kit::Builder& parent, std::string_view title, CSVLIST table, std::string_view caption = "{}") {
    // Dividing a weight by 100 gives percent: a weight of 250 is shown as 2.5 percent. The row's
    // key replaces the {} in the caption, so the default caption shows the key alone.
    const auto card = parent.card().grow();
    card.heading(title).pad(0, 4);
    for (const CustomDic& row : Scr_CsvReader::Read(table))
        card.stat_row(replace_all(std::string(caption), "{}", row.m_Key))
            ->set_text(decimal_text(row.real(0) / 100, 2) + " %");
}

void build_help(Scr_SecretShop& shop, const kit::Builder& root) {
    const auto help = kit::popup(root, "odds", "획득 확률", 720, 470);
    const auto tabs = help.body.tabs("tabs", {"영웅장비", "용병장비", "스페셜 상자"});
    // Adds a page and returns the row that its lists go into. Pages are matched to tabs by
    // position, so the calls below must keep the order of the tab titles. The row for the lists is
    // made before the note, which puts the note under them.
    const auto page = [&](std::string_view note) {
        const auto column = help.body.column().grow();
        tabs->pages.push_back(column);
        const auto lists = column.row().grow();
        column.note(note);
        return lists;
    };
    const auto hero = page("티켓이 충분하면 다이아 대신 티켓을 사용합니다.");
    list_odds(hero, "등급", CSVLIST::RandomBoxHeroEquipment1);
    list_odds(hero, "부위", CSVLIST::RandomBoxHeroEquipment2);
    list_odds(page("모든 용병의 확률은 같습니다. 가방이 가득 차 받지 못한 심볼은 티켓으로 돌려받습니다."), "심볼",
              CSVLIST::RandomBoxSoldierSymbol, "추가 옵션 {}개");
    list_odds(page("영웅장비는 파멸 등급, 용병심볼은 추가 옵션 3개가 확정입니다."), "종류", CSVLIST::SpecialRandomBox);

    tabs->on_tap(shop, &Scr_SecretShop::SwitchHelpPanelMenu);
    shop.m_HelpPanel = help.root;
    shop.m_HelpPanelTabs = tabs;
    help.close.on_tap(shop, &Scr_SecretShop::UnActivePopUp, help.root);
}

void build_confirmation(Scr_SecretShop& shop, const kit::Builder& root) {
    const auto confirm = kit::popup(root, "confirm", {});
    const auto box = confirm.body.icon({}, 150);
    const auto question = confirm.body.label({}, kLargeText);
    const auto price = confirm.body.price_tag({}).width(140);
    // The fields are filled by position and the braces run from left to right, so the main button
    // is created last, below the price. Title, question, picture and price are empty until a
    // product is chosen.
    shop.m_BuyPopUp = {confirm.root, confirm.title, question,
                       box,          price,         confirm.body.main_button("buy", {}).width(240)};
    confirm.close.on_tap(shop, &Scr_SecretShop::UnActivePopUp, confirm.root);
}

// Makes the result pop-up for one draw or for several. Ten cells give two rows of five, while a
// single cell gets a larger slot and a narrower window. Both pop-ups hang under the same root,
// hence their different names.
BoxReveal& build_reveal(Scene& scene, const kit::Builder& root, int cells) {
    constexpr int kColumns = 5;
    const bool single = cells == 1;
    const float side = single ? 160 : 128;
    auto& reveal = scene.add<BoxReveal>();
    const auto popup = kit::popup(root, single ? "result" : "results", "뽑기 결과", single ? 560 : 860);
    // With the close button gone, the OK button is what ends the pop-up, and it goes through
    // BoxReveal::Close.
    popup.close.hidden();
    const auto grid = popup.body.grid(std::min(cells, kColumns), Vec2(side), 28).pad(0, single ? 50 : 28);
    for (int i = 0; i < cells; ++i) {
        const auto cell = grid.stack();
        // The light is added to the stack before the slot, so that it lies behind the prize.
        const auto highlight = cell.rays(side * 1.8f).color(kGold);
        reveal.m_CellList.push_back({shop_parts::prize_slot(cell, side), highlight});
    }
    // The name of the item has a line for a single draw; with ten cells m_ItemNameText stays
    // unset.
    if (single) reveal.m_ItemNameText = popup.body.heading();
    popup.body.main_button("ok", "확인").width(240).on_tap(reveal, &BoxReveal::Close);
    reveal.m_PopUp = popup.root;
    return reveal;
}

void build_box_shop(Scene& scene) {
    auto& shop = scene.add<Scr_SecretShop>();
    const auto screen = shop_parts::screen(scene, Scene_Name::Scene_SecretShop, "비밀상점", "menu/box_shop");
    shop.m_Assets = screen.assets;
    screen.header.icon_button("help", "ui/help").on_tap(shop, &Scr_SecretShop::ActiveHelpPanel);

    const auto hero = box_card(screen.body, "영웅장비 상자", Scr_SecretShop::PictureOf(Contents::HeroItem), kRarity[2],
                               "근위병부터 파멸 등급까지,\n영웅의 장비가 들어 있습니다.");
    // Must come before the symbols are built, or the button list would no longer follow kProducts.
    build_products(shop, hero, Contents::HeroItem);
    const auto symbol = box_card(screen.body, "용병장비 상자", Scr_SecretShop::PictureOf(Contents::Symbol), kRarity[3],
                                 "추가 옵션이 최대 3개 붙은\n용병의 심볼이 들어 있습니다.");
    build_products(shop, symbol, Contents::Symbol);
    build_special_box(shop, screen.body);

    build_help(shop, screen.root);
    build_confirmation(shop, screen.root);
    // The sizes 1 and 10 are the two draw counts found in kProducts.
    shop.m_SecretShopBuyResultPopUp = build_reveal(scene, screen.root, 1);
    shop.m_SecretShopBuyResultPopUp10 = build_reveal(scene, screen.root, 10);
    const auto alert = shop_parts::alert(screen.root);
    shop.m_AlertPopUp = alert.root;
    shop.m_AlertPopUpDisText = alert.message;
    alert.ok.on_tap(shop, &Scr_SecretShop::UnActivePopUp, alert.root);
}

const SceneEntry kEntry{"Scene_SecretShop", build_box_shop};

}  // namespace
