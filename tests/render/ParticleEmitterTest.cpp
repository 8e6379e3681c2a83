// The emitter's stepping: the emission count carries its fraction over, fixed steps drop the
// surplus, particles move by their velocity per step and dead ones give their slot to the last.
#include "render/ParticleEmitter.h"

#include "platform/os/Random.h"
#include "platform/sexy/graphics/Graphics.h"
#include "tests/support/Pixels.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using namespace tarvo::popcap;

// The tests below start from these settings and change only what they study. Equal minimum and
// maximum take the spread out of the life, and equal start and end values keep size and colour
// constant as a particle ages. A life of 100 outlasts the few seconds that the counting tests step
// through.
ParticleSettings plain_settings() {
    ParticleSettings s;
    s.m_rate = 10;
    s.m_emitter_life = -1;
    s.m_life_min = s.m_life_max = 100;
    s.m_size_start = s.m_size_end = 1;
    s.m_color_start = s.m_color_end = {1, 1, 1, 1};
    return s;
}

// Each step adds 10 * 0.05 = 0.5 to the emission count. The whole part becomes particles and the
// rest waits, so the total rises on steps 2, 4 and 6. Dropping the fraction would leave the count
// at 0 for good.
TEST(ParticleEmitter, RateTenAtTwentiethsEmitsOnEverySecondStep) {
    ParticleEmitter e(plain_settings(), 0);
    e.start();
    std::vector<int> counts;
    for (int i = 0; i < 6; ++i) {
        e.update(0.05f);
        counts.push_back(e.particle_count());
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 1, 2, 2, 3}));
}

TEST(ParticleEmitter, FixedStepsMakeAtMostOneStepPerUpdate) {
    ParticleSettings s = plain_settings();
    s.m_rate = 30; // one particle per 1/30 s step
    ParticleEmitter e(s, 30);
    e.start();
    e.update(0.11f);
    EXPECT_EQ(e.particle_count(), 1) << "three steps' time, one step made, the rest dropped";
    // Had the surplus been kept, 0.11 - 0.033 = 0.077 s would still be waiting and this update
    // would make another step. The unchanged count shows that it was not.
    e.update(0.01f);
    EXPECT_EQ(e.particle_count(), 1);
    // The last two updates alone bring 0.01 + 0.03 = 0.04 s, which is past the 0.033 s of one
    // step, so the second particle is due now.
    e.update(0.03f);
    EXPECT_EQ(e.particle_count(), 2);
}

TEST(ParticleEmitter, EndlessNeverStopsAndAFiniteOneStopsButStillSteps) {
    ParticleEmitter endless(plain_settings(), 0);
    endless.start();
    for (int i = 0; i < 100; ++i)
        endless.update(1);
    EXPECT_TRUE(endless.is_active());

    ParticleSettings s = plain_settings();
    s.m_emitter_life = 0.1f;
    ParticleEmitter finite(s, 0);
    EXPECT_FALSE(finite.is_active()) << "stopped when made";
    finite.start();
    finite.update(0.05f);
    EXPECT_TRUE(finite.is_active());
    // The emitter's age goes from 0.05 to 0.15 and passes its life of 0.1, which ends the
    // emission.
    finite.update(0.1f);
    EXPECT_FALSE(finite.is_active());
    // The count is read after the stop, so its size doesn't matter. At rate 10, another 0.1 s of
    // emission would add one particle and show up in the comparison.
    const int live = finite.particle_count();
    finite.update(0.1f);
    EXPECT_EQ(finite.particle_count(), live) << "no more emission, the live ones stay";
}

// Screen y grows downwards, so up is (0, -1). The angle turns clockwise from there, which puts
// half pi at (1, 0).
TEST(ParticleEmitter, DirectionZeroGoesUpAndHalfPiGoesRight) {
    struct Case {
        float direction;
        float dx, dy;
    } cases[] = {{0, 0, -1}, {3.14159265f / 2, 1, 0}};
    for (const Case& c : cases) {
        ParticleSettings s = plain_settings();
        s.m_rate = 1;
        s.m_direction = c.direction;
        s.m_speed_min = s.m_speed_max = 1;
        ParticleEmitter e(s, 0);
        e.start();
        e.update(1);
        ASSERT_EQ(e.particle_count(), 1);
        // This has to be a copy, because the next update moves the particle in its slot. Comparing
        // the difference also keeps the place of emission out of the result.
        const Particle before = e.particle(0);
        e.stop();
        // The step lasts only 0.001 s, yet the particle must move a full unit at speed 1. Scaling
        // the velocity by the elapsed time would give 0.001 and fail.
        e.update(0.001f);
        EXPECT_NEAR(e.particle(0).x - before.x, c.dx, 1e-4) << c.direction;
        EXPECT_NEAR(e.particle(0).y - before.y, c.dy, 1e-4) << c.direction;
    }
}

TEST(ParticleEmitter, ADeadParticleTakesTheLastOneIntoItsSlot) {
    ParticleSettings s = plain_settings();
    s.m_rate = 1;
    ParticleEmitter e(s, 0);
    e.start();
    s.m_life_min = s.m_life_max = 1.5f;
    // Settings replaced while the emitter runs apply to particles emitted from then on. Particle 0
    // keeps its 1.5 s when the life is raised to 100 below.
    e.set_settings(s);
    e.update(1); // particle 0, life 1.5
    s.m_life_min = s.m_life_max = 100;
    e.set_settings(s);
    e.update(1); // particle 1, long-lived; particle 0 is now 1 s old
    ASSERT_EQ(e.particle_count(), 2);
    // Read before the next update, since this particle changes its slot there.
    const float age_of_second = e.particle(1).age;
    e.stop();
    // Particle 0 reaches 2 s, past its 1.5, and is removed. The particle from slot 1 moves into
    // slot 0, which must be visited again: a loop that went straight on to the next index would
    // leave the moved one a step behind.
    e.update(1);
    ASSERT_EQ(e.particle_count(), 1);
    EXPECT_FLOAT_EQ(e.particle(0).life, 100);
    EXPECT_FLOAT_EQ(e.particle(0).age, age_of_second + 1) << "stepped in the same pass";
}

TEST(ParticleEmitter, StopWithClearDropsEverythingAndRestartEmitsAtTheNewPlace) {
    ParticleEmitter e(plain_settings(), 0);
    e.start();
    e.update(1);
    EXPECT_EQ(e.particle_count(), 10);
    e.stop(true);
    EXPECT_EQ(e.particle_count(), 0);
    // No start() is needed after this call, as it sets the emitter going as well as moving it.
    e.restart_at(100, 200);
    e.update(0.1f);
    ASSERT_EQ(e.particle_count(), 1);
    // A particle may appear up to 2 units from the emitter on each axis, and the extra 0.01 allows
    // for rounding.
    EXPECT_NEAR(e.particle(0).x, 100, 2.01);
    EXPECT_NEAR(e.particle(0).y, 200, 2.01);
}

TEST(ParticleSettings, TheFileScalesItsSpeedsByAHundredAndAMissingFileGivesZeroColours) {
    unsigned char bytes[ParticleSettings::file_size] = {};
    // The values go in by memcpy because a byte buffer promises no alignment for a float.
    auto put = [&](int at, float f) { std::memcpy(bytes + at, &f, 4); };
    const std::int32_t rate = 25;
    std::memcpy(bytes + 4, &rate, 4);
    put(8, -1);
    put(32, 150);  // speed min
    put(60, -200); // tangential max
    put(64, 0.5f);
    put(100, 0.75f); // colour start alpha
    bytes[28] = 1;
    tarvo::test::TempFolder folder;
    // The length is passed explicitly because the data holds zero bytes. Its very first byte is
    // zero, so a string built from the pointer alone would be empty.
    folder.write("p.psi", std::string(reinterpret_cast<char*>(bytes), sizeof bytes));
    int image_stand_in = 0;
    // The pointer is only stored and compared, so no real image is needed. It must not be drawn or
    // read through.
    auto* image = reinterpret_cast<Sexy::Image*>(&image_stand_in);
    const ParticleSettings s = load_particle_settings(folder / "p.psi", image);
    EXPECT_EQ(s.m_rate, 25);
    EXPECT_EQ(s.m_emitter_life, -1);
    // The speeds are divided by 100, so 150 gives 1.5 and -200 gives -2. The size and the colour
    // are taken as they stand.
    EXPECT_FLOAT_EQ(s.m_speed_min, 1.5f);
    EXPECT_FLOAT_EQ(s.m_tangential_max, -2.0f);
    EXPECT_FLOAT_EQ(s.m_size_start, 0.5f);
    EXPECT_FLOAT_EQ(s.m_color_start[3], 0.75f);
    EXPECT_TRUE(s.m_relative);
    EXPECT_EQ(s.m_image, image);

    // The image passed in is not kept when the file can't be read, so a null m_image marks the
    // failed load.
    const ParticleSettings missing = load_particle_settings(folder / "none.psi", image);
    EXPECT_EQ(missing.m_image, nullptr);
    EXPECT_EQ(missing.m_color_start, (std::array<float, 4>{}));
    EXPECT_EQ(missing.m_color_end, (std::array<float, 4>{}));
}

} // namespace

namespace {

TEST(ParticleEmitter, ACopyKeepsTheParticlesButNotTheAdditiveFlag) {
    tarvo::popcap::ParticleEmitter e(plain_settings(), 0);
    e.m_additive = true;
    e.start();
    e.update(1);
    const tarvo::popcap::ParticleEmitter copy(e);
    EXPECT_FALSE(copy.m_additive);
    EXPECT_EQ(copy.particle_count(), 10);
    // Comparing one particle's position shows that the particle data came across, and not just the
    // count.
    EXPECT_FLOAT_EQ(copy.particle(3).x, e.particle(3).x);
}

TEST(ParticleEmitter, DrawsEachParticleInItsColourAndGivesTheGraphicsBack) {
    auto image = tarvo::test::filled_image(1, 1, 0xFFFFFFFF);
    tarvo::popcap::ParticleSettings s = plain_settings();
    s.m_image = image.get();
    s.m_color_start = s.m_color_end = {1, 0, 0, 1};
    tarvo::popcap::ParticleEmitter e(s, 0);
    // With an offset of up to 2 units, the particle lies between 2 and 6 on both axes, well inside
    // the 10 by 10 target.
    e.restart_at(4, 4);
    e.update(0.1f);
    ASSERT_EQ(e.particle_count(), 1);
    e.m_offset_x = 0.5f;
    auto dest = tarvo::test::filled_image(10, 10, 0);
    Sexy::Graphics g(dest.get());
    // An unusual colour, so that the check after drawing can tell a restored colour from a default
    // or from the particle's own red.
    g.SetColor(Sexy::Color(1, 2, 3, 4));
    e.draw(&g);
    // The exact pixels depend on where the particle appeared, so the whole target is searched for
    // its strongest red, held in bits 16 to 23.
    std::uint32_t red = 0;
    for (std::uint32_t p : dest->bits_held())
        red = std::max(red, (p >> 16) & 0xFF);
    EXPECT_GT(red, 0u);
    EXPECT_EQ(g.GetColor(), Sexy::Color(1, 2, 3, 4));
    EXPECT_EQ(g.GetDrawMode(), Sexy::Graphics::DRAWMODE_NORMAL);
}

// A damaged settings file can give colour channels far past 0..1, or not numbers at all: a
// huge one draws as full, one that is no number as none.
TEST(ParticleEmitter, ColoursPastTheIntRangeDrawAsFullAndNotANumberAsNone) {
    // Converting a float outside the int range is undefined in C++, so a channel has to be limited
    // before it is converted. A NaN fails every ordered comparison, so a plain pair of range
    // checks would let it through.
    const struct {
        float red;
        bool drawn;
    } cases[] = {{1e30f, true}, {-1e30f, false}, {std::nanf(""), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.red);
        auto image = tarvo::test::filled_image(1, 1, 0xFFFFFFFF);
        tarvo::popcap::ParticleSettings s = plain_settings();
        s.m_image = image.get();
        s.m_color_start = s.m_color_end = {c.red, 0, 0, 1};
        tarvo::popcap::ParticleEmitter e(s, 0);
        e.restart_at(4, 4);
        e.update(0.1f);
        ASSERT_EQ(e.particle_count(), 1);
        auto dest = tarvo::test::filled_image(10, 10, 0);
        Sexy::Graphics g(dest.get());
        e.draw(&g);
        std::uint32_t red = 0;
        for (std::uint32_t p : dest->bits_held())
            red = std::max(red, (p >> 16) & 0xFF);
        // Full red must be exactly 255. A value that wrapped round instead of being limited could
        // still be above zero.
        EXPECT_EQ(red, c.drawn ? 255u : 0u);
    }
}

} // namespace
