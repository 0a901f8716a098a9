#pragma once

#include "engine/core/object.h"

// Once for every level that the hero gains: sends the usage statistics, and extends the usage history.
void report_usage();

// Starts the app-services library, if the device has all that it needs.
class Scr_AppServices : public Component {
public:
    enum class Status { Available, Disabled, Invalid, Missing, Permission, UpdateRequired, Updating, Other };
    struct App {
        std::string version;
    };

    std::optional<App> app;

protected:
    void OnStart() override { start(CheckDependencies()); }

private:
    Sequence CheckDependencies();
};
