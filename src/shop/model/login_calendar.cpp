/*
 * Pays the row at the saved index and then stores the next index and the time of payment, from
 * which due() compares calendar dates, not elapsed hours.
 */
#include "shop/model/login_calendar.h"

#include "frame/model/save_data.h"

namespace {

using enum REWARD_NAME;

enum class DayCol { RewardCode };

constexpr std::array kPaidKinds = {GOLD, DIAMOND, IRON, HERO_COIN, RUNE_PIECE, CHAR_COIN, LUCKY_COIN, POTION, VIPMEDAL};

}  // namespace

void LoginCalendar::ReadTables() {
    m_Day8Info_List = Scr_CsvReader::Read(CSVLIST::Day8Info);
}

bool LoginCalendar::due(DateTime now) {
    const auto paid = try_parse_date_time(SaveModel::s_LoginEvent_Day8);
    return !paid || !same_day(*paid, now);
}

Payout LoginCalendar::reward(int day) const {
    return payout_in(row_of(m_Day8Info_List, day), DayCol::RewardCode);
}

int LoginCalendar::pay(DateTime now) const {
    // After the last day the index stays at 8, and the next payment turns it back to 0.
    const int day = SaveModel::s_LoginEvent_Day8_Index < kDays ? SaveModel::s_LoginEvent_Day8_Index : 0;
    grant_if_among(kPaidKinds, reward(day));
    SaveModel::s_LoginEvent_Day8_Index = day + 1;
    SaveModel::s_LoginEvent_Day8 = date_time_text(now);
    // Clears the box counts together with their claimed marks, so that donating can begin again.
    if (day + 1 == kDays) SaveModel::s_DonateVal = {};
    return day;
}
