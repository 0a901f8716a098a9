/*
 * Keeps the numbers in the asset bar equal to the player's stocks by reading them again in the
 * late part of the frame. One table ties a reward kind to its field and its description, and the
 * counters, the switchable slot and the info popup look their kinds up there. A screen chooses
 * what the slot shows through m_MultiType, which kind_of turns into a reward kind.
 */
#include "frame/asset_bar.h"

#include "frame/model/save_data.h"
#include "frame/sound.h"

namespace {

using enum REWARD_NAME;

// The field is a pointer to the live static and not a copy of its value, so the table can be
// constant while the amounts change. The variant admits both integer widths in use.
struct Stock {
    REWARD_NAME kind;
    std::variant<const int*, const std::int64_t*> field;
    const char* description;
};

constexpr Stock kStocks[] = {
    {DIAMOND, &SaveModel::s_Ruby_VALUE,
     "희귀하여 매우 가치가 높은 보석.\n상점 주인이 매우 좋아합니다.\n장비 전승에도 사용됩니다."},
    {IRON, &SaveModel::s_Emerald_VALUE, "아이템 강화에 사용됩니다."},
    {GOLD, &SaveModel::s_Gold_VALUE, "모든 방면에 사용되는 재화입니다."},
    {LUCKY_COIN, &SaveModel::s_LuckeyCoin, "아이템 강화 성공확률을 5% 상승 시켜줍니다."},
    {RUNE_PIECE, &SaveModel::m_RunePiece, "보물 감정, 룬 제작에 사용됩니다."},
    {SPECIAL_POINT, &SaveModel::s_SpacialBoxPoint, "비밀상점에서 특별한 아이템을 획득할 수 있습니다."},
    {HERO_COIN, &SaveModel::s_HeroItemRandomBoxTicket, "비밀상점에서 영웅장비를 획득할 수 있습니다."},
    {CHAR_COIN, &SaveModel::s_CharItemRandomBoxTicket, "비밀상점에서 용병심볼을 획득할 수 있습니다."},
    {SCROLL, &SaveModel::s_MoveScroll, "원하는 전장으로 이동할 때 사용됩니다."},
    {VIPMEDAL, &SaveModel::s_VipMedal,
     "상점 주인이 감사의 선물로 주는 훈장.\n 많이 가지고 있을수록 다양한 효과를 얻을 수 있습니다."},
    {POTION, &SaveModel::s_Potion_VALUE, "전투가 힘들 때 찾게되는 포션.\n 마시면 최대 체력의 10% 만큼 회복합니다."},
    {RICECAKE, &SaveModel::s_RiceCake_VALUE,
     "추석 연휴를 즐기는 몬스터들이 가끔씩 떨어뜨리는 떡.\n 송편상점에서 이벤트 상품들로 교환할 수 있습니다."},
    {STONE, &SaveModel::s_Stone, "대장간에서 아이템을 제작 할 수 있습니다."},
};

// A kind without a row throws, so a kind needs a row in kStocks before a counter or the slot may
// use it.
const Stock& stock_of(REWARD_NAME kind) {
    const auto found = std::ranges::find(kStocks, kind, &Stock::kind);
    if (found == std::end(kStocks)) throw std::invalid_argument("the asset bar has no such counter");
    return *found;
}

std::string amount_text(REWARD_NAME kind) {
    return std::visit([](auto* field) { return SaveModel::GetThousandCommaText(*field); }, stock_of(kind).field);
}

}  // namespace

REWARD_NAME UI_Assets::kind_of(Type type) {
    // The order must match UI_Assets::Type, since the type's position is the index: Potion is 3
    // and gives POTION. NumOf is 10, one past the end, and makes at() throw.
    constexpr std::array kKinds = {RUNE_PIECE, STONE,     LUCKY_COIN,    POTION,   SCROLL,
                                   HERO_COIN,  CHAR_COIN, SPECIAL_POINT, VIPMEDAL, RICECAKE};
    return kKinds.at(index_of(type));
}

void UI_Assets::OnLateFrame() {
    for (const auto& [kind, text] : m_Counters) {
        if (text->object().is_visible()) text->set_text(amount_text(kind));
    }
    const REWARD_NAME chosen = kind_of(m_MultiType);
    m_MultiPanImg->picture = SaveModel::m_RewardSprList.at(index_of(chosen));
    m_MultiPanText->set_text(amount_text(chosen));
}

void UI_Assets::OpenInfoPopUp(REWARD_NAME kind) {
    // The name and picture lists are indexed by the reward kind itself, while the description is
    // found by search, so the order of kStocks is free.
    m_NameText->set_text(SaveModel::m_RewardNameList.at(index_of(kind)));
    m_IconImage->picture = SaveModel::m_RewardSprList.at(index_of(kind));
    m_InfoText->set_text(stock_of(kind).description);
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_InfoPopUp->show();
}

void UI_Assets::ActiveMuitiAssetPanel() {
    m_InfoPopUp->hide();
    m_MuitiAssetPanel->set_shown(!m_MuitiAssetPanel->is_shown());
    Scr_Sound::PlayEfm(EFM::ButtonSound);
}

void UI_Assets::ClosePanel(Ref<Object> panel) {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    panel->hide();
}
