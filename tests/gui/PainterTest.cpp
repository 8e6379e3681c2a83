// The painting board on a host screen of a session with logged-in profiles, on memory images:
// where paint takes, how a stroke joins the picture, how far one eraser stroke goes, the
// pictures kept per profile and their safe save, and the tube's cursor.
#include "Gui/frontend/Painter.h"

#include "base/log/Log.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "platform/sexy/app/WindowMessages.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageCodecs.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/PathManager.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TutorFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace tarvo;
using game::gui::Painter;

// Board (10, 20), 40 by 20; the mask's columns below 20 sum to 300, the others to 301.
constexpr int board_x = 10, board_y = 20, board_w = 40, board_h = 20;

std::uint32_t alpha_at(Sexy::MemoryImage& image, int x, int y) {
    return image.GetBits()[y * image.GetWidth() + x] >> 24;
}
std::uint32_t colour_at(Sexy::MemoryImage& image, int x, int y) {
    return image.GetBits()[y * image.GetWidth() + x] & 0xFFFFFFu;
}

class PainterTest : public test::TutorFixture {
protected:
    void SetUp() override {
        popcap::reset_path_manager_for_tests(dir / "program/findwell");
        popcap::set_path_postfix("Tarvo/Findwell");
        ImageLib::Image mask(board_w, board_h);
        for (int y = 0; y < board_h; ++y)
            for (int x = 0; x < board_w; ++x)
                mask.m_bits[y * board_w + x] = x < 20 ? 0xFF646464u : 0xFF646465u;
        ASSERT_TRUE(ImageLib::WritePNGImage(dir / "mask.png", &mask));
        ImageLib::Image cursor(4, 4);
        for (std::uint32_t& bit : cursor.m_bits)
            bit = 0xFF00FF00u;
        ASSERT_TRUE(ImageLib::WritePNGImage(dir / "cursor.png", &cursor));
        TutorFixture::SetUp();
        make_tutor_skins(
            "<menu><main><Painter position=\"10; 20\" dimensions=\"40; 20\" board_mask_fname=\"" +
            (dir / "mask") +
            "\">"
            "<Brush_BrushParams size=\"6\" alpha_max=\"255\" smooth_len=\"1\"/>"
            "<Eraser_BrushParams size=\"6\" alpha_max=\"100\" smooth_len=\"1\"/>"
            "<ColoursTubes>"
            "<ColourTube_0 color=\"200; 30; 40\" position=\"0; 100\" cursor_image_fname=\"" +
            (dir / "cursor") +
            "\" cursor_shift=\"1; 2\"/>"
            "<ColourTube_1 color=\"0; 0; 0\" position=\"0; 120\" eraser=\"true\"/>"
            "</ColoursTubes></Painter></main></menu>");
        painter = std::make_unique<Painter>(host_screen->control(), "menu/main/Painter");
        painter->attach(*host_screen);
        profiles.add(boost::make_shared<game::core::Profile>("Bob"));
    }
    void TearDown() override {
        painter.reset();
        TutorFixture::TearDown();
        popcap::reset_path_manager_for_tests();
    }

    void move(int x, int y) {
        system.process_message(Sexy::WM_MOUSEMOVE, 0, unsigned(x) | unsigned(y) << 16);
        painter->update();
    }
    // A stroke in board coordinates, held between its points.
    void stroke(std::initializer_list<std::pair<int, int>> points, bool release = true) {
        auto first = *points.begin();
        move(board_x + first.first, board_y + first.second);
        painter->on_press();
        for (const auto& p : points)
            move(board_x + p.first, board_y + p.second);
        if (release)
            painter->on_release();
    }
    void send(int type) {
        controller().game_packet_sender()->send_packet(game::logic::GameAction(type));
    }
    // The session tells the board: the leaving profile's logging off, then the new log-in.
    void log_in(const char* name) { session().set_current_profile(profiles.find(name)); }
    std::string picture_of(const char* name) { return Painter::image_path(name); }

    test::TempHome dir{"home", "tarvo-painter"};
    std::unique_ptr<Painter> painter;
};

TEST_F(PainterTest, PaintTakesOnlyWhereTheMaskIsLighterThan300AndJoinsThePictureOnRelease) {
    ASSERT_EQ(painter->tubes().size(), 2u);
    stroke({{5, 10}, {35, 10}}, false);
    Sexy::MemoryImage& layer = painter->stroke_layer();
    EXPECT_EQ(alpha_at(layer, 19, 10), 0u) << "a mask sum of exactly 300";
    EXPECT_EQ(alpha_at(layer, 20, 10), 255u) << "301";
    EXPECT_EQ(colour_at(layer, 30, 10), 0xC81E28u);
    EXPECT_EQ(alpha_at(layer, 30, 14), 0u) << "beyond the brush's radius";
    EXPECT_EQ(alpha_at(painter->canvas(), 30, 10), 0u) << "held, the stroke is on the layer";
    // Drawn while held: the layer over the canvas at the board's corner.
    Sexy::MemoryImage screen;
    screen.Create(80, 60);
    screen.Clear();
    Sexy::Graphics g(&screen);
    painter->draw(g);
    EXPECT_EQ(screen.GetBits()[(board_y + 10) * 80 + board_x + 30] & 0xFFFFFFu, 0xC81E28u);
    painter->on_release();
    EXPECT_EQ(alpha_at(painter->canvas(), 30, 10), 255u);
    EXPECT_EQ(colour_at(painter->canvas(), 30, 10), 0xC81E28u);
    EXPECT_EQ(alpha_at(painter->stroke_layer(), 30, 10), 0u);
    // Drawn: the paint inside the mask's light part, nothing on its dark part.
    screen.Clear();
    painter->draw(g);
    EXPECT_EQ(screen.GetBits()[(board_y + 10) * 80 + board_x + 25] & 0xFFFFFFu, 0xC81E28u);
    EXPECT_EQ(screen.GetBits()[(board_y + 10) * 80 + board_x + 15], 0u);
}

TEST_F(PainterTest, OneEraserStrokeTakesOneBrushOfAlphaHoweverOftenItPasses) {
    stroke({{22, 10}, {38, 10}});
    ASSERT_EQ(alpha_at(painter->canvas(), 30, 10), 255u);
    painter->select_tube(1);
    // Pressed and released at once, with no step between: nothing changes.
    move(board_x + 30, board_y + 10);
    painter->on_press();
    painter->on_release();
    EXPECT_EQ(alpha_at(painter->canvas(), 30, 10), 255u);
    stroke({{28, 10}, {32, 10}, {28, 10}, {32, 10}, {28, 10}});
    EXPECT_EQ(alpha_at(painter->canvas(), 30, 10), 155u) << "one pass of alpha 100";
    // The next stroke starts from the new picture.
    stroke({{30, 10}, {31, 10}});
    EXPECT_EQ(alpha_at(painter->canvas(), 30, 10), 55u);
}

// A brush node without "size", and an eraser node missing altogether, keep the defaults: each
// is logged by its node, and strokes with them are harmless.
TEST_F(PainterTest, ABrushWithoutSizeKeepsTheDefaultsAndIsLogged) {
    painter.reset();
    make_tutor_skins("<menu><main><Painter position=\"10; 20\" dimensions=\"40; 20\">"
                     "<Brush_BrushParams alpha_max=\"255\"/><ColoursTubes>"
                     "<ColourTube_0 color=\"200; 30; 40\" position=\"0; 100\"/>"
                     "<ColourTube_1 color=\"0; 0; 0\" position=\"0; 120\" eraser=\"true\"/>"
                     "</ColoursTubes></Painter></main></menu>");
    test::TempFolder logs;
    logs.write("run.log.ini", "[!] =*\n[*] e=* w=* i=*\n");
    testing_reset_log(logs / "run.log.ini", logs / "run.log");
    painter = std::make_unique<Painter>(host_screen->control(), "menu/main/Painter");
    painter->attach(*host_screen);
    testing_reset_log("", "");
    const std::string log = logs.read("run.log");
    EXPECT_NE(log.find("menu/main/Painter/Brush_BrushParams has no size"), std::string::npos)
        << log;
    EXPECT_NE(log.find("menu/main/Painter/Eraser_BrushParams has no size"), std::string::npos);
    for (unsigned tube : {0u, 1u}) {
        painter->select_tube(tube);
        stroke({{5, 10}, {35, 10}});
    }
    EXPECT_EQ(painter->canvas().GetWidth(), board_w);
}

TEST_F(PainterTest, EachProfileKeepsItsOwnPicture) {
    stroke({{22, 5}, {38, 5}});
    session().logoff();
    EXPECT_TRUE(std::filesystem::exists(picture_of("Ann")));
    EXPECT_EQ(alpha_at(painter->canvas(), 30, 5), 0u) << "logging off clears the board";
    log_in("Bob");
    EXPECT_EQ(alpha_at(painter->canvas(), 30, 5), 0u) << "Bob has no picture yet";
    stroke({{22, 15}, {38, 15}});
    send(game::logic::GamePacketType::app_exit);
    log_in("Ann");
    EXPECT_EQ(alpha_at(painter->canvas(), 30, 5), 255u);
    EXPECT_EQ(alpha_at(painter->canvas(), 30, 15), 0u);
    log_in("Bob");
    EXPECT_EQ(alpha_at(painter->canvas(), 30, 15), 255u);
    // A picture of another size is left alone: the board stays clear.
    session().logoff();
    ImageLib::Image other(board_w + 1, board_h);
    ASSERT_TRUE(ImageLib::WritePNGImage(picture_of("Bob"), &other));
    log_in("Bob");
    EXPECT_EQ(alpha_at(painter->canvas(), 30, 15), 0u);
}

// The player logged in before the board is made, as at start-up, finds the last picture.
TEST_F(PainterTest, ABoardMadeForALoggedInPlayerShowsHerLastPicture) {
    stroke({{22, 5}, {38, 5}});
    send(game::logic::GamePacketType::app_exit);
    painter = std::make_unique<Painter>(host_screen->control(), "menu/main/Painter");
    painter->attach(*host_screen);
    EXPECT_EQ(alpha_at(painter->canvas(), 30, 5), 255u);
    EXPECT_EQ(alpha_at(painter->canvas(), 30, 15), 0u);
}

// A long name's picture under the folder name of earlier builds moves to the stable name once.
TEST_F(PainterTest, ALongNamesPictureUnderTheOldFolderNameMovesToTheStableOne) {
    const std::string name(80, 'n');
    profiles.add(boost::make_shared<game::core::Profile>(name));
    const std::string legacy = Painter::legacy_image_path(name);
    ASSERT_FALSE(legacy.empty());
    ASSERT_NE(legacy, Painter::image_path(name));
    EXPECT_TRUE(Painter::legacy_image_path("Ann").empty()) << "a short name has one folder";
    ImageLib::Image picture(board_w, board_h);
    picture.m_bits[5 * board_w + 30] = 0xFF102030u;
    std::filesystem::create_directories(std::filesystem::path(legacy).parent_path());
    ASSERT_TRUE(ImageLib::WritePNGImage(legacy, &picture));
    session().set_current_profile(profiles.find(name));
    EXPECT_EQ(colour_at(painter->canvas(), 30, 5), 0x102030u);
    EXPECT_TRUE(std::filesystem::exists(Painter::image_path(name)));
    EXPECT_FALSE(std::filesystem::exists(legacy));
}

TEST_F(PainterTest, OverPaintablePartsTheTubesCursorTakesTheSystemCursorsPlace) {
    Sexy::MemoryImage screen;
    screen.Create(80, 60);
    const struct {
        const char* name;
        int x, y;
        bool hidden;
    } cases[] = {
        {"over a light mask pixel", board_x + 30, board_y + 10, true},
        {"over a dark one", board_x + 5, board_y + 10, false},
        {"outside the board", 5, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        move(c.x, c.y);
        screen.Clear();
        Sexy::Graphics g(&screen);
        painter->draw(g);
        EXPECT_EQ(painter->cursor_hidden(), c.hidden);
        EXPECT_EQ(system.cursor_manager().is_visible(), !c.hidden);
        const std::uint32_t under = screen.GetBits()[(c.y - 2) * 80 + c.x - 1];
        EXPECT_EQ(under == 0xFF00FF00u, c.hidden) << "the cursor picture at the hot spot";
    }
}

TEST_F(PainterTest, ProfileNamesBecomeOneSafeFolderName) {
    const struct {
        const char* name;
        const char* folder;
    } cases[] = {
        {"Ann", "Ann"},   {"Ann Lee-2", "Ann Lee-2"}, {"..", "%2E%2E"}, {".", "%2E"},
        {"a/b", "a%2Fb"}, {"a\\b", "a%5Cb"},          {"50%", "50%25"}, {"tab\there", "tab%09here"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game::gui::safe_folder_name(c.name), c.folder) << c.name;
    const std::string long_name(100, 'x');
    const std::string folder = game::gui::safe_folder_name(long_name);
    EXPECT_LE(folder.size(), 64u);
    EXPECT_NE(folder, game::gui::safe_folder_name(long_name + "y"));
    // The digest is the same on every build: a later one finds the picture.
    EXPECT_EQ(folder, std::string(47, 'x') + "~" + "052c9e7cec411035");
    EXPECT_EQ(picture_of("../../evil"),
              popcap::product_path("Painter/") + "..%2F..%2Fevil/image.png");
}

// The save refused at each of its writes, syncs and renames in turn, then killed at each: the
// picture on disk is the previous one or the new one, whole, every time, and a refusal is
// logged.
TEST_F(PainterTest, AFailedOrCutShortSaveLeavesThePreviousPictureWhole) {
    stroke({{22, 5}, {38, 5}});
    painter->save_image();
    const std::string path = picture_of("Ann");
    std::string before;
    {
        std::ifstream in(path, std::ios::binary);
        before.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_FALSE(before.empty());
    stroke({{22, 15}, {38, 15}});
    std::vector<unsigned char> png;
    std::string error;
    ASSERT_TRUE(
        ImageLib::codec::encode_png(painter->canvas().GetBits(), board_w, board_h, &png, &error));
    const std::string after(png.begin(), png.end());
    // The old picture or the new one, never a part of either.
    const auto whole = [&] {
        std::ifstream in(path, std::ios::binary);
        const std::string now(std::istreambuf_iterator<char>(in), {});
        return now == before || now == after;
    };
    test::TempFolder logs;
    logs.write("run.log.ini", "[!] =*\n[*] e=* w=* i=*\n");
    testing_reset_log(logs / "run.log.ini", logs / "run.log");
    const std::size_t refused = test::refuse_each_call([] {}, [&] { return painter->save_image(); },
                                                       [&](std::size_t nth, bool saved) {
                                                           if (!saved) {
                                                               EXPECT_TRUE(whole())
                                                                   << "refused at call " << nth;
                                                           }
                                                       });
    EXPECT_GE(refused, 3u);
    testing_reset_log("", "");
    EXPECT_NE(logs.read("run.log").find("is not saved"), std::string::npos);
    int kills = 0;
    for (;; ++kills) {
        std::ofstream(path, std::ios::binary) << before;
        if (!test::killed_at(kills + 1, [&] { painter->save_image(); }))
            break;
        EXPECT_TRUE(whole()) << "killed at call " << kills + 1;
    }
    EXPECT_GE(kills, 3);
}

} // namespace
