/*
 * Reports usage for a signed-in player as one backend call per event, and starts the app services
 * a frame after their component starts. The calls go through the server manager's connection, so
 * nothing is sent before that manager exists.
 */
#include "online/usage.h"

#include "engine/host/device.h"
#include "frame/data.h"
#include "online/client/connection.h"
#include "online/model/statistics.h"
#include "online/server_manager.h"

namespace {

backend::Call statistic_call(const StatisticEvent& event) {
    backend::Call call{backend::call::kStatistic, std::string(event.name)};
    for (const auto& [name, value] : event.attributes) {
        // The fields carry text, so whatever type the variant holds is formatted: a number 12
        // becomes "12".
        call.fields.emplace_back(name, std::visit([](const auto& held) { return fmt::to_string(held); }, value));
    }
    return call;
}

// The game brings everything with it.
Scr_AppServices::Status dependency_status() {
    return Scr_AppServices::Status::Available;
}

}  // namespace

void report_usage() {
    // A guest has agreed to nothing, and has no account to report under.
    if (Scr_ServerManager::S && Scr_ServerManager::IsSignedIn()) {
        BackendClient& client = Scr_ServerManager::S->connection().backend();
        for (const StatisticEvent& event : usage_events()) client.send(statistic_call(event));
    }
    // Outside the condition, so the history grows for guests too.
    Scr_Data::s_BigDataRecoder += usage_history_line();
}

Sequence Scr_AppServices::CheckDependencies() {
    co_await next_frame();
    if (dependency_status() == Status::Available) app = App{device().app_version};
}
