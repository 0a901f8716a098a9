// Keeps the store and the account's cloud copy in step. One device at a time owns the copy.
#include "backend/wire.h"
#include "engine/core/errors.h"
#include "engine/host/device.h"
#include "frame/data.h"
#include "online/client/backend_client.h"
#include "online/links.h"
#include "online/model/datasets.h"
#include "online/model/versions.h"
#include "online/server_manager.h"

namespace {
constexpr int kDatasetCount = count_of<DATASET>;
}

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
        CloudLoad();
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

void Scr_ServerManager::Claim(std::function<void()> claimed) {
    BeginWait();
    client().send(device_record_event(settings_.split_key, client().device_id()),
                  Awaited([this, claimed = std::move(claimed)](const Reply& reply) {
                      if (reply.ok()) return claimed();
                      if (backend::error::is_suspension(reply.error)) return BanCheck();
                      FailLogin("클라우드 기록에 이 기기를 연결하지 못했습니다.");
                  }));
}

void Scr_ServerManager::ChangeDeviceCloudSave() {
    Claim([this] { CloudLoad(); });
}

void Scr_ServerManager::CloudLoad() {
    p_CurrCloudLoadCount = 0;
    start(CloudLoadCor());
    client().send({backend::call::kEvent, backend::event::kVersion},
                  Awaited([this](const Reply& reply) { CheckVersion(reply); }));
}

void Scr_ServerManager::CheckVersion(const Reply& reply) {
    if (const auto outdated = needs_update(reply, device().app_version)) m_ForceUpdatePanel->set_shown(*outdated);
}

Sequence Scr_ServerManager::CloudLoadCor() {
    Claim([this] {
        // In one batch, so that the store takes the whole copy within one frame.
        std::vector<backend::Call> loads;
        for (const DATASET dataset : members_of<DATASET>()) loads.push_back(load_event(dataset));
        client().send_together(std::move(loads), Awaited([this](const Reply& reply) {
                                   if (!reply.ok()) return FailCloudCopy(reply);
                                   apply_to_store(reply, settings_.split_key);
                                   ++p_CurrCloudLoadCount;
                               }));
    });
    const int attempt = attempt_;
    while (attempt == attempt_ && p_CurrCloudLoadCount < kDatasetCount) co_await end_of_frame();
    if (attempt != attempt_) co_return;

    SetLoginFlag(1);
    Scr_Data::LoadData();
    ShowStartPanel();
    m_LoginWaitPanel->hide();
    UnActiveCopyServerToLocalPopUp();
}

void Scr_ServerManager::CloudSave() {
    client().send(load_event(DATASET::PLAYER), [this](const Reply& reply) {
        const CloudCopy copy = device_test(reply);
        if (!reply.ok() || copy.state != CloudCopy::State::Owned) return;
        if (copy.owner == client().device_id()) {
            p_CurrCloudSaveCount = 1;
            start(CloudSaveCor());
        } else {
            Scr_Data::StopAutoSave();
            ShowNotice("새롭게 연동된 디바이스를 확인하였습니다.\n기존 접속을 종료합니다");
        }
    });
}

Sequence Scr_ServerManager::CloudSaveCor() {
    client().send_together(upload_events(settings_.split_key),
                           [this](const Reply& reply) { p_CurrCloudSaveCount += reply.ok(); });
    const int attempt = attempt_;
    while (attempt == attempt_ && p_CurrCloudSaveCount < kDatasetCount) co_await end_of_frame();
    // A player who has signed out meanwhile stays signed out.
    if (attempt != attempt_ || !client().has_session()) co_return;

    SetLoginFlag(1);
    if (!IsOnTitle()) co_return;
    ShowStartPanel();
    m_LoginWaitPanel->hide();
    UnActiveCopyLocalToServerPopUp();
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
