// The jigsaw: its settings, the pieces cut while it loads, and the game played through the
// host's calls: catching, dragging, attaching, the cursor it asks for, its sounds and draws.
#include "minigames/Puzzle/Puzzle.h"
#include "minigames/Puzzle/PuzzleSettings.h"

#include "Gui/minigame/MiniGameBasicScreenData.h"
#include "Gui/minigame/MiniGameTable.h"
#include "Gui/minigame/MiniGamesSettings.h"
#include "tests/support/TempFolder.h"

#include "platform/os/Random.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/MiniGameHarness.h"
#include "tests/support/StoredPicture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tarvo::test {
namespace {

using puzzle::Piece;
using puzzle::Puzzle;
using puzzle::PuzzlePrecomputeData;
using puzzle::PuzzleSettings;
using P = math::Point2<int>;

// Colours are laid out as 0xAARRGGBB. The grey of the back image matches no mask colour and no
// value numbered() makes, so a test can tell a bare back pixel from a pixel of a piece.
constexpr std::uint32_t red = 0xFFFF0000u, green = 0xFF00FF00u, blue = 0xFF0000FFu,
                        yellow = 0xFFFFFF00u, black = 0xFF000000u, back_grey = 0xFF404040u;

// One character a mask pixel: R, G, B, Y colours, K opaque black, k black of alpha 0.
std::uint32_t mask_colour(char c) {
    switch (c) {
    case 'R':
        return red;
    case 'G':
        return green;
    case 'B':
        return blue;
    case 'Y':
        return yellow;
    case 'K':
        return black;
    // Besides k, any letter without a case of its own ends here and becomes black of alpha 0, so a
    // mistyped mask letter makes a transparent region and raises no error.
    default:
        return 0;
    }
}

// Opaque, and telling its place: 0xFF10XXYY.
std::uint32_t numbered(int x, int y) {
    // x goes to bits 8 to 15 and y to the lowest eight, so both must stay below 256. For example,
    // (2, 1) gives 0xFF100201.
    return 0xFF100000u | std::uint32_t(x << 8 | y);
}

// The three image names are fixed and must match the files write_pictures() makes. The attributes
// are pasted into the opening tag as they are, and the enclosing test element is what makes the
// key "test/jigsaw" in load() find this jigsaw.
std::string jigsaw_xml(const std::string& attributes, const std::string& piece) {
    return "<mini_games><test><jigsaw image_fname=\"pics/picture\" mask_fname=\"pics/mask\" "
           "back_fname=\"pics/back\" " +
           attributes + ">" + piece + "</jigsaw></test></mini_games>";
}

// Tests count on these numbers: a drop up to 5 pixels from home attaches, and a speed of 2 with no
// acceleration brings the piece home in half a second.
const char* const usual_piece = "<piece><shadow shift=\"3;2\" alpha=\"128\"/>"
                                "<attach distance=\"5\" initial_speed=\"2\" acceleration=\"0\"/>"
                                "</piece>";

// Fixture for all jigsaw tests. begin() goes through write_pictures(), load() and start() for the
// member game; a test that needs a second game starts its own Puzzle with the same settings. The
// dragging helpers work through the mouse of the harness, so they act on the game that is running,
// while piece() looks only at the member game.
class JigsawTest : public MiniGameHarness {
protected:
    void write_pictures(const std::vector<std::string>& mask,
                        const Pixel& picture = Pixel(numbered)) {
        // The first row gives the width of all three images, so the other rows must be at least as
        // long: mask[y][x] is read without a check.
        const int w = int(mask[0].size());
        const int h = int(mask.size());
        write_image("pics/mask", w, h, [&mask](int x, int y) { return mask_colour(mask[y][x]); });
        write_image("pics/picture", w, h, picture);
        write_image("pics/back", w, h, back_grey);
    }

    void load(const std::string& attributes, const std::string& piece = usual_piece) {
        // The XML has to be in place before the settings are read from it. The same settings
        // object is filled again on every call, which lets a test load several variants in a row.
        set_settings_xml(jigsaw_xml(attributes, piece));
        load_settings(*settings, "test/jigsaw");
    }

    // Settings, pictures and a started game whose pieces are cut by the game itself.
    void begin(const std::vector<std::string>& mask, const std::string& attributes,
               const std::string& piece = usual_piece, const Pixel& picture = Pixel(numbered)) {
        // The images and settings must exist before start(), because no precomputed data is passed
        // and the pieces are cut during that call.
        write_pictures(mask, picture);
        load(attributes, piece);
        start(puzzle, settings);
    }

    // A game whose data gives no loose piece is refused at create, naming the file and the
    // picture's key.
    void expect_refused_without_pieces(Puzzle& game,
                                       const boost::shared_ptr<PuzzlePrecomputeData>& data) {
        try {
            // If start() returns, the next line records the failure. An exception of a type other
            // than std::runtime_error is not caught here and fails the test by itself.
            start(game, settings, data);
            ADD_FAILURE() << "created";
        } catch (const std::runtime_error& e) {
            // rfind with start position 0 can match only at the very beginning, so 0 means that
            // the message starts with this text, and the rest of the message is left open.
            EXPECT_EQ(std::string(e.what()).rfind("mini_games.xml: test/jigsaw/@image_fname: ", 0),
                      0u)
                << e.what();
        }
    }

    Piece& piece(std::size_t i) {
        // EXPECT_LT reports a bad index but does not stop the helper; at() then throws, so the
        // list is not read past its end.
        EXPECT_LT(i, puzzle.pieces().size());
        return *puzzle.pieces().at(i);
    }

    // A point of the piece, relative to its corner, where a press catches it: opaque and
    // not under a loose piece that lies above it.
    P grip_point(const Piece& p) {
        // The game's own hit test decides what counts as a grip. The mouse is moved over the image
        // row by row until piece_under_mouse() names this piece, and it is put back both on
        // success and on failure. When the running game is no Puzzle the cast gives null, no pixel
        // matches and a failure is recorded.
        auto* running = dynamic_cast<Puzzle*>(game);
        const Sexy::MemoryImage* image = p.image();
        const P saved = mouse;
        for (int y = 0; y < image->GetHeight(); ++y)
            for (int x = 0; x < image->GetWidth(); ++x) {
                move(p.position().x + x, p.position().y + y);
                if (running && running->piece_under_mouse() == &p) {
                    move(saved.x, saved.y);
                    return P(x, y);
                }
            }
        ADD_FAILURE() << "a piece that cannot be caught";
        move(saved.x, saved.y);
        return P();
    }

    // Catches the piece, carries it so that its corner comes to `to` and drops it there.
    void drag(Piece& p, const P& to) {
        // The grip is found before the press, and the same offset is added at both ends so that
        // the corner, not the mouse, arrives at the target. With a grip of (1, 0) and a target of
        // (80, 80) the mouse ends at (81, 80).
        const P grip = grip_point(p);
        move(p.position().x + grip.x, p.position().y + grip.y);
        press_select();
        frame();
        move(to.x + grip.x, to.y + grip.y);
        frame();
        release_select();
        frame();
    }

    // Every piece home, the topmost loose one first.
    void assemble(Puzzle& game_) {
        // This is a copy of the list, so the loop does not depend on what the game does to its own
        // list during the drags. Later entries lie above earlier ones, so walking backwards moves
        // a covering piece away before the one below it has to be gripped.
        const auto pieces = game_.pieces();
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
            if (!(*it)->attached())
                drag(**it, (*it)->place());
    }

    boost::shared_ptr<PuzzleSettings> settings = boost::make_shared<PuzzleSettings>();
    Puzzle puzzle;
};

// ---- settings

TEST_F(JigsawTest, SettingsReadEveryKeyAndTruncatePoints) {
    load("screen_size=\"800;600\" image_pos=\"100;50.9\"",
         "<piece><shadow shift=\"12.9;-3.7\" alpha=\"256\"/>"
         "<attach distance=\"17\" initial_speed=\"0.5\" acceleration=\"3.25\"/></piece>");
    EXPECT_EQ(settings->image_fname, "pics/picture");
    EXPECT_EQ(settings->mask_fname, "pics/mask");
    EXPECT_EQ(settings->back_fname, "pics/back");
    EXPECT_EQ(settings->screen_size, P(800, 600));
    EXPECT_EQ(settings->image_pos, P(100, 50));
    // Truncation goes towards zero: -3.7 becomes -3, where rounding down would give -4. The alpha
    // of 256 is the upper end of its allowed range and is accepted.
    EXPECT_EQ(settings->shift, P(12, -3));
    EXPECT_EQ(settings->alpha, 256);
    EXPECT_EQ(settings->distance, 17);
    EXPECT_FLOAT_EQ(settings->initial_speed, 0.5f);
    EXPECT_FLOAT_EQ(settings->acceleration, 3.25f);
    EXPECT_EQ(log_count("EXPECT: "), 0u) << log_text();
}

TEST_F(JigsawTest, MissingKeysGiveZerosAndBadValuesAreRefusedNamingFileAndKey) {
    // A jigsaw element with no attributes and no children is valid: strings stay empty, numbers
    // are 0, and no missing value is logged.
    set_settings_xml("<mini_games><test><jigsaw/></test></mini_games>");
    load_settings(*settings, "test/jigsaw");
    EXPECT_EQ(settings->image_fname, "");
    EXPECT_EQ(settings->screen_size, P(0, 0));
    EXPECT_EQ(settings->alpha, 0);
    EXPECT_EQ(settings->distance, 0);
    EXPECT_EQ(log_count("Not exists value"), 0u);

    // Each entry holds a single bad value, and the whole message is compared, so the key path, the
    // quoted text and the limits are all part of what is tested. A fraction is cut off in a point,
    // yet 2.5 is refused as a distance, which has to be a whole number.
    const struct {
        const char* xml;
        const char* error;
    } cases[] = {
        {"<jigsaw><piece><attach distance=\"near\"/></piece></jigsaw>",
         "mini_games.xml: test/jigsaw/piece/attach/@distance: \"near\" is no number"},
        {"<jigsaw screen_size=\"1e30;-1e30\"/>",
         "mini_games.xml: test/jigsaw/@screen_size: \"1e30;-1e30\" lies outside -100000..100000"},
        {"<jigsaw><piece><shadow alpha=\"nan\"/></piece></jigsaw>",
         "mini_games.xml: test/jigsaw/piece/shadow/@alpha: \"nan\" lies outside -256..256"},
        {"<jigsaw><piece><attach initial_speed=\"inf\"/></piece></jigsaw>",
         "mini_games.xml: test/jigsaw/piece/attach/@initial_speed: \"inf\" lies outside "
         "-1000000..1000000"},
        {"<jigsaw><piece><attach distance=\"2.5\"/></piece></jigsaw>",
         "mini_games.xml: test/jigsaw/piece/attach/@distance: \"2.5\" is no whole number"},
    };
    for (const auto& c : cases) {
        set_settings_xml(std::string("<mini_games><test>") + c.xml + "</test></mini_games>");
        try {
            load_settings(*settings, "test/jigsaw");
            ADD_FAILURE() << "no error: " << c.xml;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

TEST_F(JigsawTest, AttachMotionThatNeverSettlesIsLogged) {
    // The outcomes fit a progress of v*t + a*t*t/2 that has to reach 1. With speed 1 and
    // acceleration -0.5 it peaks at exactly 1 after two seconds and settles; with acceleration -1
    // it peaks at 0.5 after one second and turns back.
    struct Case {
        const char* speed;
        const char* acceleration;
        bool settles;
    } cases[] = {{"0", "0", false},  {"2", "0", true},    {"0", "1", true},
                 {"0", "-1", false}, {"1", "-0.5", true}, {"1", "-1", false}};
    for (const Case& c : cases) {
        // The log keeps growing over the loop, so each case compares the count with the one taken
        // before its own load.
        const std::size_t before = log_count("never reaches its place");
        load("", std::string("<piece><attach distance=\"5\" initial_speed=\"") + c.speed +
                     "\" acceleration=\"" + c.acceleration + "\"/></piece>");
        EXPECT_EQ(settings->attach_settles(), c.settles) << c.speed << " " << c.acceleration;
        EXPECT_EQ(log_count("never reaches its place") - before, c.settles ? 0u : 1u);
    }
    EXPECT_NE(log_text().find("mini_games.xml: test/jigsaw/piece/attach"), std::string::npos)
        << log_text();
}

// ---- precomputed pieces

TEST_F(JigsawTest, PrecomputeCutsRegionsWithTheirShadows) {
    struct Case {
        std::vector<std::string> mask;
        int alpha;
        std::size_t regions;
    } cases[] = {
        {{"RRR", "RRR"}, 0, 1},
        // Areas of one colour touching only at a corner are two.
        {{"RG", "GR"}, 128, 4},
        {{"RRGG", "RRGG"}, 256, 2},
    };
    // Pixels of alpha 200 show how the shadow follows the picture's alpha.
    const Pixel picture = [](int x, int y) { return (numbered(x, y) & 0xFFFFFFu) | 0xC8000000u; };
    for (const Case& c : cases) {
        write_pictures(c.mask, picture);
        load("", "<piece><shadow alpha=\"" + std::to_string(c.alpha) + "\"/></piece>");
        PuzzlePrecomputeData data;
        data.compute(settings.get());
        ASSERT_EQ(data.regions.size(), c.regions) << c.mask[0];
        ASSERT_TRUE(data.back_image);
        EXPECT_EQ(data.back_image->GetWidth(), int(c.mask[0].size()));
        const auto& first = data.regions[0];
        EXPECT_EQ(first.position, P(0, 0));
        // Holds for all cases because each mask has R in its top left corner, and that corner
        // belongs to the first region.
        EXPECT_EQ(first.color.ToInt(), red);
        EXPECT_EQ(first.image->GetBits()[0], picture(0, 0));
        if (c.alpha <= 0) {
            EXPECT_FALSE(first.shadow);
        } else {
            ASSERT_TRUE(first.shadow);
            // The shadow is black, with an alpha that is the picture's alpha scaled by the setting
            // over 256. A setting of 128 gives 128 * 200 >> 8 = 100, and 256 keeps the full 200.
            EXPECT_EQ(first.shadow->GetBits()[0], std::uint32_t((c.alpha * 200) >> 8) << 24);
        }
    }
    // The single colour's region is the whole picture; the corner case finds the second red
    // area at (1, 1) after the green one of column 0.
    write_pictures({"RG", "GR"});
    load("");
    PuzzlePrecomputeData corner;
    corner.compute(settings.get());
    ASSERT_EQ(corner.regions.size(), 4u);
    // Regions are found column by column, each from top to bottom. A scan by rows would put the
    // green area at (1, 0) second instead. The order matters to the tests that address pieces by
    // index.
    EXPECT_EQ(corner.regions[1].position, P(0, 1));
    EXPECT_EQ(corner.regions[1].color.ToInt(), green);
    EXPECT_EQ(corner.regions[3].position, P(1, 1));
    EXPECT_EQ(corner.regions[3].color.ToInt(), red);
}

TEST_F(JigsawTest, MissingPictureMaskOrBackGivesNoPiecesAndOneErrorNamingIt) {
    // All three images are written anew in each round, so exactly one is absent at a time.
    // Whichever it is, the result has neither regions nor a back image, even when the back image
    // itself could be read.
    for (const char* missing : {"pics/picture", "pics/mask", "pics/back"}) {
        write_pictures({"RG"});
        std::remove((dir / (std::string(missing) + ".png")).c_str());
        load("screen_size=\"100;100\"");
        const std::size_t errors = log_count("EXPECT: ");
        const std::size_t named = log_count(std::string("Could not load image: ") + missing);
        PuzzlePrecomputeData data;
        data.compute(settings.get());
        EXPECT_TRUE(data.regions.empty()) << missing;
        EXPECT_FALSE(data.back_image) << missing;
        EXPECT_EQ(log_count("EXPECT: ") - errors, 1u) << log_text();
        EXPECT_EQ(log_count(std::string("Could not load image: ") + missing) - named, 1u);

        // The game on such data has nothing to play: refused, never won.
        Puzzle game;
        expect_refused_without_pieces(game, boost::make_shared<PuzzlePrecomputeData>());
    }
}

TEST_F(JigsawTest, PrecomputeWithOtherSettingsComputesNothing) {
    // Settings of the plain base type carry no jigsaw data. compute() has to notice this, log one
    // complaint and leave the regions empty.
    game::lib::MiniGameSettingsBase other;
    PuzzlePrecomputeData data;
    data.compute(&other);
    EXPECT_TRUE(data.regions.empty());
    EXPECT_EQ(log_count("EXPECT: settings"), 1u) << log_text();
}

// ---- the game

TEST_F(JigsawTest, OpaqueBlackIsPlacedAtOnceAndTransparentBlackIsLoose) {
    // The mask gives three regions, in columns 0-1, 2-3 and 4-5. Opaque and transparent black
    // touch but do not merge, so alpha takes part in telling regions apart, not just the colour.
    begin({"KKkkRR", "KKkkRR"}, "screen_size=\"100;100\" image_pos=\"40;40\"");
    ASSERT_EQ(puzzle.pieces().size(), 3u);
    EXPECT_TRUE(piece(0).placed());
    EXPECT_TRUE(piece(0).attached());
    EXPECT_FALSE(piece(1).attached());
    EXPECT_FALSE(piece(2).attached());
    // A press on the placed piece catches nothing.
    move(40, 40);
    // The mouse is at the image position, on the first pixel of the placed piece, so the press
    // would catch it if placed pieces could be caught.
    press_select();
    frame();
    EXPECT_FALSE(piece(0).caught());
    EXPECT_EQ(puzzle.piece_under_mouse(), nullptr);
    release_select();
    EXPECT_FALSE(puzzle.is_complete());
    // Drawn in its place, its shadow right under it.
    draw(100, 100);
    EXPECT_EQ(drawn(40, 40), numbered(0, 0));
    EXPECT_EQ(drawn(41, 41), numbered(1, 1));
}

TEST_F(JigsawTest, DataWithoutRegionsIsRefusedAtCreate) {
    write_pictures({"R"});
    load("screen_size=\"100;100\"");
    // The data is computed from real images first and then stripped of its regions. The back image
    // stays, so the refusal comes from the missing pieces and not from a missing picture.
    auto data = boost::make_shared<PuzzlePrecomputeData>();
    data->compute(settings.get());
    data->regions.clear();
    expect_refused_without_pieces(puzzle, data);
}

TEST_F(JigsawTest, PiecesScatterAroundThePictureAndZeroScreenPutsThemTopLeft) {
    const std::vector<std::string> mask = {"RRGGBBYY", "RRGGBBYY", "RRGGBBYY"};
    for (unsigned seed : {1u, 7u, 99u}) {
        // A fixed seed makes each scatter repeatable, and several seeds make it less likely that a
        // piece lands in the right area by luck.
        os::srand(seed);
        Puzzle game;
        write_pictures(mask);
        load("screen_size=\"60;40\" image_pos=\"20;15\"");
        start(game, settings);
        ASSERT_EQ(game.pieces().size(), 4u);
        for (const auto& p : game.pieces()) {
            const P at = p->position();
            // Each piece (2 x 3) lies on the screen, clear of the picture (8 x 3 at 20;15).
            EXPECT_GE(at.x, 0);
            EXPECT_GE(at.y, 0);
            EXPECT_LE(at.x + 2, 60);
            EXPECT_LE(at.y + 3, 40);
            // One side is enough to be clear. The picture spans 20 to 28 across and 15 to 18 down,
            // so a piece at 18;16 is clear because it ends at 20, while one at 19;16 would overlap
            // it by a column.
            const bool clear = at.x + 2 <= 20 || at.x >= 28 || at.y + 3 <= 15 || at.y >= 18;
            EXPECT_TRUE(clear) << at.x << ";" << at.y << " seed " << seed;
        }
    }
    Puzzle zero;
    write_pictures(mask);
    // With a screen of no size there is no room around the picture, and the game must still start,
    // with the pieces at the origin.
    load("screen_size=\"0;0\" image_pos=\"0;0\"");
    start(zero, settings);
    for (const auto& p : zero.pieces())
        EXPECT_EQ(p->position(), P(0, 0));
}

TEST_F(JigsawTest, ADropExactlyAtTheAttachDistanceAttaches) {
    struct Case {
        P off;
        bool attaches;
    } cases[] = {{{3, 4}, true},  {{0, 5}, true},  {{-5, 0}, true},
                 {{0, 6}, false}, {{4, 4}, false}, {{-6, 0}, false}};
    // The offsets show that the distance is Euclidean and the limit inclusive: (3, 4) is exactly 5
    // away and attaches, while (4, 4) is about 5.66 away and does not, though neither of its
    // coordinates exceeds 5.
    for (const Case& c : cases) {
        Puzzle game;
        begin({"RRGG", "RRGG"}, "screen_size=\"200;200\" image_pos=\"80;80\"");
        // begin() has already started the member game; this call makes the fresh local one the
        // running game, so that grip_point() asks it and no piece attached in an earlier round
        // remains.
        start(game, settings);
        const int dones = tutor_dones;
        Piece& p = *game.pieces()[0];
        drag(p, P(80 + c.off.x, 80 + c.off.y));
        EXPECT_EQ(p.attached(), c.attaches) << c.off.x << ";" << c.off.y;
        EXPECT_FALSE(p.caught());
        EXPECT_EQ(tutor_dones - dones, c.attaches ? 1 : 0);
        if (!c.attaches) {
            // A drop that misses leaves the piece where it was let go; it is neither scattered
            // again nor sent back.
            EXPECT_EQ(p.position(), P(80 + c.off.x, 80 + c.off.y));
        }
    }
}

TEST_F(JigsawTest, APressOnAFaintPixelCatchesThePieceBelow) {
    // The green piece comes later in the list, so it lies above the red one; its first
    // column has alpha 9.
    const Pixel picture = [](int x, int y) {
        return x == 2 ? (numbered(x, y) & 0xFFFFFFu) | 0x09000000u : numbered(x, y);
    };
    begin({"RRGG", "RRGG"}, "screen_size=\"200;200\" image_pos=\"80;80\"", usual_piece, picture);
    // The two pieces are set one pixel apart so that they overlap. The mouse point is then pixel
    // (1, 0) of the red piece and pixel (0, 0) of the green one, which was cut from picture column
    // 2.
    piece(0).set_position(P(10, 10));
    piece(1).set_position(P(11, 10));
    // (11, 10): the red piece's opaque second column under the green piece's faint one.
    move(11, 10);
    EXPECT_EQ(puzzle.piece_under_mouse(), &piece(0));
    press_select();
    // The catch takes effect with the press itself; no frame has run in between.
    EXPECT_TRUE(piece(0).caught());
    EXPECT_FALSE(piece(1).caught());
    release_select();
    frame();
    // Where no loose piece is opaque nothing is caught, and its release is silent.
    const std::size_t sounds_before = played().size();
    // Counted after the first piece has been released, so only the press on empty ground and its
    // release could change the number.
    move(150, 150);
    press_select();
    release_select();
    frame();
    EXPECT_FALSE(piece(0).caught());
    EXPECT_FALSE(piece(1).caught());
    EXPECT_EQ(played().size(), sounds_before);
}

TEST_F(JigsawTest, CursorAsksForHandDraggingAndAttach) {
    begin({"RRGG", "RRGG"}, "screen_size=\"200;200\" image_pos=\"80;80\"");
    piece(0).set_position(P(10, 10));
    piece(1).set_position(P(40, 10));
    move(150, 150);
    frame();
    EXPECT_EQ(cursors.back(), "");
    move(10, 10);
    frame();
    EXPECT_EQ(cursors.back(), "hand");
    press_select();
    move(60, 60);
    frame();
    // The piece was gripped at its corner, so the corner follows the mouse. At (60, 60) it is
    // about 28 pixels from home, well beyond the attach distance of 5.
    EXPECT_EQ(cursors.back(), "dragging");
    // Near its place (80;80).
    move(78, 83);
    frame();
    // The corner is 2 pixels left of and 3 below its place, a distance of about 3.6, so letting go
    // here would attach the piece.
    EXPECT_EQ(cursors.back(), "attach");
    // Carried over the green piece, which comes later: the green piece's hand stands.
    move(41, 11);
    frame();
    EXPECT_EQ(cursors.back(), "hand");
    release_select();
    frame();
}

TEST_F(JigsawTest, AnAttachedPieceGlidesHomeOrNeverSettlesWithoutMotion) {
    begin({"RRGG", "RRGG"}, "screen_size=\"200;200\" image_pos=\"80;80\"");
    piece(1).set_position(P(10, 10));
    // Dropped 3 pixels from home, the piece attaches but still has a way to glide.
    drag(piece(0), P(83, 80));
    ASSERT_TRUE(piece(0).attached());
    // Speed 2 a second: half way after a quarter of a second, home after half a second.
    play(0.25f - frame_dt, frame_dt);
    // drag() ends with a frame after the release, and that frame already belongs to the glide, so
    // it is taken off the quarter second. 0.25 s at speed 2 gives a progress of 0.5.
    EXPECT_NEAR(piece(0).progress(), 0.5f, 0.05f);
    EXPECT_FALSE(piece(0).placed());
    // This brings the glide to 0.55 s, beyond the half second it needs. Progress must stop at 1
    // and not run on to 1.1.
    play(0.3f);
    EXPECT_TRUE(piece(0).placed());
    EXPECT_FLOAT_EQ(piece(0).progress(), 1);
    // An attached piece is caught no more.
    move(81, 81);
    EXPECT_EQ(puzzle.piece_under_mouse(), nullptr);

    Puzzle still;
    begin({"RRGG", "RRGG"}, "screen_size=\"200;200\" image_pos=\"80;80\"",
          "<piece><attach distance=\"5\"/></piece>");
    start(still, settings);
    // Even a drop exactly on its place leaves the piece attached but not placed: placing is the
    // end of the glide, and with speed and acceleration both 0 the glide does not advance. The
    // game is complete only once the pieces are placed.
    drag(*still.pieces()[0], P(80, 80));
    ASSERT_TRUE(still.pieces()[0]->attached());
    play(5);
    EXPECT_FALSE(still.pieces()[0]->placed());
    EXPECT_FALSE(still.is_complete());
}

TEST_F(JigsawTest, PlayedToAWinEveryPieceDraggedHome) {
    write_sound("data/sound/game/puzzle/element_catch");
    write_sound("data/sound/game/puzzle/element_release_correct");
    write_sound("data/sound/game/puzzle/element_release_wrong");
    begin({"RRGGBB", "RRGGBB", "YYYYYY"}, "screen_size=\"200;200\" image_pos=\"80;80\"");
    ASSERT_EQ(puzzle.pieces().size(), 4u);
    EXPECT_FALSE(puzzle.is_complete());
    assemble(puzzle);
    // The last piece has just begun its glide, which takes half a second, so the game needs more
    // time before it is won.
    play(1);
    EXPECT_TRUE(puzzle.is_complete());
    EXPECT_EQ(tutor_dones, 4);
    const std::vector<std::string> sounds = played();
    // Four pieces, each with one catch and one release, give 8 sounds. They alternate, so the
    // first two belong to the first piece.
    ASSERT_EQ(sounds.size(), 8u);
    EXPECT_NE(sounds[0].find("element_catch"), std::string::npos) << sounds[0];
    EXPECT_NE(sounds[1].find("element_release_correct"), std::string::npos) << sounds[1];
}

TEST_F(JigsawTest, PlayedToALossPiecesDroppedFarStayLoose) {
    write_sound("data/sound/game/puzzle/element_release_wrong");
    begin({"RRGG", "RRGG"}, "screen_size=\"200;200\" image_pos=\"80;80\"");
    // Both targets lie some 90 pixels from the pieces' places, far outside the attach distance,
    // and apart from each other, so the second piece can be gripped freely.
    drag(piece(0), P(20, 150));
    drag(piece(1), P(150, 20));
    play(3);
    EXPECT_EQ(piece(0).position(), P(20, 150));
    EXPECT_EQ(piece(1).position(), P(150, 20));
    EXPECT_FALSE(piece(0).attached());
    EXPECT_FALSE(puzzle.is_complete());
    EXPECT_EQ(tutor_dones, 0);
    const std::vector<std::string> sounds = played();
    ASSERT_FALSE(sounds.empty());
    EXPECT_NE(sounds.back().find("element_release_wrong"), std::string::npos);
}

// A 12 x 9 picture of four coloured regions scattered around and then assembled.
TEST_F(JigsawTest, DrawsScatteredAndAssembled) {
    // The scatter must come out the same on each run, because the drawing is compared with a
    // stored picture.
    os::srand(5);
    // The borders between the colours are uneven on purpose of the test: the pieces have
    // transparent pixels inside their rectangles, which both drawing and gripping have to respect.
    const std::vector<std::string> mask = {"RRRRRRGGGGGG", "RRRRRRGGGGGG", "RRRRRGGGGGGG",
                                           "RRRRRGGGGGGG", "RRRRRRGGGGGG", "BBBBBBYYYYYY",
                                           "BBBBBBBYYYYY", "BBBBBBBYYYYY", "BBBBBBYYYYYY"};
    const Pixel picture = [&mask](int x, int y) {
        const std::uint32_t c = mask_colour(mask[y][x]);
        // Pixels where x + y is a multiple of 3 are darkened from 0xFF to 0x7F with alpha kept.
        // The stripes make a piece drawn a pixel off visible, which a flat colour would hide.
        return (x + y) % 3 ? c : (c & 0xFF7F7F7Fu);
    };
    begin(mask, "screen_size=\"48;36\" image_pos=\"18;14\"",
          "<piece><shadow shift=\"2;2\" alpha=\"128\"/>"
          "<attach distance=\"4\" initial_speed=\"4\" acceleration=\"0\"/></piece>",
          picture);
    ASSERT_EQ(puzzle.pieces().size(), 4u);
    const std::vector<std::uint32_t> scattered = draw(48, 36);
    // The back image fills the picture's rectangle while every piece lies outside it (the
    // shadows, 2;2 from their pieces, may reach two pixels into it).
    for (int y = 2; y < 9; ++y)
        for (int x = 2; x < 12; ++x)
            EXPECT_EQ(drawn(18 + x, 14 + y), back_grey) << x << ";" << y;
    // The topmost piece shows its own pixels.
    const Piece& top = *puzzle.pieces().back();
    // The last piece in the list is drawn on top, so nothing can cover the pixel found here.
    // Adding the piece's offset turns a pixel of the piece into the matching pixel of the whole
    // picture.
    const P grip = grip_point(top);
    EXPECT_EQ(drawn(top.position().x + grip.x, top.position().y + grip.y),
              picture(top.offset().x + grip.x, top.offset().y + grip.y));
    expect_picture_as_stored(scattered, 48, 36, "minigame_puzzle/scattered.png",
                             "jigsaw_scattered.png");

    assemble(puzzle);
    play(1);
    ASSERT_TRUE(puzzle.is_complete());
    const std::vector<std::uint32_t> assembled = draw(48, 36);
    // The placed pieces cover the picture's rectangle completely, so no grey may show. Each pixel
    // must also be undarkened, so no shadow may fall on a neighbouring piece although the shadows
    // are shifted by 2;2.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(drawn(18 + x, 14 + y), picture(x, y)) << x << ";" << y;
    expect_picture_as_stored(assembled, 48, 36, "minigame_puzzle/assembled.png",
                             "jigsaw_assembled.png");
}

TEST_F(JigsawTest, TheTableRowMakesTheJigsawWithItsSettingsAndPieces) {
    // The row has to be installed before it is looked up. The casts below then check the concrete
    // types, since the table hands out base pointers.
    puzzle::install_row();
    const game::gui::MiniGameRow& row = game::gui::built_mini_game_row(game::lib::mini_game_puzzle);
    EXPECT_TRUE(boost::dynamic_pointer_cast<Puzzle>(row.make_game()));
    EXPECT_TRUE(boost::dynamic_pointer_cast<PuzzleSettings>(
        game::gui::create_mini_game_settings(game::lib::mini_game_puzzle)));
    EXPECT_TRUE(boost::dynamic_pointer_cast<PuzzlePrecomputeData>(
        game::gui::create_mini_game_precompute_data(game::lib::mini_game_puzzle)));
}

// The demo's jigsaw, as a player gets it: four pieces around the picture, on the screen, and
// a glide that ends.
TEST_F(JigsawTest, TheDemoJigsawHasFourPiecesThatFitTheScreen) {
    TempFolder demo("tarvo-jigsaw-demo");
    // TARVO_DEMOCONTENT is a string literal joined to its neighbours by the preprocessor's usual
    // rules. The program is run with the temporary folder as its argument, and the test stops
    // unless it exits with 0.
    ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + demo.path() + "' >/dev/null").c_str()), 0);
    // The paths below are relative, so the working folder must change before the settings file is
    // loaded.
    std::filesystem::current_path(demo.path());
    ASSERT_TRUE(values.load("Data/Logic/Levels/mini_games.xml")) << values.load_error();
    load_settings(*settings, "demo/jigsaw");
    EXPECT_TRUE(settings->attach_settles());
    // The pieces are cut as the preloader cuts them: on a worker, from settings of its own.
    puzzle::install_row();
    game::gui::MiniGamesSettingsFile file(
        [] { return std::string("Data/Logic/Levels/mini_games.xml"); });
    game::gui::set_mini_games_settings_file(&file);
    game::gui::MiniGameBasicScreenData screen_data(nullptr, game::lib::mini_game_puzzle,
                                                   "demo/jigsaw");
    std::thread worker([&screen_data] { screen_data.load(); });
    // The join comes before the data is read, so the worker's writes are complete and visible
    // here, and the screen data the thread refers to cannot go away while it runs.
    worker.join();
    // The registered pointer refers to a local object, so it is cleared once the worker no longer
    // needs it.
    game::gui::set_mini_games_settings_file(nullptr);
    const auto data =
        boost::dynamic_pointer_cast<PuzzlePrecomputeData>(screen_data.precompute_data());
    ASSERT_TRUE(data);
    ASSERT_EQ(data->regions.size(), 4u) << log_text();
    ASSERT_TRUE(data->back_image);
    // The regions cut by the worker are handed over, so this game starts from them, unlike those
    // started through begin().
    start(puzzle, settings, data);
    const P size = settings->screen_size;
    const P at = settings->image_pos;
    EXPECT_LE(at.x + data->back_image->GetWidth(), size.x);
    EXPECT_LE(at.y + data->back_image->GetHeight(), size.y);
    for (const auto& p : puzzle.pieces()) {
        EXPECT_GE(p->position().x, 0);
        EXPECT_GE(p->position().y, 0);
        EXPECT_LE(p->position().x + p->image()->GetWidth(), size.x);
        EXPECT_LE(p->position().y + p->image()->GetHeight(), size.y);
    }
    assemble(puzzle);
    play(2);
    EXPECT_TRUE(puzzle.is_complete());
}

} // namespace
} // namespace tarvo::test
