/*
 * Brings the game from its launch options to its first scene and reports what goes wrong on the
 * way. start_game checks the tables, fills in the device and the settings, opens the store and
 * sets the handlers for damaged lists and failed saves; the scene is asked for last, so the
 * handlers are in place before it. What stops the start is thrown, for the caller to pass to
 * tell_why_not_started. Other trouble is logged and shown in a dialog, and the game goes on.
 */
#include "app/app.h"

#include <array>

#include "engine/core/content.h"
#include "engine/core/errors.h"
#include "engine/core/scene.h"
#include "engine/core/text.h"
#include "engine/engine.h"
#include "engine/host/device.h"
#include "engine/host/settings.h"
#include "engine/store/store.h"
#include "frame/model/save_data.h"
#include "frame/model/stored_list.h"
#include "frame/model/table.h"
#include "kit/screen.h"

namespace {

constexpr auto kSettings = std::to_array<std::string_view>(
    {"server", "server_authority", "connectivity_url", "clock_url", "password", "split_key", "terms_url", "privacy_url",
     "store_url", "forum_url", "ad_app_id", "ad_unit_id", "ad_android_game_id", "ad_ios_game_id"});

void tell_player(std::string_view title, std::string_view message) {
    const auto canvas = kit::canvas(scenes::kept(), "notice", theme::order::kOverlay);
    const auto notice = kit::dialog(canvas, "store_notice", title, message);
    // The tap comes after this function has returned, so the handler holds its own copy of canvas;
    // destroying its object takes the whole notice away.
    notice.buttons.main_button("ok", "확인").grow().on_tap([canvas] { canvas.object().destroy(); });
    notice.root->show();
}

// What is wrong, and what would mend it.
std::string_view store_failure_text(StoreFault fault) {
    switch (fault) {
        case StoreFault::NoRoom:
            return "진행 상황을 저장하지 못했습니다.\n저장 공간을 확보하면 자동으로 다시 저장합니다.";
        case StoreFault::NotAllowed:
            return "진행 상황을 저장하지 못했습니다.\n저장 폴더나 파일에 쓸 수 없습니다. 권한을 확인해 주세요.\n"
                   "해결되면 자동으로 다시 저장합니다.";
        case StoreFault::Other: break;
    }
    return "진행 상황을 저장하지 못했습니다.\n해결되면 자동으로 다시 저장합니다.";
}

}  // namespace

void tell_why_not_started(const std::exception& error) {
    log_line(fmt::format("four-roads: {}", error.what()));
    // The pointer form of the cast gives null for any other type of error, which then stays in the
    // log alone.
    if (dynamic_cast<const FolderInUse*>(&error)) {
        device().alert("네 갈래 길",
                       "게임이 이미 실행 중입니다.\n같은 저장 폴더로는 한 번에 하나만 실행할 수 있습니다.");
    }
}

void start_game(const Launch& launch) {
    // A screen whose table is missing breaks halfway through its start, and what it saves then cannot be trusted:
    // the game does not start without all of its tables.
    const auto tables = content_folder() / "CSV";
    if (const auto missing = Scr_CsvReader::Missing(tables); !missing.empty()) {
        throw std::runtime_error(fmt::format("the game's files are incomplete: {} cannot read the tables {}",
                                             tables.string(), join(missing, ", ")));
    }
    device().data_folder = launch.data_folder;
    device().app_version = launch.app_version;
    settings::load(launch.data_folder / "settings.toml", kSettings);
    // Set after the load, so that a server given at launch wins over the file's; an empty one
    // leaves the file's in force.
    if (!launch.server.empty()) settings::set("server", launch.server);

    SaveModel::Reset();
    if (const auto kept = store().open(launch.data_folder)) {
        log_line(fmt::format("the store is damaged; it is kept as {}", kept->string()));
        tell_player("저장 파일 손상", fmt::format("저장 파일을 읽을 수 없어 따로 보관했습니다.\n({})\n"
                                                  "로그인하면 클라우드에 저장된 기록을 불러올 수 있습니다.",
                                                  kept->filename().string()));
    }
    // The handler keeps told between its calls: with three damaged lists, all three are logged but
    // only the first opens a notice.
    on_unreadable_list([told = false](std::string_view key) mutable {
        log_line(fmt::format("the stored list {} is damaged; a copy is kept", key));
        if (std::exchange(told, true)) return;
        tell_player("저장 기록 손상",
                    "가방, 도감 또는 룬의 기록을 읽을 수 없어\n새로 시작합니다.\n"
                    "읽지 못한 기록은 따로 보관했습니다.");
    });
    engine::on_store_failure([](const std::string& reason, StoreFault fault) {
        log_line(fmt::format("cannot save: {}", reason));
        tell_player("저장 실패", store_failure_text(fault));
    });
    scenes::load(launch.first_scene);
}
