/*
 * Drives a backend service through batches of calls, as a game would send them, and checks the
 * error, fields and data of the replies. The fixture keeps one temporary folder, one service on it
 * and one simulated caller, whose address and time a test changes to move between clients or let
 * rates refill without sleeping. A player must register, then authenticate, before its session can
 * carry further calls, and a new player is brought through those steps first. Some tests also open
 * the same database through a second connection or the operator's interface, or copy the folder to
 * run another service with tight limits.
 */
#include "backend/service.h"

#include <gmock/gmock.h>

#include <cstring>
#include <ctime>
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

// Closes a quoted string and a parenthesis, then starts a statement of its own. Pasted into SQL
// text it would drop the accounts table; bound as a value it stays a plain string. Tests pass it
// as name, token, key, field and chat team.
constexpr char kSql[] = "x'); DROP TABLE accounts;--";

// Leaves the fields empty by default, which is the form of a load; saves and the nickname call
// pass theirs. The key names the event, such as LOAD_DATASET1.
Call event_call(std::string key, Fields fields = {}) {
    return {call::kEvent, std::move(key), std::move(fields)};
}

// Serves registering and authenticating alike, since both take the same four fields and differ
// only in the call's type. The password defaults to the one that the fixture's service is built
// with, so a test passes another one just to be refused.
Call login_call(const char* type, std::string user_name, std::string token, std::string password = kDefaultPassword) {
    return {type, "", {{"user_name", user_name}, {"token", token}, {"password", password}, {"display_name", "NoName"}}};
}

// Used for creating an identity and for proving one; as with logins, the type alone tells the two
// apart.
Call identity_call(const char* type, std::string name, std::string passphrase) {
    return {type, "", {{"name", name}, {"passphrase", passphrase}}};
}

// Builds the six saves that make one complete upload, in the order DATASET1 to DATASET6, with the
// same value in each. Tests lean on that order: index 0 is the first dataset, and dropping the
// last call leaves an incomplete upload.
std::vector<Call> upload_of(const std::string& value) {
    std::vector<Call> saves;
    for (int n = 1; n <= 6; ++n) saves.push_back(event_call(fmt::format("SAVE_DATASET{}", n), {{"value", value}}));
    return saves;
}

// As the game's are, nearly all in the first dataset.
std::vector<Call> upload_with_bag(const std::string& bag) {
    // The other five datasets keep an empty value, so the size of the upload is nearly the size of
    // the bag, which lets the budget tests reckon in round numbers.
    std::vector<Call> saves = upload_of("");
    saves[0].fields[0].second = bag;
    return saves;
}

// Base of most tests here. A test that needs other limits either derives a fixture that passes
// them on, or builds a second service on a folder of its own.
class Backend : public testing::Test {
protected:
    explicit Backend(const Limits& limits = {}) : service(folder.path(), kDefaultPassword, limits) {}

    // The user name is derived from the key, so the key must stay declared before it: default
    // member initialisers run in the order of declaration. Constructed by itself, a player is a
    // newcomer that the service has not heard of yet. The sender starts at sequence 100, which
    // leaves room for lower and higher numbers in the tests of upload order.
    struct Player {
        std::string key = new_token();
        std::string user_name = "MK_" + device_user_id(key);
        std::string id;
        Batch sender{"", "phone", 100};
    };

    // Sends the calls as one batch and gives back the error of each reply in the order of the
    // calls; an empty string means success. The batch is taken by value, so the caller's sender
    // keeps its own calls and sequence.
    std::vector<std::string> errors(Batch batch, std::vector<Call> calls) {
        batch.calls = std::move(calls);
        std::vector<std::string> errors;
        for (const Reply& reply : service.handle(batch, caller)) errors.push_back(reply.error);
        return errors;
    }

    // Sends a single call as a whole batch and returns its reply. A reply list that came back
    // empty would throw at the access instead of reading past the end.
    Reply ask(Batch batch, Call call) {
        batch.calls = {std::move(call)};
        return service.handle(batch, caller).at(0);
    }

    // Registers and signs in, keeps the session, then sends three calls in one batch: take the
    // nickname, make the phone the owning device, and join the chat. Uploads need the second step,
    // as a device that does not own the account is refused. The registration counts against the
    // current address's rates, and the sequence stays at 100.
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

    // Reads the first field of the first map in the reply, which is where the uploads above put
    // their value. A dataset that was never saved comes back without a map and is told apart as
    // "nothing". A refused load has no such data, so tests call this where reading is allowed.
    std::string loaded(const Player& player, const char* key) {
        const auto map = ask(player.sender, event_call(key)).data.at(0).map;
        return map ? map->at(0).second : "nothing";
    }

    // Every change lands in the write-ahead log, so equal bytes mean that nothing changed.
    std::string bytes_on_disk() {
        // Both files are read because a checkpoint moves pages from the log into the database, so
        // a change may be found in either.
        std::ostringstream bytes;
        const std::string file = database_file(folder.path());
        bytes << std::ifstream(file).rdbuf() << std::ifstream(file + "-wal").rdbuf();
        return bytes.str();
    }

    // The folder must stay declared before the service: members are built in this order, and the
    // service is given the folder's path. Destruction runs the other way, so the service is gone
    // before its folder.
    TempFolder folder;
    Service service;
    // The time is 2027-01-15 08:00:00 UTC and stands still until a test moves it, so rates do not
    // refill and sessions do not age between calls by themselves. An hour later is the 09:00:00
    // that the records test expects to read.
    Caller caller{"10.0.0.1", Instant(1'800'000'000s)};
};

// Runs a table of refusals against a database that already holds two players, then compares the
// stored bytes. A refusal that left a trace would fail the test even with the right error.
TEST_F(Backend, RefusedCallsSayWhyAndChangeNothing) {
    const Player ana = new_player("아나");
    const Player bo = new_player("Bo");
    // Has the form of a real session token but was never given out, so it is refused for being
    // unknown and not for its shape.
    const Batch forged{new_token(), "phone"};
    const auto nickname = [](const char* name) { return event_call(event::kNickname, {{"NickName", name}}); };
    const auto chat = [](std::string message) { return Call{call::kSendChat, kChatTeam, {{"message", message}}}; };

    // Each row holds the sender, the call and the error expected. Register with the right key of
    // an existing account is a taken name, while a device key for an SO_ name is a wrong
    // credential. A chat line must carry the sender's own name and a level in range: "0_0#아나(Lv
    // 3)# (x)#hi" would be Ana's own, so rows change one part of it at a time. Seventeen fields
    // are refused for their number, though they are empty.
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
        {{}, identity_call(call::kCreateIdentity, "ana", "12345678"), error::kWeakPassphrase},
        {{}, identity_call(call::kCreateIdentity, "ana", "aaaaaaaa"), error::kWeakPassphrase},
        {{}, identity_call(call::kProveIdentity, kSql, kSql), error::kWrongCredentials},
        {ana.sender, nickname("bO"), error::kNameTaken},
        {ana.sender, nickname("아홉글자는안됩니다"), error::kInvalidName},
        {ana.sender, nickname("a#b"), error::kInvalidName},
        {ana.sender, nickname("NoName"), error::kInvalidName},
        {ana.sender, nickname(kSql), error::kInvalidName},
        {ana.sender, nickname("B\u03BF"), error::kInvalidName},     // a Greek omicron among Latin letters
        {ana.sender, nickname("\u0412\u043E"), error::kNameTaken},  // all Cyrillic
        {ana.sender, nickname("\u0412\u041E"), error::kNameTaken},  // and in capitals
        {ana.sender, nickname("Ana "), error::kInvalidName},
        {ana.sender, nickname("A\u200Bna"), error::kInvalidName},
        {ana.sender, event_call(std::string("LOAD_") + kSql), error::kUnknownCall},
        {ana.sender, event_call("SAVE_PLAYER", {{"device", kSql}}), error::kMalformed},
        {ana.sender, {kSql, kSql}, error::kUnknownCall},
        {ana.sender, {call::kJoinTeam, kSql}, error::kUnknownCall},
        {ana.sender, {call::kReadChat, kChatTeam, {{"after", kSql}}}, error::kMalformed},
        {ana.sender, chat("0_0#Bo(Lv 3)# (x)#hi"), error::kWrongSender},
        {ana.sender, chat("0_0#아나(Lv 3) Bo(Lv 9)# (x)#hi"), error::kWrongSender},
        {ana.sender, chat("0_0#아나(Lv 3)#hi"), error::kMalformed},
        {ana.sender, chat("0_0#아나(Lv 3)# (x)#" + std::string(300, 'a')), error::kTooLarge},
        {ana.sender, chat("0_0#아나(Lv 999999999999)# (x)#hi"), error::kWrongSender},
        {ana.sender, chat("0_0#아나(Lv -5)# (x)#hi"), error::kWrongSender},
        {ana.sender, chat("0_0#아나(Lv 0)# (x)#hi"), error::kWrongSender},
        {ana.sender, chat("0_0#아나(Lv 3)# (x)#\u202Eih"), error::kMalformed},
        {ana.sender, chat("0_0#아나(Lv 3)# (x)#h\u0085i"), error::kMalformed},
        {ana.sender, {call::kStatistic, "STAGE", Fields(17)}, error::kTooLarge},
    };
    // Taken after both players exist and before the first refused call, so that the writes of the
    // setup are not counted.
    const std::string before = bytes_on_disk();
    for (const auto& [sender, call, expected] : refusals) {
        EXPECT_EQ(ask(sender, call).error, expected) << call.type << " " << testing::PrintToString(call.fields);
    }
    // Compares inside EXPECT_TRUE, since EXPECT_EQ would print both copies of the whole database
    // on a mismatch.
    EXPECT_TRUE(bytes_on_disk() == before);

    // Where any text is allowed, SQL is just text; and naming another player does not reach them.
    Call theirs = event_call("LOAD_DATASET1", {{"player_id", ana.id}});
    // Must come before the last check of this test: only once Ana's first dataset holds something
    // can a missing map for Bo show that he was not given hers.
    EXPECT_THAT(errors(ana.sender, upload_of(kSql)), Each(""));
    EXPECT_EQ(ask(ana.sender, {call::kStatistic, kSql, {{kSql, kSql}}}).error, "");
    EXPECT_EQ(loaded(ana, "LOAD_DATASET1"), kSql);
    // Bo sends Ana's id as a field, yet the account is taken from his session. He has saved
    // nothing, so his own dataset has no map; a service that went by the field would return the
    // text that Ana stored.
    EXPECT_FALSE(ask(bo.sender, theirs).data.at(0).map);
}

// Follows one identity from creation to sign-out, checking on the way what lands on disk and how
// wrong guesses add up.
TEST_F(Backend, PassphrasesAreThrottledAndNoSecretIsStored) {
    const Reply created = ask({}, identity_call(call::kCreateIdentity, "ana", "correct horse"));
    const std::string token(field(created.fields, "token"));
    const std::string user_name = fmt::format("SO_{}", field(created.fields, "user_id"));
    // Names of identities are compared without regard to case, so "ANA" is taken once "ana"
    // exists.
    EXPECT_EQ(ask({}, identity_call(call::kCreateIdentity, "ANA", "another one")).error, error::kNameTaken);
    // The identity exists but its account does not, which has an error of its own. The token
    // survives this refusal: the same one registers and signs in right after.
    EXPECT_EQ(ask({}, login_call(call::kAuthenticate, user_name, token)).error, error::kUnknownAccount);
    EXPECT_EQ(ask({}, login_call(call::kRegister, user_name, token)).error, "");
    // Spends the token. The check near the end of this test shows that it does not sign in a
    // second time.
    const Batch sender{
        std::string(field(ask({}, login_call(call::kAuthenticate, user_name, token)).fields, "session"))};
    EXPECT_EQ(field(ask(sender, {call::kAccountDetails}).fields, "display_name"), "NoName");

    const std::string stored = bytes_on_disk();
    EXPECT_NE(stored.find("$argon2id$"), std::string::npos);
    // Bo is registered while this list is being built, so the bytes are read again in the loop
    // instead of using the earlier copy, which could not contain Bo's key.
    for (const std::string& secret : {std::string("correct horse"), token, sender.session, new_player("Bo").key}) {
        EXPECT_EQ(bytes_on_disk().find(secret), std::string::npos);
    }

    // Five guesses under five spellings of one name count as guesses at the same name. Were they
    // counted by spelling, the sixth try below would still be let through.
    for (const char* name : {"ana", "Ana", "aNa", "anA", "ANA"}) {
        EXPECT_EQ(ask({}, identity_call(call::kProveIdentity, name, "wrong guess")).error, error::kWrongCredentials);
    }
    // The right passphrase is refused here as well: once guesses are used up, the answer does not
    // tell whether a guess was right.
    EXPECT_EQ(ask({}, identity_call(call::kProveIdentity, "ana", "correct horse")).error, error::kThrottled);
    caller.now += 11min;
    EXPECT_EQ(ask({}, identity_call(call::kProveIdentity, "ana", "correct horse")).error, "");
    // Fails because the token was used for the session above, not because of the throttling, which
    // the proof just before has shown to be over.
    EXPECT_EQ(ask({}, login_call(call::kAuthenticate, user_name, token)).error, error::kWrongCredentials);

    // After signing out, the same session is answered as if it had never been given out.
    EXPECT_EQ(ask(sender, {call::kSignOut}).error, "");
    EXPECT_EQ(ask(sender, {call::kAccountDetails}).error, error::kNotSignedIn);
}

// Covers the conditions an upload must meet: all six datasets, a sequence that is not behind the
// last one, the owning device, and a write that succeeds as a whole.
TEST_F(Backend, AnUploadIsWholeInOrderAndFromTheOwner) {
    Player ana = new_player("Ana");
    ana.sender.sequence = 102;
    EXPECT_THAT(errors(ana.sender, upload_of("kept")), Each(""));

    // With one of the six missing, the other five are refused too, and each of their replies says
    // why.
    auto five = upload_of("partial");
    five.pop_back();
    EXPECT_THAT(errors(ana.sender, five), Each(error::kIncompleteUpload));
    // Sequence 101 comes after 102 was stored, as a delayed upload would. Storing it would put
    // older data over newer.
    EXPECT_THAT(errors({ana.sender.session, "phone", 101}, upload_of("late")), Each(error::kStaleUpload));

    // Saving the player with another device's name moves the ownership to that device; the phone's
    // uploads are refused from then on. The tablet starts at sequence 1, far below the phone's
    // 102, and its upload further down is not called stale, so the order is kept anew for a new
    // owner.
    const Batch tablet{ana.sender.session, "tablet", 1};
    EXPECT_EQ(ask(tablet, event_call("SAVE_PLAYER", {{"device", "tablet"}})).error, "");
    EXPECT_THAT(errors(ana.sender, upload_of("ousted")), Each(error::kNotOwner));
    EXPECT_EQ(loaded(ana, "LOAD_DATASET1"), "kept");

    // The database fails at the last of the six.
    open_database(folder.path())
        .run(
            "CREATE TRIGGER full BEFORE UPDATE ON datasets WHEN new.name = 'DATASET6' BEGIN SELECT RAISE(ABORT, "
            "'full'); END");
    // Ana's rows exist from the upload of "kept", so this upload updates them and meets the
    // trigger. The first five writes have been made by then and must be undone with the sixth, or
    // the first dataset would read "torn".
    EXPECT_THAT(errors(tablet, upload_of("torn")), Each(error::kInternal));
    EXPECT_EQ(loaded(ana, "LOAD_DATASET1"), "kept");
}

// Six players save at the same time while one of them hits a database error each time. The error
// must stay with that player's uploads, even where the saves of others are under way together with
// them.
TEST_F(Backend, SavesThatArriveTogetherCommitTogetherAndFailAlone) {
    std::vector<Player> players;
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) players.push_back(new_player(name));
    sqlite::Database other = open_database(folder.path());
    // Fires for inserts of a sixth dataset that contains "torn", so it concerns the first player
    // alone. Since that insert never succeeds, the row never comes into being, and later tries are
    // inserts again and meet the trigger too.
    other.run(
        "CREATE TRIGGER torn BEFORE INSERT ON datasets WHEN new.name = 'DATASET6' AND new.attributes LIKE '%torn%' "
        "BEGIN SELECT RAISE(ABORT, 'torn'); END");

    // Sized before the threads start, so that each thread appends to a vector of its own and no
    // lock is needed.
    std::vector<std::vector<std::string>> seen(players.size());
    std::vector<std::thread> threads;
    for (std::size_t p = 0; p < players.size(); ++p) {
        // The index is captured by value because the loop changes it while the threads run; the
        // rest is shared by reference and outlives them, as they are joined below.
        threads.emplace_back([&, p] {
            Batch sender = players[p].sender;
            for (int save = 0; save < 20; ++save) {
                // Raised before each save, so uploads go out as 101 to 120 and none is behind the
                // one before it.
                sender.sequence += 1;
                sender.calls = upload_of(fmt::format("{} {}", p == 0 ? "torn" : "kept", save));
                for (const Reply& reply : service.handle(sender, caller)) seen[p].push_back(reply.error);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();

    EXPECT_THAT(seen[0], Each(error::kInternal));
    EXPECT_EQ(loaded(players[0], "LOAD_DATASET1"), "nothing");
    // Twenty uploads numbered 0 to 19 leave "kept 19" in the last dataset, which shows both that
    // the saves succeeded and that they landed in order.
    for (std::size_t p = 1; p < players.size(); ++p) {
        EXPECT_THAT(seen[p], Each(""));
        EXPECT_EQ(loaded(players[p], "LOAD_DATASET6"), "kept 19");
    }
}

// The operator's calls throw on bad input instead of returning an error as the service does. The
// checks cover recipients, rewards, counts, texts and end times.
TEST_F(Backend, TheOperatorRefusesRecordsThatCouldNotWork) {
    const Player ana = new_player("Ana");
    Operator desk(folder.path(), caller.now);
    const Instant expires = caller.now + 1h;

    // Each mail breaks one rule: a player who does not exist, a ban passed as a reward, a count of
    // zero, counts one above the largest for gold and for medals, a slash in the title, a line
    // feed in the text, and a title that is not UTF-8. Slashes separate the parts of a record as
    // it is sent, so one inside a title would shift the parts after it.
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
    // An end equal to the present counts as past, so both now and a second ago are refused.
    for (const Instant ended : {caller.now, caller.now - 1s}) {
        EXPECT_THROW(desk.send_mail(gift, ended), std::invalid_argument);
        EXPECT_THROW(desk.ban(ana.id, ended), std::invalid_argument);
        EXPECT_THROW(desk.announce_maintenance(ended), std::invalid_argument);
    }
    // One second ahead is enough, and 1,000,000 medals is the largest count taken. The index 0
    // shows that none of the refused calls above used up an index.
    EXPECT_EQ(desk.send_mail(gift, caller.now + 1s), 0);
}

// Games before the floor read a mail's index from its position, so they would hide new mail.
TEST_F(Backend, GamesThatReadMailByPositionAreToldToUpdate) {
    const Player ana = new_player("Ana");
    // Asks again on each use, so that it sees a change of the setting without a new sign-in or a
    // restart.
    const auto minimum = [&] { return ask(ana.sender, event_call(event::kVersion)).data.at(0).map->at(0).second; };
    EXPECT_EQ(minimum(), "1.3");

    // A server that an operator set lower before keeps its setting, but answers the floor.
    sqlite::Database(database_file(folder.path())).run("INSERT INTO settings VALUES ('minimum_version', '1.1')");
    // The row was written straight into the table, past the operator's own check. The service
    // answers the higher of the two, so a stored 1.1 still reads as 1.3.
    EXPECT_EQ(minimum(), "1.3");

    Operator desk(folder.path(), caller.now);
    // Includes "1.10", although a comparison part by part, 10 against 3, would place it above the
    // floor of 1.3.
    for (const char* lower : {"1.2", "1.10", "0.9"}) {
        EXPECT_THROW(desk.set_minimum_version(lower), std::invalid_argument) << lower;
    }
    EXPECT_EQ(minimum(), "1.3");
    // Replaces the stored 1.1, which was put there by hand, instead of colliding with it.
    desk.set_minimum_version("2.1");
    EXPECT_EQ(minimum(), "2.1");
}

// Mixes live, ended, expired and foreign records and checks that Ana gets just the two that
// concern her, with the indexes that they have among all records.
TEST_F(Backend, APlayerIsSentOnlyTheLiveRecordsForThem) {
    const Player ana = new_player("Ana");
    const Player bo = new_player("Bo");
    // Its clock is two hours back, because an operator refuses an end that has passed. Seen from
    // there, an end one hour ago is still to come, so ended mail can be made.
    Operator earlier(folder.path(), caller.now - 2h);
    Operator desk(folder.path(), caller.now);

    // Many that have ended and many for someone else, among three for Ana.
    for (int n = 0; n < 40; ++n) earlier.send_mail({kEveryone, "s_Gold_VALUE", 1, "old"}, caller.now - 1h);
    // The forty old mails took the indexes 0 to 39, so this one is 40. Bo's forty take 41 to 80,
    // the maintenance 81, and Ana's ban 82.
    EXPECT_EQ(desk.send_mail({kEveryone, "s_Gold_VALUE", 7, "선물", "모두에게"}, caller.now + 1h), 40);
    for (int n = 0; n < 40; ++n) desk.send_mail({bo.id, "s_Ruby_VALUE", 5, "secret"}, caller.now + 1h);
    // Announced and ended at once, so it is live for nobody, though it still takes up an index.
    desk.expire(desk.announce_maintenance(caller.now + 1h));
    EXPECT_EQ(desk.ban(ana.id, caller.now + 1h), 82);

    // A record reads as recipient, end, reward, count, title and text, separated by slashes, with
    // ### for everyone. A ban has a count of 0 and leaves the title and text empty. The keys 40
    // and 82 are the records' own indexes, not positions in this reply.
    const Fields records = *ask(ana.sender, event_call(event::kRecords)).data.at(0).map;
    EXPECT_EQ(records, (Fields{{"40", "###/2027-01-15 09:00:00/s_Gold_VALUE/7/선물/모두에게"},
                               {"82", ana.id + "/2027-01-15 09:00:00/BAN/0//"}}));
    // Moves the time exactly to the end of both records, at which they are no longer sent.
    caller.now += 1h;
    EXPECT_THAT(*ask(ana.sender, event_call(event::kRecords)).data.at(0).map, ElementsAre());
}

// First checks the sizes that an upload may have, then how many loads one reply can carry.
TEST_F(Backend, AReplyHasABoundAndADatasetACap) {
    const Player ana = new_player("Ana");
    // Gives the first dataset one size and the five others another, since the first is the one
    // that holds nearly everything.
    const auto upload = [](std::size_t first, std::size_t each) {
        auto saves = upload_of(std::string(each, 'a'));
        saves[0].fields[0].second.resize(first, 'a');
        return saves;
    };
    // Refused for the first dataset by itself: 300,000 bytes there and next to nothing in the
    // others.
    EXPECT_THAT(errors(ana.sender, upload(300'000, 10)), Each(error::kTooLarge));
    // The first dataset is of a size that is taken below; here the five others are too much. With
    // 70,000 each the upload comes to 550,000 bytes, with 60,000 each to 500,000, which passes.
    EXPECT_THAT(errors(ana.sender, upload(200'000, 70'000)), Each(error::kTooLarge));
    // Well above what a veteran with full bags saves.
    EXPECT_THAT(errors(ana.sender, upload(200'000, 60'000)), Each(""));

    // What a game asks for when it starts: the player and the six datasets in one batch. The
    // largest upload taken above must fit in one reply, or that player could not load it back.
    std::vector<Call> whole_load = {event_call("LOAD_PLAYER")};
    for (int n = 1; n <= 6; ++n) whole_load.push_back(event_call(fmt::format("LOAD_DATASET{}", n)));
    EXPECT_THAT(errors(ana.sender, whole_load), Each(""));

    // The same read over and over fills the reply, and the rest is refused; a write still goes through.
    std::vector<Call> calls(255, event_call("LOAD_DATASET1"));
    calls.push_back({call::kStatistic, "STAGE"});
    Batch batch = ana.sender;
    batch.calls = calls;
    const std::vector<Reply> replies = service.handle(batch, caller);
    // Leaves out the statistic at the end, which succeeds as well, so the number is that of the
    // loads alone.
    const auto loaded = std::ranges::count_if(replies, &Reply::ok) - 1;
    // As many loads of 200,000 bytes as fit into the bound are answered in full. The cast gives
    // both sides a signed type.
    EXPECT_EQ(loaded, static_cast<long>(kMaxReplyBytes / 200'000));
    // From the first refused load to index 254, the last load of the batch. Once the reply is
    // full, no later load slips in, since they are of the same size.
    EXPECT_THAT(std::span(replies).subspan(loaded, 255 - loaded),
                Each(testing::Field(&Reply::error, error::kTooLarge)));
    EXPECT_EQ(replies.back().error, "");
    EXPECT_LE(wire::encode(replies).size(), kMaxReplyBytes);
}

TEST_F(Backend, TheReplyBoundCountsWhatIsWrittenEscapesAndAll) {
    // Each stores as nearly the largest first dataset that is taken, as written.
    const std::vector<std::pair<const char*, std::size_t>> fills = {{"a", 200'000},  {"\x01", 40'000}, {"\"", 100'000},
                                                                    {"\\", 100'000}, {"\n", 100'000},  {"가", 66'000}};
    // Escaping changes how much room a fill takes: a quote or backslash doubles, and the control
    // character becomes six characters, so 40,000 of them are written as 240,000. The Hangul
    // syllable is three bytes, which makes 198,000 for 66,000 of them.
    for (const auto& [fill, count] : fills) {
        // Mixes the fill's length, count and first byte into a nickname that differs for each
        // fill; the letter a gives 1000 + 3 + 97, so N1100. A repeated nickname would be refused
        // as taken.
        Player ana = new_player(fmt::format("N{}", std::strlen(fill) * 1000 + count % 7 + fill[0]));
        std::string bag;
        for (std::size_t n = 0; n < count; ++n) bag += fill;
        ++ana.sender.sequence;
        ASSERT_THAT(errors(ana.sender, upload_with_bag(bag)), Each("")) << testing::PrintToString(fill);
        Batch batch = ana.sender;
        batch.calls.assign(255, event_call("LOAD_DATASET1"));
        batch.calls.push_back({call::kStatistic, "STAGE"});
        const std::vector<Reply> replies = service.handle(batch, caller);
        // Keeps the bound from being met merely by refusing nearly everything.
        EXPECT_GE(std::ranges::count_if(replies, &Reply::ok), 5) << testing::PrintToString(fill);
        EXPECT_LE(wire::encode(replies).size(), kMaxReplyBytes) << testing::PrintToString(fill);
    }
}

TEST_F(Backend, TheReplyBoundCountsTheEntriesOfRefusedCallsToo) {
    // Four such loads fill the reply but for a few hundred bytes, and 251 refusals follow them.
    Player ana = new_player("Ana");
    ++ana.sender.sequence;
    // Four bags of this size leave some 800 bytes of the bound. Entries of 251 refused calls do
    // not fit in that, so a count that left them out would let the written reply grow past the
    // bound.
    ASSERT_THAT(errors(ana.sender, upload_with_bag(std::string(kMaxReplyBytes / 4 - 200, 'a'))), Each(""));
    Batch batch = ana.sender;
    batch.calls.assign(255, event_call("LOAD_DATASET1"));
    batch.calls.push_back({call::kStatistic, "STAGE"});
    const std::vector<Reply> replies = service.handle(batch, caller);
    // Three and not four, as the fourth load may have to give way to the entries that follow it.
    EXPECT_GE(std::ranges::count_if(replies, &Reply::ok), 3);
    EXPECT_EQ(replies[254].error, error::kTooLarge);
    EXPECT_LE(wire::encode(replies).size(), kMaxReplyBytes);
}

// Checks that the size counted in advance matches what the encoder writes, then how deep a message
// may nest before it is refused.
TEST(Wire, SizesAreWhatIsWrittenAndNestingHasALimit) {
    const std::vector<std::string> texts = {"",         "plain",        "\"quoted\" \\ back", "\b\f\n\r\t",
                                            "\x01\x1f", "\x7f",         "아나 😀 \u202E",      "\xff\xfe",
                                            "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80",   "a\xe0\xa0"};
    for (const std::string& text : texts) {
        // Puts the text into every kind of place where a reply holds a string, together with a
        // missing map and a present one.
        const Reply reply{text, {{text, text}, {"n", ""}}, {{text, std::nullopt}, {"m", Fields{{text, "v"}}}}};
        // The encoder writes a list of replies; taking off its two brackets leaves the single
        // reply.
        const std::size_t written = wire::encode(std::vector{reply}).size() - 2;
        const std::size_t counted = wire::encoded_size(reply);
        // Looks for the bytes that mark the invalid samples in the list above. The valid samples,
        // Korean text and emoji included, contain none of the five, so a sample added to the list
        // has to be checked against them.
        const bool valid = text.find_first_of("\xff\xc0\xed\xf4\xe0") == std::string::npos;
        // For valid text the count must be exact. For text that is not UTF-8 it may be too high
        // but not too low, so a bound kept with it still holds.
        EXPECT_TRUE(valid ? counted == written : counted >= written) << testing::PrintToString(text);
        const Call call{text, text, {{text, text}}};
        // The encoded batch has parts of its own around the call, and 60 bytes are allowed for
        // them.
        EXPECT_GE(wire::encoded_size(call), wire::encode(Batch{.calls = {call}}).size() - 60);
    }

    const auto nested = [](int depth, std::string_view inside = "") {
        return std::string(depth, '[') + std::string(inside) + std::string(depth, ']');
    };
    const std::string batch = wire::encode(Batch{"s", "d", 1, {event_call("SAVE_DATASET1", {{"a", "[[[[{{{{"}})}});
    EXPECT_TRUE(wire::decode_batch(batch));
    // Drops the batch's opening brace and puts another member in front. The arrays alone reach the
    // limit, and the object around them makes it one level more.
    const std::string deep = R"({"junk": )" + nested(wire::kMaxDepth) + "," + batch.substr(1);
    EXPECT_FALSE(wire::decode_batch(deep));
    // Two thousand brackets on either side of an escaped quote, all inside a string, where they do
    // not nest. A scan that took the escaped quote for the string's end would count the brackets
    // after it.
    const std::string in_strings = R"({"junk": ")" + nested(2000, "\\\"") + "\"," + batch.substr(1);
    EXPECT_TRUE(wire::decode_batch(in_strings));
    // Fields are written as a list of pairs, so two levels around "a" and "b" make one field.
    EXPECT_TRUE(wire::decode_fields(nested(2, R"("a", "b")")));
    EXPECT_FALSE(wire::decode_fields(nested(wire::kMaxDepth + 1)));
}

// Covers the order of reads and writes within one batch, then the same with another connection
// writing at the time.
TEST_F(Backend, ABatchsReadsRunBesideTheWriterInTheBatchsOrder) {
    Player ana = new_player("Ana");
    const auto load = event_call("LOAD_DATASET1");
    const auto first_of = [](const Reply& reply) { return reply.data.at(0).map->at(0).second; };
    ++ana.sender.sequence;
    ASSERT_THAT(errors(ana.sender, upload_of("old")), Each(""));

    // Reads before a write see what the batch found; reads after it see what it wrote.
    Batch batch = ana.sender;
    ++batch.sequence;
    batch.calls = {load};
    // Puts the six saves after the first load, so the replies are the load at 0, the saves at 1 to
    // 6, the second load at 7, the chat line at 8 and the chat read at 9.
    std::ranges::move(upload_of("new"), std::back_inserter(batch.calls));
    batch.calls.push_back(load);
    batch.calls.push_back({call::kSendChat, kChatTeam, {{"message", "0_0#Ana(Lv 10)# (x)#mine"}}});
    batch.calls.push_back({call::kReadChat, kChatTeam, {{"after", "0"}}});
    std::vector<Reply> replies = service.handle(batch, caller);
    ASSERT_THAT(replies, Each(testing::Field(&Reply::error, "")));
    EXPECT_EQ(first_of(replies.front()), "old");
    EXPECT_EQ(first_of(replies[7]), "new");
    EXPECT_THAT(replies.back().fields.back().second, testing::EndsWith("#mine"));

    // While another connection holds the write lock, a batch's first reads do not wait for it.
    sqlite::Database other = open_database(folder.path());
    // Takes the write lock on a connection of its own and keeps it for half a second before
    // committing. The value is written in the stored form, a list of pairs.
    std::thread writer([&] {
        sqlite::Transaction writing(other);
        other.run("UPDATE datasets SET attributes = '[[\"value\",\"later\"]]' WHERE name = 'DATASET1'");
        std::this_thread::sleep_for(500ms);
        writing.commit();
    });
    // Gives the writer time to take the lock before the batch is sent; without the pause, the
    // batch could be done before there was anything to wait for.
    std::this_thread::sleep_for(100ms);
    // Joining a team is a write, so the batch has to wait there for the lock. The load before it
    // still finds "new"; the one after it comes once the other connection has committed and finds
    // "later".
    batch.calls = {load, {call::kJoinTeam, kChatTeam}, load};
    replies = service.handle(batch, caller);
    writer.join();
    ASSERT_THAT(replies, Each(testing::Field(&Reply::error, "")));
    EXPECT_EQ(first_of(replies.front()), "new");
    EXPECT_EQ(first_of(replies.back()), "later");
}

TEST_F(Backend, AReadBeforeAWriteNeverSeesItWhateverIsDueOfTheSession) {
    // The first batch of a day writes down the session's use, and so does the first of a session from before uses
    // were written down.
    const std::vector<std::pair<const char*, std::function<void()>>> dues = {
        {"a day on", [&] { caller.now += std::chrono::days(1); }},
        {"no last use", [&] { open_database(folder.path()).run("UPDATE sessions SET last_used = NULL"); }},
    };
    // Each case makes the batch itself write something about the session. That write must not move
    // the first load to after the upload, so the load still has to say "old".
    for (const auto& [due, make_due] : dues) {
        // The length of the description sets the names apart: Ana8 and Ana11.
        Player ana = new_player(fmt::format("Ana{}", std::strlen(due)));
        ++ana.sender.sequence;
        ASSERT_THAT(errors(ana.sender, upload_of("old")), Each(""));
        // Comes after the first upload, since that batch would otherwise have written down the
        // session's use and left nothing due for the next.
        make_due();
        Batch batch = ana.sender;
        ++batch.sequence;
        batch.calls = {event_call("LOAD_DATASET1")};
        std::ranges::move(upload_of("new"), std::back_inserter(batch.calls));
        const std::vector<Reply> replies = service.handle(batch, caller);
        ASSERT_THAT(replies, Each(testing::Field(&Reply::error, ""))) << due;
        EXPECT_EQ(replies.front().data.at(0).map->at(0).second, "old") << due;
        EXPECT_EQ(loaded(ana, "LOAD_DATASET1"), "new") << due;
    }
}

// A service with small budgets: an account may use 300,000 bytes at once and 10,000 more a second,
// an address 450,000 and 20,000. What goes up and what comes down both count.
TEST_F(Backend, PastItsBudgetOfBytesAnAccountOrAddressIsRefusedItsReadsButNotItsWrites) {
    const TempFolder own_folder;
    Service budgeted(own_folder.path(), kDefaultPassword,
                     {.bytes_per_account = {300'000, 10'000}, .bytes_per_address = {450'000, 20'000}});
    const auto ask_budgeted = [&](const Batch& sender, std::vector<Call> calls) {
        Batch batch = sender;
        batch.calls = std::move(calls);
        std::vector<std::string> errors;
        for (const Reply& reply : budgeted.handle(batch, caller)) errors.push_back(reply.error);
        return errors;
    };
    // Shorter than the fixture's way to make a player: no nickname and no chat, but the phone is
    // still made the owner, which the uploads below need.
    const auto signed_in = [&] {
        const Player player;
        ask_budgeted({}, {login_call(call::kRegister, player.user_name, player.key)});
        Batch batch{"", "phone", 100, {login_call(call::kAuthenticate, player.user_name, player.key)}};
        Batch sender{std::string(field(budgeted.handle(batch, caller).at(0).fields, "session")), "phone", 100};
        EXPECT_EQ(ask_budgeted(sender, {event_call("SAVE_PLAYER", {{"device", "phone"}})}).at(0), "");
        return sender;
    };
    const Batch ana = signed_in();
    const Batch bo = signed_in();
    // 100 KB each time it goes up and each time it comes down.
    EXPECT_THAT(ask_budgeted(ana, upload_with_bag(std::string(100'000, 'a'))), Each(""));
    // The upload and two loads of 100 KB each use up the 300,000. The third load is refused, while
    // joining a team in the same batch, being a write, goes through.
    EXPECT_THAT(ask_budgeted(ana, {event_call("LOAD_DATASET1")}), ElementsAre(""));
    EXPECT_THAT(ask_budgeted(ana, {event_call("LOAD_DATASET1")}), ElementsAre(""));
    EXPECT_THAT(ask_budgeted(ana, {event_call("LOAD_DATASET1"), {call::kJoinTeam, kChatTeam}}),
                ElementsAre(error::kThrottled, ""));
    EXPECT_THAT(ask_budgeted(bo, {event_call("LOAD_PLAYER")}), ElementsAre(""));

    // Others on the same address share its budget, and past it may still spend their fair part of it: half of it,
    // less what the sign-ins took; another address has its own.
    EXPECT_THAT(ask_budgeted(bo, upload_with_bag(std::string(100'000, 'b'))), Each(""));
    EXPECT_THAT(ask_budgeted(bo, {event_call("LOAD_DATASET1")}), ElementsAre(""));
    EXPECT_THAT(ask_budgeted(bo, {event_call("LOAD_DATASET1")}), ElementsAre(""));
    EXPECT_THAT(ask_budgeted(bo, {event_call("LOAD_DATASET1")}), ElementsAre(error::kThrottled));
    caller.address = "10.0.0.2";
    const Batch cy = signed_in();
    EXPECT_THAT(ask_budgeted(cy, {event_call("LOAD_PLAYER")}), ElementsAre(""));

    // It fills again over time.
    caller.now += 30s;
    // Goes back to the address whose budget was spent. In 30 seconds the account has regained
    // 300,000 bytes and the address has filled up, so a load of 100 KB fits both again.
    caller.address = "10.0.0.1";
    EXPECT_THAT(ask_budgeted(ana, {event_call("LOAD_DATASET1")}), ElementsAre(""));
}

TEST_F(Backend, BehindAnAddressOneClientCannotSpendTheOthersPartOfItsBudget) {
    const TempFolder own_folder;
    std::filesystem::copy(folder.path(), own_folder.path(), std::filesystem::copy_options::recursive);
    // Limits the address alone and leaves the other limits as they are, so a refusal below comes
    // from what the address has used.
    Service shared(own_folder.path(), kDefaultPassword, {.bytes_per_address = {1'000'000, 100'000}});
    const auto ask_shared = [&](const Batch& sender, std::vector<Call> calls) {
        Batch batch = sender;
        batch.calls = std::move(calls);
        return shared.handle(batch, caller).at(0).error;
    };
    const auto signed_in = [&] {
        const Player player;
        ask_shared({}, {login_call(call::kRegister, player.user_name, player.key)});
        Batch sender{"", "phone", 100};
        Batch login = sender;
        login.calls = {login_call(call::kAuthenticate, player.user_name, player.key)};
        sender.session = field(shared.handle(login, caller).at(0).fields, "session");
        return sender;
    };
    const Batch ana = signed_in();
    EXPECT_EQ(ask_shared(ana, {event_call("LOAD_PLAYER")}), "");

    // A client without a session sends batches of nearly 2 MB, far past the address's budget, as fast as it can.
    const std::vector<Call> heavy(10, event_call("LOAD_DATASET1", {{"junk", std::string(190'000, 'j')}}));
    for (int n = 0; n < 20; ++n) ask_shared({}, heavy);
    // The answer is that of the budget and not that of the missing session, so the refusal comes
    // before a session is looked for.
    EXPECT_EQ(ask_shared({}, {event_call("LOAD_PLAYER")}), error::kThrottled);
    // The player beside it spent little, and is served; so is a new one, at once.
    EXPECT_EQ(ask_shared(ana, {event_call("LOAD_PLAYER")}), "");
    const Batch bo = signed_in();
    EXPECT_EQ(ask_shared(bo, {event_call("LOAD_PLAYER")}), "");

    // Its debt has a floor of one burst, paid off in ten seconds; the 40 MB that it sent would take 400.
    caller.now += 11s;
    // Being told that it is not signed in means that the client has got past the budget again. One
    // burst of 1,000,000 at 100,000 a second is paid off after 10 seconds, and 11 have passed.
    EXPECT_EQ(ask_shared({}, {event_call("LOAD_PLAYER")}), error::kNotSignedIn);
}

TEST_F(Backend, ABatchSignsInAFewTimesAtMost) {
    const Player ana = new_player("Ana");
    // The game registers and signs in together.
    const Player bo;
    EXPECT_THAT(errors({}, {login_call(call::kRegister, bo.user_name, bo.key),
                            login_call(call::kAuthenticate, bo.user_name, bo.key)}),
                ElementsAre("", ""));
    // A batch of sign-ins with the right key asks the writer for a few sessions, and is refused the rest.
    const std::vector<std::string> many =
        errors({}, std::vector(8, login_call(call::kAuthenticate, ana.user_name, ana.key)));
    EXPECT_THAT(
        many, ElementsAre("", "", "", "", error::kThrottled, error::kThrottled, error::kThrottled, error::kThrottled));
}

// Several threads spend from one budget at the same moment. Checking the budget and taking from it
// must be one step, or two batches could both see the same room.
TEST_F(Backend, BatchesUnderWayTogetherDoNotPassOnTheSameBudget) {
    Player ana = new_player("Ana");
    ++ana.sender.sequence;
    ASSERT_THAT(errors(ana.sender, upload_with_bag(std::string(100'000, 'a'))), Each(""));
    const TempFolder own_folder;
    std::filesystem::copy(folder.path(), own_folder.path(), std::filesystem::copy_options::recursive);
    // Room for one load of 100 KB but not for two, and no refill, so the outcome does not depend
    // on how long the threads take.
    Service budgeted(own_folder.path(), kDefaultPassword, {.bytes_per_account = {150'000, 0}});
    const Batch loads{ana.sender.session, "phone", 1, std::vector(20, event_call("LOAD_DATASET1"))};
    std::atomic<int> ready = 0;
    std::atomic<int> answered = 0;
    std::vector<std::thread> threads;
    for (int n = 0; n < 8; ++n) {
        threads.emplace_back([&] {
            // Each thread counts itself in and spins until the eighth has arrived, so the batches
            // start as close together as possible.
            for (++ready; ready < 8;) {
            }
            answered += budgeted.handle(loads, caller).front().ok();
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(answered, 1);

    // Nor do those of an address, each round from a new one, with no session to look up before the budget.
    Service starved(own_folder.path(), kDefaultPassword, {.bytes_per_address = {1, 0}});
    // Repeated because two threads do not collide on each try. A new address in each round brings
    // a budget that nothing has been taken from.
    constexpr int kRounds = 50;
    answered = 0;
    for (int round = 0; round < kRounds; ++round) {
        const Caller from{fmt::format("10.9.{}.1", round), caller.now};
        ready = 0;
        // The threads of the round before have been joined by now; clearing a vector with a
        // joinable thread in it would end the program.
        threads.clear();
        for (int n = 0; n < 8; ++n) {
            threads.emplace_back([&] {
                for (++ready; ready < 8;) {
                }
                // "Not signed in" marks a request that got past the budget, as the sender has no
                // session. With one byte and no refill, that may happen once for each address, so
                // 50 times in 50 rounds.
                answered += starved.handle({"", "phone", 1, {event_call("LOAD_PLAYER")}}, from).front().error ==
                            error::kNotSignedIn;
            });
        }
        for (std::thread& thread : threads) thread.join();
    }
    EXPECT_EQ(answered, kRounds);
}

// There is no refill, so what the failed batches took can only return by being given back.
TEST_F(Backend, AFailedBatchGivesBackWhatItTookFromTheBudget) {
    Player ana = new_player("Ana");
    const TempFolder own_folder;
    std::filesystem::copy(folder.path(), own_folder.path(), std::filesystem::copy_options::recursive);
    Service budgeted(own_folder.path(), kDefaultPassword, {.bytes_per_account = {1'500'000, 0}});
    // Ana has not uploaded yet, so her datasets would be inserted, and the trigger stops the first
    // of them.
    open_database(own_folder.path())
        .run("CREATE TRIGGER torn BEFORE INSERT ON datasets BEGIN SELECT RAISE(ABORT, 'torn'); END");
    Batch batch = ana.sender;
    for (int attempt = 0; attempt < 3; ++attempt) {
        ++batch.sequence;
        batch.calls = {event_call("LOAD_DATASET1")};
        std::ranges::move(upload_of("torn"), std::back_inserter(batch.calls));
        // Looks at the load in front of the upload. It fails with the rest, as the batch could not
        // be completed.
        EXPECT_EQ(budgeted.handle(batch, caller).front().error, error::kInternal);
    }
    batch.calls = {event_call("LOAD_DATASET1")};
    EXPECT_EQ(budgeted.handle(batch, caller).front().error, "");
}

TEST_F(Backend, AnAddressPastItsBudgetIsAnsweredWithoutTheStore) {
    const Player ana = new_player("Ana");
    const TempFolder own_folder;
    std::filesystem::copy(folder.path(), own_folder.path(), std::filesystem::copy_options::recursive);
    // A single byte without refill: the first batch is let in because something is left, and
    // whatever it uses leaves nothing for the next.
    Service starved(own_folder.path(), kDefaultPassword, {.bytes_per_address = {1, 0}});
    Batch reads = ana.sender;
    reads.calls = {event_call("LOAD_DATASET1")};
    EXPECT_EQ(starved.handle(reads, caller).at(0).error, "");
    // Reads the log of the copied folder, where a write by this service would show first.
    const auto stored = [&] {
        std::ostringstream bytes;
        bytes << std::ifstream(database_file(own_folder.path()).string() + "-wal").rdbuf();
        return bytes.str();
    };
    const std::string before = stored();
    // A day on, the session's use would be written down, were the batch not refused first.
    caller.now += std::chrono::days(2);
    EXPECT_EQ(starved.handle(reads, caller).at(0).error, error::kThrottled);
    EXPECT_TRUE(stored() == before);
}

// While a reader holds an old snapshot the log can only grow. Once the reader is gone, the log has
// to become small again by the service's own doing.
TEST_F(Backend, TheLogStartsOverOnceNothingReadsIt) {
    const Player ana = new_player("Ana");
    const std::string log = database_file(folder.path()).string() + "-wal";
    Batch saves = ana.sender;
    const auto save = [&] {
        ++saves.sequence;
        // Each upload of 480 KB comes once the account's rate has room for it again.
        caller.now += 20s;
        // Pads the sequence number with zeros to 80,000 characters, so six datasets make 480,000
        // bytes and each upload differs from the one before.
        saves.calls = upload_of(fmt::format("{:0>80000}", saves.sequence));
        EXPECT_THAT(errors(saves, saves.calls), Each(""));
    };
    {
        // Another connection, such as the operator's, reads all along, and nothing can be copied past it.
        sqlite::Database other = open_database(folder.path());
        sqlite::Transaction reading(other, sqlite::Transaction::Kind::Read);
        // In SQLite a read transaction gets its snapshot at its first read, not when it begins.
        // Without this query nothing would hold the log back.
        ASSERT_TRUE(other.query("SELECT 1 FROM accounts").next());
        while (std::filesystem::file_size(log) < (17 << 20)) save();
    }
    // This wait is in real time, with the reader gone. The save after it writes 480 KB of its own,
    // which is why the log is checked against 1 MB and not against zero.
    std::this_thread::sleep_for(1100ms);
    save();
    EXPECT_LT(std::filesystem::file_size(log), 1u << 20);
}

TEST_F(Backend, AReadTakesNoWriteLockAndASaveWaitsForTheDisk) {
    const Player ana = new_player("Ana");
    EXPECT_THAT(errors(ana.sender, upload_of("kept")), Each(""));
    sqlite::Database other = open_database(folder.path());
    {
        // In a block of its own, so that the statement is finished before the same connection
        // begins its transaction. The value 2 is SQLite's FULL.
        auto mode = other.query("PRAGMA synchronous");
        ASSERT_TRUE(mode.next());
        EXPECT_EQ(mode.integer(0), 2) << "a commit waits for the disk";
    }

    // Another connection, such as the operator's, holds the write lock all along.
    sqlite::Transaction writing(other);
    other.run("UPDATE accounts SET nickname = 'Ann'");
    // Four kinds of reads in one batch, while the lock is held by a transaction that is not
    // committed. If one of them needed the write lock it could not succeed.
    EXPECT_THAT(errors(ana.sender, {event_call("LOAD_DATASET1"),
                                    event_call(event::kRecords),
                                    {call::kAccountDetails},
                                    {call::kReadChat, kChatTeam, {{"after", "0"}}}}),
                Each(""));
    EXPECT_EQ(loaded(ana, "LOAD_DATASET1"), "kept");
}

// Checks where reading starts for a player who joins late, and which lines are given when there
// are more than one read returns.
TEST_F(Backend, ChatGivesTheNewestMessagesSinceJoining) {
    const Player ana = new_player("Ana");
    const auto say = [&](int n) {
        caller.now += 1s;  // slower than a chat flood
        return ask(ana.sender, {call::kSendChat, kChatTeam, {{"message", fmt::format("0_0#Ana(Lv 10)# (x)#{}", n)}}});
    };
    say(0);
    const Player bo = new_player("Bo");
    // Joining again returns the newest position, which is the point to read from. The line
    // numbered 0 was said before it, so the first read is empty.
    const std::string joined(field(ask(bo.sender, {call::kJoinTeam, kChatTeam}).fields, "newest"));
    const auto read = [&] { return ask(bo.sender, {call::kReadChat, kChatTeam, {{"after", joined}}}).fields; };
    EXPECT_THAT(read(), ElementsAre());

    for (int n = 1; n <= 25; ++n) say(n);
    // Of the 25 lines said since, a read gives the newest 20, from 6 to 25 and in the order in
    // which they were said.
    ASSERT_EQ(read().size(), 20u);
    EXPECT_THAT(read().front().second, testing::EndsWith("#6"));
    EXPECT_THAT(read().back().second, testing::EndsWith("#25"));
}

TEST_F(Backend, AChatLineShowsAtMostTheLevelThatTheGameCouldHaveGainedSinceItsSave) {
    Player ana = new_player("Ana");
    // Sends a line that claims the level and returns the error. The clock moves a second each
    // time, so the levels are tried within seconds of the save.
    const auto shows = [&](std::int64_t level) {
        caller.now += 1s;  // slower than a chat flood
        const std::string line = fmt::format("0_0#Ana(Lv {})# (x)#hi", level);
        return ask(ana.sender, {call::kSendChat, kChatTeam, {{"message", line}}}).error;
    };
    // Adds the level as a second field of the first dataset, where the service reads it. The
    // sequence is raised first, so the upload is not behind an earlier one.
    const auto save = [&](const char* level) {
        auto saves = upload_of("kept");
        saves.front().fields.emplace_back("str_SEPARATOR_s_Hero_Lv_VALUE", level);
        ++ana.sender.sequence;
        return errors(ana.sender, saves);
    };
    EXPECT_EQ(shows(60), "") << "without a saved level, only the range is known";
    ASSERT_THAT(save("1"), Each(""));
    // With level 1 saved, 11 passes and 12 does not; with 60 saved, 120 passes and 121 does not.
    // What may be claimed thus grows with the level saved.
    EXPECT_EQ(shows(11), "");
    EXPECT_EQ(shows(12), error::kWrongSender);
    EXPECT_EQ(shows(60), error::kWrongSender);
    ASSERT_THAT(save("60"), Each(""));
    EXPECT_EQ(shows(120), "");
    EXPECT_EQ(shows(121), error::kWrongSender);
    // A level that no game saves tells nothing.
    ASSERT_THAT(save("lots"), Each(""));
    EXPECT_EQ(shows(500), "");
}

// Sends a name as e with a separate accent and expects the single composed letter wherever the
// name comes back, in the account's details and in chat.
TEST_F(Backend, NamesAreStoredInOneNormalForm) {
    const Player ana = new_player("Ana");
    EXPECT_EQ(ask(ana.sender, event_call(event::kNickname, {{"NickName", "Jose\u0301"}})).error, "");
    EXPECT_EQ(field(ask(ana.sender, {call::kAccountDetails}).fields, "display_name"), "Jos\u00E9");
    // The game sends the name that it was given back, and the two forms of it speak as one.
    const Call line{call::kSendChat, kChatTeam, {{"message", "0_0#Jose\u0301(Lv 10)# (x)#hi"}}};
    EXPECT_EQ(ask(ana.sender, line).error, "");
    EXPECT_THAT(ask(ana.sender, {call::kReadChat, kChatTeam, {{"after", "0"}}}).fields.back().second,
                HasSubstr("Jos\u00E9(Lv 10)"));
}

TEST_F(Backend, ABannedAccountWritesNothingAndMaintenanceStopsEveryone) {
    Player ana = new_player("Ana");
    const Player bo = new_player("Bo");
    Operator desk(folder.path(), caller.now);
    // Tries each kind of write in one batch. The chat line must come before the nickname, since it
    // is spoken as Ana and would no longer match once the name is Other. The sender is copied, so
    // Ana's own sequence stays as it was.
    const auto writes = [&](const Player& player) {
        Batch sender = player.sender;
        ++sender.sequence;
        std::vector<Call> calls = {{call::kSendChat, kChatTeam, {{"message", "0_0#Ana(Lv 10)# (x)#hi"}}},
                                   event_call(event::kNickname, {{"NickName", "Other"}}),
                                   event_call("SAVE_PLAYER", {{"device", "phone"}})};
        std::ranges::move(upload_of("banned"), std::back_inserter(calls));
        return errors(sender, calls);
    };
    const int ban = desk.ban(ana.id, caller.now + 1h);
    EXPECT_THAT(writes(ana), Each(error::kSuspended));
    // The upload was refused as a whole, so there is still no dataset.
    EXPECT_EQ(loaded(ana, "LOAD_DATASET1"), "nothing");
    // Reads go on, so that the game can show why.
    EXPECT_EQ(ask(ana.sender, event_call(event::kRecords)).error, "");
    EXPECT_EQ(ask(bo.sender, {call::kSendChat, kChatTeam, {{"message", "0_0#Bo(Lv 10)# (x)#hi"}}}).error, "");

    caller.now += 1s;
    const int maintenance = desk.announce_maintenance(caller.now + 1h);
    // Maintenance is answered to a player who is not banned, and below even to someone who is only
    // registering.
    EXPECT_EQ(ask(bo.sender, event_call("SAVE_PLAYER", {{"device", "phone"}})).error, error::kMaintenance);
    const Player newcomer;
    EXPECT_EQ(ask({}, login_call(call::kRegister, newcomer.user_name, newcomer.key)).error, error::kMaintenance);

    desk.expire(maintenance);
    desk.expire(ban);
    ana.sender.sequence = 200;
    EXPECT_THAT(writes(ana), Each(""));
    EXPECT_EQ(ask({}, login_call(call::kRegister, newcomer.user_name, newcomer.key)).error, "");

    // A ban that has run out lifts by itself.
    desk.ban(bo.id, caller.now + 1h);
    // The end itself is already outside the ban, so exactly one hour later the save is accepted
    // without an operator's doing.
    caller.now += 1h;
    EXPECT_EQ(ask(bo.sender, event_call("SAVE_PLAYER", {{"device", "phone"}})).error, "");
}

TEST_F(Backend, FloodsAreCutOffWithoutHoldingUpOthers) {
    const Player ana = new_player("Ana");
    const Player bo = new_player("Bo");
    // Numbers the identities, so that no name is refused as taken before the rate is met.
    int made = 0;
    const auto chat = [](const Player&, int n) {
        return Call{call::kSendChat, kChatTeam, {{"message", fmt::format("0_0#Ana(Lv 10)# (x)#{}", n)}}};
    };
    // Counted in rows: the statistic and its 15 values.
    const auto statistic = [](const Player&, int) {
        return Call{call::kStatistic, "STAGE", Fields(15, {"HeroLv", "10"})};
    };
    // Makes a new key and user name for each call, so it is the rate for the address that answers
    // and not a name that exists.
    const auto registration = [](const Player&, int) {
        const Player newcomer;
        return login_call(call::kRegister, newcomer.user_name, newcomer.key);
    };
    const auto identity = [&](const Player&, int) {
        return identity_call(call::kCreateIdentity, fmt::format("name{}", made++), "correct horse");
    };
    const Limits limits;
    // An empty address means a new one for each call. The burst is the number of calls that must
    // pass, in calls and not in the units of the limit.
    struct Flood {
        const char* what;
        std::function<Call(const Player&, int)> call;
        Batch sender;
        std::string address;
        int burst;
    };
    // Chat from a new address each time, so that it is one account's rate that it meets, not one address's share.
    const std::vector<Flood> floods = {
        {"chat", chat, ana.sender, "", limits.chat_per_account.burst},
        {"statistics", statistic, ana.sender, caller.address, limits.statistics_per_account.burst / 16},
        {"device accounts", registration, {}, "10.0.0.3", limits.accounts_per_address.burst},
        {"identities", identity, {}, "10.0.0.3", limits.identities_per_address.burst},
    };
    for (const auto& [what, make, sender, address, burst] : floods) {
        std::vector<std::string> answers;
        // Makes one call more than the burst. The clock stands still, so nothing refills and
        // exactly the last one is throttled.
        for (int n = 0; n <= burst; ++n) {
            caller.address = address.empty() ? fmt::format("10.0.5.{}", n) : address;
            answers.push_back(ask(sender, make(ana, n)).error);
        }
        EXPECT_THAT(std::span(answers).first(burst), Each("")) << what;
        EXPECT_EQ(answers.back(), error::kThrottled) << what;
    }
    // Another player, and another address, go on; the flooder gets a line again a moment later.
    caller.address = "10.0.0.4";
    const Call bo_says{call::kSendChat, kChatTeam, {{"message", "0_0#Bo(Lv 10)# (x)#hi"}}};
    EXPECT_EQ(ask(bo.sender, bo_says).error, "");
    caller.address = "10.0.0.2";
    EXPECT_EQ(ask({}, registration(ana, 0)).error, "");
    EXPECT_EQ(ask({}, identity(ana, 0)).error, "");
    // One refill interval pays for one more line.
    caller.now += limits.chat_per_account.refill;
    caller.address = "10.0.0.1";
    EXPECT_EQ(ask(ana.sender, chat(ana, 99)).error, "");
}

// Guesses at one name come from several addresses. They must run out for those who guess wrong,
// while the owner gets in from home, from a new address and from a signed-in device.
TEST_F(Backend, StrangersCannotKeepAnOwnerOut) {
    const TempFolder own_folder;
    // An address may guess wrong at a name 8 times and then once an hour; the name itself takes 12
    // and then one a minute. The last 3 of the name's are kept for others than those who have
    // guessed wrong.
    Service guarded(
        own_folder.path(), kDefaultPassword,
        {.guesses_per_name_and_address_daily = {8, 1h}, .guesses_per_name = {12, 1min}, .guesses_kept_for_others = 3});
    const auto ask_guarded = [&](const Batch& sender, Call call) {
        Batch batch = sender;
        batch.calls = {std::move(call)};
        return guarded.handle(batch, caller).at(0);
    };
    const auto prove = [&](const Batch& sender, const char* passphrase) {
        return ask_guarded(sender, identity_call(call::kProveIdentity, "ana", passphrase)).error;
    };
    const Reply created = ask_guarded({}, identity_call(call::kCreateIdentity, "ana", "correct horse"));
    const std::string user_name = fmt::format("SO_{}", field(created.fields, "user_id"));

    // A token signs in once.
    const std::string token(field(created.fields, "token"));
    EXPECT_EQ(ask_guarded({}, login_call(call::kRegister, user_name, token)).error, "");
    const Reply login = ask_guarded({}, login_call(call::kAuthenticate, user_name, token));
    EXPECT_EQ(login.error, "");
    EXPECT_EQ(ask_guarded({}, login_call(call::kAuthenticate, user_name, token)).error, error::kWrongCredentials);
    const Batch owner{std::string(field(login.fields, "session"))};

    const std::string home = caller.address;
    // Five wrong guesses from each address use up what it may try at once. The sixth has the right
    // passphrase and is refused all the same, so a lucky late guess tells nothing.
    const auto strangers_guess = [&](int first, int last) {
        for (int stranger = first; stranger <= last; ++stranger) {
            caller.address = fmt::format("10.0.1.{}", stranger);
            for (int guess = 0; guess < 5; ++guess) prove({}, "wrong guess");
            EXPECT_EQ(prove({}, "correct horse"), error::kThrottled);
        }
        caller.address = home;
    };
    strangers_guess(1, 2);
    EXPECT_EQ(prove({}, "correct horse"), "");
    // From everywhere at once, guesses close the name at last to those who have guessed wrong; but not to an
    // address that has not, such as the owner's on a new device, nor to the owner's own signed-in device.
    strangers_guess(3, 3);
    // A stranger who guesses each minute gets no more than the name's refill, and the owner still gets in.
    int let_through = 0;
    for (int minute = 0; minute < 5; ++minute, caller.now += 1min) {
        caller.address = "10.0.1.3";
        // Counts the tries that were heard, by their not being throttled. Over five minutes at
        // most three may be.
        let_through += prove({}, "wrong guess") != error::kThrottled;
        caller.address = fmt::format("10.0.3.{}", minute);
        EXPECT_EQ(prove({}, "correct horse"), "") << minute;
    }
    EXPECT_LE(let_through, 3);
    caller.address = home;
    EXPECT_EQ(prove(owner, "correct horse"), "");

    // Guesses from one address slow down: a few at once, then one a minute, then one an hour.
    caller.now += 1h;
    caller.address = "10.0.2.1";
    std::vector<int> minutes;
    // Ten guesses in the first minute, then one a minute for the rest of the hour.
    for (int minute = 0; minute < 60; ++minute, caller.now += 1min) {
        for (int guess = 0; guess < (minute == 0 ? 10 : 1); ++guess) {
            if (prove({}, "wrong guess") != error::kThrottled) minutes.push_back(minute);
        }
    }
    // Five pass at once and one in each of the minutes 1, 2 and 3, which makes the eight allowed.
    // From then on it is one an hour, and the loop ends before the next comes due.
    EXPECT_THAT(minutes, ElementsAre(0, 0, 0, 0, 0, 1, 2, 3));
}

// The failures come from Ana's own address and use her key with a name that it does not belong to.
// They are throttled in the end, but a key that is right for its name is not held up by them.
TEST_F(Backend, ARightDeviceKeyGetsInHoweverOftenOthersAtItsAddressFail) {
    const Player ana = new_player("Ana");
    const Player stranger;
    std::vector<std::string> answers;
    for (int failure = 0; failure < 40; ++failure) {
        answers.push_back(ask({}, login_call(call::kAuthenticate, stranger.user_name, ana.key)).error);
    }
    EXPECT_EQ(answers.front(), error::kWrongCredentials);
    EXPECT_EQ(answers.back(), error::kThrottled);
    EXPECT_EQ(ask({}, login_call(call::kAuthenticate, ana.user_name, ana.key)).error, "");
}

TEST_F(Backend, AStrangerBehindTheOwnersRouterSpendsOnlyItsOwnFailures) {
    const Reply created = ask({}, identity_call(call::kCreateIdentity, "ana", "correct horse"));
    const std::string user_name = fmt::format("SO_{}", field(created.fields, "user_id"));
    EXPECT_EQ(ask({}, login_call(call::kRegister, user_name, std::string(field(created.fields, "token")))).error, "");
    // Both send from the same address, so the device name is the one thing that sets them apart.
    const Batch stranger{"", "stranger's phone"};
    const Batch tablet{"", "owner's new tablet"};
    const auto prove = [&](const Batch& sender, const char* passphrase) {
        return ask(sender, identity_call(call::kProveIdentity, "ana", passphrase)).error;
    };
    // A stranger at the owner's address tries a guess every 9 s; the owner signs in from a new device between.
    int stranger_let_through = 0;
    // The twelve tries lie 9 seconds apart and span 99 seconds. At one a minute, a sixth guess is
    // due after 60 seconds and a seventh not before 120.
    for (int round = 0; round < 12; ++round, caller.now += 9s) {
        stranger_let_through += prove(stranger, "wrong guess") == error::kWrongCredentials;
        EXPECT_EQ(prove(tablet, "correct horse"), "") << round;
    }
    EXPECT_EQ(stranger_let_through, 5 + 1);  // as fast as ever: five at once, then one a minute

    // A bad client there fails until the address may fail no more; the owner's device, signed in, still proves.
    const Reply vouched = ask({}, identity_call(call::kProveIdentity, "ana", "correct horse"));
    const Batch owner{std::string(
        field(ask({}, login_call(call::kAuthenticate, user_name, std::string(field(vouched.fields, "token")))).fields,
              "session"))};
    const Batch bad{"", "bad client"};
    std::string last;
    for (int failure = 0; failure < 40; ++failure) {
        last = ask(bad, login_call(call::kAuthenticate, user_name, new_token())).error;
    }
    EXPECT_EQ(last, error::kThrottled);
    EXPECT_EQ(prove(owner, "correct horse"), "");
    EXPECT_EQ(prove(tablet, "correct horse"), "");
}

// Small limits of their own, so that each rate is met in a few calls.
class Rates : public Backend {
protected:
    // A pair gives what may be used at once and the time to regain one unit. A day's 40 rows are
    // spread as one per 36 minutes, and 6 accounts an hour as one per 10 minutes. The 1,600 upload
    // pieces at 64 ms take 102.4 seconds to refill, in line with 100 KB at 1 KB a second.
    Rates()
        : Backend({.chat_per_team = {4, 1s},
                   .chat_share_per_address = {1, 1min},
                   .chat_kept_from_busy_addresses = 1,
                   .chat_kept_from_busy_speakers = 2,
                   .statistics_per_account_daily = {40, std::chrono::milliseconds(24h) / 40},
                   .statistics_in_all = {60, 1min},
                   .upload_pieces_per_account = {1600, 64ms},
                   .accounts_in_all = {6, std::chrono::milliseconds(1h) / 6}}) {}

    // Writes a chat line in the form that the service accepts for the given nickname; the number
    // tells the lines apart.
    static Call line(const std::string& nickname, int n) {
        return {call::kSendChat, kChatTeam, {{"message", fmt::format("0_0#{}(Lv 10)# (x)#{}", nickname, n)}}};
    }
};

TEST_F(Rates, UploadsAreMeteredInBytesPerAccount) {
    const Player ana = new_player("Ana");
    const Player bo = new_player("Bo");
    // Six datasets of 6 KB: two such uploads fit in the account's 100 KB, a third does not, and stores nothing;
    // it fits again once the rate has paid for it, at 1 KB a second.
    EXPECT_THAT(errors(ana.sender, upload_of(std::string(6000, '1'))), Each(""));
    EXPECT_THAT(errors(ana.sender, upload_of(std::string(6000, '2'))), Each(""));
    EXPECT_THAT(errors(ana.sender, upload_of(std::string(6000, '3'))), Each(error::kThrottled));
    EXPECT_EQ(loaded(ana, "LOAD_DATASET6"), std::string(6000, '2'));
    EXPECT_THAT(errors(bo.sender, upload_of("small")), Each(""));
    caller.now += 5s;
    // Two uploads of 36 KB leave some 30 KB. Five seconds add 5 KB, which is still short of 36 KB;
    // the two seconds after that make up the difference.
    EXPECT_THAT(errors(ana.sender, upload_of(std::string(6000, '4'))), Each(error::kThrottled));
    caller.now += 2s;
    EXPECT_THAT(errors(ana.sender, upload_of(std::string(6000, '5'))), Each(""));
}

// The team may say 4 lines at once and an address 1. The last line is kept from addresses past
// their share, and the last two from accounts that are busy as well.
TEST_F(Rates, AnAddressPastItsShareLeavesTheTeamsLastLinesToOthers) {
    const std::vector<std::string> names = {"Ana", "Bo", "Cy", "Dee"};
    std::vector<Player> players;
    for (const std::string& name : names) players.push_back(new_player(name));
    const auto say = [&](int speaker, const char* address, int n) {
        caller.address = address;
        return ask(players[speaker].sender, line(names[speaker], n)).error;
    };
    // Two accounts at one address: its share, then the other account's, then nothing from them while the team is
    // down to its last two.
    std::vector<std::string> flood;
    // Ana and Bo take turns. Their first lines bring the team from 4 to 2, and from there both are
    // busy speakers at an address past its share, so the other four tries are refused.
    for (int n = 0; n < 6; ++n) flood.push_back(say(n % 2, "10.0.0.1", n));
    EXPECT_THAT(flood, ElementsAre("", "", error::kThrottled, error::kThrottled, error::kThrottled, error::kThrottled));
    // An account that has not tried may still take the second last, as a router's other players may.
    EXPECT_EQ(say(3, "10.0.0.1", 0), "");
    EXPECT_EQ(say(2, "10.0.0.2", 0), "");
    // The team's rate is for all: with none left, even an address within its share waits for the refill.
    EXPECT_EQ(say(2, "10.0.0.4", 1), error::kThrottled);
    caller.now += 1s;
    // One line has refilled, and it is the one kept from busy addresses, so Ana's is refused while
    // Dee, from an address not used yet, gets it below.
    EXPECT_EQ(say(0, "10.0.0.1", 9), error::kThrottled);
    // The refused try above counts against its address's share too.
    EXPECT_EQ(say(3, "10.0.0.4", 1), error::kThrottled);
    EXPECT_EQ(say(3, "10.0.0.5", 2), "");
}

TEST_F(Rates, StatisticsHaveADayPerAccountAndARateForAll) {
    const Player ana = new_player("Ana");
    const Player bo = new_player("Bo");
    // Four rows each: the statistic and its three values.
    const Call statistic{call::kStatistic, "STAGE", {{"HeroLv", "10"}, {"Stage", "3"}, {"Gold", "7"}}};
    // Sends until the first refusal and returns how many passed. The bound of 100 ends the loop
    // should nothing be refused.
    const auto accepted = [&](const Player& player) {
        int count = 0;
        while (count < 100 && ask(player.sender, statistic).error.empty()) ++count;
        return count;
    };
    // At four rows each, Ana's 40 rows for the day make 10. Of the 60 for all, 20 are left, so Bo
    // gets 5 although his own day has room for more.
    EXPECT_EQ(accepted(ana), 10);
    EXPECT_EQ(accepted(bo), 5);
    // Two hours give an account 3 rows at one per 36 minutes, less than the 4 that Ana needs. The
    // rate for all has filled up, and Bo still had 20 rows of his own.
    caller.now += 2h;
    EXPECT_EQ(ask(ana.sender, statistic).error, error::kThrottled);
    EXPECT_EQ(ask(bo.sender, statistic).error, "");
}

// Each registration comes from another address, so no address meets its own rate and the sixth is
// the last that the common rate allows. Ten minutes later one more fits.
TEST_F(Rates, DeviceAccountsHaveARateForAllAddresses) {
    std::vector<std::string> answers;
    for (int n = 0; n < 8; ++n) {
        caller.address = fmt::format("10.0.4.{}", n);
        const Player newcomer;
        answers.push_back(ask({}, login_call(call::kRegister, newcomer.user_name, newcomer.key)).error);
    }
    EXPECT_THAT(std::span(answers).first(6), Each(""));
    EXPECT_THAT(std::span(answers).last(2), Each(error::kThrottled));
    caller.now += 10min;
    const Player later;
    EXPECT_EQ(ask({}, login_call(call::kRegister, later.user_name, later.key)).error, "");
}

TEST_F(Backend, SessionsEndAfterALongIdle) {
    const Player ana = new_player("Ana");
    // Three times 29 days are more than any single gap allowed, so the session lives on because
    // each use renews it. After 31 days without use it has ended.
    for (int month = 0; month < 3; ++month) {
        caller.now += std::chrono::days(29);
        EXPECT_EQ(ask(ana.sender, {call::kAccountDetails}).error, "") << month;
    }
    caller.now += std::chrono::days(31);
    EXPECT_EQ(ask(ana.sender, {call::kAccountDetails}).error, error::kNotSignedIn);
    // Turning the clock back does not revive the session, so it was ended for good and not just
    // judged by the present time.
    caller.now -= std::chrono::days(31);
    EXPECT_EQ(ask(ana.sender, {call::kAccountDetails}).error, error::kNotSignedIn);
}

// The accounts and sessions as an older backend left them: without the sessions' last use, and with the nickname key
// only when `keyed` (of the rules before the present ones).
void make_old_tables(const std::filesystem::path& folder, bool keyed) {
    std::filesystem::create_directories(folder);
    // Opens the file directly, so that it holds just the tables created below. The connection
    // closes at the end of the function, before anyone opens the file again.
    sqlite::Database old(database_file(folder));
    if (keyed) {
        old.run(R"(CREATE TABLE accounts (
            id INTEGER PRIMARY KEY AUTOINCREMENT, user_name TEXT NOT NULL UNIQUE, nickname TEXT UNIQUE COLLATE NOCASE,
            created INTEGER NOT NULL, saved INTEGER, owner_device TEXT, last_upload INTEGER NOT NULL DEFAULT 0,
            nickname_key TEXT UNIQUE))");
    } else {
        old.run(R"(CREATE TABLE accounts (
            id INTEGER PRIMARY KEY AUTOINCREMENT, user_name TEXT NOT NULL UNIQUE, nickname TEXT UNIQUE COLLATE NOCASE,
            created INTEGER NOT NULL, saved INTEGER, owner_device TEXT, last_upload INTEGER NOT NULL DEFAULT 0))");
    }
    old.run(R"(CREATE TABLE sessions (
        id INTEGER PRIMARY KEY, token_hash TEXT NOT NULL UNIQUE, account INTEGER NOT NULL))");
}

// Starts the service on a file with older tables and expects the session to work, the names to
// stay as they were, and new names to be checked against them.
TEST(OldFiles, KeepTheirNamesAndSessions) {
    const TempFolder folder;
    {
        make_old_tables(folder.path(), false);
        sqlite::Database old(database_file(folder.path()));
        // Three names from before the present rules: a plain one, one that looks the same with a
        // Cyrillic first letter, and one with a hidden character. None of the three may be lost or
        // changed, though the last two could not be chosen now.
        old.run(
            "INSERT INTO accounts (user_name, nickname, created) VALUES ('MK_1', 'Admin', 0), ('MK_2', ?, 0), "
            "('MK_3', ?, 0)",
            "\u0410dmin", "\u202Eab");
        // The table holds the hash of the token, so the client keeps sending the token itself. The
        // account 1 is the first row inserted above.
        old.run("INSERT INTO sessions (token_hash, account) VALUES (?, 1)", token_hash("old session"));
    }
    Service service(folder.path());
    const Caller caller{"10.0.0.1", Instant(1'800'000'000s)};
    const auto ask = [&](const std::string& session, Call call) {
        return service.handle({session, "phone", 1, {std::move(call)}}, caller).at(0);
    };
    EXPECT_EQ(field(ask("old session", {call::kAccountDetails}).fields, "display_name"), "Admin");

    std::vector<std::string> nicknames;
    for (const auto& player : Operator(folder.path(), system_time()).players()) nicknames.push_back(player.nickname);
    EXPECT_THAT(nicknames, ElementsAre("Admin", "\u0410dmin", "\\u{202E}ab"));

    const std::string key = new_token();
    const std::string user_name = "MK_" + device_user_id(key);
    EXPECT_EQ(ask("", login_call(call::kRegister, user_name, key)).error, "");
    const std::string session(field(ask("", login_call(call::kAuthenticate, user_name, key)).fields, "session"));
    // The letters r and n side by side look like an m, so this name shares its key with the Admin
    // of the old file. The refusal shows that names without a stored key were given one.
    EXPECT_EQ(ask(session, event_call(event::kNickname, {{"NickName", "Adrnin"}})).error, error::kNameTaken);
    EXPECT_EQ(ask(session, event_call(event::kNickname, {{"NickName", "Bo"}})).error, "");
}

// The processor time that this thread has spent.
std::chrono::nanoseconds thread_time() {
    // Counts the time that this thread was computing and leaves out the time that it waited, so a
    // delayed answer can be told from a computed one.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Tests for the limited number of passphrase hashes that may run at once. The identity is made in
// the folder first, and each test starts its own service on it, which has seen no sign-in from the
// caller.
class Hashes : public testing::Test {
protected:
    Hashes() {
        // Made by a backend of its own, from an address that no backend below has seen.
        Service maker(folder.path());
        const Batch create{.calls = {identity_call(call::kCreateIdentity, "ana", "correct horse")}};
        EXPECT_EQ(maker.handle(create, {"10.9.9.9", caller.now}).at(0).error, "");
    }

    // Proves an identity and returns the error. The device name can be varied, so that several
    // clients can be played from one address.
    static std::string prove(Service& service, const Caller& caller, const char* name, const char* passphrase,
                             std::string device = "phone") {
        const Batch batch{.device = std::move(device),
                          .calls = {identity_call(call::kProveIdentity, name, passphrase)}};
        return service.handle(batch, caller).at(0).error;
    }

    TempFolder folder;
    Caller caller{"10.0.0.1", Instant(1'800'000'000s)};
};

// With a single slot, the first is also the last. Neither address has signed in before, so both
// are refused even though the passphrase is right and the slot is free.
TEST_F(Hashes, TheLastSlotIsKeptForAnAddressThatSignedInLately) {
    Service service(folder.path(), kDefaultPassword, {.hashes_at_once = 1});
    // An address never seen before has earned no trust, however right its passphrase.
    for (const char* address : {"10.0.0.2", "10.0.0.3"}) {
        EXPECT_EQ(prove(service, {address, caller.now}, "ana", "correct horse"), error::kThrottled) << address;
    }
}

TEST_F(Hashes, AnUnknownNameSpendsNoHashButIsAnsweredAsLate) {
    Service service(folder.path());
    // Measures the calling thread, so it shows the cost of a hash as long as the service computes
    // it on that thread.
    const auto spent = [&](const char* name) {
        const auto start = thread_time();
        EXPECT_EQ(prove(service, caller, name, "wrong guess"), error::kWrongCredentials) << name;
        return thread_time() - start;
    };
    const auto known = spent("ana");
    const auto start = std::chrono::steady_clock::now();
    const auto unknown = spent("nobody");
    // A hash for the unknown name would cost about as much as for the known one. Staying below a
    // quarter shows that none was made.
    EXPECT_LT(unknown, known / 4);
    // The answer waits as long as a hash took, which is at least the processor time that it spent.
    EXPECT_GE(std::chrono::steady_clock::now() - start, known / 2);
}

TEST_F(Hashes, ThoseWhoFindTheSlotsTakenWaitTheirTurn) {
    Service service(folder.path());
    // Must come first: signing in is what lets this address wait for a slot below instead of being
    // turned away.
    ASSERT_EQ(prove(service, caller, "ana", "correct horse"), "");
    // More than may run, all at once, from the address that has just signed in.
    std::vector<std::string> answers(5);
    {
        // Declared before the threads, which join when the block ends, so the counter outlives
        // them and the answers are complete when they are checked.
        std::atomic<int> ready = 0;
        std::vector<std::jthread> owners;
        for (int n = 0; n < std::ssize(answers); ++n) {
            owners.emplace_back([&, n] {
                for (++ready; ready < std::ssize(answers);) std::this_thread::yield();
                answers[n] = prove(service, caller, "ana", "correct horse", fmt::format("tablet {}", n));
            });
        }
    }
    EXPECT_THAT(answers, Each(""));
}

TEST(OldFiles, NamesAreComposedAndKeyedAnewWhereTheyDoNotCollide) {
    const TempFolder folder;
    {
        make_old_tables(folder.path(), true);
        sqlite::Database old(database_file(folder.path()));
        // Keys of earlier rules, under which a name's two cases, and its two spellings, were apart.
        const char* names[] = {"Дима", "ДИМА", "Zoe\u0308", "Jos\u00E9", "Jose\u0301"};
        for (int n = 0; n < std::ssize(names); ++n) {
            old.run("INSERT INTO accounts (user_name, nickname, created, nickname_key) VALUES (?, ?, 0, ?)",
                    fmt::format("MK_{}", n), names[n], fmt::format("old {}", n));
        }
        // Account 3 is the third name inserted, Zoe with its separate mark.
        old.run("INSERT INTO sessions (token_hash, account) VALUES (?, 3)", token_hash("zoe"));
    }
    Service service(folder.path());
    const Caller caller{"10.0.0.1", Instant(1'800'000'000s)};
    const auto ask = [&](const std::string& session, Call call) {
        return service.handle({session, "phone", 1, {std::move(call)}}, caller).at(0);
    };
    std::vector<std::string> nicknames;
    for (const auto& player : Operator(folder.path(), system_time()).players()) nicknames.push_back(player.nickname);
    // Zoë is now stored composed. The second José keeps its spelling, because composing it would
    // give the name that the fourth row already has, and nicknames are unique.
    EXPECT_THAT(nicknames, ElementsAre("Дима", "ДИМА", "Zo\u00EB", "Jos\u00E9", "Jose\u0301"));

    EXPECT_EQ(ask("zoe", {call::kJoinTeam, kChatTeam}).error, "");
    EXPECT_EQ(ask("zoe", {call::kSendChat, kChatTeam, {{"message", "0_0#Zo\u00EB(Lv 10)# (x)#hi"}}}).error, "");

    const std::string key = new_token();
    const std::string user_name = "MK_" + device_user_id(key);
    EXPECT_EQ(ask("", login_call(call::kRegister, user_name, key)).error, "");
    const std::string session(field(ask("", login_call(call::kAuthenticate, user_name, key)).fields, "session"));
    // Other cases and spellings of the old names are refused, so the names are compared by keys of
    // the present rules and not by the "old" ones stored in the file.
    for (const char* taken : {"дима", "ДиМа", "Zoe\u0308", "JOS\u00C9"}) {
        EXPECT_EQ(ask(session, event_call(event::kNickname, {{"NickName", taken}})).error, error::kNameTaken) << taken;
    }
}

// Two spellings of one name, from before names were composed: the later cannot be composed beside the earlier.
TEST(OldFiles, TwoSpellingsOfOneNameBothChatAndKeepTheirNames) {
    const TempFolder folder;
    {
        make_old_tables(folder.path(), false);
        sqlite::Database old(database_file(folder.path()));
        old.run("INSERT INTO accounts (user_name, nickname, created) VALUES ('MK_1', ?, 0), ('MK_2', ?, 0)",
                "Jos\u00E9", "Jose\u0301");
        old.run("INSERT INTO sessions (token_hash, account) VALUES (?, 1), (?, 2)", token_hash("composed"),
                token_hash("decomposed"));
    }
    Service service(folder.path());
    const Caller caller{"10.0.0.1", Instant(1'800'000'000s)};
    const auto ask = [&](const std::string& session, Call call) {
        return service.handle({session, "phone", 1, {std::move(call)}}, caller).at(0).error;
    };
    // Each account speaks under both spellings, since the two are one name in normal form. Setting
    // the nickname to either spelling of its own name must not collide with the other account.
    for (const char* session : {"composed", "decomposed"}) {
        EXPECT_EQ(ask(session, {call::kJoinTeam, kChatTeam}), "");
        for (const char* sender : {"Jos\u00E9", "Jose\u0301"}) {
            const std::string line = fmt::format("0_0#{}(Lv 10)# (x)#hi", sender);
            EXPECT_EQ(ask(session, {call::kSendChat, kChatTeam, {{"message", line}}}), "") << session;
        }
        EXPECT_EQ(ask(session, event_call(event::kNickname, {{"NickName", "Jose\u0301"}})), "") << session;
    }
    // Once the account has given its old name up, it cannot take it back: the other account still
    // holds it, and the exception was for a name already kept.
    EXPECT_EQ(ask("decomposed", event_call(event::kNickname, {{"NickName", "Pepe"}})), "");
    EXPECT_EQ(ask("decomposed", event_call(event::kNickname, {{"NickName", "Jos\u00E9"}})), error::kNameTaken);
    EXPECT_EQ(ask("composed", event_call(event::kNickname, {{"NickName", "Bo"}})), "");
}

// With no slot to wait for, both calls are refused at once instead of waiting for one to become
// free.
TEST_F(Hashes, WithoutSlotsNoneWaits) {
    Service service(folder.path(), kDefaultPassword, {.hashes_at_once = 0});
    for (const char* type : {call::kCreateIdentity, call::kProveIdentity}) {
        const Batch batch{.calls = {identity_call(type, "ana", "correct horse")}};
        EXPECT_EQ(service.handle(batch, caller).at(0).error, error::kThrottled) << type;
    }
}

}  // namespace
}  // namespace backend
