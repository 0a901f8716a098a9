// Frame calls, delayed calls, sequences and destruction: all that the engine does to components over time.

#include <deque>

#include "engine/core/errors.h"
#include "engine/core/lifecycle.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace {

// Durations are floats; without this a wait of a whole number of frames could take one frame more.
constexpr double kSlack = 1e-4;

// Cancelling only clears `owner`; the entry itself stays until run_delayed_calls erases it, so
// indices hold while calls are running.
struct DelayedCall {
    Ref<Component> owner;  // none once it is over
    Component::CallKey key;
    double due;
    float interval;
    std::function<void()> call;
};

struct Destruction {
    Ref<Object> object;
    double due;
};

struct Scheduler {
    double now = 0;
    float scale = 1;
    float frame_time = 1.0f / kFramesPerSecond;
    std::int64_t frame = 0;
    std::vector<Ref<Component>> starting, framed, late_framed;
    std::deque<DelayedCall> calls;  // a deque, since a running call may add more
    std::vector<std::shared_ptr<RunningSequence>> sequences;
    std::vector<Destruction> destructions;
} scheduler;

bool is_due(double time) {
    return time <= scheduler.now + kSlack;
}

}  // namespace

// A started sequence with its place in time. The promise keeps a pointer to `progress`, so this
// must stay at one address, which is why the list holds shared pointers. `sequence` must be
// declared before `progress`, whose initial value reads its handle.
struct RunningSequence {
    RunningSequence(Sequence made, Component& by)
        : sequence(std::move(made)), progress{sequence.handle_}, owner(by), round(by.sequence_round_) {
        sequence.handle_.promise().progress = &progress;
    }

    // Once the component's round differs from the one noted at the start, all its earlier
    // sequences count as over.
    bool over() const { return stopped || !owner || owner->sequence_round_ != round; }

    void resume() {
        // Continues the innermost coroutine. If that one finishes, its caller goes on within the
        // same resume, and the next Wait reached is written to `progress.wait`.
        progress.innermost.resume();
        due = scheduler.now + progress.wait.seconds;
        paused_in_frame = scheduler.frame;
        // Tests the outermost coroutine: the end of an inner one is not the end of the sequence.
        if (!sequence.handle_.done()) return;
        stopped = true;
        // The promise has stored what escaped the coroutine; rethrowing it inside `guarded` treats
        // it like an exception from any other call.
        if (const auto error = sequence.handle_.promise().error) guarded([&] { std::rethrow_exception(error); });
    }

    Sequence sequence;
    Sequence::Progress progress;
    Ref<Component> owner;
    std::uint32_t round;
    double due = 0;
    std::int64_t paused_in_frame = 0;
    bool stopped = false;
};

bool SequenceHandle::running() const {
    const auto running = running_.lock();
    return running && !running->over();
}

// Only marks it, so a sequence may stop itself: its frame is freed later, when no sequence is
// running.
void SequenceHandle::stop() {
    if (const auto running = running_.lock()) running->stopped = true;
}

// Runs the sequence up to its first wait before returning. On an object that is not visible
// nothing runs, and the handle is empty.
SequenceHandle Component::start(Sequence sequence) {
    if (!object_->is_visible()) return {};
    const auto running = std::make_shared<RunningSequence>(std::move(sequence), *this);
    scheduler.sequences.push_back(running);
    running->resume();
    return SequenceHandle(running);
}

// Does not look for an equal key: scheduling twice gives two entries, and `unschedule` cancels
// both.
void Component::schedule(CallKey key, float delay, float interval, std::function<void()> call) {
    scheduler.calls.push_back({this, key, scheduler.now + delay, interval, std::move(call)});
}

void Component::unschedule(CallKey key) {
    for (DelayedCall& call : scheduler.calls) {
        if (call.owner.get() == this && call.key == key) call.owner = {};
    }
}

bool Component::is_scheduled(CallKey key) const {
    return std::ranges::any_of(scheduler.calls,
                               [&](const DelayedCall& call) { return call.owner.get() == this && call.key == key; });
}

void Component::cancel_calls() {
    for (DelayedCall& call : scheduler.calls) {
        if (call.owner.get() == this) call.owner = {};
    }
}

float frame_time() {
    return scheduler.frame_time;
}

double game_time() {
    return scheduler.now;
}

std::int64_t frame_count() {
    return scheduler.frame;
}

float time_scale() {
    return scheduler.scale;
}

// Takes hold at the next advance_time; until then frame_time() keeps its value.
void set_time_scale(float scale) {
    scheduler.scale = scale;
}

// At a scale of 0.5 a frame adds 0.5 / 60, about 0.0083 seconds, to the game time. The frame count
// rises by one at any scale.
void Lifecycle::advance_time() {
    ++scheduler.frame;
    scheduler.frame_time = scheduler.scale / kFramesPerSecond;
    scheduler.now += static_cast<double>(scheduler.scale) / kFramesPerSecond;
}

void Lifecycle::queue_start(Component& component) {
    scheduler.starting.emplace_back(component);
}

void Lifecycle::run_starts() {
    for (std::size_t i = 0; i < scheduler.starting.size(); ++i) {  // a start may queue more
        Component* component = scheduler.starting[i].get();
        // What is skipped here is still cleared from the list below, so it gets no OnStart unless
        // it is queued again. `started_` lets a component that was queued twice start once.
        if (!component || !component->active_ || component->started_) continue;
        if (component->object_->is_doomed() || !may_run(*component->object_)) continue;
        component->started_ = true;
        scheduler.framed.emplace_back(component);
        scheduler.late_framed.emplace_back(component);
        guarded([&] { component->OnStart(); });
    }
    scheduler.starting.clear();
}

namespace {

// A component leaves the list at its first call unless it has overridden that call.
void call_each(std::vector<Ref<Component>>& list, void (Component::*call)(), bool Component::*wanted) {
    // A flag that is cleared during a call takes effect here on the next pass, so the list is not
    // changed while it is being walked.
    std::erase_if(list, [&](const Ref<Component>& entry) { return !entry || !((*entry).*wanted); });
    for (const Ref<Component>& entry : list) {
        Component& component = *entry;
        if (component.active() && Lifecycle::may_run(component.object())) guarded([&] { (component.*call)(); });
    }
}

}  // namespace

void Lifecycle::run_frame_calls() {
    call_each(scheduler.framed, &Component::OnFrame, &Component::wants_frames_);
}

void Lifecycle::run_late_frame_calls() {
    call_each(scheduler.late_framed, &Component::OnLateFrame, &Component::wants_late_frames_);
}

void Lifecycle::run_delayed_calls() {
    // The count is taken beforehand, so calls added by a running call wait for the next pass.
    for (std::size_t i = 0, count = scheduler.calls.size(); i < count; ++i) {
        DelayedCall& call = scheduler.calls[i];
        if (!is_due(call.due) || !call.owner || !may_run(call.owner->object())) continue;
        if (call.interval > 0) {
            // Due at 10 with an interval of 0.5 and run at 10.01, it is next due at 10.5. Run at
            // 12 instead, it is due at 12, so missed repeats are skipped and not made up in a
            // burst.
            call.due = std::max(call.due + call.interval, scheduler.now);
        } else {
            // Cleared before the call, so that inside it `is_scheduled` no longer counts this
            // entry and the same key can be scheduled anew.
            call.owner = {};
        }
        guarded(call.call);
    }
    std::erase_if(scheduler.calls, [](const DelayedCall& call) { return !call.owner; });
}

void Lifecycle::resume_sequences(Wait::Until until) {
    // A sequence may start others, which can move the list's storage, but not the RunningSequence
    // that the reference names. Those added meanwhile are not visited in this pass.
    for (std::size_t i = 0, count = scheduler.sequences.size(); i < count; ++i) {
        RunningSequence& running = *scheduler.sequences[i];
        if (running.progress.wait.until != until) continue;
        // A sequence that paused in this frame waits for a later one, even if its wait is zero
        // seconds long.
        if (until == Wait::Until::Time && (running.paused_in_frame == scheduler.frame || !is_due(running.due)))
            continue;
        if (!running.over() && may_run(running.owner->object())) running.resume();
    }
    // Only here is no sequence running, so only here may one be freed.
    if (until == Wait::Until::EndOfFrame) std::erase_if(scheduler.sequences, [](const auto& s) { return s->over(); });
}

void Lifecycle::queue_destruction(Object& object, float delay) {
    scheduler.destructions.push_back({object, scheduler.now + delay});
}

void Lifecycle::run_destructions() {
    for (std::size_t i = 0; i < scheduler.destructions.size(); ++i) {  // a destroy call may queue more
        // A copy, since a destroy call that queues more may move the list's storage.
        const Destruction next = scheduler.destructions[i];
        if (is_due(next.due) && next.object) destroy_now(*next.object);
    }
    // Keeps what is not due yet, and drops entries whose object has gone by whatever way.
    std::erase_if(scheduler.destructions, [](const Destruction& entry) { return !entry.object; });
}

void Lifecycle::destroy_now(Object& object) {
    // Set before anything else runs, so that run_starts no longer starts a component of this
    // object.
    object.doomed_ = true;
    object.hide();
    // The destroy calls run before the object is detached from its parent. Components that were
    // never created get none.
    for (const Ref<Component>& component : object.find_all<Component>()) {
        if (component->created_) guarded([&] { component->OnDestroy(); });
    }
    // A scene's root is made without a parent; it goes when its Scene is freed.
    if (object.parent_) object.detach();
}

void Lifecycle::run_quit_calls() {
    for (const Scene* scene : scenes::all()) {
        for (const Ref<Component>& component : scene->root().find_all<Component>()) {
            if (component->created_) guarded([&] { component->OnQuit(); });
        }
    }
}

void Lifecycle::reset_scheduler() {
    scheduler = {};
}
