/*
 * Pins down when the engine creates, starts, updates and destroys components, and how sequences,
 * timed calls, tweens and parenting behave around that. A Probe writes its label and the
 * callback's name into one shared log; a test acts, runs frames and compares the log through
 * taken(), which also empties it. What a test does not want to see must therefore be drained
 * first, as SetUp and started_probe do. Frame counts rest on 60 frames to a second.
 */
#include <gmock/gmock.h>

#include "engine/core/errors.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/engine.h"
#include "support/game_test.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

std::vector<std::string> calls;

std::vector<std::string> taken() {
    return std::exchange(calls, {});
}

struct Probe : Component {
    explicit Probe(std::string label, bool logs_frames = false) : name(std::move(label)), frames(logs_frames) {}

    void note(const char* what) const { calls.push_back(name + " " + what); }
    void OnCreate() override { note("create"); }
    void OnStart() override { note("start"); }
    void OnFrame() override { frames ? note("frame") : void(); }
    void OnDestroy() override { note("destroy"); }
    void Tick() { note("tick"); }

    // Both parameters are taken by value, so the coroutine keeps them across its waits; a
    // reference to the caller's temporary lambda would dangle by the time between() runs.
    Sequence Run(Wait wait, std::function<void()> between) {
        note("first");
        co_await wait;
        between();
        note("second");
        co_await next_frame();
        note("third");
    }
    Sequence Nested() {
        co_await Run(next_frame(), [] {});
        note("outer");
    }

    std::string name;
    bool frames;
};

class EngineLifecycle : public GameTest {
protected:
    void SetUp() override {
        launch_scene([](Scene&) {});
        taken();
    }
    static Probe& started_probe() {
        auto& probe = scenes::active().add<Probe>("a");
        // Starts are deferred, so one frame must pass before create and start can both be dropped
        // from the log.
        engine::run_frame();
        taken();
        return probe;
    }
};

}  // namespace

TEST_F(EngineLifecycle, CreationIsImmediateAndStartsAreDeferred) {
    Object& made = spawn([](Object& object) {
        object.add<Probe>("?", true).name = "built";  // creation must wait for the fields
        object.add_child("hidden").add<Probe>("hidden").hide();
        object.add<Probe>("off").set_enabled(false);
    });
    // Under a hidden object nothing is created yet, while a disabled component is created but not
    // started.
    EXPECT_THAT(taken(), ElementsAre("built create", "off create"));
    frames();
    EXPECT_THAT(taken(), ElementsAre("built start", "built frame"));
    made.child("hidden").show();
    EXPECT_THAT(taken(), ElementsAre("hidden create"));
    frames();
    EXPECT_THAT(taken(), ElementsAre("hidden start", "built frame"));
}

TEST_F(EngineLifecycle, DestructionWaitsForTheFrameAndTheEarliestWins) {
    Ref<Probe> doomed = scenes::active().add<Probe>("a");
    Ref<Probe> child = doomed->object().add_child().add<Probe>("b");
    doomed->object().destroy(5);
    doomed->object().destroy();
    taken();
    EXPECT_TRUE(child);
    frames();
    EXPECT_THAT(taken(), ElementsAre("a destroy", "b destroy")) << "what is doomed never starts";
    // A new component in reused storage must not bring the old refs back to life.
    scenes::active().add<Probe>("takes a freed slot");
    EXPECT_FALSE(doomed || child);
    EXPECT_THROW(child->Tick(), std::logic_error);
}

TEST_F(EngineLifecycle, ALoadCreatesEverySceneBeforeAnyStartsAndStopsTheOldOne) {
    scenes::active().add<Probe>("old", true);
    scenes::active().add<Probe>("kept", true).object().keep_across_loads();
    frames();
    taken();
    const SceneEntry target{"Target", [](Scene& scene) { scene.add<Probe>(scenes::active().name()); }};
    // The label takes in the active scene's name, which shows that Target is already active while
    // its companion is built.
    const SceneEntry companion{"Companion", [](Scene& scene) { scene.add<Probe>("with " + scenes::active().name()); }};
    scenes::load("Target", {"Companion"});
    frames();
    EXPECT_THAT(taken(), ElementsAre("old destroy", "Target create", "with Target create", "Target start",
                                     "with Target start", "kept frame"));
    scenes::close("Companion");
    frames();
    scenes::open("Companion");
    scenes::open("Companion");
    frames();
    EXPECT_THAT(taken(), ElementsAre("with Target destroy", "kept frame", "with Target create", "with Target start",
                                     "kept frame"));
}

TEST_F(EngineLifecycle, SequencesRunAtOnceAndWaitWholeFrames) {
    Probe& probe = started_probe();
    // 0.8 seconds are 48 frames: after 47 only the first note is there, and the 48th brings the
    // second. A wait of zero still costs one frame.
    for (const auto& [wait, waited] : {std::pair(seconds(0.8f), 48), {seconds(0), 1}, {end_of_frame(), 1}}) {
        SequenceHandle handle = probe.start(probe.Run(wait, [] {}));
        frames(waited - 1);
        EXPECT_THAT(taken(), ElementsAre("a first"));
        frames();
        handle.stop();
        frames(2);
        EXPECT_THAT(taken(), ElementsAre("a second"));
    }
    probe.start(probe.Nested());
    frames(2);
    EXPECT_THAT(taken(), ElementsAre("a first", "a second", "a third", "a outer"));
}

TEST_F(EngineLifecycle, ASequenceMayHideOrDestroyItsOwnObject) {
    Probe& probe = started_probe();
    // Hiding stops the sequence for good, though the object is shown again at once. The body still
    // runs on to its next co_await, hence a second note but no third.
    probe.start(probe.Run(next_frame(), [&] { probe.hide(), probe.show(); }));
    frames(3);
    EXPECT_THAT(taken(), ElementsAre("a first", "a second"));
    probe.start(probe.Run(next_frame(), [&] { probe.object().destroy(); }));
    frames(3);
    EXPECT_THAT(taken(), ElementsAre("a first", "a second", "a destroy"));
}

TEST_F(EngineLifecycle, AnErrorEndsOnlyItsHandler) {
    Probe& probe = started_probe();
    probe.start(probe.Run(next_frame(), [] { throw std::runtime_error("expected in this test"); }));
    // This call must still come although the sequence throws.
    probe.call_after(0, &Probe::Tick);
    EXPECT_THROW(frames(), std::runtime_error) << "the headless game reports it";
    frames(2);
    EXPECT_THAT(taken(), ElementsAre("a first", "a tick"));
}

TEST_F(EngineLifecycle, RepeatedCallsSurviveHidingUntilCancelled) {
    Probe& probe = started_probe();
    probe.call_every(0, 0.5f, &Probe::Tick);
    probe.hide();
    frames(60);
    // Calls fall due at 0, 0.5 and 1 second, so 60 frames hold three.
    EXPECT_EQ(taken().size(), 3u);
    probe.cancel_call(&Probe::Tick);
    frames(60);
    EXPECT_THAT(taken(), IsEmpty());
}

TEST_F(EngineLifecycle, TweensChainWhileHiddenAndDieWithTheirObject) {
    Object& object = scenes::active().add_object("tweened", {1, 1, 0});
    object.hide();
    tween::shake(object, 0.2f, 5);
    tween::scale(object, 2, 0.1f).then([&] { tween::scale(object, 3, 0.1f).loop(2); });
    // Six frames bring the scale to 2, then two loops of six go to 3 and back: 18 in all.
    frames(18);
    EXPECT_EQ(object.scale, Vec2(2));
    EXPECT_NEAR(glm::distance(object.position, Vec3(1, 1, 0)), 0, 1e-4);
    // The move would finish after six frames, so the ten run below would reach the callback if the
    // tween outlived its object.
    tween::move(object, {}, 0.1f).then([] { FAIL() << "its object is gone"; });
    object.destroy();
    frames(10);
}

TEST_F(EngineLifecycle, ReparentingKeepsTheWorldTransform) {
    Object& parent = scenes::active().add_object("parent", {3, 1, 2});
    parent.mirrored = true;
    parent.rotation = 30;
    parent.scale = Vec2(2);
    Object& arrow = scenes::active().add_object("arrow", {5, 4, 0});
    arrow.rotation = 10;
    // A second point besides the origin, since the position alone would not show a wrong rotation,
    // scale or mirroring.
    const Vec2 tip = arrow.world_transform()(Vec2(1, 1));
    arrow.set_parent(parent);
    EXPECT_NEAR(glm::distance(arrow.world_position(), Vec3(5, 4, 0)), 0, 1e-4);
    EXPECT_NEAR(glm::distance(arrow.world_transform()(Vec2(1, 1)), tip), 0, 1e-4);
    // The arrow is now the parent's child, so this would close a cycle.
    EXPECT_THROW(parent.set_parent(arrow), std::logic_error);
}
