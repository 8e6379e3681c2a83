// Controller time, controller lists, linear controllers and their stored bodies.
#include "tests/support/Streams.h"

#include "animation/Camera.h"
#include "animation/ControlledObj.h"
#include "animation/LinearController.h"
#include "animation/Material.h"
#include "animation/MeshMorph.h"
#include "base/io/Containers.h"
#include "base/io/CopyContext.h"
#include "base/io/SharedRefs.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace tarvo::test {
namespace {

using g::Controller;
using g::ControllerRefs;
using popcap::a3d::Material;

// Checks how a controller turns its caller's time into local time, how an owner runs its list, and
// what survives a write and a read. Time passes from the owner's update to the controllers; a
// linear one looks up its track, or falls back to its default, and hands the value to a setter on
// its target. The tests set public fields directly. Stored bodies are compared with bytes built by
// hand or read back into a second object.
constexpr float inf = std::numeric_limits<float>::infinity();

// Records the times it was updated with.
class Probe : public Controller {
public:
    void update(float t) override {
        seen.push_back(local_time(t));
        targets.push_back(m_target);
    }
    std::vector<float> seen;
    std::vector<io::Object*> targets;
};

TEST(Controller, LocalTimeTable) {
    struct Case {
        std::int32_t loop;
        float from, to, speed, offset, t, expected;
    } cases[] = {
        // Repeat over 0..2.
        {1, 0, 2, 1, 0, 5, 1},
        {1, 0, 2, 1, 0, -0.5f, 1.5f},
        {1, 0, 2, 1, 0, -1001.5f, 0.5f},
        // Ping-pong over 0..2: odd passes run backwards, -1 is odd.
        {2, 0, 2, 1, 0, 1, 1},
        {2, 0, 2, 1, 0, 2.5f, 1.5f},
        {2, 0, 2, 1, 0, 3, 1},
        {2, 0, 2, 1, 0, 4, 0},
        {2, 0, 2, 1, 0, -0.5f, 0.5f},
        {7, 0, 2, 1, 0, -2.5f, 1.5f},
        // Clamp.
        {0, 0, 2, 1, 0, 5, 2},
        {0, 0, 2, 1, 0, -1, 0},
        {0, 5, 2, 1, 0, 3, 2},
        // No end: bounded from below only, whatever the mode.
        {1, 1, inf, 1, 0, 0, 1},
        {2, 1, inf, 1, 0, 7, 7},
        {0, 1, inf, 1, 0, 7, 7},
        // Speed and offset.
        {0, 0, 10, 0, 3, 123, 3},
        {0, 0, 10, -1, 5, 2, 3},
        // An empty range in a looping mode gives its start.
        {1, 3, 3, 1, 0, 8, 3},
        {2, 3, 1, 1, 0, 8, 3},
        // Far negative and far positive times end at once.
        {1, 0, 2, 1, 0, -3e38f, 0},
        {2, 0, 2, 1, 0, 3e38f, 0},
    };
    for (const Case& c : cases) {
        Probe p;
        p.m_loop_mode = c.loop;
        p.m_from = c.from;
        p.m_to = c.to;
        p.m_speed = c.speed;
        p.m_offset = c.offset;
        EXPECT_FLOAT_EQ(p.local_time(c.t), c.expected)
            << "loop " << c.loop << " range " << c.from << ".." << c.to << " t " << c.t;
        EXPECT_FLOAT_EQ(p.m_local_time, c.expected);
    }
}

// While disabled, local_time returns the stored time and leaves it alone: 0 before any enabled
// call, then 4 even when asked for 7.
TEST(Controller, DisabledKeepsItsLastLocalTime) {
    Probe p;
    p.m_loop_mode = 0;
    p.m_to = 10;
    p.m_enabled = false;
    EXPECT_EQ(p.local_time(4), 0);
    p.m_enabled = true;
    EXPECT_EQ(p.local_time(4), 4);
    p.m_enabled = false;
    EXPECT_EQ(p.local_time(7), 4);
}

// Builds the 28 bytes of the current body. Offset comes before speed here, the reverse of the time
// table's columns, and both are floats, so a swap would compile.
std::string body_v2(bool enabled, bool drop, std::int32_t loop, float from, float to, float offset,
                    float speed) {
    return u16(0xFF02) + u8(enabled) + u8(drop) + le32(0) + le32(loop) + f32(from) + f32(to) +
           f32(offset) + f32(speed);
}

TEST(Controller, WritesTheCurrentBody) {
    Probe p;
    p.m_loop_mode = 2;
    p.m_from = 1;
    p.m_offset = 0.5f;
    p.m_speed = 2;
    MemoryStreams streams;
    p.write(*streams.out);
    EXPECT_EQ(streams.bytes(), body_v2(true, false, 2, 1, inf, 0.5f, 2));
}

// The 0xFF01 form has no drop byte and reads as not dropped, although the probe starts with that
// flag on. The 0xFF00 and unmarked forms change only the enabled flag among the fields checked, so
// the probe's other values stay. In the unmarked form 3 counts as true.
TEST(Controller, OlderBodiesReadAsTheNewest) {
    struct Case {
        std::string bytes;
        bool enabled, drop;
        std::int32_t loop;
        float from, to;
    } cases[] = {
        {body_v2(false, true, 0, 1, 4, 0.5f, 2), false, true, 0, 1, 4},
        {u16(0xFF01) + u8(0) + le32(0) + le32(0) + f32(1) + f32(4) + f32(0.5f) + f32(2), false,
         false, 0, 1, 4},
        // Older bodies keep the fields they lack.
        {u16(0xFF00) + le32(0) + le32(0), false, true, 5, 7, 8},
        // No marker: the first two bytes begin the int32 enabled flag.
        {le32(0) + le32(0), false, true, 5, 7, 8},
        {le32(3) + le32(0), true, true, 5, 7, 8},
    };
    for (const Case& c : cases) {
        Probe p;
        p.m_drop = true;
        p.m_loop_mode = 5;
        p.m_from = 7;
        p.m_to = 8;
        ByteStream in(c.bytes);
        p.read(*in);
        EXPECT_TRUE(in->good());
        // The body must be consumed to its last byte, since in a longer stream the next object
        // starts there. In the unmarked form the two bytes examined as a marker belong to the
        // flag.
        EXPECT_EQ(in->tellg(), std::streampos(std::streamoff(c.bytes.size())));
        EXPECT_EQ(p.m_enabled, c.enabled);
        EXPECT_EQ(p.m_drop, c.drop);
        EXPECT_EQ(p.m_loop_mode, c.loop);
        EXPECT_EQ(p.m_from, c.from);
        EXPECT_EQ(p.m_to, c.to);
    }
}

// The list starts as first, empty, dropped, last. One update takes out the dropped entry but
// leaves the empty slot, so removing first afterwards puts last at index 1. The list owns the
// probes: a raw pointer must not be used once its entry is gone.
TEST(ControlledObj, UpdatesInOrderDropsAndSkipsEmpty) {
    g::ControlledObj owner;
    auto* first = new Probe;
    auto* dropped = new Probe;
    auto* last = new Probe;
    dropped->m_drop = true;
    owner.add_controller(ControllerRefs(first));
    owner.add_controller(ControllerRefs());
    owner.add_controller(ControllerRefs(dropped));
    EXPECT_EQ(owner.add_controller(ControllerRefs(last)), 3u);
    // Cleared so that the recorded target can only come from the update, which sets it before
    // calling the controller.
    first->m_target = nullptr;
    owner.update(0.5f);
    EXPECT_EQ(owner.m_controllers.size(), 3u);
    EXPECT_EQ(first->seen, std::vector<float>{0.5f});
    EXPECT_EQ(first->targets, std::vector<io::Object*>{&owner});
    EXPECT_EQ(last->seen, std::vector<float>{0.5f});
    owner.remove_controller(first);
    EXPECT_EQ(owner.m_controllers.size(), 2u);
    EXPECT_EQ(owner.m_controllers[1].get(), last);
}

using AlphaController = g::MethodLinearController<Material, float, &Material::set_alpha>;
using DiffuseController =
    g::MethodLinearController<Material, g::RgbaF, &Material::set_diffuse_color>;
using FloatTrack = g::LinearInterpolator<g::LinearKey<float>>;

// A key is its value, then its time: this track rises from 0 at time begin to 1 at time end.
// Inserting keys directly does not maintain the track's range, so both ends are set by hand,
// exactly as given, even when begin is the later.
Refs<FloatTrack> ramp(float begin, float end) {
    Refs<FloatTrack> track(new FloatTrack);
    track->m_keys.insert({0, begin});
    track->m_keys.insert({1, end});
    track->m_begin_time = begin;
    track->m_end_time = end;
    return track;
}

TEST(LinearController, AppliesTrackOrDefault) {
    Material material;
    Refs<Controller> alpha(new AlphaController);
    auto* controller = static_cast<AlphaController*>(alpha.get());
    controller->m_default_value = 0.5f;
    material.add_controller(alpha);
    for (float t : {-3.0f, 0.0f, 2.0f}) {
        material.set_alpha(9);
        material.update(t);
        EXPECT_EQ(material.alpha(), 0.5f);
    }
    // A track without keys also gives way to the default.
    controller->m_interpolator.reset(new FloatTrack);
    material.update(1);
    EXPECT_EQ(material.alpha(), 0.5f);
    controller->m_interpolator = ramp(0, 1);
    controller->m_loop_mode = 0;
    controller->m_to = 1;
    material.update(0.25f);
    EXPECT_FLOAT_EQ(material.alpha(), 0.25f);
    // A disabled controller applies nothing, neither its track's value nor its default, so the 9
    // set by hand survives.
    controller->m_enabled = false;
    material.set_alpha(9);
    material.update(0.5f);
    EXPECT_EQ(material.alpha(), 9);
}

TEST(LinearController, DiffuseColourPassesAllFourComponents) {
    g::RgbaF seen;
    struct Catch : g::LinearController<g::RgbaF> {
        g::RgbaF* out = nullptr;
        void apply(g::RgbaF v) override { *out = v; }
    } c;
    c.out = &seen;
    c.m_default_value = {0.1f, 0.2f, 0.3f, 0.4f};
    c.update(0);
    EXPECT_EQ(seen.a, 0.4f);
    Material material;
    // Components come back as rounded bytes: 0.5 * 255 = 127.5 gives 128. The alpha reads 255
    // although 0.25 was passed in.
    material.set_diffuse_color({1, 0.5f, 0, 0.25f});
    EXPECT_EQ(material.diffuse_color(), Sexy::Color(255, 128, 0, 255));
}

// Reading replaces the range with the track's begin and end times. The last row shows that these
// are not worked out from the keys: the keys lie at -1 and 1, yet the range starts at 1, and the
// end of -1 comes back as 0.
TEST(LinearController, RangeAfterReading) {
    struct Case {
        bool track;
        float begin, end, from, to;
    } cases[] = {
        {false, 0, 0, std::numeric_limits<float>::max(), 0},
        {true, -2, 5, -2, 5},
        {true, 1, -1, 1, 0},
    };
    for (const Case& c : cases) {
        AlphaController written;
        written.m_default_value = 0.5f;
        if (c.track)
            written.m_interpolator = ramp(c.begin, c.end);
        MemoryStreams streams;
        written.write(*streams.out);
        AlphaController back;
        back.read(streams.reader());
        EXPECT_EQ(back.m_from, c.from);
        EXPECT_EQ(back.m_to, c.to);
        EXPECT_EQ(back.m_default_value, 0.5f);
    }
}

TEST(LinearController, SharedTrackStaysSharedAfterReading) {
    Material material;
    auto* one = new AlphaController;
    auto* two = new AlphaController;
    one->m_interpolator = ramp(0, 1);
    two->m_interpolator = one->m_interpolator;
    material.add_controller(ControllerRefs(one));
    material.add_controller(ControllerRefs(two));
    MemoryStreams streams;
    material.write(*streams.out);

    Material back;
    back.read(streams.reader());
    // The reader goes first, so that the count of 2 below is the two controllers' references
    // alone.
    streams.in.reset();
    ASSERT_EQ(back.m_controllers.size(), 2u);
    auto* a = dynamic_cast<AlphaController*>(back.m_controllers[0].get());
    auto* b = dynamic_cast<AlphaController*>(back.m_controllers[1].get());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->m_interpolator.get(), b->m_interpolator.get());
    EXPECT_EQ(a->m_interpolator.use_count(), 2);
    back.update(0.5f);
    EXPECT_FLOAT_EQ(back.alpha(), 0.5f);
}

// Reading adds to the list already there, so the stored controller lands at index 1. The update
// removes it without applying it: had it run after the kept one, alpha would end at 0.25.
TEST(ControlledObj, ReadingAppendsAndDropsAtFirstUpdate) {
    Material written;
    auto* dropped = new AlphaController;
    dropped->m_drop = true;
    dropped->m_default_value = 0.25f;
    written.add_controller(ControllerRefs(dropped));
    MemoryStreams streams;
    written.write(*streams.out);

    Material back;
    back.add_controller(ControllerRefs(new AlphaController));
    back.read(streams.reader());
    ASSERT_EQ(back.m_controllers.size(), 2u);
    EXPECT_TRUE(back.m_controllers[1]->m_drop);
    back.set_alpha(0.75f);
    back.update(0);
    EXPECT_EQ(back.m_controllers.size(), 1u);
    EXPECT_EQ(back.alpha(), 0.0f); // the kept controller's default
}

TEST(ControlledObj, ControllerStoredTwiceIsOwnedOnce) {
    // Assignment shares the controller objects; both lists in one stream share them again.
    Material a;
    a.add_controller(ControllerRefs(new AlphaController));
    Material b;
    b = a;
    MemoryStreams streams;
    a.write(*streams.out);
    b.write(*streams.out);
    Material ra, rb;
    // Both materials must use the same reader, which lets the second list find the controller
    // already created for the first.
    io::IStream& in = streams.reader();
    ra.read(in);
    rb.read(in);
    EXPECT_TRUE(in.good());
    streams.in.reset();
    ASSERT_EQ(rb.m_controllers.size(), 1u);
    EXPECT_EQ(ra.m_controllers[0].get(), rb.m_controllers[0].get());
    EXPECT_EQ(ra.m_controllers[0].use_count(), 2);
}

// Copy construction clones controllers, where assignment shares them. An object listed twice is
// cloned once, and each clone is aimed at the matching part of the copy; a target left on the
// original would animate the wrong material.
TEST(ControlledObj, CopyClonesControllersOntoTheCopy) {
    Material material;
    auto* alpha = new AlphaController;
    alpha->m_interpolator = ramp(0, 1);
    material.add_controller(ControllerRefs(alpha));
    material.add_controller(material.m_controllers[0]); // reached twice
    material.first_map().add_controller(ControllerRefs(new AlphaController));

    Material copy(material);
    ASSERT_EQ(copy.m_controllers.size(), 2u);
    EXPECT_NE(copy.m_controllers[0].get(), alpha);
    EXPECT_EQ(copy.m_controllers[0].get(), copy.m_controllers[1].get());
    EXPECT_EQ(copy.m_controllers[0]->m_target, &copy);
    EXPECT_EQ(copy.first_map().m_controllers[0]->m_target, &copy.first_map());
    // The track is shared, not copied.
    EXPECT_EQ(static_cast<AlphaController*>(copy.m_controllers[0].get())->m_interpolator.get(),
              alpha->m_interpolator.get());
}

TEST(LinearController, MorphAndCameraSetters) {
    popcap::a3d::MeshMorph morph;
    auto* time = new g::MethodLinearController<popcap::a3d::MeshMorph, float,
                                               &popcap::a3d::MeshMorph::set_morph_time>;
    time->m_default_value = 0.75f;
    morph.add_controller(ControllerRefs(time));
    morph.update(0);
    EXPECT_EQ(morph.morph_time(), 0.75f);

    popcap::a3d::Camera camera;
    // The second angle follows from the fov: 1 gives 0.67.
    camera.set_fov(1);
    EXPECT_FLOAT_EQ(camera.second_angle(), 0.67f);
}

} // namespace
} // namespace tarvo::test
