/*
 * Runs the simulated world frame by frame to check contacts and a thrown body, then reads a model
 * with its clip from SVG text and a settings file from TOML. The physics tests build their objects
 * in an empty scene and step it with frames(), while the other two need no scene.
 */
#include <fstream>

#include "engine/anim/model.h"
#include "engine/anim/playhead.h"
#include "engine/host/settings.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "support/game_test.h"

namespace {

// Counts the calls for the beginning and the end of a contact, so a test can compare both totals
// at once.
struct Sensor : Component {
    void OnContact(Object&) override { ++began; }
    void OnContactEnd(Object&) override { ++ended; }
    int began = 0, ended = 0;
};

using Physics = GameTest;

}  // namespace

TEST_F(Physics, ContactsBeginOnceEvenAtBirthAndDoNotEndByDestruction) {
    launch_scene([](Scene&) {});
    Object& body = scenes::active().add<Collider>(Vec2(1), 1u).object();
    scenes::active().add<Collider>(Vec2(1), 2u);
    // All three colliders start at the origin. The last argument limits the sensor to layer 1, so
    // it meets the body but not the collider on layer 2, and one contact is counted, not two.
    auto& sensor = scenes::active().add<Collider>(Vec2(1), 4u, 1u).object().add<Sensor>();
    frames(3);
    EXPECT_EQ(std::pair(sensor.began, sensor.ended), std::pair(1, 0));
    body.position.x = 5;
    frames();
    EXPECT_EQ(&Collider::at({5.4f, 0}, 1)->object(), &body);
    body.position.x = 0;
    frames();
    // Destroying the body takes it out of queries at once, before the next frame, and no end is
    // reported: the one end counted comes from moving it away.
    body.destroy();
    EXPECT_FALSE(Collider::at({}, 1));
    frames(2);
    EXPECT_EQ(std::pair(sensor.began, sensor.ended), std::pair(2, 1));
}

TEST_F(Physics, AThrownBodyStaysWithinItsWallsAndComesToRest) {
    launch_scene([](Scene&) {});
    auto& die = scenes::active().add<RigidBody>(RigidBody::Setup{});
    int strikes = 0;
    die.collided.connect([&] { ++strikes; });
    die.set_kinematic(false);
    die.add_force({200, 200});
    frames(2);
    // A force of 200 gives a speed of 4, so the step divided by the mass is 0.02. It is still 4
    // after two frames, so the force acts for one step and is then used up.
    EXPECT_NEAR(die.velocity().x, 4, 0.01);
    frames(600);
    EXPECT_GT(strikes, 0);
    EXPECT_TRUE(die.at_rest());
    EXPECT_NEAR(die.object().position.y, -4.5, 0.05);
}

TEST(Animation, ModelsHaveBonesTracksAndEvents) {
    const Model model = Model::parse(R"(<svg width="10" height="20" data-origin="5 18">
        <g id="arm" data-parent="body" data-pivot="1 2"><g><path/></g></g><g id="body"><path/></g>
        <metadata>
        clip wave 1 loop
        event 0.25 hit
        arm rotate linear 0:0 0.5:40
        tail x 0:1
        </metadata></svg>)");
    ASSERT_EQ(model.bones.size(), 3u);
    // The arm names the body as its parent although the body comes later in the text, so parents
    // have to be looked up after every bone is read.
    EXPECT_EQ(model.bones[1].parent, 2);
    const Model::Clip& wave = *model.find_clip("wave");
    ASSERT_EQ(wave.tracks.size(), 1u) << "a track for a missing bone is passed over";
    // Halfway between the keys 0:0 and 0.5:40 lies 20; after the last key its value holds to the
    // end of the clip.
    EXPECT_EQ(wave.tracks[0].at(0.25f), 20);
    EXPECT_EQ(wave.tracks[0].at(0.9f), 40);

    for (const auto& [loops, passes] : {std::pair(true, 3), {false, 1}}) {
        Playhead head;
        head.restart(1, loops);
        int passed = 0;
        // Seven steps of 0.4 reach 2.8. Looping over a length of 1, the mark at 0.1 is passed at
        // 0.1, 1.1 and 2.1, three times, though no step lands on it; without looping it is passed
        // once.
        for (int step = 0; step < 7; ++step) head.advance(0.4f), passed += head.passed(0.1f);
        EXPECT_EQ(passed, passes);
    }
}

TEST(Settings, AFaultNamesItsLine) {
    const TempFolder folder;
    const auto file = folder.path() / "settings.toml";
    constexpr std::array<std::string_view, 1> kKnown = {"server"};
    for (const char* bad : {"\nserver = ", "\nsrever = 'x'", "\nserver = 1"}) {
        std::ofstream(file) << bad;
        try {
            settings::load(file, kKnown);
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos) << error.what();
        }
    }
}
