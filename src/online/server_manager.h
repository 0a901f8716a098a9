#pragma once

#include <string>

#include "engine/core/object.h"

// The connection to the backend.
class Scr_ServerManager : public Component {
public:
    static inline Ref<Scr_ServerManager> S;
    static inline bool m_IsTestVersion = false;

    static bool IsSignedIn() { return true; }
    static void SetLoginFlag(int) {}
    std::string WhatName() const { return "GUEST"; }
    void BanCheck() {}
    void CloudSave() {}
    void LogOut() {}
    void LogOut2() {}
};
