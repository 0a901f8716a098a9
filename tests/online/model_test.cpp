/*
 * Checks the rules by which the online services turn game state into messages and back, without
 * starting the game or a server. Saved values pass through upload_events into typed fields and
 * return through apply_to_store and LoadData. Hand-made replies exercise the reading of records
 * and versions, and the chat, statistics and connectivity rules are fed plain values. The
 * OnlineModel tests share the static SaveModel and the store, which the FreshSave fixture looks
 * after; ConnectivityWatch needs neither.
 */
#include <gmock/gmock.h>

#include "engine/store/store.h"
#include "frame/model/save_data.h"
#include "online/model/chat_message.h"
#include "online/model/connectivity.h"
#include "online/model/datasets.h"
#include "online/model/online_settings.h"
#include "online/model/records.h"
#include "online/model/statistics.h"
#include "online/model/versions.h"
#include "support/fresh_save.h"

namespace {

using namespace std::chrono_literals;
using backend::Fields;
using backend::Reply;
using testing::ElementsAre;

class OnlineModel : public FreshSave {
protected:
    // Joins the fields of all upload events into one list, since the tests care about what is sent
    // and not about how it is divided. Names take the form type, separator, key, as in
    // int_|s_MoveScroll.
    static Fields upload() {
        Fields all;
        for (const auto& event : upload_events("|")) all.insert(all.end(), event.fields.begin(), event.fields.end());
        return all;
    }
};

TEST_F(OnlineModel, EverySavedValueSurvivesTheCloud) {
    std::map<std::string, int> types;
    for (const auto& [name, value] : upload()) ++types[name.substr(0, 3)];
    // A map is walked in key order, hence fat, int, str. The counts are exact, so a saved field
    // added or retyped has to be entered here.
    EXPECT_THAT(types, ElementsAre(std::pair("fat", 2), std::pair("int", 237), std::pair("str", 57)));
    EXPECT_THAT(upload(), testing::IsSupersetOf(Fields{{"int_|s_MoveScroll", "10"},
                                                       {"fat_|s_OptionVolume_BGM", "0"},
                                                       {"int_|s_HeroSkill_Slot2_VALUE", "-1"},
                                                       {"str_|s_Gold_VALUE", "10000"},
                                                       {"str_|p_HeroItemBagList_HKEY", ""}}));

    int number = 100;
    // A different number for each field, from 101 up, so that two values exchanged on the way
    // would be noticed and not just a lost one.
    for (const SaveField& field : SaveModel::Fields()) field.set_text(std::to_string(++number));
    SaveModel::SaveData();
    store().set_text("p_RuneBagList_HKEY", "AAEAAAD/");
    const Fields sent = upload();

    // Clears the saved state early, so that what is loaded below comes from the reply. GoogleTest
    // runs TearDown again after the test, so it must bear being called twice.
    TearDown();
    // The reply carries all fields in one set, so the reader may not depend on how the upload was
    // split. The store must be filled before LoadData reads it.
    apply_to_store({.data = {{"all", sent}}}, "|");
    SaveModel::LoadData();
    number = 100;
    for (const SaveField& field : SaveModel::Fields()) EXPECT_EQ(field.text(), std::to_string(++number)) << field.key;
    EXPECT_EQ(store().get_text("p_RuneBagList_HKEY"), "AAEAAAD/");
}

TEST_F(OnlineModel, AListThatCouldNotBeReadTravelsBesideItUnlessItIsTooLong) {
    store().set_text("p_HeroItemBagList_HKEY_unreadable", "torn");
    // This is 1,048,576 characters, too long to travel; such a text is left out whole, while the
    // short one beside it is still sent.
    store().set_text("p_RuneBagList_HKEY_unreadable", std::string(1 << 20, 'A'));
    const Fields sent = upload();
    EXPECT_THAT(sent, testing::Contains(std::pair("str_|p_HeroItemBagList_HKEY_unreadable", "torn")));
    EXPECT_THAT(sent, testing::Not(testing::Contains(testing::Key("str_|p_RuneBagList_HKEY_unreadable"))));
}

TEST_F(OnlineModel, TheReaderPassesOverWhatDoesNotParse) {
    // In turn: an unknown type, an empty type, no separator, and a number above 2,147,483,647, the
    // largest 32-bit int. The sound field comes last, which proves that reading goes on past the
    // bad ones.
    const Fields attributes = {{"abc_|a", "1"}, {"|b", "1"}, {"c", "1"}, {"int_|d", "9999999999"}, {"fat_|e", "0.5"}};
    apply_to_store({.data = {{"text", std::nullopt}, {"map", attributes}}}, "|");
    for (const char* key : {"a", "b", "c", "d"}) EXPECT_FALSE(store().has(key)) << key;
    EXPECT_EQ(store().get_float("e"), 0.5f);
}

TEST_F(OnlineModel, RecordsBecomeMailReceiptsAndNotices) {
    const Instant now(try_parse_date_time("2030-01-01 12:00:00")->time_since_epoch());
    // A mail names its target, expiry, reward, amount, title and text; ### addresses all players.
    // This one ends a second after now and is live, while the one that ends exactly at now counts
    // as expired.
    const std::string all = "###/2030-01-01 12:00:01/s_Gold_VALUE/1000/title/text";
    const std::string mine = "me/2030-01-02 00:00:00/s_Ruby_VALUE/50/title/text";
    const std::string expired = "###/2030-01-01 12:00:00/s_Gold_VALUE/1/title/text";
    const auto ban = [](const std::string& target) { return target + "/2031-01-01 00:00:00/BAN"; };

    // The receipts are mail indexes joined by slashes, before and after the reading. A notice left
    // out of a case is empty, so none is expected.
    struct Case {
        std::vector<std::string> records;
        std::string received;
        std::vector<int> mail;
        std::string received_after;
        std::string notice;
        std::vector<std::string> names = {};  // an older backend named none
    };
    // An expired record loses its receipt: 0/1 becomes 1. A ban on another player or one that has
    // ended is passed over, but a live one that applies ends the reading, so the mail before it is
    // kept and the mail after it is not. An empty record also ends the reading, whereas malformed
    // ones are skipped: the mail after three of them is still found at index 3. A name that is no
    // number falls back to the position, which is how x becomes 1.
    const std::vector<Case> cases = {
        {{all, mine}, "", {0, 1}, ""},
        {{all, mine}, "0", {1}, "0"},
        {{expired, mine}, "0/1", {}, "1"},
        {{ban("you"), all}, "", {1}, ""},
        {{"me/2020-01-01 00:00:00/BAN", all}, "", {1}, ""},
        {{all, ban("###"), mine}, "", {0}, "", "현재 서버 점검중입니다.\nme\n양해부탁드립니다"},
        {{ban("me")}, "", {}, "", "해당계정의 게임이용이 중지되었습니다.\nme\n문의바랍니다"},
        {{all, "", mine}, "", {0}, ""},
        {{"me", "me/soon/BAN", "me/2031-01-01 00:00:00/s_Gold_VALUE/many/t/t", mine}, "", {3}, ""},
        {{all, mine}, "0/5", {1}, "0"},
        // Only live records are sent, each named by its index; a receipt whose record is gone goes too.
        {{mine}, "0/3", {}, "3", "", {"3"}},
        {{all, mine}, "3/9", {7}, "9", "", {"7", "9"}},
        {{all, mine}, "", {7, 1}, "", "", {"7", "x"}},
        {{expired, mine}, "4/5", {}, "5", "", {"4", "5"}},
    };
    // An expiry is the same moment wherever the player is.
    for (const char* zone : {"KST-9", "PST8", "UTC0"}) {
        // POSIX counts these offsets westward, so KST-9 is nine hours ahead of UTC. The C library
        // takes up the new value through tzset.
        setenv("TZ", zone, 1);
        tzset();
        for (const Case& expected : cases) {
            Fields set;
            for (std::size_t n = 0; n < expected.records.size(); ++n) {
                // Records without a listed name get an empty one, as from the older backend, and
                // are then numbered by position.
                set.emplace_back(n < expected.names.size() ? expected.names[n] : "", expected.records[n]);
            }
            const RecordReading reading = read_records({.data = {{"records", set}}}, "me", now, expected.received);
            std::vector<int> mail;
            for (const MailClass& each : reading.mail) mail.push_back(each.m_Index);
            EXPECT_EQ(std::tie(mail, reading.received, reading.notice),
                      std::tie(expected.mail, expected.received_after, expected.notice))
                << zone << testing::PrintToString(expected.records);
        }
    }
}

TEST_F(OnlineModel, VersionsCompareAsFloats) {
    const auto asks = [](const char* minimum) { return Reply{.data = {{"version", Fields{{"minimum", minimum}}}}}; };
    // As floats, 1.10 equals 1.1 and lies below 1.9, and 1.2 lies above 1.12; comparing part by
    // part would give the opposite answer in both cases.
    EXPECT_EQ(needs_update(asks("1.10"), "1.9"), false);
    EXPECT_EQ(needs_update(asks("1.1"), "1.1"), false);
    EXPECT_EQ(needs_update(asks("1.2"), "1.12"), true);
    // A failed reply gives no answer at all, which callers must keep apart from "no update
    // needed".
    EXPECT_EQ(needs_update(Reply::failure("any"), "1.1"), std::nullopt);
    EXPECT_TRUE(is_test_version("1.12"));
    EXPECT_FALSE(is_test_version("2.5"));
}

TEST_F(OnlineModel, TheAuthorityFileIsFoundFromTheDataFolder) {
    const auto file = [](const char* setting) {
        return OnlineSettings{.server_authority = setting}.authority_file("/home/ana/four-roads");
    };
    // An empty setting stays empty and does not turn into the data folder itself.
    EXPECT_EQ(file(""), "");
    EXPECT_EQ(file("keys/chain.pem"), "/home/ana/four-roads/keys/chain.pem");
    EXPECT_EQ(file("/etc/four-roads/chain.pem"), "/etc/four-roads/chain.pem");
}

TEST_F(OnlineModel, ChatMessagesKeepTheirLayout) {
    // Parts are divided by # and the text is not escaped, so a # typed by the player ends the text
    // for the reader: the sent line keeps the tail, but parse returns only what stands before it.
    const std::string sent = ChatMessage::compose("1_2", "아나", 12, STAGE_TYPE::NORMAL_2,
                                                  *try_parse_date_time("2030-01-01 12:00:00"), "안녕#잘림")
                                 .joined();
    EXPECT_EQ(sent, "1_2#아나(Lv 12)# (수중도시)  (2030-01-01 12:00:00)#안녕#잘림");
    EXPECT_EQ(ChatMessage::parse(sent)->text, "안녕");
    EXPECT_EQ(ChatMessage::parse(sent)->nickname(), "아나");
    // Three parts are too few for a message, so nothing is returned.
    EXPECT_FALSE(ChatMessage::parse("0_0#아나(Lv 12)#안녕"));
}

TEST_F(OnlineModel, StatisticsReportEveryCounter) {
    SaveModel::s_Hero_Lv_VALUE = 5;
    SaveModel::s_NormalBestStage_VALUE = {120, 30, 0, 0, 1};
    SaveModel::s_Ruby_VALUE = 3500;
    SaveModel::s_BigData_ClickBtn_CharEquip = 7;
    std::string zeros;
    // With the 0 and the 7 written out below this makes 36 counters; a new one lengthens the line.
    for (int i = 0; i < 34; ++i) zeros += "0/";
    EXPECT_EQ(usage_history_line(), "5=>0/7/" + zeros + "NORMAL_1/120/0/3500");

    // Level 5 gave a line and level 6 gives none, while the events below are still produced.
    SaveModel::s_Hero_Lv_VALUE = 6;
    SaveModel::us_WhatStageType = STAGE_TYPE::BOSS;
    EXPECT_EQ(usage_history_line(), "");

    std::map<std::string, std::variant<std::int64_t, std::string>> sent;
    for (const StatisticEvent& event : usage_events()) {
        for (const auto& [name, value] : event.attributes) sent[std::string(name)] = value;
    }
    EXPECT_EQ(usage_events().size(), 15u);
    // The best stages of all types are added up: 120 + 30 + 0 + 0 + 1 = 151.
    EXPECT_EQ(std::get<std::int64_t>(sent["Stage_Normal"]), 151);
    EXPECT_EQ(std::get<std::string>(sent["CurrChapter"]), "BOSS");
    EXPECT_EQ(std::get<std::int64_t>(sent["CurrStage"]), 0);
    for (const SaveField& field : SaveModel::Fields()) {
        if (field.key.starts_with("s_BigData_")) {
            // The attribute is the key without its ten-character prefix s_BigData_, so a counter
            // that is saved but not reported fails here.
            EXPECT_TRUE(sent.contains(field.key.substr(10))) << field.key;
        }
    }
}

// Each step is a check: when it was sent, whether it was answered, when that was known, and what the watch says.
TEST(ConnectivityWatch, OnlyChecksThatFailInARowForHalfAMinuteMeanTheConnectionIsGone) {
    using enum ConnectivityWatch::State;
    struct Step {
        int sent, answered, known;
        ConnectivityWatch::State state;
    };
    // In the first run failures start at 5, so 34 is 29 seconds in and 35 completes the thirty. In
    // the second the run starts at 0, when its first check was sent, not at 8, when that check
    // failed. In the third it starts at 10, so 40 is the limit, and a single answer to a later
    // check ends it.
    const std::vector<std::vector<Step>> cases = {
        // A restart: refused for a few seconds, then answered again; a later run of failures counts from its own
        // beginning.
        {{0, 1, 0, Up},
         {1, 0, 1, Away},
         {3, 0, 3, Away},
         {4, 1, 4, Up},
         {5, 0, 5, Away},
         {34, 0, 34, Away},
         {35, 0, 35, Gone}},
        // A server that says nothing: each check fails only at its time limit, and the run began when the first
        // of them was sent.
        {{0, 0, 8, Away}, {21, 0, 29, Away}, {22, 0, 30, Gone}},
        // Answers out of order: a check sent later has already been answered, so an earlier one's failure is old
        // news; and an answer to a check sent before the failures does not end them.
        {{5, 1, 6, Up}, {4, 0, 12, Up}, {10, 0, 11, Away}, {8, 1, 13, Away}, {40, 0, 40, Gone}, {41, 1, 41, Up}},
    };
    for (const auto& steps : cases) {
        // The watch remembers earlier checks, so each case needs its own; the steps are fed in the
        // order in which results became known, not in which they were sent.
        ConnectivityWatch watch;
        for (const auto& [sent, answered, known, state] : steps) {
            const auto at = [](int second) { return Instant{} + std::chrono::seconds(second); };
            EXPECT_EQ(watch.checked(at(sent), answered == 1, at(known)), state) << "the check sent at " << sent;
        }
    }
}

}  // namespace
