#include "backend/service.h"

#include <gmock/gmock.h>

#include <fstream>
#include <thread>

#include "backend/database.h"
#include "backend/operator.h"
#include "backend/secrets.h"
#include "backend/wire.h"
#include "headless/temp_folder.h"

namespace backend {
namespace {

using namespace std::chrono_literals;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr char kSql[] = "x'); DROP TABLE accounts;--";

Call event_call(std::string key, Fields fields = {}) {
    return {call::kEvent, std::move(key), std::move(fields)};
}

Call login_call(const char* type, std::string user_name, std::string token, std::string password = kDefaultPassword) {
    return {type, "", {{"user_name", user_name}, {"token", token}, {"password", password}, {"display_name", "NoName"}}};
}

Call identity_call(const char* type, std::string name, std::string passphrase) {
    return {type, "", {{"name", name}, {"passphrase", passphrase}}};
}

std::vector<Call> upload_of(const std::string& value) {
    std::vector<Call> saves;
    for (int n = 1; n <= 6; ++n) saves.push_back(event_call(fmt::format("SAVE_DATASET{}", n), {{"value", value}}));
    return saves;
}

class Backend : public testing::Test {
protected:
    struct Player {
        std::string key = new_token();
        std::string user_name = "MK_" + device_user_id(key);
        std::string id;
        Batch sender{"", "phone", 100};
    };

    std::vector<std::string> errors(Batch batch, std::vector<Call> calls) {
        batch.calls = std::move(calls);
        std::vector<std::string> errors;
        for (const Reply& reply : service.handle(batch, caller)) errors.push_back(reply.error);
        return errors;
    }

    Reply ask(Batch batch, Call call) {
        batch.calls = {std::move(call)};
        return service.handle(batch, caller).at(0);
    }

    Player new_player(const std::string& nickname) {
        Player player;
        EXPECT_EQ(ask({}, login_call(call::kRegister, player.user_name, player.key)).error, "");
        const Reply login = ask({}, login_call(call::kAuthenticate, player.user_name, player.key));
        player.sender.session = field(login.fields, "session");
        player.id = field(login.fields, "player_id");
        EXPECT_THAT(errors(player.sender, {event_call(event::kNickname, {{"NickName", nickname}}),
                                           event_call("SAVE_PLAYER", {{"device", "phone"}}),
                                           {call::kJoinTeam, kChatTeam}}),
                    Each(""));
        return player;
    }

    std::string loaded(const Player& player, const char* key) {
        const auto map = ask(player.sender, event_call(key)).data.at(0).map;
        return map ? map->at(0).second : "nothing";
    }

    // Every change lands in the write-ahead log, so equal bytes mean that nothing changed.
    std::string bytes_on_disk() {
        std::ostringstream bytes;
        const std::string file = database_file(folder.path());
        bytes << std::ifstream(file).rdbuf() << std::ifstream(file + "-wal").rdbuf();
        return bytes.str();
    }

    TempFolder folder;
    Service service{folder.path()};
    Caller caller{"10.0.0.1", Instant(1'800'000'000s)};
};

TEST_F(Backend, RefusedCallsSayWhyAndChangeNothing) {
    const Player ana = new_player("아나");
    const Player bo = new_player("Bo");
    const Batch forged{new_token(), "phone"};
    const auto nickname = [](const char* name) { return event_call(event::kNickname, {{"NickName", name}}); };
    const auto chat = [](std::string message) { return Call{call::kSendChat, kChatTeam, {{"message", message}}}; };

    const std::vector<std::tuple<Batch, Call, std::string>> refusals = {
        {{}, event_call("LOAD_DATASET1"), error::kNotSignedIn},
        {{}, {call::kStatistic, "STAGE"}, error::kNotSignedIn},
        {forged, nickname("mine"), error::kNotSignedIn},
        {{kSql}, {call::kAccountDetails}, error::kNotSignedIn},
        {{}, login_call(call::kAuthenticate, ana.user_name, ""), error::kWrongCredentials},
        {{}, login_call(call::kAuthenticate, ana.user_name, bo.key), error::kWrongCredentials},
        {{}, login_call(call::kAuthenticate, ana.user_name, ana.key, "other"), error::kWrongCredentials},
        {{}, login_call(call::kRegister, "SO_1", bo.key), error::kWrongCredentials},
        {{}, login_call(call::kRegister, kSql, kSql, kSql), error::kWrongCredentials},
        {{}, login_call(call::kRegister, ana.user_name, ana.key), error::kNameTaken},
        {{}, identity_call(call::kCreateIdentity, kSql, kSql), error::kInvalidName},
        {{}, identity_call(call::kCreateIdentity, "ana", "short"), error::kWeakPassphrase},
        {{}, identity_call(call::kProveIdentity, kSql, kSql), error::kWrongCredentials},
        {ana.sender, nickname("bO"), error::kNameTaken},
        {ana.sender, nickname("아홉글자는안됩니다"), error::kInvalidName},
        {ana.sender, nickname("a#b"), error::kInvalidName},
        {ana.sender, nickname("NoName"), error::kInvalidName},
        {ana.sender, nickname(kSql), error::kInvalidName},
        {ana.sender, event_call(std::string("LOAD_") + kSql), error::kUnknownCall},
        {ana.sender, event_call("SAVE_PLAYER", {{"device", kSql}}), error::kMalformed},
        {ana.sender, {kSql, kSql}, error::kUnknownCall},
        {ana.sender, {call::kJoinTeam, kSql}, error::kUnknownCall},
        {ana.sender, {call::kReadChat, kChatTeam, {{"after", kSql}}}, error::kMalformed},
        {ana.sender, chat("0_0#Bo(Lv 3)# (x)#hi"), error::kWrongSender},
        {ana.sender, chat("0_0#아나(Lv 3) Bo(Lv 9)# (x)#hi"), error::kWrongSender},
        {ana.sender, chat("0_0#아나(Lv 3)#hi"), error::kMalformed},
        {ana.sender, chat("0_0#아나(Lv 3)# (x)#" + std::string(300, 'a')), error::kTooLarge},
        {ana.sender, {call::kStatistic, "STAGE", Fields(17)}, error::kTooLarge},
    };
    const std::string before = bytes_on_disk();
    for (const auto& [sender, call, expected] : refusals) {
        EXPECT_EQ(ask(sender, call).error, expected) << call.type << " " << testing::PrintToString(call.fields);
    }
    EXPECT_TRUE(bytes_on_disk() == before);

    // Where any text is allowed, SQL is just text; and naming another player does not reach them.
    Call theirs = event_call("LOAD_DATASET1", {{"player_id", ana.id}});
    EXPECT_THAT(errors(ana.sender, upload_of(kSql)), Each(""));
    EXPECT_EQ(ask(ana.sender, {call::kStatistic, kSql, {{kSql, kSql}}}).error, "");
    EXPECT_EQ(loaded(ana, "LOAD_DATASET1"), kSql);
    EXPECT_FALSE(ask(bo.sender, theirs).data.at(0).map);
}

TEST_F(Backend, PassphrasesAreThrottledAndNoSecretIsStored) {
    const Reply created = ask({}, identity_call(call::kCreateIdentity, "ana", "correct horse"));
    const std::string token(field(created.fields, "token"));
    const std::string user_name = fmt::format("SO_{}", field(created.fields, "user_id"));
    EXPECT_EQ(ask({}, identity_call(call::kCreateIdentity, "ANA", "another one")).error, error::kNameTaken);
    EXPECT_EQ(ask({}, login_call(call::kAuthenticate, user_name, token)).error, error::kUnknownAccount);
    EXPECT_EQ(ask({}, login_call(call::kRegister, user_name, token)).error, "");
    const Batch sender{
        std::string(field(ask({}, login_call(call::kAuthenticate, user_name, token)).fields, "session"))};
    EXPECT_EQ(field(ask(sender, {call::kAccountDetails}).fields, "display_name"), "NoName");

    const std::string stored = bytes_on_disk();
    EXPECT_NE(stored.find("$argon2id$"), std::string::npos);
    for (const std::string& secret : {std::string("correct horse"), token, sender.session, new_player("Bo").key}) {
        EXPECT_EQ(bytes_on_disk().find(secret), std::string::npos);
    }

    for (const char* name : {"ana", "Ana", "aNa", "anA", "ANA"}) {
        EXPECT_EQ(ask({}, identity_call(call::kProveIdentity, name, "wrong guess")).error, error::kWrongCredentials);
    }
    EXPECT_EQ(ask({}, identity_call(call::kProveIdentity, "ana", "correct horse")).error, error::kThrottled);
    caller.now += 11min;
    EXPECT_EQ(ask({}, identity_call(call::kProveIdentity, "ana", "correct horse")).error, "");
    EXPECT_EQ(ask({}, login_call(call::kAuthenticate, user_name, token)).error, error::kWrongCredentials);

    EXPECT_EQ(ask(sender, {call::kSignOut}).error, "");
    EXPECT_EQ(ask(sender, {call::kAccountDetails}).error, error::kNotSignedIn);
}

TEST_F(Backend, AnUploadIsWholeInOrderAndFromTheOwner) {
    Player ana = new_player("Ana");
    ana.sender.sequence = 102;
    EXPECT_THAT(errors(ana.sender, upload_of("kept")), Each(""));

    auto five = upload_of("partial");
    five.pop_back();
    EXPECT_THAT(errors(ana.sender, five), Each(error::kIncompleteUpload));
    EXPECT_THAT(errors({ana.sender.session, "phone", 101}, upload_of("late")), Each(error::kStaleUpload));

    const Batch tablet{ana.sender.session, "tablet", 1};
    EXPECT_EQ(ask(tablet, event_call("SAVE_PLAYER", {{"device", "tablet"}})).error, "");
    EXPECT_THAT(errors(ana.sender, upload_of("ousted")), Each(error::kNotOwner));
    EXPECT_EQ(loaded(ana, "LOAD_DATASET1"), "kept");

    // The database fails at the last of the six.
    open_database(folder.path())
        .run(
            "CREATE TRIGGER full BEFORE UPDATE ON datasets WHEN new.name = 'DATASET6' BEGIN SELECT RAISE(ABORT, "
            "'full'); END");
    EXPECT_THAT(errors(tablet, upload_of("torn")), Each(error::kInternal));
    EXPECT_EQ(loaded(ana, "LOAD_DATASET1"), "kept");
}

TEST_F(Backend, SavesThatArriveTogetherCommitTogetherAndFailAlone) {
    std::vector<Player> players;
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) players.push_back(new_player(name));
    sqlite::Database other = open_database(folder.path());
    other.run(
        "CREATE TRIGGER torn BEFORE INSERT ON datasets WHEN new.name = 'DATASET6' AND new.attributes LIKE '%torn%' "
        "BEGIN SELECT RAISE(ABORT, 'torn'); END");

    std::vector<std::vector<std::string>> seen(players.size());
    std::vector<std::thread> threads;
    for (std::size_t p = 0; p < players.size(); ++p) {
        threads.emplace_back([&, p] {
            Batch sender = players[p].sender;
            for (int save = 0; save < 20; ++save) {
                sender.sequence += 1;
                sender.calls = upload_of(fmt::format("{} {}", p == 0 ? "torn" : "kept", save));
                for (const Reply& reply : service.handle(sender, caller)) seen[p].push_back(reply.error);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();

    EXPECT_THAT(seen[0], Each(error::kInternal));
    EXPECT_EQ(loaded(players[0], "LOAD_DATASET1"), "nothing");
    for (std::size_t p = 1; p < players.size(); ++p) {
        EXPECT_THAT(seen[p], Each(""));
        EXPECT_EQ(loaded(players[p], "LOAD_DATASET6"), "kept 19");
    }
}

TEST_F(Backend, TheOperatorRefusesRecordsThatCouldNotWork) {
    const Player ana = new_player("Ana");
    Operator desk(folder.path(), caller.now);
    const Instant expires = caller.now + 1h;

    for (const Operator::Mail& broken : std::vector<Operator::Mail>{{"P0000099", "s_Gold_VALUE", 1, "t"},
                                                                    {ana.id, "BAN", 1, "t"},
                                                                    {ana.id, "s_Gold_VALUE", 0, "t"},
                                                                    {ana.id, "s_Gold_VALUE", 1'000'000'000'001, "t"},
                                                                    {ana.id, "s_VipMedal", 1'000'001, "t"},
                                                                    {ana.id, "s_Gold_VALUE", 1, "a/b"},
                                                                    {ana.id, "s_Gold_VALUE", 1, "t", "a\nb"},
                                                                    {ana.id, "s_Gold_VALUE", 1, "\xff"}}) {
        EXPECT_THROW(desk.send_mail(broken, expires), std::invalid_argument) << broken.reward << broken.count;
    }
    EXPECT_THROW(desk.ban(kEveryone, expires), std::invalid_argument);
    EXPECT_THROW(desk.set_minimum_version("1.2.3"), std::invalid_argument);

    // An end that has come already would make a record that nobody sees.
    const Operator::Mail gift{ana.id, "s_VipMedal", 1'000'000, "t"};
    for (const Instant ended : {caller.now, caller.now - 1s}) {
        EXPECT_THROW(desk.send_mail(gift, ended), std::invalid_argument);
        EXPECT_THROW(desk.ban(ana.id, ended), std::invalid_argument);
        EXPECT_THROW(desk.announce_maintenance(ended), std::invalid_argument);
    }
    EXPECT_EQ(desk.send_mail(gift, caller.now + 1s), 0);
}

TEST_F(Backend, APlayerIsSentOnlyTheLiveRecordsForThem) {
    const Player ana = new_player("Ana");
    const Player bo = new_player("Bo");
    Operator earlier(folder.path(), caller.now - 2h);
    Operator desk(folder.path(), caller.now);

    // Many that have ended and many for someone else, among three for Ana.
    for (int n = 0; n < 40; ++n) earlier.send_mail({kEveryone, "s_Gold_VALUE", 1, "old"}, caller.now - 1h);
    EXPECT_EQ(desk.send_mail({kEveryone, "s_Gold_VALUE", 7, "선물", "모두에게"}, caller.now + 1h), 40);
    for (int n = 0; n < 40; ++n) desk.send_mail({bo.id, "s_Ruby_VALUE", 5, "secret"}, caller.now + 1h);
    desk.expire(desk.announce_maintenance(caller.now + 1h));
    EXPECT_EQ(desk.ban(ana.id, caller.now + 1h), 82);

    const Fields records = *ask(ana.sender, event_call(event::kRecords)).data.at(0).map;
    EXPECT_EQ(records, (Fields{{"40", "###/2027-01-15 09:00:00/s_Gold_VALUE/7/선물/모두에게"},
                               {"82", ana.id + "/2027-01-15 09:00:00/BAN/0//"}}));
    caller.now += 1h;
    EXPECT_THAT(*ask(ana.sender, event_call(event::kRecords)).data.at(0).map, ElementsAre());
}

TEST_F(Backend, AReplyHasABoundAndADatasetACap) {
    const Player ana = new_player("Ana");
    const auto upload = [](std::size_t first, std::size_t each) {
        auto saves = upload_of(std::string(each, 'a'));
        saves[0].fields[0].second.resize(first, 'a');
        return saves;
    };
    EXPECT_THAT(errors(ana.sender, upload(300'000, 10)), Each(error::kTooLarge));
    EXPECT_THAT(errors(ana.sender, upload(200'000, 70'000)), Each(error::kTooLarge));
    // Well above what a veteran with full bags saves.
    EXPECT_THAT(errors(ana.sender, upload(200'000, 60'000)), Each(""));

    std::vector<Call> whole_load = {event_call("LOAD_PLAYER")};
    for (int n = 1; n <= 6; ++n) whole_load.push_back(event_call(fmt::format("LOAD_DATASET{}", n)));
    EXPECT_THAT(errors(ana.sender, whole_load), Each(""));

    // The same read over and over fills the reply, and the rest is refused; a write still goes through.
    std::vector<Call> calls(255, event_call("LOAD_DATASET1"));
    calls.push_back({call::kStatistic, "STAGE"});
    Batch batch = ana.sender;
    batch.calls = calls;
    const std::vector<Reply> replies = service.handle(batch, caller);
    const auto loaded = std::ranges::count_if(replies, &Reply::ok) - 1;
    EXPECT_EQ(loaded, static_cast<long>(kMaxReplyBytes / 200'000));
    EXPECT_THAT(std::span(replies).subspan(loaded, 255 - loaded),
                Each(testing::Field(&Reply::error, error::kTooLarge)));
    EXPECT_EQ(replies.back().error, "");
    EXPECT_LE(wire::encode(replies).size(), kMaxReplyBytes);
}

TEST_F(Backend, AReadTakesNoWriteLockAndASaveWaitsForTheDisk) {
    const Player ana = new_player("Ana");
    EXPECT_THAT(errors(ana.sender, upload_of("kept")), Each(""));
    sqlite::Database other = open_database(folder.path());
    {
        auto mode = other.query("PRAGMA synchronous");
        ASSERT_TRUE(mode.next());
        EXPECT_EQ(mode.integer(0), 2) << "a commit waits for the disk";
    }

    // Another connection, such as the operator's, holds the write lock all along.
    sqlite::Transaction writing(other);
    other.run("UPDATE accounts SET nickname = 'Ann'");
    EXPECT_THAT(errors(ana.sender, {event_call("LOAD_DATASET1"),
                                    event_call(event::kRecords),
                                    {call::kAccountDetails},
                                    {call::kReadChat, kChatTeam, {{"after", "0"}}}}),
                Each(""));
    EXPECT_EQ(loaded(ana, "LOAD_DATASET1"), "kept");
}

TEST_F(Backend, ChatGivesTheNewestMessagesSinceJoining) {
    const Player ana = new_player("Ana");
    const auto say = [&](int n) {
        return ask(ana.sender, {call::kSendChat, kChatTeam, {{"message", fmt::format("0_0#Ana(Lv 10)# (x)#{}", n)}}});
    };
    say(0);
    const Player bo = new_player("Bo");
    const std::string joined(field(ask(bo.sender, {call::kJoinTeam, kChatTeam}).fields, "newest"));
    const auto read = [&] { return ask(bo.sender, {call::kReadChat, kChatTeam, {{"after", joined}}}).fields; };
    EXPECT_THAT(read(), ElementsAre());

    for (int n = 1; n <= 25; ++n) say(n);
    ASSERT_EQ(read().size(), 20u);
    EXPECT_THAT(read().front().second, testing::EndsWith("#6"));
    EXPECT_THAT(read().back().second, testing::EndsWith("#25"));
}

}  // namespace
}  // namespace backend
