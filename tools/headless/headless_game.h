#pragma once

#include <optional>

#include "app/app.h"
#include "engine/core/date_time.h"
#include "engine/core/geometry.h"
#include "headless/temp_folder.h"

// The real game without a window, on virtual time. There can be one at a time.
class HeadlessGame {
public:
    struct Options {
        Launch launch;  // without a data folder, it plays in an empty one of its own
        std::uint64_t seed = 1;
        Vec2 size{1280, 720};
        Instant now = to_instant(*try_parse_date_time("2026-03-02 12:00:00"));
    };

    HeadlessGame() : HeadlessGame(Options()) {}
    explicit HeadlessGame(Options options);
    HeadlessGame(const HeadlessGame&) = delete;
    ~HeadlessGame();

    // These throw at a handler error.
    void frames(int count);
    void wait(float seconds);
    void quit();
    bool running() const { return running_; }

    // The pointer, in the window's pixels.
    void press(Vec2 point);
    void move(Vec2 point);
    void release();
    void tap(Vec2 point, float held_seconds = 0);
    void drag(Vec2 from, Vec2 to);
    void type(const std::string& text);
    void key(const std::string& name);

    Instant now() const;

private:
    void check_errors();

    std::optional<TempFolder> own_folder_;
    Instant began_;
    std::int64_t frames_ = 0;
    int errors_seen_;
    bool running_ = true;
};
