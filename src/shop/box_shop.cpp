/*
 * Sells draws from random boxes in two steps: checks with a confirmation popup, then the payment
 * and the draw. BuyProduct leads to Purchase, and GetSpacialRandomBox to OpenSpecialBox, through
 * the callback that ActiveBuyPopUp puts on the buy button. Both paths end in Draw, which fills a
 * bag, saves it and hands the results to a reveal popup. Refusals go to the alert popup instead.
 * Points and tickets live in Scr_Data, so the gauge and the buttons have to be refreshed after a
 * purchase.
 */
#include "shop/box_shop.h"

#include "engine/core/text.h"
#include "equipment/hero_equip.h"
#include "frame/asset_bar.h"
#include "frame/data.h"
#include "frame/sound.h"
#include "growth/symbol_screen.h"
#include "kit/theme.h"
#include "shop/refusals.h"

using namespace random_boxes;

namespace {

std::optional<BoxResult> draw_hero_item(bool special) {
    Scr_HeroEquip& bag = *Scr_HeroEquip::S;
    const auto item = special ? bag.CreateHeroEquipItem_SpacialRandomBox() : bag.CreateHeroEquipItem_RandomBox();
    if (!item) return std::nullopt;
    // The disguise is the Tear3 picture of the same kind of gear, so a rare item doesn't show its
    // real picture until it is revealed.
    return BoxResult{
        PrizeLook::of_gear(item->m_Type, item->m_Tear, item->m_Star, bag.ReturnItemName(item->m_Type, item->m_Tear)),
        gear_picture(item->m_Type, Rarity::Tear3)};
}

std::optional<BoxResult> draw_symbol(bool special) {
    Scr_CharEquip& bags = *Scr_CharEquip::S;
    const auto symbol = special ? bags.CreateSymbol_SpacialRandomBox() : bags.CreateSymbol_RandomBox();
    if (!symbol) return std::nullopt;
    const Picture picture = symbol_picture(symbol->m_Char);
    // The disguise is the symbol's own picture, so the reveal hides a rare one by darkening alone.
    return BoxResult{{.picture = picture, .name = symbol_name(symbol->m_Char), .frame = symbol->rarity()}, picture};
}

}  // namespace

Picture Scr_SecretShop::PictureOf(Contents contents) {
    return contents == Contents::HeroItem ? "shop/box_hero" : "shop/box_symbol";
}

void Scr_SecretShop::OnStart() {
    m_SpecialRandomBoxList = Scr_CsvReader::Read(CSVLIST::SpecialRandomBox);
    UpdateSpacialRandomBoxUI();
    // Symbol tickets decide the asset bar only when there are no hero tickets: 0 hero and 3 symbol
    // tickets pick RandomBox_Char, while 0 and 0, or 2 and 3, pick RandomBox_Hero.
    const bool symbols_only = Scr_Data::s_HeroItemRandomBoxTicket <= 0 && Scr_Data::s_CharItemRandomBoxTicket > 0;
    m_Assets->m_MultiType = symbols_only ? UI_Assets::Type::RandomBox_Char : UI_Assets::Type::RandomBox_Hero;
}

void Scr_SecretShop::UpdateSpacialRandomBoxUI() {
    const std::int64_t points = Scr_Data::s_SpacialBoxPoint;
    // The points hold whole boxes and a remainder: if a box took 100, 250 points would show a
    // gauge of 50 out of 100 and a count of 2.
    m_SpacialRandomBoxGuage->set_count(points % m_SpecialRandomBoxPointMax, m_SpecialRandomBoxPointMax);
    m_SpacialRandomBoxCountText->set_text(fmt::format("보유개수 : {}개", points / m_SpecialRandomBoxPointMax));
    for (int index = 0; const Ref<Button>& button : m_ProductBtnList) {
        const Product& product = kProducts.at(index++);
        const Payout price = product.price();
        button->icon->picture = price.picture();
        button->label->set_text((product.paid_with_tickets() ? " X " : "  ") + std::to_string(price.amount));
    }
}

void Scr_SecretShop::BuyProduct(int index) {
    const Product& product = kProducts.at(index);
    if (m_BuyPopUp.root->is_shown() || !CheckRoom(product)) return;
    if (!product.affordable()) return ActiveAlertPopUp(refusal::kTooDear);
    ActiveBuyPopUp({product.title, "구매하시겠습니까?", "구매", PictureOf(product.contents), product.price()},
                   [this, index] { Purchase(index); });
}

void Scr_SecretShop::Purchase(int index) {
    const Product& product = kProducts.at(index);
    // Room is checked again because this runs from the popup's button, some time after BuyProduct
    // checked it.
    if (!CheckRoom(product)) return;
    m_BuyPopUp.root->hide();
    product.pay();
    Draw(product.contents, product.draws, false);
    UpdateSpacialRandomBoxUI();
}

void Scr_SecretShop::GetSpacialRandomBox() {
    if (m_BuyPopUp.root->is_shown() || !CheckSpecialBox()) return;
    // This price is only for display; OpenSpecialBox takes the points itself.
    const Payout price{REWARD_NAME::SPECIAL_POINT, m_SpecialRandomBoxPointMax};
    ActiveBuyPopUp({"스페셜 상자", "개봉하시겠습니까?", "상자 열기", "shop/box_special", price},
                   [this] { OpenSpecialBox(); });
}

void Scr_SecretShop::OpenSpecialBox() {
    if (!CheckSpecialBox()) return;
    m_BuyPopUp.root->hide();
    Scr_Data::s_SpacialBoxPoint -= m_SpecialRandomBoxPointMax;
    if (const auto contents = roll_special_contents(m_SpecialRandomBoxList)) Draw(*contents, 1, true);
    UpdateSpacialRandomBoxUI();
}

bool Scr_SecretShop::CheckRoom(const Product& product) {
    // Despite its name, IsHeroEquipBagMaximum is read as true when the bag has room for that many
    // items. The symbol check takes no count; Draw allows for results that come out missing.
    const bool room = product.contents == Contents::HeroItem ? Scr_HeroEquip::S->IsHeroEquipBagMaximum(product.draws)
                                                             : Scr_CharEquip::S->IsCreateItem();
    if (!room) ActiveAlertPopUp(refusal::kBagFull);
    return room;
}

bool Scr_SecretShop::CheckSpecialBox() {
    std::vector<std::string> reasons;
    // The kind of contents is rolled only after the points are spent, so both bags need room
    // beforehand.
    if (!Scr_CharEquip::S->IsCreateItem() || !Scr_HeroEquip::S->IsHeroEquipBagMaximum(1))
        reasons.emplace_back(refusal::kBagFull);
    if (Scr_Data::s_SpacialBoxPoint < m_SpecialRandomBoxPointMax) reasons.emplace_back(refusal::kNoSpecialBox);
    if (!reasons.empty()) ActiveAlertPopUp(join(reasons, "\n"));
    return reasons.empty();
}

void Scr_SecretShop::Draw(Contents contents, int count, bool special) {
    const bool for_hero = contents == Contents::HeroItem;
    BoxResults results;
    for (int i = 0; i < count; ++i) results.push_back(for_hero ? draw_hero_item(special) : draw_symbol(special));
    for_hero ? Scr_HeroEquip::S->SaveHeroEquiItemBag() : Scr_CharEquip::S->SaveBagData();

    // Counts what was really created, so that settle gets both numbers: 10 draws that yield 7
    // items give 7 and 3.
    const auto created = static_cast<int>(std::ranges::count_if(results, &std::optional<BoxResult>::has_value));
    settle(created, count - created);
    (count == 1 ? m_SecretShopBuyResultPopUp : m_SecretShopBuyResultPopUp10)->Open(results);
}

void Scr_SecretShop::ActiveBuyPopUp(const Offer& offer, std::function<void()> accepted) {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    // Only ticket prices take the Korean counter word after the number, as in 3개.
    const bool in_tickets = offer.price.kind == REWARD_NAME::HERO_COIN || offer.price.kind == REWARD_NAME::CHAR_COIN;
    m_BuyPopUp.title->set_text(offer.title);
    m_BuyPopUp.question->set_text(offer.question);
    m_BuyPopUp.box->picture = offer.box;
    m_BuyPopUp.price->icon->picture = offer.price.picture();
    m_BuyPopUp.price->label->set_text(std::to_string(offer.price.amount) + (in_tickets ? "개" : ""));
    m_BuyPopUp.buy->label->set_text(offer.button);
    // One button serves every offer, so the previous callback has to go, or a single tap would run
    // both purchases.
    m_BuyPopUp.buy->tapped.clear();
    m_BuyPopUp.buy->tapped.connect(std::move(accepted));
    m_BuyPopUp.root->show();
}

void Scr_SecretShop::ActiveAlertPopUp(std::string_view message) {
    Scr_Sound::PlayEfm(EFM::Falt);
    m_AlertPopUpDisText->set_text(message);
    m_AlertPopUp->show();
}

void Scr_SecretShop::ActiveHelpPanel() {
    m_HelpPanel->show();
    SwitchHelpPanelMenu(0);
}

void Scr_SecretShop::SwitchHelpPanelMenu(int index) {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_HelpPanelTabs->select(index);
    m_HelpPanelTabs->buttons.at(index)->label->color = theme::kGood;
}

void Scr_SecretShop::UnActivePopUp(Ref<Object> popup) {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    popup->hide();
}
