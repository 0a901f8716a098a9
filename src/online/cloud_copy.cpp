// Keeps the store and the account's cloud copy in step. One device at a time owns the copy.
#include "backend/wire.h"
#include "engine/core/errors.h"
#include "engine/host/device.h"
#include "engine/store/store.h"
#include "frame/data.h"
#include "online/client/backend_client.h"
#include "online/links.h"
#include "online/model/datasets.h"
#include "online/model/versions.h"
#include "online/server_manager.h"

namespace {

constexpr int kDatasetCount = count_of<DATASET>;
constexpr int kUploadCalls = kDatasetCount - 1;  // all but the device record
// An upload that the cloud did not take is tried again, after a pause that doubles up to the longest.
constexpr float kFirstRetrySeconds = 5;
constexpr float kLongestRetrySeconds = 300;
// A short outage passes unseen.
constexpr float kTroubleSeconds = 60;

}  // namespace

void Scr_ServerManager::IsDataInServerChecking() {
    AbandonAttempt();
    UnActiveCreateNickNamePopUp();
    BeginWait();
    client().send({backend::call::kAccountDetails},
                  Awaited([](const Reply& reply) { m_UserNickName = backend::field(reply.fields, "display_name"); }));
    client().send(load_event(DATASET::PLAYER), Awaited([this](const Reply& reply) { CheckData(reply); }));
}

void Scr_ServerManager::CheckData(const Reply& reply) {
    if (!reply.ok()) {
        log_line(fmt::format("SYSTEM : 데이터확인 실패 ({})", backend::wire::encode_error(reply.error)));
        return FailCloudCopy(reply);
    }
    const CloudCopy copy = device_test(reply);
    if (copy.state == CloudCopy::State::Undecided) return;

    if (copy.state == CloudCopy::State::Missing) {
        ActiveCopyLocalToServerPopUp();
    } else if (!IsSignedIn()) {
        ActiveCopyServerToLocalPopUp();
    } else if (copy.owner == client().device_id()) {
        // The newest progress is on this device while its upload is owed.
        IsUploadOwed() ? PlayOnLocalCopy() : CloudLoad(true);
    } else {
        ChangeDeviceCloudSave();
    }
}

// A refusal signs the player out. Silence does not, since it says nothing about the account.
void Scr_ServerManager::FailCloudCopy(const Reply& reply) {
    if (reply.error == backend::error::kUnreachable) return FailUnanswered();
    Scr_Data::StopAutoSave();
    ShowNotice("예외적인 오류로 인해, 계정에서 로그아웃되었습니다.");
}

void Scr_ServerManager::Claim(std::function<void()> claimed, std::function<void()> refused) {
    BeginWait();
    client().send(device_record_event(settings_.split_key, client().device_id()),
                  Awaited([this, claimed = std::move(claimed), refused = std::move(refused)](const Reply& reply) {
                      if (reply.ok()) return claimed();
                      // A banned player, or anyone during maintenance, gets the notice of the records.
                      if (backend::error::is_suspension(reply.error)) return BanCheck();
                      refused ? refused() : FailLogin("클라우드 기록에 이 기기를 연결하지 못했습니다.");
                  }));
}

void Scr_ServerManager::ChangeDeviceCloudSave() {
    Claim([this] { CloudLoad(); });
}

void Scr_ServerManager::CloudLoad(bool owned) {
    p_CurrCloudLoadCount = 0;
    start(CloudLoadCor(owned));
    AskVersion();
}

void Scr_ServerManager::AskVersion() {
    client().send({backend::call::kEvent, backend::event::kVersion},
                  Awaited([this](const Reply& reply) { CheckVersion(reply); }));
}

void Scr_ServerManager::CheckVersion(const Reply& reply) {
    if (const auto outdated = needs_update(reply, device().app_version)) m_ForceUpdatePanel->set_shown(*outdated);
}

Sequence Scr_ServerManager::CloudLoadCor(bool owned) {
    std::function<void()> refused;
    if (owned) refused = [this] { PlayOnLocalCopy(); };
    Claim(
        [this] {
            // In one batch, so that the store takes the whole copy within one frame.
            std::vector<backend::Call> loads;
            for (const DATASET dataset : members_of<DATASET>()) loads.push_back(load_event(dataset));
            client().send_together(std::move(loads), Awaited([this](const Reply& reply) {
                                       if (!reply.ok()) return FailCloudCopy(reply);
                                       apply_to_store(reply, settings_.split_key);
                                       ++p_CurrCloudLoadCount;
                                   }));
        },
        std::move(refused));
    const int attempt = attempt_;
    while (attempt == attempt_ && p_CurrCloudLoadCount < kDatasetCount) co_await end_of_frame();
    if (attempt != attempt_) co_return;

    SetLoginFlag(1);
    // The store now holds what the cloud holds.
    store().erase(SERVER_UPLOAD_OWED_HKEY);
    Scr_Data::LoadData();
    ShowStartPanel();
    m_LoginWaitPanel->hide();
    UnActiveCopyServerToLocalPopUp();
}

// The store keeps what the player has, so the game goes on from it, and the upload brings the cloud up to date.
void Scr_ServerManager::PlayOnLocalCopy() {
    AbandonAttempt();
    AskVersion();
    ShowStartPanel();
    m_LoginWaitPanel->hide();
    UnActiveCopyServerToLocalPopUp();
    CloudSave();
}

bool Scr_ServerManager::IsUploadOwed() {
    return store().get_int(SERVER_UPLOAD_OWED_HKEY) == 1;
}

void Scr_ServerManager::CloudSave() {
    // In the store with the state that goes up, so that a start after a lost upload keeps that state.
    store().set_int(SERVER_UPLOAD_OWED_HKEY, 1);
    const int upload = ++uploads_asked_;
    client().send(load_event(DATASET::PLAYER), [this, upload](const Reply& reply) {
        const CloudCopy copy = device_test(reply);
        if (!reply.ok() || copy.state != CloudCopy::State::Owned) return UploadFailed(upload);
        if (copy.owner == client().device_id()) return Upload(upload);
        Scr_Data::StopAutoSave();
        ShowNotice("새롭게 연동된 디바이스를 확인하였습니다.\n기존 접속을 종료합니다");
    });
}

void Scr_ServerManager::Upload(int upload) {
    struct Tally {
        int replies = 0;
        int acknowledged = 0;
        bool suspended = false;
    };
    client().send_together(upload_events(settings_.split_key),
                           [this, upload, attempt = attempt_, tally = std::make_shared<Tally>()](const Reply& reply) {
                               tally->acknowledged += reply.ok();
                               tally->suspended |= backend::error::is_suspension(reply.error);
                               if (++tally->replies < kUploadCalls) return;
                               if (tally->acknowledged == kUploadCalls) return UploadAcknowledged(upload, attempt);
                               // Trying again would not help: the notice tells the player why.
                               if (tally->suspended) return BanCheck();
                               UploadFailed(upload);
                           });
}

void Scr_ServerManager::UploadAcknowledged(int upload, int attempt) {
    upload_acknowledged_ = std::max(upload_acknowledged_, upload);
    if (upload == uploads_asked_) store().erase(SERVER_UPLOAD_OWED_HKEY);
    EndCloudSaveTrouble();
    // A player who has signed out meanwhile stays signed out.
    if (attempt != attempt_ || !client().has_session()) return;

    SetLoginFlag(1);
    if (!IsOnTitle()) return;
    ShowStartPanel();
    m_LoginWaitPanel->hide();
    UnActiveCopyLocalToServerPopUp();
}

// Only a signed-in player's uploads are tried again: the first one of an account has the title's wait.
void Scr_ServerManager::UploadFailed(int upload) {
    if (upload <= upload_acknowledged_ || !IsSignedIn() || is_calling(&Scr_ServerManager::RetryUpload)) return;
    if (retry_pause_ == 0) call_after(kTroubleSeconds, &Scr_ServerManager::ShowCloudSaveTrouble);
    retry_pause_ = retry_pause_ == 0 ? kFirstRetrySeconds : std::min(2 * retry_pause_, kLongestRetrySeconds);
    call_after(retry_pause_, &Scr_ServerManager::RetryUpload);
}

void Scr_ServerManager::RetryUpload() {
    if (IsSignedIn() && IsUploadOwed()) return CloudSave();
    EndCloudSaveTrouble();
}

void Scr_ServerManager::RetryUploadNow() {
    if (!is_calling(&Scr_ServerManager::RetryUpload)) return;
    cancel_call(&Scr_ServerManager::RetryUpload);
    RetryUpload();
}

void Scr_ServerManager::ShowCloudSaveTrouble() {
    cloud_save_trouble_ = true;
    ShowQuietNote();
}

void Scr_ServerManager::EndCloudSaveTrouble() {
    cancel_call(&Scr_ServerManager::RetryUpload);
    cancel_call(&Scr_ServerManager::ShowCloudSaveTrouble);
    retry_pause_ = 0;
    cloud_save_trouble_ = false;
    ShowQuietNote();
}

// The server being away says more than the uploads failing, which follows from it.
void Scr_ServerManager::ShowQuietNote() {
    if (!m_CloudSaveTrouble) return;
    m_CloudSaveTrouble->set_shown(server_away_ || cloud_save_trouble_);
    m_CloudSaveTroubleText->set_text(server_away_ ? "서버와 연결이 잠시 끊겼습니다.\n다시 연결하는 중…"
                                                  : "클라우드 저장에 실패했습니다.\n다시 시도하는 중…");
}

void Scr_ServerManager::ActiveCopyLocalToServerPopUp() {
    EndWait();
    m_CopyLocalToServerPopUp_Indiecator->hide();
    m_CopyLocalToServerPopUp->show();
}

void Scr_ServerManager::UnActiveCopyLocalToServerPopUp() {
    m_CopyLocalToServerPopUp_Indiecator->hide();
    m_CopyLocalToServerPopUp->hide();
}

void Scr_ServerManager::CopyLocalToServerPopUp_Yes() {
    m_CopyLocalToServerPopUp_Indiecator->show();
    Claim([this] { CloudSave(); });
}

void Scr_ServerManager::CopyLocalToServerPopUp_No() {
    UnActiveCopyLocalToServerPopUp();
    DeclineCopy();
}

void Scr_ServerManager::ActiveCopyServerToLocalPopUp() {
    EndWait();
    m_CopyServerToLocalPopUp_Indiecator->hide();
    m_CopyServerToLocalPopUp->show();
    m_CopyServerToLocalPopUp_ID->set_text("ID : " + client().player_id());
    m_CopyServerToLocalPopUp_Name->set_text("이름 : " + m_UserNickName);
}

void Scr_ServerManager::UnActiveCopyServerToLocalPopUp() {
    m_CopyServerToLocalPopUp_Indiecator->hide();
    m_CopyServerToLocalPopUp->hide();
}

void Scr_ServerManager::CopyServerToLocalPopUp_Yes() {
    m_CopyServerToLocalPopUp_Indiecator->show();
    CloudLoad();
}

void Scr_ServerManager::CopyServerToLocalPopUp_No() {
    UnActiveCopyServerToLocalPopUp();
    DeclineCopy();
}

void Scr_ServerManager::DeclineCopy() {
    LogOut2();
    m_LoginWaitPanel->hide();
    m_LoginBtnListObj->show();
}

void Scr_ServerManager::GoStoreLink() {
    open_link(settings_.store_url);
}
