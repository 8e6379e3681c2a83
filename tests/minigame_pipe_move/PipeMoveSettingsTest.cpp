// The pipe assembly's settings as "mini_games.xml" gives them, and the pieces with their joints
// cut from generated pictures while the game loads.
#include "minigames/PipeMove/PipeMoveSettings.h"

#include "Gui/minigame/MiniGameBasicScreenData.h"
#include "Gui/minigame/MiniGameTable.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/minigame_pipe_move/PipeMoveFixture.h"

#include <stdexcept>

namespace tarvo::test {
namespace {

// Feeds generated "mini_games.xml" text through load_settings and checks the values, the refusals
// and the log. The second fixture builds on this one: it also writes the pictures, loads into the
// settings object shared with the base fixture and runs PipeMovePrecomputeData::compute on it to
// get pieces, joints and shadows. Settings text and pictures have to be in place before the step
// that reads them, so tests that need other pictures change the fixture's regions or files first.
class PipeMoveSettingsTest : public PipeMoveFixture {
protected:
    // The settings object is new on each call, so zones from an earlier read in the same test
    // cannot be mistaken for zones of this one.
    PipeMoveSettings read(const std::string& zones) {
        set_settings_xml(pipe_move_xml("", zones));
        PipeMoveSettings s;
        load_settings(s, "test/pipe_move");
        return s;
    }
};

TEST_F(PipeMoveSettingsTest, CreationZonesStopAtTheFirstGapOrAHalfZone) {
    const std::string zone0 = "<elements_creation_zone_0 position=\"1;2\" dimensions=\"10;20\"/>";
    // Zone 2 is complete in itself; it is dropped only because the numbering breaks at 1.
    PipeMoveSettings s = read(zone0 + "<elements_creation_zone_2 position=\"50;0\" "
                                      "dimensions=\"5;5\"/>");
    ASSERT_EQ(s.elements_creation_zones.zones().size(), 1u) << "zone 2 without zone 1";
    const auto box =
        boost::dynamic_pointer_cast<pipe_move::ZoneBox>(s.elements_creation_zones.zones()[0]);
    ASSERT_TRUE(box);
    EXPECT_FLOAT_EQ(box->rect().x0, 1);
    EXPECT_FLOAT_EQ(box->rect().y0, 2);
    // Dimensions are a size, not a far corner: x1 = 1 + 10 = 11 and y1 = 2 + 20 = 22.
    EXPECT_FLOAT_EQ(box->rect().x1, 11);
    EXPECT_FLOAT_EQ(box->rect().y1, 22);

    // Here the numbering has no gap. Zone 1 lacks its dimensions, and that ends the reading just
    // as a missing zone does, so the complete zone 2 after it is not taken either.
    s = read(zone0 + "<elements_creation_zone_1 position=\"50;0\"/>"
                     "<elements_creation_zone_2 position=\"50;0\" dimensions=\"5;5\"/>");
    EXPECT_EQ(s.elements_creation_zones.zones().size(), 1u) << "a position without dimensions";
    // Both reads so far kept zone 0. The complaint is for having no zone at all, not for zones
    // left out after the first.
    EXPECT_EQ(log_count("!elements_creation_zones.zones().empty()"), 0u);

    s = read("");
    EXPECT_TRUE(s.elements_creation_zones.zones().empty());
    EXPECT_EQ(log_count("!elements_creation_zones.zones().empty()"), 1u);
}

TEST_F(PipeMoveSettingsTest, PairsAndColoursReadWithTheirMissingPartsZero) {
    struct Case {
        const char* text;
        // Each half is read on its own: "7" leaves y at 0, and the unreadable "x" becomes 0
        // without losing the 5 behind it. The null text stands for an absent attribute.
        P point;
    } cases[] = {{"3;4", {3, 4}}, {"7", {7, 0}}, {nullptr, {0, 0}}, {"x;5", {0, 5}}};
    for (const Case& c : cases) {
        // The fixture's element node gives both shifts; this one replaces the down shift.
        set_settings_xml(with_attribute(pipe_move_xml(), "down_shadow_shift", c.text));
        PipeMoveSettings s;
        load_settings(s, "test/pipe_move");
        EXPECT_EQ(s.down_shadow_shift.x, c.point.x) << (c.text ? c.text : "missing");
        EXPECT_EQ(s.down_shadow_shift.y, c.point.y) << (c.text ? c.text : "missing");
    }

    // Two of the channels are given. Blue falls to 0 like a missing half of a pair, but alpha
    // falls to 255, so a short colour stays opaque instead of vanishing.
    set_settings_xml(with_attribute(pipe_move_xml(), "not_attached_color", "255;0"));
    PipeMoveSettings s;
    load_settings(s, "test/pipe_move");
    EXPECT_EQ(s.not_attached_color.GetRed(), 255);
    EXPECT_EQ(s.not_attached_color.GetGreen(), 0);
    EXPECT_EQ(s.not_attached_color.GetBlue(), 0);
    EXPECT_EQ(s.not_attached_color.GetAlpha(), 255);
    EXPECT_FLOAT_EQ(s.leak_spot_speed_interval.x, 20);
    EXPECT_FLOAT_EQ(s.leak_spot_speed_interval.y, 40);
    EXPECT_EQ(s.up_shadow_shift.x, 6);
    EXPECT_FLOAT_EQ(s.shift_mover_params.speed_max_abs, 10);
    EXPECT_EQ(s.cutting_mask_path(), "pm/cut");
    EXPECT_EQ(s.background_path(), "pm/background");
}

// Numbers that do not read or lie outside their range are refused as the settings are read,
// naming the file and the key.
TEST_F(PipeMoveSettingsTest, BadNumbersAreRefusedNamingTheFileAndTheKey) {
    // One case fails to parse and the others parse but miss their range. "nan" matters most: it
    // compares false with both limits, so a check written only as below-minimum or above-maximum
    // would let it through.
    const struct {
        const char* name;
        const char* value;
        const char* problem;
    } cases[] = {
        {"element_shadow_alpha", "dark", "\"dark\" is no number"},
        {"attach_radius", "-5", "\"-5\" lies outside 0..10000"},
        {"attaching_time", "nan", "\"nan\" lies outside 0..60"},
        {"leak_spots_per_sec", "1e9", "\"1e9\" lies outside 0..1000"},
    };
    for (const auto& c : cases) {
        // One attribute is spoiled at a time in otherwise good settings, so the key named in the
        // message can only be this one.
        set_settings_xml(with_attribute(pipe_move_xml(), c.name, c.value));
        PipeMoveSettings s;
        try {
            load_settings(s, "test/pipe_move");
            ADD_FAILURE() << "read " << c.name;
        } catch (const std::runtime_error& e) {
            // The whole text is compared, for example: mini_games.xml:
            // test/pipe_move/@attach_radius: "-5" lies outside 0..10000.
            EXPECT_EQ(std::string(e.what()),
                      std::string("mini_games.xml: test/pipe_move/@") + c.name + ": " + c.problem);
        }
    }
}

class PipeMovePrecomputeTest : public PipeMoveSettingsTest {
protected:
    // Writes the standard pictures afresh, replacing any a test wrote under the same names, so
    // changes to the regions must come before the call. The result belongs to the fixture: a
    // second call destroys the earlier data, and references to it dangle.
    const PipeMovePrecomputeData& compute(const std::string& xml = pipe_move_xml()) {
        write_pictures();
        set_settings_xml(xml);
        load_settings(*settings, "test/pipe_move");
        data = std::make_unique<PipeMovePrecomputeData>();
        data->compute(settings.get());
        return *data;
    }
    std::unique_ptr<PipeMovePrecomputeData> data;
};

TEST_F(PipeMovePrecomputeTest, ThePiecesOfThePipeWithTheirPlacesColoursAndJoints) {
    const PipeMovePrecomputeData& data = compute();
    EXPECT_TRUE(data.background);
    ASSERT_EQ(data.elements.size(), 4u) << "the white background makes no piece";
    const std::uint32_t colours[4] = {pm_red, pm_green, pm_yellow, pm_black};
    // Pieces come out from left to right, the order that the colours and the expected joints below
    // are indexed by.
    for (std::size_t i = 0; i < 4; ++i) {
        const pipe_move::ElementRecord& r = data.elements[i];
        EXPECT_EQ(r.position.x, int(i) * pm_piece_w) << i;
        EXPECT_EQ(r.position.y, pm_top) << i;
        EXPECT_EQ(r.image->GetWidth(), pm_piece_w);
        EXPECT_EQ(r.image->GetHeight(), pm_piece_h);
        EXPECT_EQ(r.color.ToInt(), colours[i]) << i;
    }
    // (first, second, direction, colour) of every joint, in the order found.
    struct J {
        P first, second;
        int dx, dy;
        std::uint32_t colour;
    };
    // Coordinates are relative to the piece's own corner, with both ends included. Each seam is
    // listed twice, once per neighbour: the blue one is at x 14 facing right in piece 0 and at x 0
    // facing left in piece 1.
    const std::vector<std::vector<J>> expected = {
        {{{14, 3}, {14, 6}, 1, 0, pm_blue}},
        {{{0, 3}, {0, 6}, -1, 0, pm_blue}, {{14, 3}, {14, 6}, 1, 0, pm_magenta}},
        {{{0, 3}, {0, 6}, -1, 0, pm_magenta}, {{14, 3}, {14, 6}, 1, 0, pm_cyan}},
        {{{0, 3}, {0, 6}, -1, 0, pm_cyan}}};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& joints = data.elements[i].joints;
        // Stops the test on a mismatch, because the loop below indexes the expected list by the
        // number of joints found.
        ASSERT_EQ(joints.size(), expected[i].size()) << i;
        for (std::size_t k = 0; k < joints.size(); ++k) {
            const J& e = expected[i][k];
            EXPECT_EQ(joints[k].first.x, e.first.x) << i << " " << k;
            EXPECT_EQ(joints[k].first.y, e.first.y) << i << " " << k;
            EXPECT_EQ(joints[k].second.x, e.second.x) << i << " " << k;
            EXPECT_EQ(joints[k].second.y, e.second.y) << i << " " << k;
            EXPECT_EQ(joints[k].direction.x, e.dx) << i << " " << k;
            EXPECT_EQ(joints[k].direction.y, e.dy) << i << " " << k;
            EXPECT_EQ(joints[k].color.ToInt(), e.colour) << i << " " << k;
        }
    }
}

TEST_F(PipeMovePrecomputeTest, ShadowsHaveHalfThePixelsAlphaAtOneHundredAndTwentyEight) {
    PipeMovePrecomputeData shaded;
    write_pictures();
    // Must follow write_pictures, which would otherwise overwrite it. Odd columns get alpha 0xC9
    // and even ones stay opaque, so one row of a shadow shows both cases.
    write_image("pm/pipe", pm_width, pm_height, [](int x, int y) {
        return piece_at(x, y) < 0 ? 0u : (x % 2 ? 0xC9808080u : pm_grey);
    });
    set_settings_xml(pipe_move_xml());
    load_settings(*settings, "test/pipe_move");
    shaded.compute(settings.get());
    ASSERT_EQ(shaded.elements.size(), 4u);
    Sexy::MemoryImage& shadow = *shaded.elements[1].shadow;
    const std::uint32_t* bits = shadow.GetBits();
    // The piece starts at x 15: its first column is half transparent.
    EXPECT_EQ(bits[1] >> 24, 255u * 128 / 256) << "opaque pixel";
    EXPECT_EQ(bits[0] >> 24, 0xC9u * 128 / 256) << "201 x 128 / 256 rounded down";
    EXPECT_EQ(bits[0] & 0xFFFFFFu, 0u) << "black";

    // With alpha 0 the shadow pointer is null, not a fully clear picture.
    const PipeMovePrecomputeData& none =
        compute(with_attribute(pipe_move_xml(), "element_shadow_alpha", "0"));
    ASSERT_EQ(none.elements.size(), 4u);
    for (const auto& r : none.elements)
        EXPECT_FALSE(r.shadow);
}

TEST_F(PipeMovePrecomputeTest, TwoRegionsOfOneColourAreTwoPieces) {
    // Red and green now appear twice each, with the other colour between them. Grouping by colour
    // alone would give two pieces instead of four.
    region[2] = pm_red;
    region[3] = pm_green;
    const PipeMovePrecomputeData& data = compute();
    ASSERT_EQ(data.elements.size(), 4u);
    EXPECT_EQ(data.elements[0].color.ToInt(), pm_red);
    EXPECT_EQ(data.elements[2].color.ToInt(), pm_red);
    EXPECT_EQ(data.elements[1].color.ToInt(), data.elements[3].color.ToInt());
}

TEST_F(PipeMovePrecomputeTest, MissingPicturesOrMasksOfDifferentSizesGiveNoPiecesAndOneError) {
    write_pictures();
    // One column narrower than the other pictures is enough to refuse the whole set.
    write_image("pm/mark", pm_width - 1, pm_height, pm_white);
    set_settings_xml(pipe_move_xml());
    load_settings(*settings, "test/pipe_move");
    PipeMovePrecomputeData sized;
    sized.compute(settings.get());
    EXPECT_TRUE(sized.elements.empty());
    EXPECT_EQ(log_count("differ in size"), 1u) << log_text();
    EXPECT_NE(log_text().find("pm/mark"), std::string::npos) << log_text();

    // The narrow mask is still there, but an absent picture is reported by its own check, which
    // names the path.
    std::filesystem::remove(dir / "pm/cut.png");
    PipeMovePrecomputeData missing;
    missing.compute(settings.get());
    EXPECT_TRUE(missing.elements.empty());
    EXPECT_EQ(log_count("pipe && cutting_mask && marking_mask"), 1u) << log_text();
    EXPECT_NE(log_text().find("pm/cut"), std::string::npos);

    // A kit without pieces is refused when the game is made, never won or left empty.
    pipe_move::PipeMove game;
    // The pictures are still broken from the steps above, so making the game has no pieces to work
    // with and must throw.
    try {
        start(game, settings);
        ADD_FAILURE() << "created";
    } catch (const std::runtime_error& e) {
        // A result of 0 from rfind with start 0 means the message begins with this prefix; the
        // wording after the key is left open.
        EXPECT_EQ(
            std::string(e.what()).rfind("mini_games.xml: test/pipe_move/@pipe_relative_path: ", 0),
            0u)
            << e.what();
    }
}

TEST_F(PipeMovePrecomputeTest, TheScreenDataPreparesThePiecesThroughTheTypesRow) {
    write_pictures();
    // The rows are shared beyond this test, so they are emptied before installing the one under
    // test and again at the end.
    game::gui::clear_mini_game_rows();
    pipe_move::install_row();
    const auto made = game::gui::create_mini_game_precompute_data(game::lib::mini_game_pipe_move);
    ASSERT_TRUE(boost::dynamic_pointer_cast<PipeMovePrecomputeData>(made));
    set_settings_xml(pipe_move_xml());
    load_settings(*settings, "test/pipe_move");
    // Called through the pointer the factory returned, so the pieces counted next show that the
    // call reaches the pipe's own compute.
    made->compute(settings.get());
    EXPECT_EQ(boost::dynamic_pointer_cast<PipeMovePrecomputeData>(made)->elements.size(), 4u);
    game::gui::clear_mini_game_rows();
}

} // namespace
} // namespace tarvo::test
