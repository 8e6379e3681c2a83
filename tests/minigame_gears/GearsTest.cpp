// The gears and their game on the harness: the glide onto an axis with its speed profile and
// opacity, the end gears that stay, the turning train with its engagement and ratio, the
// attach rules (first passing axis, pins, jams, loops), the column of loose gears, completion,
// the still train of a zero driving speed, and the picture as drawn.
#include "tests/minigame_gears/GearsFixture.h"

#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/FakeSkinResources.h"

#include <cmath>

namespace tarvo::test {
namespace {

using gears::Gear;
using gears::Gears;

constexpr float pi = 3.1415927f;

// Angle differences taken across the wrap at 2 pi.
float turned(float from, float to) {
    float d = to - from;
    while (d > pi)
        d -= 2 * pi;
    while (d < -pi)
        d += 2 * pi;
    return d;
}

class GearsTest : public GearsFixture {};

TEST_F(GearsTest, ADroppedGearGlidesAcceleratingThenBrakingAndLandsExactlyOnTheAxis) {
    Gears& game = begin({{"ends/start@speed", "0"}});
    Gear& g = small(0);
    drag(g, 188, 300); // 12 px short of axis 3, 38 from axis 2: only axis 3 is in reach
    ASSERT_EQ(g.state(), Gear::attaching);
    EXPECT_EQ(game.axis_of(g), 3);
    EXPECT_EQ(played_count("element_release_attaching"), 1u);
    EXPECT_EQ(tutor_postpones, 1);

    std::vector<float> speeds;
    std::vector<float> alphas;
    while (g.state() == Gear::attaching && speeds.size() < 300) {
        frame();
        speeds.push_back(g.speed());
        alphas.push_back(g.alpha());
    }
    ASSERT_TRUE(g.is_attached());
    EXPECT_EQ(g.progress(), 1.0f);
    EXPECT_EQ(g.position().x, 200.0f) << "exactly on the axis";
    EXPECT_EQ(g.position().y, 300.0f);
    const auto top = std::max_element(speeds.begin(), speeds.end()) - speeds.begin();
    EXPECT_GT(top, 0) << "accelerates first";
    EXPECT_LT(top, std::ptrdiff_t(speeds.size()) - 1) << "then brakes";
    EXPECT_GT(speeds[std::size_t(top)], speeds.front());
    EXPECT_LT(speeds[speeds.size() - 2], speeds[std::size_t(top)]);
    EXPECT_GT(alphas.front(), 100.0f);
    EXPECT_LT(alphas.front(), 160.0f) << "starts near alpha_min";
    EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end()));
    EXPECT_EQ(alphas.back(), 255.0f);
}

TEST_F(GearsTest, WithoutBackAccelerationTheGlideNeverBrakesAndArrivesAtTopSpeed) {
    begin({{"gear_attach@back_acceleration", "0"}, {"gear_attach@speed_max", "2"}});
    Gear& g = small(0);
    drag(g, 188, 300);
    std::vector<float> speeds;
    while (g.state() == Gear::attaching && speeds.size() < 300) {
        frame();
        speeds.push_back(g.speed());
    }
    ASSERT_TRUE(g.is_attached());
    EXPECT_TRUE(std::is_sorted(speeds.begin(), speeds.end()));
    EXPECT_EQ(speeds.back(), 2.0f);
    EXPECT_EQ(g.position().x, 200.0f);
}

TEST_F(GearsTest, GrabbingAnEndGearOnlyPlaysItsCatchSound) {
    begin();
    for (std::size_t end = 0; end < 2; ++end) {
        Gear& g = gear(end);
        const math::Point2<float> at = g.position();
        move(int(at.x), int(at.y));
        press_select();
        frame();
        release_select();
        frame();
        EXPECT_TRUE(g.is_attached()) << end;
        EXPECT_FALSE(g.held()) << end;
        EXPECT_EQ(g.position().x, at.x) << end;
    }
    EXPECT_EQ(played_count("element_catch_attached"), 2u);
    EXPECT_EQ(played_count("element_catch_free"), 0u);
    EXPECT_EQ(played_count("element_release"), 0u);
}

TEST_F(GearsTest, AGearThatJoinsTheTrainSnapsOnceIntoMeshThenTurnsAtTheToothRatio) {
    Gears& game = begin();
    Gear& driver = gear(0);
    Gear& b = big();
    drag(b, 100, 362); // below the start, within reach of axis 5 (100, 370)
    settle(b);
    ASSERT_EQ(game.axis_of(b), 5);
    ASSERT_TRUE(b.is_attached());
    ASSERT_TRUE(game.is_driven(b));

    // The driver sweeps its wanted offset over the big gear's gap: one snap, one sound.
    std::size_t frames = 0;
    while (!b.links().is_connected(&driver) && frames++ < 600)
        frame();
    ASSERT_TRUE(b.links().is_connected(&driver));
    EXPECT_EQ(played_count("gears_connected"), 1u);
    EXPECT_NEAR(turned(gears::gap_offset(driver, b, driver.position()),
                       gears::mesh_offset(driver, b, driver.position(), driver.angle())),
                0.0f, 1e-4f)
        << "the gap faces the driver's tooth";

    for (int n = 0; n < 30; ++n) {
        const float driver_before = driver.angle();
        const float before = b.angle();
        frame();
        EXPECT_NEAR(turned(before, b.angle()), -0.5f * turned(driver_before, driver.angle()),
                    1e-4f);
    }
    EXPECT_EQ(played_count("gears_connected"), 1u) << "engaged once";

    // A chain on: start, s on axis 2, t on axis 3; t engages with s.
    Gear& s = small(0);
    Gear& t = small(1);
    drag(s, 150, 300);
    settle(s);
    drag(t, 200, 300);
    settle(t);
    for (int n = 0; n < 600 && !t.links().is_connected(&s); ++n)
        frame();
    ASSERT_TRUE(t.links().is_connected(&s));
    // Lifted, s moves: t's record of it goes at the next update, so engagement starts afresh.
    const std::size_t records = t.links().size();
    move(int(s.position().x), int(s.position().y + 12));
    press_select();
    frame();
    EXPECT_EQ(s.state(), Gear::detaching);
    EXPECT_FALSE(t.links().is_connected(&s));
    EXPECT_EQ(t.links().size(), records - 1) << "t keeps its record of the finish gear only";
}

TEST_F(GearsTest, ADropInReachOfTwoFreeAxesTakesTheLowerIndexedOneThatPassesTheRules) {
    Gears& game = begin();
    drag(small(0), 178, 300); // 28 from axis 2, 22 from axis 3
    EXPECT_EQ(game.axis_of(small(0)), 2);

    // Axis 3 now hides nothing but is too close to the big gear's pin at 4? No: it meshes.
    // A big gear dropped near axis 3 would jam into the gear on axis 2 (40 + 20 + 6 > 50).
    drag(big(), 200, 300);
    EXPECT_TRUE(big().is_free());
    EXPECT_EQ(game.axis_of(big()), -1);
}

TEST_F(GearsTest, AGearThatWouldCloseALoopIsRefusedAndStaysWhereItWasDropped) {
    Gears& game = begin();
    drag(small(0), 150, 300);
    settle(small(0));
    ASSERT_EQ(game.axis_of(small(0)), 2);
    drag(small(1), 125, 262); // axis 4 meshes with the start gear and with the gear on 2
    EXPECT_TRUE(small(1).is_free());
    EXPECT_FALSE(small(1).held());
    EXPECT_NEAR(small(1).position().x, 125.0f, 1);
    EXPECT_NEAR(small(1).position().y, 262.0f, 1);
    EXPECT_EQ(played_count("element_release_free"), 1u);
    EXPECT_EQ(game.find_attach_axis(small(1)), -1);
}

TEST_F(GearsTest, LooseGearsHangInOneColumnLargestFirst) {
    // Outer radii 30 (n 12) twice and 20 (n 7) once in a field from y 100 to 500.
    Gears& game = begin({{"gears/gear0@n", "12"},
                         {"gears/gear1@n", "7"},
                         {"gears/gear1@num", "1"},
                         {"gears/gear0@num", "2"},
                         {"game_field@min", "600.7;100"},
                         {"game_field@max", "800;500"}});
    ASSERT_EQ(game.gears().size(), 5u);
    const float ys[] = {130, 305, 480};
    const int kinds[] = {0, 0, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(gear(std::size_t(2 + i)).position().y, ys[i], 1e-3f) << i;
        EXPECT_EQ(gear(std::size_t(2 + i)).position().x, 700.0f) << i;
        EXPECT_EQ(gear(std::size_t(2 + i)).kind(), kinds[i]) << i;
    }
}

TEST_F(GearsTest, EndsAdjacentInTheSettingsCompleteAtOnce) {
    EXPECT_TRUE(begin({{"points@point1", "148;300"}, {"points@point2", "-"}}).is_complete());
}

TEST_F(GearsTest, GearsDraggedOntoTheFreeAxesCompleteTheChain) {
    Gears& game = begin();
    EXPECT_FALSE(game.is_complete());
    drag(small(0), 150, 300);
    EXPECT_FALSE(game.is_complete());
    drag(small(1), 200, 300);
    EXPECT_TRUE(game.is_complete()) << "complete while the last gear still glides";
    play(2);
    const float before = gear(1).angle();
    play(0.5f);
    EXPECT_GT(std::fabs(turned(before, gear(1).angle())), 0.1f) << "the finish gear turns";
}

TEST_F(GearsTest, WithADrivingSpeedOf0NoGearTurnsAndArrivalsTurnTheirNeighboursIntoMesh) {
    Gears& game = begin({{"ends/start@speed", "0"}});
    Gear& start = gear(0);
    drag(small(0), 150, 300);
    settle(small(0));
    EXPECT_FALSE(game.is_driven(start));
    EXPECT_FALSE(game.is_driven(small(0)));
    EXPECT_NEAR(turned(gears::gap_offset(small(0), start, {150, 300}),
                       gears::mesh_offset(small(0), start, {150, 300}, small(0).angle())),
                0.0f, 1e-4f)
        << "the start gear was turned to mesh with the arrival";
    EXPECT_TRUE(start.links().is_connected(&small(0)));
    const float angles[] = {start.angle(), small(0).angle(), gear(1).angle()};
    play(1);
    EXPECT_EQ(start.angle(), angles[0]);
    EXPECT_EQ(small(0).angle(), angles[1]);
    EXPECT_EQ(gear(1).angle(), angles[2]);
}

// A font that draws each text as a filled box, so that the label shows.
class BoxFont : public FixedFont {
public:
    BoxFont() : FixedFont(6, 10) {}
    void DrawString(Sexy::Graphics* g, int x, int y, const std::wstring& text,
                    const Sexy::Color& colour, const Sexy::Rect&) override {
        g->SetColor(colour);
        g->FillRect(x, y - 10, int(text.size()) * 6, 10);
    }
};

// Whitish pixels of the last draw in the ring between radii 25 and 26.5 around a centre: the
// gear pictures stop at 24 (their white marker well inside), the tooth outlines reach 26.
int white_in_ring(const std::function<std::uint32_t(int, int)>& pixel, math::Point2<float> c) {
    int n = 0;
    for (int y = int(c.y) - 28; y <= int(c.y) + 28; ++y)
        for (int x = int(c.x) - 28; x <= int(c.x) + 28; ++x) {
            const float d = std::hypot(float(x) - c.x, float(y) - c.y);
            const std::uint32_t p = pixel(x, y);
            if (d >= 25 && d <= 26.5f && ((p >> 16) & 0xFF) > 0xC0 && ((p >> 8) & 0xFF) > 0xC0)
                ++n;
        }
    return n;
}

TEST_F(GearsTest, TheDrawShowsAxesTheTurningChainLooseGearsTheLabelAndTheToothOutlines) {
    write_image("gears/border", 900, 600, [](int, int y) { return y >= 580 ? border_colour : 0u; });
    BoxFont font;
    resources.fonts["DebugFont"] = &font;
    Gears& game = begin({{"@game_field_border", "gears/border"}});
    const auto pixel = [this](int x, int y) { return drawn(x, y); };
    draw(900, 600);
    EXPECT_EQ(drawn(2, 5), 0u) << "no label without cheating";
    EXPECT_EQ(drawn(196, 296), axis_colour) << "a free axis no gear could go to";
    EXPECT_EQ(drawn(90, 300), small_colour) << "the start gear on its axis";
    EXPECT_EQ(drawn(700, 146), big_colour) << "the loose big gear";
    EXPECT_EQ(drawn(700, 192), 0x96000000u) << "its generated shadow, shifted by (6, 6)";
    EXPECT_EQ(drawn(700, 590), border_colour);

    // Held where it could attach to axis 3, a gear marks that axis busy.
    Gear& g = small(0);
    move(int(g.position().x), int(g.position().y));
    press_select();
    move(200, 328);
    frame();
    draw(900, 600);
    EXPECT_EQ(drawn(196, 296), busy_colour);
    release_select();
    drag(small(1), 150, 300);
    play(2);
    ASSERT_TRUE(game.is_complete());
    ASSERT_TRUE(small(0).is_attached());
    ASSERT_TRUE(small(1).is_attached());

    draw(900, 600);
    // Each gear's marker shows its picture's direction 0 at its angle on screen.
    for (std::size_t i : {std::size_t(0), std::size_t(1), std::size_t(3), std::size_t(4)}) {
        const Gear& on = gear(i);
        const float a = on.angle();
        EXPECT_EQ(drawn(int(std::lround(on.position().x + std::cos(a) * 18)),
                        int(std::lround(on.position().y + std::sin(a) * 18))),
                  marker_colour)
            << "gear " << i << " at angle " << a;
        EXPECT_LE(white_in_ring(pixel, on.position()), 4) << "a neighbour's marker at most: " << i;
    }
    EXPECT_EQ(drawn(196, 296), small_colour) << "the gear on axis 3 covers its pin";
    EXPECT_EQ(drawn(700, 300) >> 24, 0u) << "no loose gear left in the column but the big one";

    set_cheating(true);
    game.toggle_debug_draw();
    draw(900, 600);
    EXPECT_EQ(drawn(2, 5), 0xFFFFFFFFu) << "the mode label";
    for (std::size_t i : {std::size_t(0), std::size_t(1), std::size_t(3), std::size_t(4)})
        EXPECT_GT(white_in_ring(pixel, gear(i).position()), 40) << "tooth outline of " << i;
    auto* outline = dynamic_cast<Sexy::MemoryImage*>(gear(0).outline().get());
    ASSERT_TRUE(outline);
    ASSERT_EQ(outline->GetWidth(), 54);
    const std::uint32_t* bits = outline->GetBits();
    // The centre mark's ring of 4 x 4, the top of tooth 0 from (52, 30) to (51, 34).
    EXPECT_EQ(bits[26 * 54 + 26], 0xFFFFFFFFu);
    EXPECT_EQ(bits[29 * 54 + 29], 0xFFFFFFFFu);
    EXPECT_EQ(bits[27 * 54 + 27], 0u);
    EXPECT_EQ(bits[30 * 54 + 52], 0xFFFFFFFFu);
    EXPECT_EQ(bits[34 * 54 + 51], 0xFFFFFFFFu);
    EXPECT_EQ(bits[0], 0u);
}

} // namespace
} // namespace tarvo::test
