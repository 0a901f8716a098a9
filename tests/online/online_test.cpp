// The online services in the running game, with the backend that it hosts itself.
#include <gmock/gmock.h>

#include <fstream>

#include "backend/database.h"
#include "backend/operator.h"
#include "backend/secrets.h"
#include "engine/host/device.h"
#include "engine/store/store.h"
#include "equipment/hero_equip.h"
#include "frame/data.h"
#include "frame/model/stored_list.h"
#include "frame/screen_effects.h"
#include "online/ad_controller.h"
#include "online/chat_box.h"
#include "online/client/connection.h"
#include "online/links.h"
#include "online/server_manager.h"
#include "online/usage.h"
#include "stage/time_manager.h"
#include "support/game_test.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Runs the game against a backend whose database lies in a temporary folder of the test's own.
// Tests can therefore reach the same data from three sides: through the game, through the database
// file and through the operator's desk.
class Online : public GameTest {
protected:
    // The folder must be set before the first play starts the game, because the backend, the
    // settings and the credentials are all looked up in it.
    void SetUp() override { options.launch.data_folder = data_.path(); }

    // Replaces the whole file. The stream is a temporary, so the text is on disk when the call
    // returns; a running game needs a restart to take it up.
    void write_settings(const std::string& text) { std::ofstream(data_.path() / "settings.toml") << text; }
    // Opens a connection of its own beside the one the running game uses. Triggers put in this way
    // make chosen writes fail while reads go on working.
    void tamper(sqlite::Sql sql) { backend::open_database(data_.path()).run(sql); }
    // The operator wrote its records a day before the game's clock, so that some have ended since.
    backend::Operator desk() { return backend::Operator(data_.path(), options.now - 24h); }
    // Gives the live client, so that tests can hand it events as if they had come from the server.
    BackendClient& client() { return Scr_ServerManager::S->connection().backend(); }

    // Starts from the title. Both agreements are accepted on the way. What follows depends on the
    // account: a new one is asked through start_copy, a known one through load_copy.
    void sign_in_on_device() {
        play("wait 0.2\n tap device_login\n tap agreement/terms\n tap agreement/privacy\n wait 0.3");
    }

private:
    TempFolder data_;
};

TEST_F(Online, OnlyATestBuildOffersTheGuestStart) {
    play(R"(
        until "이 기기로 바로 시작"
        see "Ver.1.3"
        nosee ".Test"
        nosee "게스트")");
    options.launch.app_version = "2.4";
    play(R"(
        restart
        until "게스트"
        see "Ver.2.4.Test"
        tap login/guest
        include lib/start.play
        nosee "채팅"
        set s_Gold_VALUE 5)");
    // The guest reaches the main scene under a fixed name and ID, without an account on the
    // server.
    EXPECT_EQ(scenes::active().name(), "Scene_Main");
    EXPECT_EQ(Scr_ServerManager::WhatName(), "GUEST");
    EXPECT_EQ(Scr_ServerManager::WhatID(), "GUEST");
    Scr_Data::ServerSave();
    // Even after an explicit save, the 5 gold is gone and the starting amount of 10000 is back: a
    // guest's progress does not outlive the restart.
    play("restart\n expect s_Gold_VALUE == 10000");
    EXPECT_TRUE(desk().players().empty());
}

// Builds before 1.3 find a mail by its position in the reply, which no longer holds every record.
TEST_F(Online, AnOlderBuildIsToldToUpdate) {
    options.launch.app_version = "1.1";
    sign_in_on_device();
    // The first sign-in still reaches the start prompt; the notice comes on the next start. It is
    // checked again after a second because it has to stay up.
    play(R"(
        until "새 계정"
        tap start_copy/yes
        until "화면을 눌러 시작"
        restart
        until "업데이트 안내"
        wait 1
        see "업데이트 안내")");
}

// Time stands still while the account sheet is up, so a tap's effect would stop over the sheet's text.
TEST_F(Online, TheAccountSheetHintsEveryFieldAndNoTapEffectStopsOverIt) {
    // Counts the effects still alive as children of the effect object.
    const auto effects = [] { return MouseEffect::S->object().child_count(); };
    play(R"script(
        until "계정으로 로그인"
        tap account_login
        tap agreement/terms
        tap agreement/privacy
        wait 0.1
        see "아이디 (3~20자)"
        see "비밀번호 (8자 이상)"
        type "ana"
        nosee "아이디 (3~20자)"
        tap "새로 만들래요"
        hold sign_in/repeat 0.5
        see "비밀번호 확인"
        wait 0.1)script");
    EXPECT_EQ(effects(), 0);
    // The same count must rise once the sheet is closed; otherwise the zero above would also hold
    // if effects never appeared at all.
    play("tap sign_in/close\n wait 0.1\n hold 100,100 0.2");
    EXPECT_GT(effects(), 0);
}

TEST_F(Online, EveryWaitOnTheTitleEnds) {
    // A refused login.
    play("wait 0.2");
    // The wait above comes first, so that the backend has set up its tables by now. The trigger
    // then refuses new accounts, which makes the login fail on the server's side.
    tamper("CREATE TRIGGER closed BEFORE INSERT ON accounts BEGIN SELECT RAISE(ABORT, 'closed'); END");
    sign_in_on_device();
    play(R"(see "서버에 로그인하지 못했습니다")");
    tamper("DROP TRIGGER closed");

    // A first upload that never completes.
    tamper(
        "CREATE TRIGGER full BEFORE INSERT ON datasets WHEN new.name = 'DATASET2' BEGIN SELECT RAISE(ABORT, 'full'); "
        "END");
    // Only DATASET2 is refused, so the upload can never be complete. The game still says it is
    // saving after 9 seconds and must give up within the next 2, leaving the player signed out.
    sign_in_on_device();
    play(R"(
        tap start_copy/yes
        wait 9
        see "저장 중"
        until "서버가 응답하지 않습니다" 2)");
    EXPECT_FALSE(Scr_ServerManager::IsSignedIn());
    tamper("DROP TRIGGER full");

    // A start tap whose account cannot be read stays on the title.
    sign_in_on_device();
    play("tap load_copy/yes\n until \"화면을 눌러 시작\"");
    // Putting an x before the stored hashes makes the session unknown without deleting it. Cutting
    // that first character off again, as SQL counts from 1, restores the very same session, so the
    // second tap on start succeeds with no new sign-in.
    tamper("UPDATE sessions SET token_hash = 'x' || token_hash");
    play("tap start\n see \"다시 눌러 주세요\"");
    tamper("UPDATE sessions SET token_hash = substr(token_hash, 2)");
    play("tap start\n until \"닉네임 정하기\"");
}

TEST_F(Online, ASilentBackendDoesNotSignThePlayerOut) {
    play("include lib/new_player.play");
    // The game has to stop before its database file is moved away.
    game().quit();
    const fs::path file = backend::database_file(options.launch.data_folder);
    fs::rename(file, file.string() + ".away");
    // A folder under the file's name cannot be opened as a database, nor can a new file be created
    // in its place, so the backend goes on failing.
    fs::create_directory(file);
    play("restart\n until \"서버가 응답하지 않습니다\" 11\n see \"이 기기로 바로 시작\"");

    fs::remove(file);
    fs::rename(file.string() + ".away", file);
    // Once the file is back the title recovers by itself within 2 seconds, with no new login; the
    // session was kept all along.
    play("until \"화면을 눌러 시작\" 2\n nosee \"이 기기로 바로 시작\"");
}

TEST_F(Online, ADamagedBackendFileCostsASignInButNoProgress) {
    play("include lib/new_player.play\n set s_Ruby_VALUE 321");
    Scr_Data::ServerSave();
    game().quit();
    // Overwrites the database with text that is no SQLite file, so accounts, sessions and the
    // cloud copy are all lost.
    std::ofstream(backend::database_file(options.launch.data_folder)) << std::string(4096, 'x');
    play("restart\n until \"예외적인 오류로 인해, 계정에서 로그아웃되었습니다.\"\n restart");
    // The player signs in to a new account, and the 321 rubies can come only from this device's
    // own save.
    play("include lib/new_player.play\n restart\n include lib/start.play\n expect s_Ruby_VALUE == 321");
}

TEST_F(Online, AFailedLoadSignsOutForGood) {
    play("include lib/new_player.play");
    tamper("UPDATE datasets SET attributes = 'damaged' WHERE name = 'DATASET3'");
    // One unreadable dataset is enough to end the session. The 11 seconds leave time for late
    // replies, none of which may sign the player in again.
    play("restart\n until \"예외적인 오류로 인해\"\n wait 11");
    EXPECT_FALSE(Scr_ServerManager::IsSignedIn());
}

TEST_F(Online, TheLastSaveOutlivesQuittingAndLoggingOut) {
    play("include lib/new_player.play\n set s_Ruby_VALUE 1");
    const fs::path credentials = Credentials::file_for(options.launch.data_folder, "");
    // The credentials stand in for a password on this device, so the file is readable and writable
    // by its owner alone.
    EXPECT_EQ(fs::status(credentials).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    Scr_Data::ServerSave();
    // The restart follows the save at once, with no frame run by the test in between, so the
    // upload has to be finished while the game quits.
    play("restart\n include lib/start.play\n expect s_Ruby_VALUE == 1\n set s_Ruby_VALUE 2");

    // The upload ends after the sign-out: it counts, and the player stays signed out.
    Scr_Data::ServerSave();
    // Signs the player out while the upload is still on its way; the frames after it let both come
    // to an end.
    Scr_Data::StopAutoSave();
    frames(10);
    EXPECT_FALSE(Scr_ServerManager::IsSignedIn());
    // The session must be gone from the server too, not merely forgotten by the game.
    EXPECT_FALSE(backend::open_database(options.launch.data_folder).query("SELECT 1 FROM sessions").next());
    play("restart");
    sign_in_on_device();
    // The same device finds the same account again, and 2 is the value of the upload that ended
    // after the sign-out.
    play("see \"ID : P0000001\"\n see \"이름 : 모험가\"\n tap load_copy/yes\n wait 0.2\n expect s_Ruby_VALUE == 2");
}

TEST_F(Online, AnUploadThatIsNotTakenIsOwedUntilItIs) {
    constexpr const char* kTrouble = "클라우드 저장에 실패했습니다";
    // The cloud reads, but takes no writes, as on a full disk.
    const auto fill = [&] {
        // Saving has to update the account's row, so refusing that update stops an upload while
        // logins and loads still work.
        tamper(
            "CREATE TRIGGER full BEFORE UPDATE ON accounts BEGIN SELECT RAISE(ABORT, 'database or disk is full'); "
            "END");
    };
    // Sets the device's value to 0 and starts again, so the number returned can come only from the
    // cloud. It is meaningful only when no upload is owed, since the device's own copy would win
    // otherwise.
    const auto cloud_ruby = [&] {
        store().set_text("s_Ruby_VALUE", "0");
        play("restart\n include lib/start.play");
        return Scr_Data::s_Ruby_VALUE;
    };
    // The cloud takes 3 before it is filled, so a start that wrongly trusted the cloud would show
    // 3 and not 4.
    play("include lib/new_player.play\n set s_Ruby_VALUE 3");
    Scr_Data::ServerSave();
    frames(10);
    fill();
    play("set s_Ruby_VALUE 4");
    Scr_Data::ServerSave();
    // The player is not troubled at once: the notice is still absent after 55 seconds and present
    // by 65.
    play(fmt::format("wait 55\n nosee \"{0}\"\n wait 10\n see \"{0}\"", kTrouble));

    // Room again, but only after the game has quit: the next start keeps the newer progress, and sends it.
    game().quit();
    // The trigger is dropped only after the quit, so no retry of the old run can deliver the 4;
    // the next start has to know that it still owes the upload.
    tamper("DROP TRIGGER full");
    // The wait of 65 seconds goes past the moment when the notice would have appeared.
    play(fmt::format("restart\n include lib/start.play\n expect s_Ruby_VALUE == 4\n wait 65\n nosee \"{}\"", kTrouble));
    EXPECT_EQ(cloud_ruby(), 4);

    // A start while the cloud takes nothing: the device owns the copy, so the player goes on, and the retries
    // bring the upload through once there is room.
    game().quit();
    fill();
    play("restart\n include lib/start.play\n expect s_Ruby_VALUE == 4\n set s_Ruby_VALUE 5");
    Scr_Data::ServerSave();
    play(fmt::format("wait 65\n see \"{}\"", kTrouble));
    tamper("DROP TRIGGER full");
    // No new save is made here: a retry within 45 seconds has to bring the 5 through and take the
    // notice down.
    play(fmt::format("wait 45\n nosee \"{}\"", kTrouble));
    EXPECT_EQ(cloud_ruby(), 5);
}

TEST_F(Online, ABagThatTheCloudHoldsDamagedCostsNothing) {
    const std::string key(p_HeroItemBagList_HKEY);
    // Returns a copy, so that two_items keeps the bag as it was even after restarts replace the
    // live one.
    const auto bag = [] { return Scr_HeroEquip::S->m_HeroItemBagList; };
    // Saves `cloud` as the cloud's bag, and starts again with `device` as this device's.
    const auto start_with = [&](const std::string& cloud, const std::string& device) {
        // The order matters: the text meant for the cloud is stored and uploaded first, the frames
        // let the upload finish, and only then does the device's own text replace it.
        store().set_text(key, cloud);
        Scr_Data::ServerSave();
        frames(10);
        store().set_text(key, device);
        play("restart\n include lib/start.play");
    };
    play("include lib/graduate.play");
    Scr_HeroEquip::S->m_HeroItemBagList.push_back({.m_Type = HeroItemType::Helmet, .m_Tear = Rarity::Tear3});
    Scr_HeroEquip::S->SaveHeroEquiItemBag();
    // The graduate's bag holds one item and the helmet makes two, so a later size of 1 shows that
    // the bag was started anew.
    const Bag two_items = bag();
    const std::string good = store().get_text(key);

    start_with("damaged", good);
    play("nosee \"저장 기록 손상\"");
    // The device's readable bag wins over the cloud's damaged one, and the damaged text is set
    // aside under its own key and not thrown away.
    EXPECT_EQ(bag(), two_items);
    EXPECT_EQ(store().get_text(unreadable_copy_key(key)), "damaged");
    // The device's bag goes up with the next save.
    Scr_Data::ServerSave();
    frames(10);
    // With the device's copy gone, the two items below can only have come from the cloud, which
    // proves that the save repaired it.
    store().erase(key);
    play("restart\n include lib/start.play");
    EXPECT_EQ(bag(), two_items);

    // Neither can be read: the bag starts anew, and the cloud's text is kept here, and in the cloud after the save
    // that stores the new bag.
    start_with("ruined", "torn");
    play("see \"저장 기록 손상\"\n tap ok");
    EXPECT_EQ(bag().size(), 1u);
    // Of the two unreadable texts the cloud's is kept, not the device's "torn".
    EXPECT_EQ(store().get_text(unreadable_copy_key(key)), "ruined");
    // Erased here so that its return after the restart shows that the cloud holds it as well.
    store().erase(unreadable_copy_key(key));
    play("restart\n include lib/start.play\n nosee \"저장 기록 손상\"");
    EXPECT_EQ(bag().size(), 1u);
    EXPECT_EQ(store().get_text(unreadable_copy_key(key)), "ruined");
}

TEST_F(Online, TheStartTapResumesTheTutorialWhereItWas) {
    play("include lib/new_player.play");
    // Steps 1 and 3 belong to the editor and 4 to the main scene. The step is saved before the
    // restart because the scene is chosen from the loaded value.
    for (const auto& [step, scene] : {std::pair(1, "Scene_Editor"), {3, "Scene_Editor"}, {4, "Scene_Main"}}) {
        Scr_Data::s_IsGameTutorial = step;
        Scr_Data::ServerSave();
        play("restart\n include lib/start.play");
        EXPECT_EQ(scenes::active().name(), scene) << step;
    }
}

TEST_F(Online, ANewAvailabilityReportActsOnlyOnTheTitle) {
    play("include lib/new_player.play\n set s_Ruby_VALUE 77");
    // The 77 rubies have not been saved, so a report that started the title's loading again in the
    // middle of the game would lose them.
    client().on_availability(true);
    play("wait 1\n expect s_Ruby_VALUE == 77");
}

TEST_F(Online, RecordsWaitForTheClock) {
    // Nothing answers at this address, so the game cannot learn the time and cannot tell which
    // records have ended.
    write_settings("clock_url = \"http://127.0.0.1:1/\"");
    play("include lib/new_player.play");
    // The three records get the indexes 0, 1 and 2 in this order. The ban and the first mail ended
    // an hour ago, and the last mail has an hour left.
    desk().ban("P0000001", options.now - 1h);
    desk().send_mail({"P0000001", "s_Ruby_VALUE", 5, "지난 우편"}, options.now - 1h);
    desk().send_mail({"P0000001", "s_Ruby_VALUE", 5, "새 우편"}, options.now + 1h);
    play("restart\n include lib/start.play\n wait 6");
    Scr_Data::ServerSave();
    frames(5);
    EXPECT_EQ(Scr_TimeManager::m_ServerTime, Scr_TimeManager::kUnknownTime);
    EXPECT_TRUE(Scr_ServerManager::S->m_MailList.empty());

    // Moves the clock by exactly the gap between its reading and the game's time, then marks it as
    // checked, as though the time had arrived.
    Scr_TimeManager::m_ServerTime += options.now - Scr_TimeManager::ServerInstant();
    Scr_TimeManager::m_IsServerTimeCheck = true;
    frames(5);
    // The ban is judged only now and has ended, so the player stays in the game, and of the two
    // mails just the live one with index 2 is listed.
    EXPECT_EQ(scenes::active().name(), "Scene_Main");
    EXPECT_THAT(Scr_ServerManager::S->m_MailList, testing::ElementsAre(testing::Field(&MailClass::m_Index, 2)));
}

TEST_F(Online, TheClockKeepsTimeAndMeasuresTheAbsence) {
    play("wait 1");
    // The clock may start up to a second off. What matters afterwards is that this gap stays the
    // same to within 2 ms over two minutes, so that the clock does not drift.
    const auto lag = game().now() - Scr_TimeManager::ServerInstant();
    EXPECT_LT(std::chrono::abs(lag), 1s);
    play("wait 120");
    EXPECT_LE(std::chrono::abs(game().now() - Scr_TimeManager::ServerInstant() - lag), 2ms);

    Scr_TimeManager::OfflineTimeCheck();
    frames();
    EXPECT_EQ(Scr_Data::s_AppPrevTimeCheck, date_time_text(Scr_TimeManager::m_ServerTime));
    // 36000 seconds are 600 minutes, cut to the limit of 480. 5440 seconds are 90.67 minutes and
    // count as 90. A clock set back by 330 seconds gives -5.5, which is cut toward zero to -5.
    for (const auto& [away, minutes] : {std::pair(36000s, 480), {5440s, 90}, {-330s, -5}}) {
        store().set_text("s_AppPrevTimeCheck", date_time_text(Scr_TimeManager::m_ServerTime - away));
        Scr_TimeManager::OfflineTimeCheck();
        EXPECT_EQ(Scr_TimeManager::m_OfflineRewardTotalMin, minutes);
    }
}

TEST_F(Online, ChatIsGatedLiteralAndHeardOnce) {
    play("include lib/graduate.play");
    Scr_Data::ServerSave();
    play("restart\n until \"화면을 눌러 시작\"");
    Scr_ServerManager::S->CreateNickNameCheck();
    // The second call is deliberate: joining the chat twice must not make each message arrive
    // twice, as the queue's size shows below.
    Scr_ServerManager::S->CreateNickNameCheck();
    play(R"(
        wait 1
        set s_Hero_Lv_VALUE 9
        tap chat/open
        see "영웅 레벨 10 미만 시 채팅을 이용할 수 없습니다"
        tap chat_window/message
        type "몰래"
        key Return
        tap chat_window/close
        set s_Hero_Lv_VALUE 10
        tap chat/open
        tap chat_window/message
        type "///"
        key Return
        type "<color=#ff0000>잘림"
        key Return
        type "<color=red>안/녕</color>"
        tap chat_window/send
        until "<color=red>안녕<color>" 2
        nosee "잘림")");
    const auto& queue = Scr_ServerManager::S->m_MsgQueue;
    // Slashes are taken out, so the line of slashes alone is empty and is not sent. The text with
    // # is cut there but still sent, and the last line makes the second message.
    EXPECT_EQ(queue.size(), 2u);
    EXPECT_EQ(heard("Falt"), 2);

    // Three parts are too few for a message, so it leaves the queue as it was.
    client().on_chat_message("too#few#parts");
    // Two messages and these 19 would make 21; the queue keeps 20 and lets the oldest go. The
    // newest is number 18, as the loop counts from 0.
    for (int i = 0; i < 19; ++i) client().on_chat_message(fmt::format("9_x#남(Lv 1)# ()#{}번", i));
    EXPECT_EQ(queue.size(), 20u);
    const auto& boxes = Scr_ChatMan::S->m_BigBox_MsgList;
    EXPECT_NE(boxes.front().m_TextList[0]->color, boxes.back().m_TextList[0]->color);
    play("wait 0.2\n see \"18번\"\n tap chat_window/close\n see \"남(Lv 1) : 18번\"");
}

TEST_F(Online, ChatTooFastIsRefusedPlainly) {
    play("include lib/graduate.play");
    Scr_Data::ServerSave();
    play("restart\n until \"화면을 눌러 시작\"");
    Scr_ServerManager::S->CreateNickNameCheck();
    std::string lines = "wait 1\n set s_Hero_Lv_VALUE 10\n tap chat/open\n tap chat_window/message\n";
    // Eight lines are sent with no pause: 0 to 4 pass, and 5, 6 and 7 are refused.
    for (int line = 0; line < 8; ++line) lines += fmt::format("type \"{}번\"\n key Return\n", line);
    // Each refused line comes back, and the next is typed after it.
    play(lines + "wait 0.5\n tap chat_window/message\n see \"채팅을 너무 빨리\"");
    EXPECT_EQ(Scr_ServerManager::S->m_MsgQueue.size(), 5u);
    EXPECT_EQ(Scr_ChatMan::S->m_InputField->text(), "5번6번7번");
    EXPECT_EQ(heard("Falt"), 3);
    // After a second's pause the joined line is accepted, and the field must be empty again.
    play("wait 1\n key Return\n until \"5번6번7번\" 2");
    EXPECT_EQ(Scr_ChatMan::S->m_InputField->text(), "");
}

TEST_F(Online, ANicknameRefusedForABanShowsTheNotice) {
    sign_in_on_device();
    play("until \"새 계정\"\n tap start_copy/yes\n until \"화면을 눌러 시작\"\n tap start\n until \"닉네임 정하기\"");
    // The ban is placed after the title has been passed, so the nickname request is the first to
    // meet it. It ends an hour after the device's present time and is therefore in force.
    desk().ban(Scr_ServerManager::WhatID(), device().now() + 1h);
    play("type \"모험가\"\n tap nickname/confirm\n until \"해당계정의 게임이용이 중지되었습니다.\"");
}

TEST_F(Online, VideosAlternateAndPayOnlyWhenWatched) {
    play("wait 0.2");
    const auto ask = [] {
        // The value 2 marks a reward being waited for; it turns to -1 when the reward is paid and
        // stays 2 when the video was skipped.
        Scr_Data::m_IsAdsRewardCheck = 2;
        Scr_AdController::S->Show_RewardVideo();
    };
    for (const bool skip : {true, false}) {
        // Skipping does not disturb the alternation: the headlines come in the same order in the
        // second round, which watches both videos to the end.
        for (const char* headline : {"열두 용병이", "던전의 주인"}) {
            ask();
            play(fmt::format("wait 4.5\n see \"{}\"\n {}\n wait 1\n nosee \"건너뛰기\"", headline,
                             skip ? "tap skip" : ""));
            EXPECT_EQ(Scr_Data::m_IsAdsRewardCheck, skip ? 2 : -1);
        }
    }

    // With both IDs empty there is no video to show, and the request must not be paid for that.
    // The file is read on the restart.
    write_settings("ad_app_id = \"\"\nad_android_game_id = \"\"");
    play("restart\n wait 0.2");
    ask();
    play("wait 0.1\n nosee \"건너뛰기\"");
    EXPECT_EQ(Scr_Data::m_IsAdsRewardCheck, 2);
    Scr_Data::s_IsAddSkip = 1;
    ask();
    // No frame runs between the request and this check, so a player who has the skip is paid at
    // once, without a video.
    EXPECT_EQ(Scr_Data::m_IsAdsRewardCheck, -1);
}

TEST_F(Online, StatisticsOfManyLevelsAllArrive) {
    play("include lib/new_player.play");
    // The loop counts with the live level itself, because report_usage reads it. It runs over 40
    // levels, from 2 to 41.
    for (Scr_Data::s_Hero_Lv_VALUE = 2; Scr_Data::s_Hero_Lv_VALUE <= 41; ++Scr_Data::s_Hero_Lv_VALUE) report_usage();
    frames(10);
    // The history takes one line at levels 5, 10 and so on up to 40, which makes 8 lines, each
    // with a single > in it.
    EXPECT_EQ(std::ranges::count(Scr_Data::s_BigDataRecoder, '>'), 8);
    auto database = backend::open_database(options.launch.data_folder);
    auto rows = database.query("SELECT count(*), max(value) FROM statistic_values WHERE name = 'HeroLv'");
    rows.next();
    // Each of the 40 reports stores the level with 14 events, so a report lost in the rush would
    // leave fewer rows.
    EXPECT_EQ(rows.integer(0), 40 * 14);
    EXPECT_EQ(rows.integer(1), 41);
}

TEST_F(Online, OnlyWebPagesAreOpened) {
    play("wait 0.2");
    std::vector<std::string> opened;
    // Puts a recorder in place of the device's opener, so that the test starts no browser; it
    // returns true as though the page had opened.
    const auto usual =
        std::exchange(device().open_url, [&](const std::string& url) { return opened.push_back(url), true; });
    for (const char* url : {"file:///etc/passwd", "--help", "https://example.org/", ""}) open_link(url);
    // The recorder refers to the local list, so it must be taken out before the test ends.
    device().open_url = usual;
    EXPECT_THAT(opened, testing::ElementsAre("https://example.org/"));
    play("wait 0.3\n see \"아직 연결된 페이지가 없습니다\"");
}

// A device files what it knows of a server by the server's address, and finds it again under another spelling of
// that address, also when an older game filed it under that spelling; a name that could be another server does not.
TEST(Credentials, TheSameServerSpelledAnotherWayKeepsTheDevicesKey) {
    // The spellings differ in the name of the local machine, the default port 443, the case of
    // scheme and host, and a closing slash.
    const std::pair<const char*, const char*> same[] = {
        {"http://127.0.0.1:8740", "http://localhost:8740/"},
        {"http://localhost:8740", "http://[::1]:8740"},
        {"https://game.example.org", "https://Game.Example.org:443/"},
        {"https://game.example.org/four-roads/", "HTTPS://game.example.org/four-roads"},
    };
    // Another loopback address, port, host or path counts as another server, even where both run
    // on one machine.
    const std::pair<const char*, const char*> other[] = {
        {"http://127.0.0.1:8740", "http://127.0.0.2:8740"},
        {"http://127.0.0.1:8740", "http://127.0.0.1:8741"},
        {"https://game.example.org", "https://play.example.org"},
        {"https://game.example.org:8740", "https://game.example.org"},
        {"https://game.example.org/a", "https://game.example.org/b"},
    };
    for (const auto& [filed, asked] : same) {
        // The old file is named after the first 16 characters of the hash of the address, with no
        // spelling evened out.
        const TempFolder folder;
        // As the game filed it before it knew the other spellings: by the address exactly as written.
        const fs::path old_file = folder.path() / ("credentials-" + backend::token_hash(filed).substr(0, 16));
        Credentials known(old_file);
        ASSERT_TRUE(known.save());
        EXPECT_EQ(Credentials::file_for(folder.path(), asked), old_file) << filed << " and " << asked;
        // Reading through the other spelling must give the stored key and not a newly made one,
        // because the key is how the server knows the device again.
        EXPECT_EQ(Credentials(Credentials::file_for(folder.path(), asked)).device_key, known.device_key);
    }
    for (const auto& [filed, asked] : other) {
        const TempFolder folder;
        ASSERT_TRUE(Credentials(Credentials::file_for(folder.path(), filed)).save());
        // If the two addresses led to the same file, it would exist already, since the first was
        // saved just above in an otherwise empty folder.
        EXPECT_FALSE(fs::exists(Credentials::file_for(folder.path(), asked))) << filed << " and " << asked;
    }
}

}  // namespace
