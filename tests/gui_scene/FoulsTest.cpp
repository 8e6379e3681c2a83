// The blot and cursor take-away fouls over a fake desktop: the blot wiped to its end, the
// eraser cursor over the play area, the blot read back beside its saved game (and refused when
// it does not belong), the canvas at its edges, and the cursor carried off and given back.
#include "Gui/scene/fouls/FoulBlot.h"
#include "Gui/scene/fouls/FoulCursorTakeAway.h"

#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "logic/game/CursorManager.h"
#include "platform/os/Random.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageCodecs.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "tests/support/CommonSkinHome.h"
#include "tests/support/FakeSceneDesktop.h"
#include "tests/support/LogFixture.h"
#include "tests/support/Pixels.h"
#include "tests/support/StoredPicture.h"
#include "tests/support/TestSkin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tarvo::game::gui {
namespace {

// The ids matter to the tests: "hand" is the cursor in use before a foul and the one that must
// return, and "blot_eraser" is the one the blot shows over the play area.
const char* const cursors_xml = "<menu><cursors><cursor_0 id=\"pointer\" image_fname=\"p\"/>"
                                "<cursor_1 id=\"hand\" image_fname=\"h\"/>"
                                "<cursor_2 id=\"blot_eraser\" image_fname=\"e\"/>"
                                "</cursors></menu>";
// The numbers the tests count on: pixels under alpha 100 do not count as visible, an erased part
// of 1.0 asks for the whole blot, the scale of 1 keeps a 20 x 12 picture at 240 pixels, and the
// radius of 50 bounds the wandering pointer. An alpha speed of 255 takes an opaque cursor to 0 in
// one second.
const char* const skin_xml =
    "<?xml version=\"1.0\"?><menu><game><fouls><FoulBlot visible_pixel_alpha=\"100\" "
    "erased_part_need=\"1.0\"><BrushParams size=\"10\" smooth_len=\"2\"/>"
    "<blot_scale start_value=\"1\"/></FoulBlot>"
    "<FoulCursorTakeAway time=\"3\"><cursor_moving radius=\"50\" "
    "points_num=\"8\" speed=\"200\"/>"
    "<cursor_disappearance alpha_speed=\"255\"/></FoulCursorTakeAway>"
    "</fouls></game></menu>";

// Keeps the cursor number in memory so that the cursor manager can work without a window; requests
// to show the system cursor are dropped.
struct Shell : logic::CursorShell {
    int sexy_cursor() const override { return number; }
    void set_sexy_cursor(int n) override { number = n; }
    void show_system_cursor(bool) override {}
    int number = 0;
};

// The play area, the control flag, the cursors and the pointer the fouls move.
struct FoulDesktop : gui::test::FakeSceneDesktop {
    math::RectI scene_play_area() override { return area; }
    bool player_has_control() override { return control; }
    void set_player_has_control(bool has) override { control = has; }
    logic::CursorManager* scene_cursors() override { return &cursors; }
    // Records the move and also feeds it back as the mouse, so whatever reads the pointer next
    // sees where the foul put it. The take-away tests check the recorded list.
    void set_scene_mouse_position(const math::Point2<int>& p) override {
        moved.push_back(p);
        mouse = math::Point2<float>(float(p.x), float(p.y));
    }

    // Left, top, right, bottom, so the canvas is 60 x 40; the right and bottom edges lie outside
    // the area.
    math::RectI area{0, 0, 60, 40};
    bool control = true;
    // Declared before the cursor manager, which is built from it: members are constructed in this
    // order and destroyed in reverse, so the shell outlives the manager.
    Shell shell;
    logic::CursorManager cursors{shell};
    std::vector<math::Point2<int>> moved;
};

class Fouls : public tarvo::test::LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=* w=* i=*");
        desktop.cursors.init();
        // Gives the desktop a known cursor before a foul starts, so the tests can tell a restored
        // cursor from the eraser.
        desktop.cursors.set_cursor("hand");
        blot.read_params(*popcap::common_skin(), FoulBlot::default_skin_path);
        blot.set_desktop(&desktop);
        // A fixed seed makes the numbers drawn from this generator the same on each run.
        os::srand(7);
    }
    // The blot pictures blot_0, blot_1, ... the desktop's cache holds.
    void add_blot_picture(int index, std::unique_ptr<Sexy::MemoryImage> picture) {
        // Ownership passes from the unique pointer to the shared one handed to the cache. The path
        // is what makes the picture a blot picture, so it is set before the picture is added.
        boost::shared_ptr<Sexy::MemoryImage> shared(picture.release());
        shared->m_file_path = FoulBlot::images_path + std::to_string(index);
        desktop.images.add_image(shared);
    }
    // One frame: the blot learns the pointer's place only through the desktop, so the mouse is set
    // before the update. This writes the mouse directly and leaves the list of recorded moves
    // alone.
    void move_to(float x, float y, float dt = 0.02f) {
        desktop.mouse = {x, y};
        blot.update(dt);
    }
    // Counts the visible pixels afresh from the picture, with the blot's own alpha threshold, as a
    // check on the running count the blot keeps in its visible field.
    int left() const { return visible_pixels(*blot.brush.image(), blot.visible_pixel_alpha); }
    // The record and the PNG beside a save path, as the saved game keeps them.
    std::string saved(const std::string& save_path) {
        // The stream lives in an inner scope and is gone before the buffer's bytes are taken.
        io::MemBuf buffer;
        {
            io::OStream out(&buffer);
            blot.save(out);
        }
        const std::vector<unsigned char> png = blot.picture_png();
        // A blot with no picture gives an empty PNG and then no file is written. The home's write
        // takes a name relative to its folder, so the folder's path and one separator are cut off
        // the front; the save path must therefore lie inside the home.
        if (!png.empty())
            home.home.write(blot_image_path(save_path).substr(home.home.path().size() + 1),
                            std::string(png.begin(), png.end()));
        // The length is passed explicitly because the record is binary and holds zero bytes, at
        // which a plain C string would end.
        return std::string(buffer.data(), buffer.size());
    }
    // Copies the record into a fresh buffer and moves the read position to its start before the
    // blot reads it. An exception from the blot's load passes through to the caller, which the
    // damaged-record test relies on.
    static void load(FoulBlot& into, const std::string& bytes, const std::string& save_path) {
        io::MemBuf buffer;
        buffer.sputn(bytes.data(), std::streamsize(bytes.size()));
        buffer.pubseekpos(0, std::ios_base::in);
        io::IStream in(&buffer);
        into.load(in, save_path);
    }

    // The order of these members matters: the cursors' skin takes a pointer to the home's
    // resources, and the blot is given a pointer to the desktop, so each is declared after what it
    // points to and destroyed before it.
    tarvo::test::CommonSkinHome home{skin_xml};
    tarvo::test::TestSkin cursors_skin{cursors_xml, &home.resources};
    FoulDesktop desktop;
    FoulBlot blot;
};

TEST_F(Fouls, WithTheWholeShareToEraseTheBlotEndsOnlyWhenNoVisiblePixelIsLeft) {
    add_blot_picture(0, tarvo::test::solid_image(20, 12, 0xFF102030));
    desktop.mouse = {0, 0};
    blot.on_foul();
    ASSERT_TRUE(blot.shown());
    EXPECT_FALSE(desktop.control);
    // All 20 x 12 = 240 pixels have alpha 255, above the threshold of 100, so both counts start at
    // 240.
    EXPECT_EQ(blot.initial, 240);
    EXPECT_EQ(blot.visible, 240);
    // Rows of strokes over the whole canvas; the count follows the picture exactly and the
    // control comes back with the last visible pixel.
    bool ended = false;
    // Rows lie 4 pixels apart, closer than the brush size of 10, and alternate in direction: y = 0
    // runs from x = 0 to 60, y = 4 from 60 back to 0. The pointer thus never jumps across the
    // canvas between rows.
    for (int y = 0; y <= 40 && !ended; y += 4)
        for (int x = 0; x <= 60 && !ended; x += 3) {
            // Taken before the move because the canvas is gone once the blot ends. A count above
            // zero here shows that the blot did not linger for a frame with nothing left to wipe.
            const int before = left();
            move_to(float(y % 8 == 0 ? x : 60 - x), float(y));
            if (!blot.shown()) {
                ended = true;
                EXPECT_GT(before, 0);
                break;
            }
            ASSERT_EQ(blot.visible, left()) << x << ", " << y;
            ASSERT_GT(left(), 0);
            EXPECT_FALSE(desktop.control);
        }
    ASSERT_TRUE(ended);
    EXPECT_TRUE(desktop.control);
    EXPECT_FALSE(blot.canvas());
    EXPECT_EQ(blot.count, 1u);
}

TEST_F(Fouls, TheEraserShowsOverThePlayAreaAndThePreviousCursorOutsideIt) {
    add_blot_picture(0, tarvo::test::solid_image(20, 20, 0xFF000000));
    // An area away from the origin shows that the blot's position follows the area's corner and
    // that mouse positions are measured against the area, not against the screen.
    desktop.area = {10, 5, 70, 45};
    desktop.mouse = {200, 200};
    blot.on_foul();
    ASSERT_TRUE(blot.shown());
    EXPECT_EQ(blot.position.x, 10);
    EXPECT_EQ(blot.position.y, 5);
    struct Step {
        float x, y;
        const char* cursor;
    };
    // The edges are half open: (69, 44) is the last pixel inside, while x = 70 and y = 45 are
    // already outside, as is x = 9 on the left. Going in and out repeatedly checks that the old
    // cursor is still remembered after the first return.
    const Step steps[] = {
        {10, 5, "blot_eraser"},  {69, 44, "blot_eraser"}, {70, 20, "hand"},
        {30, 44, "blot_eraser"}, {30, 45, "hand"},        {9, 20, "hand"},
        {30, 20, "blot_eraser"},
    };
    for (const Step& s : steps) {
        move_to(s.x, s.y);
        EXPECT_EQ(desktop.cursors.current_id(), s.cursor) << s.x << ", " << s.y;
    }
    // A second foul over the shown blot: the eraser is not taken for the cursor from before.
    blot.on_foul();
    move_to(30, 20);
    EXPECT_EQ(desktop.cursors.current_id(), "blot_eraser");
    // With no share left to erase, the next update ends the blot however much of it remains. The
    // pointer is still inside the area then, so the return of "hand" comes from the end of the
    // blot and not from leaving the area.
    blot.erased_part_need = 0.0f;
    move_to(31, 20);
    EXPECT_FALSE(blot.shown());
    EXPECT_EQ(desktop.cursors.current_id(), "hand");
}

TEST_F(Fouls, APartlyWipedBlotComesBackFromItsSavedGameAtItsPlaceWithItsCounts) {
    add_blot_picture(0, tarvo::test::solid_image(30, 30, 0xFF804020));
    desktop.area = {4, 2, 64, 42};
    desktop.mouse = {4, 2};
    blot.on_foul();
    // The second foul brings the count to 2, which the saved record has to carry.
    blot.on_foul();
    for (float x = 4; x < 40; x += 2)
        move_to(x, 20);
    ASSERT_TRUE(blot.shown());
    ASSERT_LT(blot.visible, blot.initial);
    const std::string save_path = home.home / "saves/autosave/player/level_0;1";
    // The folder has to exist before the picture is written beside the save path.
    std::filesystem::create_directories(home.home / "saves/autosave/player");
    const std::string bytes = saved(save_path);
    ASSERT_TRUE(std::filesystem::exists(save_path + "_foul_blot.png"));

    FoulDesktop other;
    other.area = desktop.area;
    other.cursors.init();
    // This blot never reads its parameters from the skin, so the load has to accept the picture
    // with the default settings.
    FoulBlot back;
    back.set_desktop(&other);
    load(back, bytes, save_path);
    EXPECT_EQ(back.count, 2u);
    EXPECT_EQ(back.position.x, 4);
    EXPECT_EQ(back.position.y, 2);
    EXPECT_EQ(back.visible, blot.visible);
    EXPECT_EQ(back.initial, blot.initial);
    ASSERT_TRUE(back.canvas());
    EXPECT_EQ(tarvo::test::bits_of(*back.canvas()), tarvo::test::bits_of(*blot.brush.image()));
    // Shown by the next update, with the player's control taken.
    other.mouse = {100, 100};
    back.update(0.02f);
    EXPECT_TRUE(back.shown());
    EXPECT_FALSE(other.control);
    EXPECT_EQ(tarvo::test::bits_of(*back.brush.image()), tarvo::test::bits_of(*blot.brush.image()));
    // A refused picture is logged with its path, so no mention of it means it was accepted without
    // complaint.
    EXPECT_EQ(log_count("_foul_blot.png"), 0u) << log_text();
}

// The canvas where the rules leave no value, and records and pictures that do not belong.
TEST_F(Fouls, EdgesOfTheCanvasAndUnsoundSavesLeaveNoBlotToWipe) {
    // No blot picture at all: the foul is counted, the player keeps control.
    desktop.mouse = {5, 5};
    blot.on_foul();
    EXPECT_EQ(blot.count, 1u);
    EXPECT_FALSE(blot.canvas());
    EXPECT_TRUE(desktop.control);

    // Nothing reaches the visible alpha: over at once.
    add_blot_picture(0, tarvo::test::solid_image(10, 10, 0x50FFFFFF));
    // Alpha 0x50 is 80, below the threshold of 100, so no pixel counts as visible.
    blot.on_foul();
    EXPECT_EQ(blot.initial, 0);
    EXPECT_FALSE(blot.shown());
    EXPECT_TRUE(desktop.control);

    // Blots as wide or wider, as high or higher than the canvas start at its edge.
    struct Size {
        int w, h;
    };
    for (const Size s : {Size{60, 10}, Size{90, 10}, Size{10, 40}, Size{10, 55}, Size{70, 50}}) {
        // Each size gets its own desktop because all the pictures share the path of blot 0 and
        // must not meet in one cache.
        FoulDesktop fresh;
        fresh.cursors.init();
        boost::shared_ptr<Sexy::MemoryImage> picture(
            tarvo::test::solid_image(s.w, s.h, 0xFF000000).release());
        picture->m_file_path = std::string(FoulBlot::images_path) + "0";
        fresh.images.add_image(picture);
        FoulBlot wide;
        wide.read_params(*popcap::common_skin(), FoulBlot::default_skin_path);
        wide.set_desktop(&fresh);
        wide.on_foul();
        ASSERT_TRUE(wide.canvas()) << s.w << " x " << s.h;
        // On an axis the blot fills, each of its rows (columns) reaches both edges.
        Sexy::MemoryImage& canvas = *wide.canvas();
        auto opaque = [&canvas](int x, int y) {
            return tarvo::test::alpha(tarvo::test::pixel(canvas, x, y)) == 255;
        };
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                if (opaque(x, y)) {
                    const bool left_right = s.w < 60 || (opaque(0, y) && opaque(59, y));
                    const bool top_bottom = s.h < 40 || (opaque(x, 0) && opaque(x, 39));
                    ASSERT_TRUE(left_right && top_bottom) << s.w << " x " << s.h;
                }
        // Only the part on the canvas counts: a 90 x 10 blot gives 60 x 10 = 600 and a 70 x 50 one
        // gives 60 x 40 = 2400.
        EXPECT_EQ(wide.initial, std::min(s.w, 60) * std::min(s.h, 40)) << s.w << " x " << s.h;
    }

    // Records read back as done: nothing to show, whatever picture lies beside them.
    const std::string save_path = home.home / "level_0;1";
    home.home.write("level_0;1_foul_blot.png", "not a picture");
    struct Record {
        std::int32_t visible, initial;
    };
    // Nothing visible, an initial count of zero, a negative count and more visible pixels than
    // there were at first all read as done, so the later update must not take the player's
    // control.
    for (const Record r :
         {Record{0, 0}, Record{5, 0}, Record{-1, 10}, Record{11, 10}, Record{-5, -5}}) {
        io::MemBuf buffer;
        {
            io::OStream out(&buffer);
            // The record is a byte of 0 followed by five 4-byte values: the foul count, the
            // position's x and y, the visible count and the initial count, 21 bytes in all.
            io::write_pod1(out, std::uint8_t(0));
            io::write_pod4(out, std::uint32_t(3));
            io::write_pod4(out, std::int32_t(1));
            io::write_pod4(out, std::int32_t(2));
            io::write_pod4(out, r.visible);
            io::write_pod4(out, r.initial);
        }
        FoulBlot read;
        read.set_desktop(&desktop);
        load(read, std::string(buffer.data(), buffer.size()), save_path);
        EXPECT_EQ(read.count, 3u);
        EXPECT_TRUE(read.done()) << r.visible << " of " << r.initial;
        read.update(0.02f);
        EXPECT_FALSE(read.shown());
        EXPECT_TRUE(desktop.control);
    }

    // A corner far off any screen is a damaged record: it does not read, and the blot keeps
    // what it had rather than overflowing the mouse offsets later.
    for (const std::int32_t corner : {std::int32_t(INT32_MIN), std::int32_t(1 << 21)}) {
        io::MemBuf buffer;
        {
            io::OStream out(&buffer);
            io::write_pod1(out, std::uint8_t(0));
            io::write_pod4(out, std::uint32_t(3));
            io::write_pod4(out, corner);
            io::write_pod4(out, std::int32_t(2));
            // 5 visible of 10 would be a valid unfinished blot, so the corner alone makes the
            // record fail.
            io::write_pod4(out, std::int32_t(5));
            io::write_pod4(out, std::int32_t(10));
        }
        FoulBlot read;
        read.set_desktop(&desktop);
        // The record holds a count of 3 ahead of the bad corner. Finding 77 afterwards shows that
        // the load takes over no value until the record has proved sound.
        read.count = 77;
        EXPECT_THROW(load(read, std::string(buffer.data(), buffer.size()), save_path), io::Failure)
            << corner;
        EXPECT_EQ(read.count, 77u);
        EXPECT_FALSE(read.shown());
    }
}

TEST_F(Fouls, ABlotPictureThatDoesNotBelongIsReportedNamingItAndGivesNoBlot) {
    const std::string save_path = home.home / "level_0;1";
    const std::string picture = save_path + "_foul_blot.png";
    auto png_of = [](int w, int h, std::uint32_t argb) {
        std::vector<std::uint32_t> bits(std::size_t(w * h), argb);
        std::vector<unsigned char> png;
        std::string error;
        EXPECT_TRUE(ImageLib::codec::encode_png(bits.data(), w, h, &png, &error));
        return std::string(png.begin(), png.end());
    };
    const std::string whole = png_of(60, 40, 0xFF000000);
    struct Case {
        const char* what;
        std::string bytes;
        std::int32_t visible;
        const char* logged;
    };
    // The first three cases pair a fitting count, 60 x 40 = 2400, with a bad picture; the last
    // pairs a good picture of 2400 visible pixels with a record of 2000. Each mismatch is thus
    // tested alone.
    const Case cases[] = {
        {"not a picture", "PNG? no", 2400, "is not shown"},
        {"cut short", whole.substr(0, whole.size() / 2), 2400, "is not shown"},
        {"of another size", png_of(61, 40, 0xFF000000), 2400, "61 x 40"},
        {"of another save", whole, 2000, "visible pixels"},
    };
    for (const Case& c : cases) {
        home.home.write("level_0;1_foul_blot.png", c.bytes);
        io::MemBuf buffer;
        {
            io::OStream out(&buffer);
            io::write_pod1(out, std::uint8_t(0));
            io::write_pod4(out, std::uint32_t(1));
            io::write_pod4(out, std::int32_t(0));
            io::write_pod4(out, std::int32_t(0));
            io::write_pod4(out, c.visible);
            io::write_pod4(out, std::int32_t(2400));
        }
        // The log grows over the cases, so the count is taken just before the load, and one more
        // mention means one report per refusal.
        const std::size_t before = log_count(picture);
        FoulBlot read;
        read.read_params(*popcap::common_skin(), FoulBlot::default_skin_path);
        read.set_desktop(&desktop);
        load(read, std::string(buffer.data(), buffer.size()), save_path);
        EXPECT_FALSE(read.canvas()) << c.what;
        EXPECT_EQ(log_count(picture), before + 1) << c.what << "\n" << log_text();
        EXPECT_NE(log_text().find(c.logged), std::string::npos) << c.what;
        read.update(0.02f);
        EXPECT_FALSE(read.shown());
    }
    // The same picture with its own record is shown.
    home.home.write("level_0;1_foul_blot.png", whole);
    io::MemBuf buffer;
    {
        io::OStream out(&buffer);
        io::write_pod1(out, std::uint8_t(0));
        // Count 1, position (0, 0), then 2400 visible of 2400, which agrees with the picture.
        for (std::int32_t v : {1, 0, 0, 2400, 2400})
            io::write_pod4(out, v);
    }
    FoulBlot read;
    read.set_desktop(&desktop);
    load(read, std::string(buffer.data(), buffer.size()), save_path);
    EXPECT_TRUE(read.canvas());
}

// Half a blot wiped along a diagonal, drawn by the software renderer over a grey scene.
TEST_F(Fouls, AHalfWipedBlotIsDrawnOverTheScene) {
    add_blot_picture(0, tarvo::test::solid_image(40, 30, 0xFF203080));
    desktop.mouse = {0, 0};
    // Seeded again right before the foul, so the stored picture does not depend on how many random
    // numbers were drawn earlier.
    os::srand(3);
    blot.on_foul();
    ASSERT_TRUE(blot.shown());
    // Integer division keeps y on whole pixels: i = 10 gives (20, 13), and i = 30 gives (60, 40),
    // the far corner of the area.
    for (int i = 0; i <= 30; ++i)
        move_to(float(i * 2), float(i * 4 / 3));
    ASSERT_TRUE(blot.shown());
    Sexy::MemoryImage scene;
    scene.Create(60, 40);
    std::fill_n(scene.GetBits(), 60 * 40, 0xFF808080u);
    // The pixels were written directly through the bits, so the image has to be told before it is
    // drawn on.
    scene.BitsChanged();
    Sexy::Graphics g(&scene);
    blot.draw(g);
    tarvo::test::expect_picture_as_stored(tarvo::test::bits_of(scene), 60, 40,
                                          "gui_scene/half_wiped_blot.png", "half_wiped_blot.png");
}

class TakeAway : public Fouls {
protected:
    void SetUp() override {
        Fouls::SetUp();
        params = FoulCursorTakeAway::read_params(*popcap::common_skin(),
                                                 FoulCursorTakeAway::default_skin_path);
        take_away.set(&desktop, params, 0.02f);
        // The centre of the wander square: with a radius of 50 the pointer must stay within 250 to
        // 350 across and 150 to 250 down.
        desktop.mouse = {300, 200};
        desktop.time = 10;
    }
    // Advances the desktop's clock and the foul by the same amount, so the two measures of time
    // agree.
    void step(float dt = 0.05f) {
        desktop.time += dt;
        take_away.update(dt);
    }
    FoulCursorTakeAwayParams params;
    FoulCursorTakeAway take_away;
};

TEST_F(TakeAway, TheCursorFadesOutInASecondAndThePointerWandersInItsSquareForTheTime) {
    EXPECT_EQ(params.time, 3.0f);
    EXPECT_EQ(params.points_num, 8);
    EXPECT_EQ(params.disappearance.alpha_speed, 255.0f);
    take_away.start();
    EXPECT_FALSE(desktop.control);
    float faded_at = -1;
    float min_x = 1e9f, max_x = -1e9f;
    // The clock starts at 10, so the limit of 20 ends the loop after ten seconds if the foul never
    // finishes.
    while (take_away.is_active() && desktop.time < 20) {
        step();
        if (faded_at < 0 && desktop.cursors.alpha() == 0)
            faded_at = desktop.time - 10;
        // The pointer must have been moved by the end of the first step, as the list may not be
        // empty here.
        const math::Point2<int>& p = desktop.moved.back();
        ASSERT_GE(p.x, 250);
        ASSERT_LE(p.x, 350);
        ASSERT_GE(p.y, 150);
        ASSERT_LE(p.y, 250);
        min_x = std::min(min_x, float(p.x));
        max_x = std::max(max_x, float(p.x));
        if (desktop.time < 13) {
            EXPECT_FALSE(desktop.control);
        }
    }
    EXPECT_GT(faded_at, 0.9f);
    EXPECT_LE(faded_at, 1.05f);
    EXPECT_GT(max_x - min_x, 20.0f) << "the pointer wandered";
    // Back after the time and one second of fading in.
    EXPECT_FALSE(take_away.is_active());
    EXPECT_TRUE(desktop.control);
    EXPECT_EQ(desktop.cursors.alpha(), 255);
    // Three seconds away plus one of fading in make four; the margin of 0.1 is two steps of 0.05.
    EXPECT_GE(desktop.time - 10, 3.9f);
    EXPECT_LE(desktop.time - 10, 4.1f);
}

TEST_F(TakeAway, StopGivesTheControlBackAtOnceWithAnOpaqueCursor) {
    take_away.start();
    for (int i = 0; i < 10; ++i)
        step();
    // Ten steps are half a second, about half of the fade, so the stop really has an alpha to
    // restore.
    ASSERT_LT(desktop.cursors.alpha(), 255);
    // Counted before the stop, so a move made by the stop itself or by the step after it would
    // show.
    const std::size_t moves = desktop.moved.size();
    take_away.stop();
    EXPECT_FALSE(take_away.is_active());
    EXPECT_TRUE(desktop.control);
    EXPECT_EQ(desktop.cursors.alpha(), 255);
    step();
    EXPECT_EQ(desktop.moved.size(), moves);
    // A fade in that can never reach its target still ends.
    params.appearance = AlphaFadeParams(300, 255);
    take_away.set(&desktop, params, 0.02f);
    take_away.start();
    // 200 steps are ten seconds, well past the foul's three; the cap turns an endless fade into a
    // failed check instead of a hang.
    for (int i = 0; i < 200 && take_away.is_active(); ++i)
        step();
    EXPECT_FALSE(take_away.is_active());
    EXPECT_TRUE(desktop.control);
}

} // namespace
} // namespace tarvo::game::gui
