/*
 * Loads the shop's tables, labels the panels of the open tab and fills the popups. Starting the
 * screen and tapping a tab both go through SwitchMenu to InitShop, which picks one labeller; the
 * purchases call InitShop again, so that prices, counts and sold-out buttons follow the new state.
 * Panels are matched to table rows by position alone, so a tab needs a row for each of its panels,
 * in the same order.
 */
#include "shop/main_shop.h"

#include "engine/core/text.h"
#include "frame/asset_bar.h"
#include "frame/data.h"
#include "frame/sound.h"
#include "growth/collection_book.h"
#include "growth/vip_medals.h"
#include "kit/theme.h"

using namespace catalogue;

namespace {

constexpr int kResultColumns = 7;

// By row of the services tab, so the order has to match that of ShopEtcInfo.
constexpr std::array kServiceDescriptions = {
    "게임 내 모든 광고를 제거합니다.",
    "적 50만 마리를 처치할 때 까지 성장 부스트 효과가 적용됩니다.",
    "영웅의 스탯을 초기화 합니다.",
};

// Sets the button both ways, so a redraw can also make it interactable again.
void offer_for_won(Button& buy, int won, bool sold_out = false) {
    buy.interactable = !sold_out;
    buy.label->set_text(sold_out ? "구매 완료" : grouped_text(won) + " 원");
}

}  // namespace

void Scr_Shop::OnStart() {
    m_ShopNomalInfoList = Scr_CsvReader::Read(CSVLIST::ShopNomalInfo);
    m_ShopDiaInfoList = Scr_CsvReader::Read(CSVLIST::ShopDiaInfo);
    m_ShopPackageInfoList = Scr_CsvReader::Read(CSVLIST::ShopPackageInfo);
    m_ShopEtcInfoList = Scr_CsvReader::Read(CSVLIST::ShopEtcInfo);
    m_ShopVipInfoList = Scr_CsvReader::Read(CSVLIST::VipShop);
    // The flag is raised here but not lowered at a smaller step, so a tab that has been unlocked
    // is not hidden again by this line.
    if (Scr_VipMedalBuff::S->m_CurrVipStep >= kVipStepShowingMedalTab) Scr_Data::s_ShowVIPShop = 1;
    m_MenuTabs->buttons.at(index_of(Tab::Medals))->set_shown(Scr_Data::s_ShowVIPShop != 0);
    // The index is unchanged here, so opening the shop makes no click.
    SwitchMenu(m_MenuIndex);
}

// The index of a tab button is cast straight to a Tab, so the buttons have to stand in the order
// of that enum.
void Scr_Shop::SwitchMenu(int index) {
    if (index != m_MenuIndex) Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_MenuIndex = index;
    m_MenuTabs->select(index);
    m_MenuTabs->buttons.at(index)->label->color = theme::kGood;
    const auto tab = static_cast<Tab>(index);
    const bool deals_in_medals = tab == Tab::Diamonds || tab == Tab::Medals;
    m_Assets->m_MultiType = deals_in_medals ? UI_Assets::Type::VipMedal : UI_Assets::Type::RunePiece;
    InitShop(tab);
}

void Scr_Shop::InitShop(Tab tab) {
    // In Tab order. A tab added to the enum needs its labeller at the same place, and at() throws
    // for one that has none.
    static constexpr std::array kLabellers = {&Scr_Shop::InitShop_1, &Scr_Shop::InitShop_2, &Scr_Shop::InitShop_3,
                                              &Scr_Shop::InitShop_4, &Scr_Shop::InitShop_5, &Scr_Shop::InitShop_6};
    (this->*kLabellers.at(index_of(tab)))();
    // This runs on a mere switch of tabs as well as after a purchase. Shop_5_Product saves for
    // itself.
    if (tab != Tab::EventPacks) Scr_Data::ServerSave();
}

// Titles show the amount at the present VIP step, read through the same goods_at_step that the
// purchase uses, so label and payment agree.
void Scr_Shop::InitShop_1() {
    const int step = Scr_VipMedalBuff::S->m_CurrVipStep;
    for (int row = 0; const ShopProductClass& panel : Panels(Tab::Goods)) {
        const CustomDic& goods = row_of(m_ShopNomalInfoList, row);
        panel.m_Title->set_text(
            fmt::format("{} {}", goods.m_Key, goods_at_step(m_ShopNomalInfoList, row, step).amount));
        // The badge needs both a step above 0 and goods whose amount grows with it. The step's
        // number is written either way.
        panel.m_VipBuffImg->set_shown(step > 0 && kGoods[row].grows_with_vip_step);
        panel.m_VipBuffStepText->set_text(std::to_string(step));
        panel.m_BuyBtn->label->set_text(goods.text(GoodsCol::Diamonds));
        ++row;
    }
}

void Scr_Shop::InitShop_2() {
    for (int row = 0; const ShopProductClass& panel : Panels(Tab::Diamonds)) {
        const CustomDic& pack = row_of(m_ShopDiaInfoList, row++);
        panel.m_Title->set_text("다이아 " + pack.text(DiamondPackCol::Diamonds));
        panel.m_BounusVipMedalCountText->set_text(pack.text(DiamondPackCol::Medals));
        // In this table the row's key is the price in won, where the other tables have the
        // product's name.
        offer_for_won(*panel.m_BuyBtn, pack.key_int32());
    }
}

void Scr_Shop::InitShop_3() {
    for (int row = 0; const ShopProductClass& panel : Panels(Tab::Packages)) {
        const CustomDic& package = row_of(m_ShopPackageInfoList, row);
        panel.m_Title->set_text(package.m_Key);
        // The table keeps a description on one line, with a slash for each line break.
        panel.m_DisText->set_text(replace_all(package.text(ProductCol::Description), "/", "\n"));
        // Only the starter package sells out. buy_package sets its flag.
        const bool bought = row == kStarterPackage && Scr_Data::s_ShopBuy_StartPackage != 0;
        offer_for_won(*panel.m_BuyBtn, package.int32(ProductCol::Price), bought);
        ++row;
    }
}

void Scr_Shop::InitShop_4() {
    for (int row = 0; const ShopProductClass& panel : Panels(Tab::Services)) {
        const CustomDic& service = row_of(m_ShopEtcInfoList, row);
        // The stat reset has to be left out: service_flag answers with the booster's flag for
        // every row but the ad removal, so the reset would read as active while the booster runs.
        const bool active = row != kStatReset && service_flag(row) != 0;
        panel.m_Title->set_text(service.m_Key);
        panel.m_DisText->set_text(active ? "활성 중" : kServiceDescriptions.at(row));
        // The reset is paid in diamonds, so its price goes without the won sign and its button is
        // never marked as sold.
        if (row == kStatReset) {
            panel.m_BuyBtn->label->set_text(service.text(ProductCol::Price));
        } else {
            offer_for_won(*panel.m_BuyBtn, service.int32(ProductCol::Price), active);
        }
        ++row;
    }
}

void Scr_Shop::InitShop_5() {
    for (int row = 0; const ShopProductClass& panel : Panels(Tab::EventPacks)) {
        const EventPack& pack = event_pack(row++);
        // The limit is printed twice and the purchases once: one bought under a limit of 3 would
        // read "3회 구매 가능" above "1/3".
        panel.m_DisText->set_text(fmt::format("{1}회 구매 가능\n{0}/{1}", *pack.purchases, kEventPackLimit));
        offer_for_won(*panel.m_BuyBtn, pack.won, *pack.purchases >= kEventPackLimit);
    }
}

void Scr_Shop::InitShop_6() {
    // Only this row's description is written here; the loop below leaves m_DisText alone.
    Panels(Tab::Medals).at(kRandomGearRow).m_DisText->set_text("무작위 파멸장비 1개를 획득합니다.");
    for (int row = 0; const ShopProductClass& panel : Panels(Tab::Medals)) {
        const CustomDic& gear = row_of(m_ShopVipInfoList, row++);
        panel.m_Title->set_text(gear.m_Key);
        panel.m_BuyBtn->label->set_text(grouped_text(gear.int32(ProductCol::Price)));
    }
}

void Scr_Shop::ActiveHelpVipPopUp(int row) {
    std::vector<std::string> lines;
    // The list starts at step 1, so the amount without any VIP step is not in it.
    for (int step = 1; step <= kMaxVipStep; ++step)
        lines.push_back(fmt::format("{}단계 : {}", step, goods_at_step(m_ShopNomalInfoList, row, step).amount));
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_HelpVipTitle->set_text(row_of(m_ShopNomalInfoList, row).m_Key);
    m_HelpVipText->set_text(join(lines, "\n"));
    m_HelpVipPopUp->show();
}

void Scr_Shop::ShowEquipInfo(HeroItemType kind) {
    constexpr int kHeroItemPage = 0;
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    Scr_Data::m_DictionaryShortcuts_Type = kHeroItemPage;
    // Kind and rarity go as two indexes: 2 and 5 would give "2_5". Both shortcut values are set
    // before OpenScene, which is not told the item itself.
    Scr_Data::m_DictionaryShortcuts_Info = fmt::format("{}_{}", index_of(kind), index_of(kMedalRarity));
    Scr_Dictionary::S->OpenScene(false);
}

void Scr_Shop::UnActivePopUp(Ref<Object> popup) {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    popup->hide();
}

// Picture and title are copied from the panel, so the tab must have been labelled before. The
// popup only asks: nothing is paid until its button calls the handler again.
void Scr_Shop::ActiveBuyPopUp(Tab tab, int row, const Payout& price, Handler again) {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    const ShopProductClass& panel = Panels(tab).at(row);
    PrizeLook product{.picture = panel.m_Image->picture};
    // Gear of a known kind is framed in the rarity it will have. The random row shows its bare
    // picture.
    if (tab == Tab::Medals && row != kRandomGearRow) product.frame = kMedalRarity;
    product.draw_in(*m_BuyPopUp.product);
    m_BuyPopUp.title->set_text(panel.m_Title->text());
    m_BuyPopUp.warning->set_shown(price.kind == REWARD_NAME::VIPMEDAL);
    m_BuyPopUp.buy->icon->picture = price.picture();
    m_BuyPopUp.buy->label->set_text(std::to_string(price.amount));
    // All products share this one button. Without the clearing, "yes" would also call the handlers
    // of products asked about earlier.
    m_BuyPopUp.buy->tapped.clear();
    m_BuyPopUp.buy->tapped.connect(*this, again, row);
    m_BuyPopUp.root->show();
}

void Scr_Shop::ActiveGetPopUp(const PrizeLook& prize) {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    // Framed prizes, which are gear, get the first colour and plain payouts the second.
    m_GetPopUp.show(prize, prize.frame ? "#FF8500" : "#FEDB51");
}

void Scr_Shop::ActiveGetMultiPopUp(std::span<const PrizeLook> prizes) {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    // Three prizes make a row of three, and ten make seven columns with three left for a second
    // row.
    m_GetMultiGrid->layout.columns = std::min(kResultColumns, static_cast<int>(prizes.size()));
    deal_out(prizes, m_GetMultiPopObject);
    m_GetMultiPopUp->show();
}

void Scr_Shop::ActiveAlertPopUp(std::string_view message) {
    m_AlertPopUpDisText->set_text(message);
    Scr_Sound::PlayEfm(EFM::Falt);
    m_AlertPopUp->show();
}
