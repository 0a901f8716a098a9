#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

// What a sequence waits for.
struct Wait {
    enum class Until { Time, EndOfFrame };
    Until until = Until::Time;
    float seconds = 0;
};

// At least until the next frame, however short.
inline Wait seconds(float duration) {
    return {Wait::Until::Time, duration};
}
inline Wait next_frame() {
    return {};
}
inline Wait end_of_frame() {
    return {Wait::Until::EndOfFrame};
}

// A timed sequence: a coroutine that awaits a Wait or another Sequence. Nothing runs until it is given to
// Component::start. Take its parameters by value, since it outlives the call that made it.
class [[nodiscard]] Sequence {
public:
    // Where a sequence, or the innermost one that it awaits, has stopped.
    struct Progress {
        std::coroutine_handle<> innermost;
        Wait wait;
    };

    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Progress* progress = nullptr;
        std::coroutine_handle<> caller = std::noop_coroutine();
        std::exception_ptr error;

        struct Return : std::suspend_always {
            std::coroutine_handle<> await_suspend(Handle self) noexcept { return self.promise().caller; }
        };
        struct Pause : std::suspend_always {
            void await_suspend(Handle self) { self.promise().progress->innermost = self; }
        };
        struct Call : std::suspend_always {
            Handle callee;
            Handle await_suspend(Handle self) {
                callee.promise().progress = self.promise().progress;
                callee.promise().caller = self;
                return callee;
            }
            void await_resume() {
                if (callee.promise().error) std::rethrow_exception(callee.promise().error);
            }
        };

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        Return final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        Pause await_transform(Wait wait) {
            progress->wait = wait;
            return {};
        }
        Call await_transform(const Sequence& inner) { return {{}, inner.handle_}; }
    };

    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

private:
    friend struct RunningSequence;
    explicit Sequence(Handle handle) : handle_(handle) {}

    Handle handle_;
};

struct RunningSequence;

class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<RunningSequence> running) : running_(std::move(running)) {}

    bool running() const;
    void stop();

private:
    std::weak_ptr<RunningSequence> running_;
};
