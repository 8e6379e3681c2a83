// The gears settings as read from a node: the lists that end at the first gap, point texts,
// the cover that needs its start, the tooth geometry and mesh window, the EXPECT lines of
// required keys, and the refusal at create of ends and kinds the game cannot run on.
#include "tests/minigame_gears/GearsFixture.h"

#include <cmath>
#include <stdexcept>

namespace tarvo::test {
namespace {

using gears::GearsSettings;

// Most tests here only read settings, through load, and never create a game. Those about refusals
// go through the fixture's begin instead, which reads the settings and then creates the game, so
// an error from either stage reaches them.
class GearsSettingsTest : public GearsFixture {
protected:
    // The returned reference points into the fixture's settings member, which each call replaces.
    // Finish with one result before loading the next, or the earlier reference is left dangling.
    GearsSettings& load(std::map<std::string, std::string> over) {
        set_settings_xml(settings_xml(std::move(over)));
        settings = boost::make_shared<GearsSettings>();
        load_settings(*settings, "test/gears");
        return *settings;
    }
};

TEST_F(GearsSettingsTest, ListsEndAtTheFirstGapAndPointsReadAsTheCLibraryReadsThem) {
    // Kind 1 loses only its image and keeps its n and num, so the image decides whether a kind
    // exists. Kind 2 is complete but lies behind the gap and is not reached; points 4 and 5 are
    // lost behind point 3 in the same way.
    GearsSettings& s = load({{"gears/gear1@image", "-"},
                             {"gears/gear2@image", "big"},
                             {"gears/gear2@n", "20"},
                             {"gears/gear2@num", "1"},
                             {"points@point1", "100; 200"},
                             {"points@point3", "-"}});
    ASSERT_EQ(s.gears.size(), 1u) << "kinds 0 and 2 without 1";
    EXPECT_EQ(s.gears[0].image, "small");
    EXPECT_EQ(s.gears[0].n, 10u);
    ASSERT_EQ(s.nums.size(), 1u);
    EXPECT_EQ(s.nums[0], 2);
    ASSERT_EQ(s.points.size(), 3u) << "points 0 to 2, then the gap at 3";
    EXPECT_EQ(s.points[1].x, 100.0f);
    EXPECT_EQ(s.points[1].y, 200.0f);
    EXPECT_EQ(s.game_field.min.x, 600);
    EXPECT_EQ(s.ends.start_speed, 1.0f);

    // A space after the semicolon is accepted, and a missing second number reads as 0, so "7"
    // gives (7, 0).
    const struct {
        const char* text;
        float x, y;
    } texts[] = {{"100; 200", 100, 200}, {"1.5;-2.25", 1.5f, -2.25f}, {"7", 7, 0}, {"", 0, 0}};
    for (const auto& t : texts) {
        const math::Point2<float> p = gears::text_to_point_f(t.text);
        EXPECT_EQ(p.x, t.x) << t.text;
        EXPECT_EQ(p.y, t.y) << t.text;
    }
}

TEST_F(GearsSettingsTest, TheCoverIsConfiguredOnlyByItsStartPosition) {
    // The flag is read within this statement, before the next load replaces the settings.
    EXPECT_FALSE(load({{"cover@pos_dst", "0;-600"}}).cover_params.inited)
        << "pos_dst alone configures nothing";
    const GearsSettings& s = load({{"cover@pos_src", "10;20"},
                                   {"cover@pos_dst", "10;-600"},
                                   {"cover/move_params@accel_abs", "2"},
                                   {"cover/move_params@speed_max_abs", "3"},
                                   {"cover/move_params@back_accel_abs", "4"}});
    EXPECT_TRUE(s.cover_params.inited);
    EXPECT_EQ(s.cover_params.pos_src.y, 20);
    EXPECT_EQ(s.cover_params.pos_dst.y, -600);
    EXPECT_EQ(s.cover_params.move_params.back_accel_abs, 4.0f);
}

TEST_F(GearsSettingsTest, RequiredKeysLogTheirAbsencePlainOnesDoNot) {
    // The first two keys are required, the last two plain. All four are left at zero or false when
    // absent, but only the required ones log a line, and just one each.
    const GearsSettings& s = load({{"gear_attach@distance", "-"},
                                   {"@catch_gears_by_out_box", "-"},
                                   {"gears/tooth@l1", "-"},
                                   {"ends/start@speed", "-"}});
    EXPECT_EQ(s.gear_attach.distance, 0.0f);
    EXPECT_EQ(log_count("EXPECT: Not exists value for: test/gears/gear_attach/@distance"), 1u);
    EXPECT_EQ(log_count("EXPECT: Not exists value for: test/gears/@catch_gears_by_out_box"), 1u);
    EXPECT_EQ(log_count("tooth"), 0u);
    EXPECT_EQ(log_count("speed"), 0u);
    EXPECT_EQ(s.ends.start_speed, 0.0f);
}

TEST_F(GearsSettingsTest, TheRequiredBooleanAndUnsignedReadersKeepTheDefaultWhenAbsent) {
    set_settings_xml("<r><a yes=\"true\" one=\"1\" no=\"0\" n=\"7\"/></r>");
    using game::lib::read_bool;
    using game::lib::read_unsigned;
    // The default passed in is the opposite of the expected result in these three reads, so
    // falling back to it cannot pass for reading the value.
    EXPECT_TRUE(read_bool(values, "a/@yes", false, true));
    EXPECT_TRUE(read_bool(values, "a/@one", false, true));
    EXPECT_FALSE(read_bool(values, "a/@no", true, true));
    EXPECT_TRUE(read_bool(values, "a/@none", true, false));
    EXPECT_EQ(read_unsigned(values, "a/@n", 3, true), 7u);
    EXPECT_EQ(read_unsigned(values, "a/@none", 3, false), 3u);
    // Has to come before the required reads below, which log the same phrase.
    EXPECT_EQ(log_count("Not exists value for"), 0u) << "a plain read of an absent key is silent";
    EXPECT_EQ(read_unsigned(values, "a/@none", 3, true), 3u);
    // Uses a different absent key from the read above, so that each log line can be counted
    // separately.
    EXPECT_FALSE(read_bool(values, "a/@gone", false, true));
    EXPECT_EQ(log_count("EXPECT: Not exists value for: a/@none"), 1u);
    EXPECT_EQ(log_count("EXPECT: Not exists value for: a/@gone"), 1u);
}

TEST_F(GearsSettingsTest, TenTeethOfEightAndGapsOf4_5664GiveRadius20AndMeshFrom46To52) {
    const GearsSettings& s = load({});
    // Ten teeth of 8 with gaps of 4.5664 go round 125.664, and divided by 2 pi that is about
    // 20.00005, hence a tolerance instead of equality. The tooth height of 6 on top gives the
    // outer 26.
    EXPECT_NEAR(s.radius(0), 20.0f, 1e-4f);
    EXPECT_NEAR(s.outer_radius(0), 26.0f, 1e-4f);
    EXPECT_NEAR(s.radius(1), 40.0f, 1e-4f);
    const struct {
        float distance;
        bool meshes;
    } cases[] = {{45.9f, false}, {46.0f, true}, {49.0f, true}, {52.0f, true}, {52.1f, false}};
    // The centre distance is passed squared. The upper limit of 52 is two outer radii of 26, and
    // the lower limit of 46 is one tooth height less.
    for (const auto& c : cases)
        EXPECT_EQ(s.meshes(0, 0, c.distance * c.distance), c.meshes) << c.distance;
    // For a small and a big gear the outer radii add up to 26 + 46 = 72, so 70 lies inside the
    // window of 66 to 72. At 60 the pitch circles would just touch, which is too close to mesh.
    EXPECT_TRUE(s.meshes(0, 1, 70 * 70));
    EXPECT_FALSE(s.meshes(0, 1, 60 * 60));
}

// Refused when read or at create, naming the file and the key: ends and kinds outside their
// lists, counts beyond what the game can set up, and texts that are no number.
TEST_F(GearsSettingsTest, EndsKindsAndCountsOutOfRangeAreRefusedNamingFileAndKey) {
    // The fixture has points 0 to 5 and kinds 0 and 1, so 6 and 2 are the first indices past the
    // end. The row with 200 gears of kind 0 names kind 1's key although that count is only 1: the
    // limit applies to the running total, and kind 1 is where it is exceeded.
    const struct {
        const char* key;
        const char* value;
        const char* named;
    } cases[] = {
        {"ends/start@point", "6", "test/gears/ends/start/@point"},
        {"ends/finish@point", "-1", "test/gears/ends/finish/@point"},
        {"ends/start@gear", "2", "test/gears/ends/start/@gear"},
        {"ends/finish@gear", "-3", "test/gears/ends/finish/@gear"},
        {"gears/gear1@n", "0", "test/gears/gears/gear1/@n"},
        {"gears/gear1@num", "20000", "test/gears/gears/gear1/@num"},
        {"gears/gear0@num", "200", "test/gears/gears/gear1/@num"},
        {"gears/gear1@num", "-1", "test/gears/gears/gear1/@num"},
        {"gears/gear0@n", "ten", "test/gears/gears/gear0/@n"},
        {"ends/start@point", "1e20", "test/gears/ends/start/@point"},
        {"ends/start@speed", "nan", "test/gears/ends/start/@speed"},
        {"gear_attach@distance", "near", "test/gears/gear_attach/@distance"},
    };
    for (const auto& c : cases) {
        try {
            begin({{c.key, c.value}});
            // Reached only when begin did not throw. The failure is not fatal, so the remaining
            // rows are still tried.
            ADD_FAILURE() << c.key << " " << c.value << " was taken";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("mini_games.xml"), std::string::npos) << what;
            EXPECT_NE(what.find(c.named), std::string::npos) << what;
        }
    }
}

TEST_F(GearsSettingsTest, AMissingAxisImageRefusesTheGameNamingThePath) {
    // The fixture's SetUp has already written this image, so it must be deleted before begin
    // creates the game. The expected message names the path without the .png extension, as the
    // game asks for it.
    std::filesystem::remove(dir / "gears/axis_busy.png");
    try {
        begin();
        ADD_FAILURE() << "created";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Could not load image: gears/axis_busy"),
                  std::string::npos)
            << e.what();
    }
}

} // namespace
} // namespace tarvo::test
