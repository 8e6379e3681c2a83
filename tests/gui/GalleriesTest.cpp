// The galleries over the demo campaign and a player whose completed scenes the test lists: which
// scenes become pictures and in what order, the manager's chapter buttons, and the gallery's
// zoom, slide, mirrored background and caption.
#include "tests/support/DesktopFixture.h"

#include "Gui/frontend/Galleries.h"
#include "platform/os/Folders.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/gui/ImageTextPushButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tarvo;
using game::core::LevelActionID;
using game::gui::GalleryScreen;

// Runs the gallery screens on a skin made for the purpose and a list of completed scenes that each
// test sets. complete() replaces that list, the gallery functions turn it into pictures, and
// open_gallery() puts a screen on the system's stack, where the tests click, slide and step it.
// Drawing is checked by painting the screen into a memory image and comparing single pixels with a
// reference image. The current folder and the skins belong to the whole process, so SetUp()
// replaces both and TearDown() puts the folder back.
class GalleriesTest : public test::DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        // The scenes' pictures are found from the program's folder, as in the game.
        old_cwd = os::current_directory();
        os::set_current_directory(demo->path());
        // The skins in use are dropped first, so that make_skins() builds them anew with the
        // gallery nodes below.
        popcap::destroy_skin();
        popcap::destroy_common_skin();
        // Each arrow gets two places: y 400 beside the box view and y 700 under the full-screen
        // picture. The box spans x 312 to 712 and y 234 to 534, centred on a 1024 by 768 screen;
        // the click and pixel positions in the tests rely on these numbers.
        make_skins("<menu><GalleriesManagerScreen><chapter_0_button position=\"10; 10\"/>"
                   "<chapter_1_button position=\"10; 60\"/></GalleriesManagerScreen>"
                   "<GalleryScreen><next position_when_picture_by_screen=\"900; 700\"/>"
                   "<prev position_when_picture_by_screen=\"20; 700\"/></GalleryScreen></menu>",
                   "<menu><GalleryScreen background_image=\"" +
                       (*demo / "Data/Gui/Screens/main_menu") +
                       "\"><picture_box_dst position=\"312; 234\" dimensions=\"400; 300\"/>"
                       "<text position=\"0; 560\" dimensions=\"1024; 40\"/>"
                       "</GalleryScreen></menu>",
                   "<menu><ScalingGameScreen><demo>The Study</demo>"
                   "<demo_lamp>The Lamp</demo_lamp></ScalingGameScreen></menu>",
                   "<menu><GalleryScreen><next position=\"900; 400\"/><prev position=\"20; 400\"/>"
                   "</GalleryScreen></menu>");
    }

    void TearDown() override {
        // The demo folder is left before the base fixture takes its own things down.
        os::set_current_directory(old_cwd);
        DesktopFixture::TearDown();
    }

    // The game action of a level of the demo campaign.
    LevelActionID game_action(std::int32_t chapter, std::int32_t level) {
        const auto id = game::core::level_id_from_indices(chapter, level);
        const game::core::LevelActions& actions = session().campaign()->level_actions(id);
        // The index counts all of the level's actions, not just the game ones, so the first game
        // action found is returned with its place in the full list.
        for (std::size_t i = 0; i < actions.size(); ++i)
            if (actions[i].type == game::core::LevelActionDescriptor::game)
                return {id, std::int32_t(i)};
        // ADD_FAILURE records the failure and goes on, since the fatal assertions cannot be used
        // in a function that returns a value.
        ADD_FAILURE() << "no game action in " << id.str();
        return {id, 0};
    }
    void complete(const std::vector<LevelActionID>& actions) {
        // The order of the list matters, because the pictures are expected in the same order.
        progress().set_level_actions_completed(actions);
    }
    // The dash stands for no picture at that index, so the end of a gallery can be compared as
    // text. Chapter -1 asks for the pictures of all chapters together.
    std::string picture_name(std::int32_t chapter, std::int32_t index) {
        const auto action = game::gui::gallery_picture_action(chapter, index);
        return action ? game::gui::gallery_level_name(*action) : std::string("-");
    }
    boost::shared_ptr<GalleryScreen> open_gallery(std::int32_t chapter) {
        auto gallery = GalleryScreen::create(system.get(), chapter);
        system->session_controller()->push_screen(gallery);
        // A step of zero length lets the system take in the pushed screen without moving any
        // animation on.
        system->calculate(0);
        return gallery;
    }
    // At most 300 steps of 0.032 s, about 9.6 s, are run. The loop ends quietly at that limit, so
    // the condition may still be false on return and the caller has to check the state.
    void step_until(const std::function<bool()>& done) {
        for (int i = 0; i < 300 && !done(); ++i)
            system->calculate(0.032f);
    }

    // Chapter 0's lamp and study, chapter 1's half-screen differences and its pairs.
    LevelActionID lamp() { return game_action(0, 5); }
    LevelActionID study() { return game_action(0, 0); }
    LevelActionID differences() { return game_action(1, 0); }
    LevelActionID pairs() { return game_action(1, 1); }

    std::string old_cwd;
};

TEST_F(GalleriesTest, PicturesFollowTheOrderOfCompletionAndOnlyFullScreenScenesCount) {
    // The half-screen scene comes first on purpose of the check: if it counted, it would take
    // index 0 and push the lamp to 1. Within chapter 0 the study is at index 1, and in chapter 1
    // the pairs move up to 0.
    complete({differences(), lamp(), study(), pairs()});
    EXPECT_EQ(picture_name(-1, 0), "demo_lamp");
    EXPECT_EQ(picture_name(-1, 1), "demo");
    EXPECT_EQ(picture_name(-1, 2), "demo_pairs");
    EXPECT_EQ(picture_name(-1, 3), "-");
    EXPECT_EQ(picture_name(0, 1), "demo");
    EXPECT_EQ(picture_name(1, 0), "demo_pairs") << "the half-screen scene is no picture";
    EXPECT_TRUE(game::gui::gallery_has_pictures());

    // The new list replaces the old one. Chapter 1 now has a completed scene but no picture, so it
    // counts as empty and its button is disabled like that of chapter 0.
    complete({differences()});
    EXPECT_TRUE(game::gui::gallery_chapter_is_empty(1));
    EXPECT_FALSE(game::gui::gallery_has_pictures());
    const auto manager = game::gui::GalleriesManagerScreen::create(system.get());
    ASSERT_EQ(manager->chapter_buttons().size(), 2u);
    EXPECT_FALSE(manager->chapter_buttons()[0]->is_enabled());
    EXPECT_FALSE(manager->chapter_buttons()[1]->is_enabled());
}

TEST_F(GalleriesTest, AScenesPictureIsItsBackmostObjectsImage) {
    const auto picture = game::gui::level_picture("demo");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetWidth(), 1024);
    EXPECT_EQ(picture->GetHeight(), 768);
    // An unknown level gives an empty pointer, which callers can test for.
    EXPECT_FALSE(game::gui::level_picture("no_such_level"));
}

TEST_F(GalleriesTest, AClickInTheBoxZoomsInAndAnotherDuringTheZoomEndsIt) {
    complete({lamp(), study()});
    const auto gallery = open_gallery(0);
    EXPECT_EQ(gallery->caption(), L"The Lamp");
    // The point lies outside the box, which begins at (312, 234), so the view stays as it was.
    gallery->click_at({10, 10});
    EXPECT_EQ(gallery->picture_state(), GalleryScreen::by_box) << "outside the box";
    // The box's top left corner already belongs to it.
    gallery->click_at({312, 234});
    EXPECT_EQ(gallery->picture_state(), GalleryScreen::from_box_to_screen);
    EXPECT_FALSE(gallery->next_button().is_visible()) << "the arrows glide";
    // This point is outside the box, yet it ends the zoom: while the picture grows, the click's
    // place does not matter.
    gallery->click_at({0, 0});
    EXPECT_EQ(gallery->picture_state(), GalleryScreen::by_screen) << "ended at once";
    EXPECT_TRUE(gallery->next_button().is_visible());
    EXPECT_EQ(gallery->next_button().position(), math::Point2<int>(900, 700));
    gallery->click_at({0, 0});
    EXPECT_EQ(gallery->picture_state(), GalleryScreen::from_screen_to_box);
    // The way back is left to run its time instead of being ended by a click, so both ways of
    // finishing a zoom are covered.
    step_until([&] { return gallery->picture_state() == GalleryScreen::by_box; });
    EXPECT_EQ(gallery->picture_state(), GalleryScreen::by_box);
    // The arrows are back at the y of 400 they have beside the box.
    EXPECT_EQ(gallery->next_button().position(), math::Point2<int>(900, 400));
}

TEST_F(GalleriesTest, ASlideChangesThePictureAtOnceAndFreesTheArrowsAtItsEnd) {
    // The pictures take the indices lamp 0, pairs 1 and study 2, so the middle one is odd and both
    // arrows are free there.
    complete({lamp(), pairs(), study()});
    const auto gallery = open_gallery(-1);
    EXPECT_FALSE(gallery->prev_button().is_enabled());
    EXPECT_TRUE(gallery->next_button().is_enabled());
    // Kept as a pointer, because backgrounds are told apart by the image they are and not by their
    // pixels.
    Sexy::Image* even = gallery->current_background();
    ASSERT_NE(even, nullptr);
    gallery->slide(1);
    // The index moves on when the slide starts, while both arrows stay disabled until it ends.
    EXPECT_EQ(gallery->picture_index(), 1);
    EXPECT_TRUE(gallery->sliding());
    EXPECT_FALSE(gallery->prev_button().is_enabled());
    EXPECT_FALSE(gallery->next_button().is_enabled());
    EXPECT_NE(gallery->current_background(), even) << "odd pictures stand on the mirror image";
    // The skin has texts for demo and demo_lamp only, so the caption of the picture before stays
    // in place.
    EXPECT_EQ(gallery->caption(), L"The Lamp") << "the pairs have no caption of their own";
    step_until([&] { return !gallery->sliding(); });
    EXPECT_TRUE(gallery->prev_button().is_enabled());
    EXPECT_TRUE(gallery->next_button().is_enabled());
    gallery->slide(1);
    step_until([&] { return !gallery->sliding(); });
    EXPECT_EQ(gallery->caption(), L"The Study");
    EXPECT_FALSE(gallery->next_button().is_enabled());
    // Index 2 is even again, so the very same image as at index 0 is in use.
    EXPECT_EQ(gallery->current_background(), even);
}

TEST_F(GalleriesTest, TheBoxViewAndTheWholeScreenViewDrawThePicture) {
    complete({lamp()});
    const auto gallery = open_gallery(0);
    const auto picture = game::gui::level_picture("demo_lamp");
    ASSERT_TRUE(picture);
    Sexy::MemoryImage screen;
    screen.Create(1024, 768);
    // Each call clears the image and draws the gallery afresh, so a pixel shows the current state
    // and nothing from an earlier call. Pixels lie row by row, hence y * 1024 + x.
    const auto drawn = [&](int x, int y) {
        screen.Clear();
        Sexy::Graphics g(&screen);
        gallery->on_screen_control_draw(&g);
        return screen.GetBits()[y * 1024 + x];
    };
    Sexy::MemoryImage background;
    background.Create(1024, 768);
    background.Clear();
    {
        Sexy::Graphics g(&background);
        g.DrawImage(gallery->current_background(), 0, 0);
    }
    EXPECT_EQ(drawn(5, 5), background.GetBits()[5 * 1024 + 5]) << "the room round the box";
    // The point (512, 384) is the middle of the box: 312 + 200 and 234 + 150.
    EXPECT_NE(drawn(512, 384), background.GetBits()[384 * 1024 + 512]) << "the picture in it";
    // The first click starts the zoom and the second ends it, which reaches the full-screen view
    // without stepping time.
    gallery->click_at({400, 300});
    gallery->click_at({400, 300});
    ASSERT_EQ(gallery->picture_state(), GalleryScreen::by_screen);
    Sexy::MemoryImage full;
    full.Create(1024, 768);
    full.Clear();
    {
        Sexy::Graphics g(&full);
        g.DrawImage(picture.get(), 0, 0);
    }
    // The same corner showed the room in the box view, so a match with the picture here means that
    // it reaches the screen's edge.
    EXPECT_EQ(drawn(5, 5), full.GetBits()[5 * 1024 + 5]) << "the picture on the whole screen";
}

// An odd picture stands on the mirrored room in the box view and while it zooms, as it does
// while it slides in.
TEST_F(GalleriesTest, AnOddPictureIsDrawnOnTheMirroredRoomInTheBoxAndWhileZooming) {
    // The pairs come second and so have the odd index 1.
    complete({lamp(), pairs()});
    const auto gallery = open_gallery(-1);
    Sexy::Image* room = gallery->current_background();
    ASSERT_NE(room, nullptr);
    Sexy::MemoryImage plain;
    plain.Create(1024, 768);
    plain.Clear();
    {
        Sexy::Graphics g(&plain);
        g.DrawImage(room, 0, 0);
    }
    // The pointer reaches into the plain image, which has to stay alive and unchanged for the
    // later comparisons.
    const std::uint32_t* bits = plain.GetBits();
    // A point above the box whose mirror image differs from it.
    const int y = 100;
    // Column x is compared with its mirror column 1023 - x, so 0 goes with 1023 and 1 with 1022.
    // The row at y 100 is above the box, so the picture does not cover it in the box view.
    int x = 0;
    while (x < 300 && bits[y * 1024 + x] == bits[y * 1024 + 1023 - x])
        ++x;
    // If the first 300 columns all matched their mirror, the pixel could not tell the mirrored
    // room from the plain one.
    ASSERT_LT(x, 300) << "the room picture is symmetric along its row";
    Sexy::MemoryImage screen;
    screen.Create(1024, 768);
    const auto drawn = [&] {
        screen.Clear();
        Sexy::Graphics g(&screen);
        gallery->on_screen_control_draw(&g);
        return screen.GetBits()[y * 1024 + x];
    };
    gallery->slide(1);
    // The slide is run to its end, so the pixel is read from the box view at rest and not from a
    // moving one.
    step_until([&] { return !gallery->sliding(); });
    ASSERT_EQ(gallery->picture_index(), 1);
    ASSERT_EQ(gallery->picture_state(), GalleryScreen::by_box);
    EXPECT_EQ(drawn(), bits[y * 1024 + 1023 - x]) << "the box view";
    gallery->click_at({400, 300});
    ASSERT_EQ(gallery->picture_state(), GalleryScreen::from_box_to_screen);
    // No time has passed since the click, so the zoom is at its very start and the room is still
    // visible at this point.
    EXPECT_EQ(drawn(), bits[y * 1024 + 1023 - x]) << "zooming";
}

} // namespace
