#include "frame/data.h"

#include "engine/host/device.h"
#include "frame/single.h"
#include "online/server_manager.h"

void Scr_Data::OnCreate() {
    if (become_single(*this)) device().keep_awake = true;
}

void Scr_Data::OnStart() {
    LoadData();
}

void Scr_Data::ServerSave() {
    if (!Scr_ServerManager::IsSignedIn()) return;
    // The cloud save uploads what the store holds, so the store comes first.
    SaveData();
    Scr_ServerManager::S->BanCheck();
    Scr_ServerManager::S->CloudSave();
}

void Scr_Data::LogOutStopAutoSave() {
    Scr_ServerManager::SetLoginFlag(0);
    Scr_ServerManager::S->LogOut();
}

void Scr_Data::StopAutoSave() {
    Scr_ServerManager::SetLoginFlag(0);
    Scr_ServerManager::S->LogOut2();
}
