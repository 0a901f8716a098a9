/*
 * Fills the mail window from the list that Scr_ServerManager holds, one row for each mail, and
 * pays a mail when its row's button is tapped. A row remembers only the index of its mail, which
 * ReceieveMailButton looks up again in the live list. After paying, it rebuilds all rows through
 * OpenUI and then saves.
 */
#include "online/mail_box.h"

#include "backend/rules.h"
#include "frame/data.h"
#include "frame/sound.h"
#include "online/server_manager.h"

void Scr_MailPort::OnStart() {
    // This is tested once, at the start: nothing here shows the button again after a later
    // sign-in.
    if (!Scr_ServerManager::IsSignedIn()) m_Button->hide();
}

void Scr_MailPort::OpenUI() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    // The panel stays up while the rows are replaced. ReceieveMailButton also raises it and relies
    // on the end of OpenUI to take it down.
    m_NoTouchPanel->show();
    for (const auto& row : m_MailPortContent->children()) {
        row->hide();  // it would take up room until the end of the frame
        row->destroy();
    }

    const auto& mails = Scr_ServerManager::S->m_MailList;
    for (const MailClass& mail : mails) {
        const Row& row = m_MailPortContent->add_child(m_MailPrefab).get<Row>();
        // The position of the reward's name picks the picture: the third name in kMailRewards gets
        // m_MailRewardList[2]. The two lists must keep the same order, and the names must not
        // outnumber the ten pictures. A name that is not found leaves the prefab's own picture.
        const auto kind = std::ranges::find(backend::kMailRewards, mail.m_ValName);
        if (kind != backend::kMailRewards.end())
            row.icon->picture = m_MailRewardList[kind - backend::kMailRewards.begin()];
        row.count->set_text(fmt::format("X {}", mail.m_ValCount));
        row.title->set_text(mail.m_Title);
        row.text->set_text(mail.m_Disc);
        row.expiry->set_text(date_time_text(mail.m_Time));
        // The index is bound, not a reference to the mail, because erasing a mail or reading the
        // records anew would leave a reference dangling.
        row.receive->tapped.connect(*this, &Scr_MailPort::ReceieveMailButton, mail.m_Index);
    }
    m_EmptyNote->set_shown(mails.empty());
    m_UI->show();
    m_NoTouchPanel->hide();
}

void Scr_MailPort::CloseUI() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_UI->hide();
}

void Scr_MailPort::ReceieveMailButton(int index) {
    auto& mails = Scr_ServerManager::S->m_MailList;
    const auto mail = std::ranges::find(mails, index, &MailClass::m_Index);
    // The mail may have gone since the row was made, for instance when SetMail has emptied the
    // list. Nothing is paid then.
    if (mail == mails.end()) return;

    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_NoTouchPanel->show();
    Scr_Data::RecieveRewardMail(mail->m_ValName, mail->m_ValCount);
    // The receipt keeps the next read_records from listing this mail again. It is added before
    // ServerSave below, so that reward and receipt are both in place when the save begins.
    Scr_Data::s_RecieveMailIndexList = with_receipt(Scr_Data::s_RecieveMailIndexList, index);
    // Erasing invalidates the iterator, so this must follow the last use of `mail`. It must also
    // come before OpenUI, which would otherwise list the paid mail again.
    mails.erase(mail);
    OpenUI();
    Scr_Data::ServerSave();
}
