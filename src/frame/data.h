#pragma once

#include "engine/core/object.h"
#include "frame/model/save_data.h"

// The save model in the running game: it loads at the start, and saves to the store and the cloud.
class Scr_Data : public Component, public SaveModel {
public:
    using REWARD_NAME = ::REWARD_NAME;

    static inline Ref<Scr_Data> S;

    // Makes every change so far last. Nothing is saved for a player who is not signed in.
    static void ServerSave();

    // Both sign out; the first quits too.
    static void LogOutStopAutoSave();
    static void StopAutoSave();

protected:
    void OnCreate() override;
    void OnStart() override;
};
