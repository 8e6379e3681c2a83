// The boxes of the task list panel: waiting for a quiet column before fading in, holding the
// task's completion back until their effect has played, asking again while a found object
// still flies to them, closing up a column, following a change of column width, the hint
// picture's cross-fade, and the titles made editable under the development switch.
#include "tests/gui_hud/TaskPanelFixture.h"

#include "logic/tasks/TasksListImages.h"
#include "platform/os/Random.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

namespace tarvo::game::gui::test {
namespace {

// One column of three rows, boxes 20 high with 5 between them, from (100, 50).
const std::string column_layout =
    "position=\"100;50\" dimensions=\"200;300\" rows_num=\"3\" cols_num=\"1\" "
    "element_ly_type=\"const\" element_ly_const=\"20\" elements_interval_y=\"5\"";
// A box's own fade-out takes a second.
const std::string fade_out_params =
    "<DisappearanceByAlphaParams alpha_dst=\"0\" alpha_speed=\"255\"/>";

// Adds nothing to the panel fixture; it gives these tests their own name and serves as the base
// for the fixture with a real level.
class TaskBoxTest : public TaskPanelTest {};

// A box added while its column is busy must stay at alpha zero until the column is idle, and then
// begin to fade in. The column is kept busy in two ways, chosen by the number of keys.
TEST_F(TaskBoxTest, ANewBoxWaitsForItsColumnToBeQuiet) {
    struct Case {
        const char* name;
        // Makes the column busy: a box leaving, or boxes sliding up.
        void (*busy)(logic::TaskListTitles& list);
        std::vector<std::string> keys;
    } cases[] = {
        {"a box leaving", [](logic::TaskListTitles& l) { l.erase_from_task(0); }, {"a", "b"}},
        {"boxes sliding up",
         [](logic::TaskListTitles& l) { l.erase_from_task(0); },
         {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool sliding = c.keys.size() > 2;
        // With fade settings the erased box lingers for a second and occupies the column by
        // itself. Without them it goes at once, and the boxes below it start sliding up.
        make(panel_skin(column_layout), c.keys, panel_common_skin(sliding ? "" : fade_out_params));
        // All keys but the last are shown first, and the last becomes the newcomer. With four keys
        // the three rows are full, so it fits only after a box has left.
        const int waiting = int(c.keys.size()) - 1;
        list->set_output_group_0_capacity(waiting);
        for (int i = 0; i < waiting; ++i)
            list->add_to_output_group(0, std::size_t(i));
        frames(20);
        for (int i = 0; i < waiting; ++i)
            ASSERT_TRUE(box(i)) << i;
        c.busy(*list);
        list->add_to_output_group(0, std::size_t(waiting)); // shown while the column is busy
        // A slide begins on the third frame after the removal, once the erased box is out of the
        // panel; a fade already occupies the column after one.
        frames(sliding ? 3 : 1);
        ASSERT_TRUE(box(waiting));
        // Without this flag the test would pass without checking anything if the column were idle
        // from the start.
        bool was_busy = false;
        for (int frame = 0; frame < 20 && !panel->is_column_idle(0); ++frame) {
            was_busy = true;
            EXPECT_EQ(box(waiting)->alpha(), 0.0f) << frame;
            frames(1);
        }
        EXPECT_TRUE(was_busy);
        frames(2);
        EXPECT_GT(box(waiting)->alpha(), 0.0f);
        // Each pass builds its own skin and panel, so the panel is dropped and then the skin it
        // was made from, before the next case calls make().
        panel.reset();
        SpotSkin::TearDown();
    }
}

// Outside edit mode the manager reports itself finished only once the box's effect has ended; in
// edit mode it does so at once, while the box is still disappearing.
TEST_F(TaskBoxTest, TheTaskCompletesOnlyAfterTheEffectHasPlayedOutsideEditMode) {
    for (int edit_mode : {0, 1}) {
        SCOPED_TRACE(edit_mode);
        make(panel_skin(column_layout), {"a"}, panel_common_skin(fade_out_params));
        if (edit_mode)
            game.set_edit_mode(edit_mode);
        frames(20);
        ASSERT_EQ(box(0)->state(), TaskElementInterface::shown);
        // A counted copy of the manager, so it can still be questioned after its box has left the
        // panel.
        const logic::TaskElementManagerPtr watcher = manager(0);
        watcher->complete_task();
        ASSERT_TRUE(box(0));
        EXPECT_EQ(box(0)->state(), TaskElementInterface::disappearing);
        if (edit_mode) {
            EXPECT_TRUE(watcher->finished());
        } else {
            int frame = 0;
            for (; frame < 30 && !watcher->finished(); ++frame) {
                // The panel and the manager are advanced by separate calls, both 0.1 s a turn, so
                // ten turns make up the second of fade.
                frames(1);
                watcher->update(0.1f);
            }
            EXPECT_TRUE(watcher->finished());
            // A second of fade first.
            EXPECT_GE(frame, 10);
            EXPECT_FALSE(box(0));
        }
        panel.reset();
        SpotSkin::TearDown();
    }
}

// The panel's question is intercepted here to stand for a flying object. While the answer is no,
// the box stays shown and the request is not remembered, so the next frame has to ask again.
TEST_F(TaskBoxTest, WhileAnObjectFliesToTheBoxItAsksAgainEveryFrame) {
    make(panel_skin(column_layout), {"a"});
    bool flying = true;
    int asked = 0;
    desktop.sender.connect(
        logic::GamePacketType::query_task_element_interface_idle, [&](const logic::GameAction& a) {
            ++asked;
            auto* q =
                a.data<logic::GameActionData_Value<std::pair<const TaskElementInterface*, bool>>>();
            ASSERT_TRUE(q);
            EXPECT_EQ(q->value.first, box(0));
            // Only a refusal is written; left alone, the value lets the box go.
            if (flying)
                q->value.second = false;
        });
    frames(20);
    list->erase_from_task(0);
    frames(5);
    // One question per frame for five frames, so a refusal neither stops the asking nor doubles
    // it.
    EXPECT_EQ(asked, 5);
    EXPECT_EQ(box(0)->state(), TaskElementInterface::shown);
    EXPECT_FALSE(box(0)->disappearance_requested());
    flying = false;
    frames(1);
    EXPECT_EQ(asked, 6);
    ASSERT_TRUE(box(0));
    EXPECT_EQ(box(0)->state(), TaskElementInterface::disappearing);
    frames(3);
    // The question is not repeated once the box has begun to disappear, so the count stays at six.
    EXPECT_EQ(asked, 6);
}

TEST_F(TaskBoxTest, RemovingTheFirstOfThreeSlidesTheOthersUpARow) {
    make(panel_skin(column_layout), {"a", "b", "c"});
    frames(20);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(box(i)->cell(), (math::Point2<int>(0, i)));
        // A row takes the box's 20 pixels and the gap of 5, which puts the three boxes at 50, 75
        // and 100.
        EXPECT_EQ(box(i)->position().y, float(50 + 25 * i));
    }
    list->erase_from_task(0);
    // The erased box is gone after two frames, and the slide of the others starts on the next.
    frames(2);
    EXPECT_FALSE(box(0));
    frames(1);
    // The cell changes at once and the position catches up over the following frames, so during a
    // slide the two disagree. Boxes are still looked up by their element's index, which does not
    // change: element 1 now sits in row 0.
    EXPECT_EQ(box(1)->cell(), (math::Point2<int>(0, 0)));
    EXPECT_EQ(box(2)->cell(), (math::Point2<int>(0, 1)));
    EXPECT_TRUE(box(1)->is_moving());
    EXPECT_LT(box(1)->position().y, 75.0f);
    frames(20);
    EXPECT_EQ(box(1)->position().y, 50.0f);
    EXPECT_EQ(box(2)->position().y, 75.0f);
    EXPECT_FALSE(box(2)->is_moving());
}

// Five columns across 800 pixels: four in use are 200 wide, the fifth makes them 160.
TEST_F(TaskBoxTest, AColumnWidthChangeShiftsTheBoxAndRebuildsItsContent) {
    make(panel_skin("position=\"0;50\" dimensions=\"800;100\" rows_num=\"1\" cols_num=\"5\" "
                    "element_ly_type=\"const\" element_ly_const=\"20\""),
         {"a", "b", "c", "d", "e"});
    // Only four of the five elements may show, so the panel divides 800 by 4 and its columns are
    // 200 wide.
    list->set_output_group_0_capacity(4);
    frames(20);
    ASSERT_EQ(panel->elements().size(), 4u);
    ASSERT_EQ(panel->column_width(), 200);
    // The leftmost box is found by its cell, so the test does not depend on the order in which the
    // panel keeps its boxes.
    TaskElementInterface* first = nullptr;
    for (const auto& b : panel->elements())
        if (b->cell().x == 0)
            first = b.get();
    ASSERT_TRUE(first);
    ASSERT_EQ(first->position().x, 0.0f);
    // Holding the old picture keeps it alive, so the rebuilt one cannot land at the same address
    // and look unchanged in the last check.
    const PicturePtr picture = first->content().picture;
    ASSERT_TRUE(picture);
    list->set_output_group_0_capacity(5);
    frames(1);
    ASSERT_EQ(panel->elements().size(), 5u);
    EXPECT_EQ(panel->column_width(), 160);
    // The box shifts by half the change of width, (200 - 160) / 2 = 20. Its centre therefore stays
    // at 100 at the moment of the change, and nothing jumps on screen.
    EXPECT_EQ(first->position().x, 20.0f);
    EXPECT_NE(first->content().picture, picture);
}

// The pointer moves from box A to box B: A's picture fades out fully, and only then B's fades
// in; off the panel the picture fades out.
TEST_F(TaskBoxTest, TheHintPictureFadesOutBeforeTheNextFadesIn) {
    make(panel_skin(column_layout), {"a", "b"},
         panel_common_skin("<element_hint_image position=\"400;50\" dimensions=\"100;100\">"
                           "<element_appearance_params alpha_dst=\"255\" alpha_speed=\"255\"/>"
                           "<element_disappearance_params alpha_dst=\"0\" alpha_speed=\"255\"/>"
                           "</element_hint_image>"));
    std::map<int, PicturePtr> pictures;
    for (int i : {0, 1}) {
        auto picture = boost::make_shared<Sexy::MemoryImage>();
        picture->Create(10, 10);
        pictures[i] = picture;
    }
    TaskElementHintImage& hint = panel->hint_image();
    // The test supplies the picture for each element index, so the pointers compared below tell
    // exactly whose picture is fading.
    hint.set_picture_maker([&pictures](int i) { return pictures[i]; });
    frames(20);
    // Box A covers y from 50 to 70 and box B from 75 to 95, so y = 55 and y = 80 point at one
    // each.
    desktop.mouse = math::Point2<float>(110, 55);
    frames(1);
    EXPECT_EQ(hint.shown_index(), 0);
    EXPECT_EQ(hint.new_picture(), pictures[0]);
    // At 255 per second a frame adds about 25 to the alpha, so A's picture is only part of the way
    // in when the pointer leaves it.
    frames(4);
    ASSERT_TRUE(hint.fade_in());
    const float half = hint.fade_in()->alpha();
    EXPECT_GT(half, 0.0f);

    desktop.mouse = math::Point2<float>(110, 80);
    frames(1);
    EXPECT_EQ(hint.shown_index(), 1);
    EXPECT_EQ(hint.old_picture(), pictures[0]);
    EXPECT_EQ(hint.new_picture(), pictures[1]);
    int fading_out = 0;
    while (hint.fade_out() && fading_out < 30) {
        // The new picture's fade already exists while the old one leaves, but it is held at zero,
        // so the two are never blended.
        EXPECT_EQ(hint.fade_in()->alpha(), 0.0f) << fading_out;
        ++fading_out;
        frames(1);
    }
    EXPECT_GE(fading_out, 2); // from the alpha A had reached, not from full
    frames(1);
    ASSERT_TRUE(hint.fade_in());
    EXPECT_GT(hint.fade_in()->alpha(), 0.0f);
    frames(15);
    // A finished fade is released, so a null pointer here means the picture is fully in.
    EXPECT_FALSE(hint.fade_in());

    // This point lies below both boxes, so no element is under the pointer. The index becomes -1
    // and the last picture moves to the old place to fade out.
    desktop.mouse = math::Point2<float>(110, 300);
    frames(1);
    EXPECT_EQ(hint.shown_index(), -1);
    EXPECT_FALSE(hint.new_picture());
    EXPECT_EQ(hint.old_picture(), pictures[1]);
    EXPECT_TRUE(hint.fade_out());
}

// The box is found under the pointer and a picture is on offer, so the missing hint can only come
// from the kind of list.
TEST_F(TaskBoxTest, AnImageListShowsNoHintPicture) {
    auto images = boost::make_shared<logic::TasksListImages>();
    images->add_item(logic::TasksListImages::Item());
    make_with(
        images, 1, panel_skin(column_layout),
        panel_common_skin("<element_hint_image position=\"400;50\" dimensions=\"100;100\"/>"));
    auto picture = boost::make_shared<Sexy::MemoryImage>();
    picture->Create(10, 10);
    panel->hint_image().set_picture_maker([picture](int) { return picture; });
    desktop.mouse = math::Point2<float>(110, 55);
    frames(5);
    ASSERT_TRUE(box(0));
    EXPECT_EQ(panel->element_at(desktop.mouse), box(0));
    EXPECT_EQ(panel->hint_image().shown_index(), -1);
    EXPECT_FALSE(panel->hint_image().new_picture());
    EXPECT_FALSE(panel->hint_image().fade_in());
}

TEST_F(TaskBoxTest, MissingTitleTextsAreCreatedOnlyUnderTitleEditing) {
    for (bool editing : {false, true}) {
        SCOPED_TRACE(editing);
        // The switch is set before the panel is made, so the box is created under it.
        set_switch("debug/@task_list_elements_titles_editing", editing);
        // This key has no title text in the skin. Under editing the text is created at
        // menu/objs/ghost and the box gets a text spot for it; otherwise the skin stays unchanged
        // and the spot is empty.
        make(panel_skin(column_layout), {"ghost"});
        frames(3);
        ASSERT_TRUE(box(0));
        EXPECT_EQ(popcap::skin()->text_exists("menu/objs/ghost"), editing);
        EXPECT_EQ(bool(box(0)->text_spot()), editing);
        panel.reset();
        SpotSkin::TearDown();
    }
}

// Elements found and refilled at random over many frames, in two columns of boxes that fit
// their titles: after every frame each shown element has a box with a picture, and a box
// leaves the panel only once it is gone with its effect played.
TEST_F(TaskBoxTest, EveryShownTaskHasABoxAndNoBoxVanishesEarly) {
    make(panel_skin("position=\"100;50\" dimensions=\"200;300\" rows_num=\"3\" cols_num=\"2\" "
                    "element_ly_type=\"fit\" elements_interval_y=\"5\""),
         {"a", "b", "c", "d", "e", "long", "a", "b"}, panel_common_skin(fade_out_params));
    list->set_output_group_0_capacity(4);
    // A fixed seed makes the random finds the same in every run, so a failure can be repeated.
    os::srand(7);
    // Counted pointers to the last frame's boxes keep a removed box alive long enough to examine
    // its state and effect.
    std::vector<TaskListInterface::ElementPtr> before;
    for (int frame = 0; frame < 400; ++frame) {
        // An element is found every seventh frame, at 3, 10, 17 and so on, as long as something is
        // shown. A fade takes about ten frames, so several boxes can be leaving at once.
        if (frame % 7 == 3 && !list->output_group(0).empty()) {
            // The indices are copied because erasing an element changes the group they come from.
            const std::vector<std::uint32_t> shown(list->output_group(0).begin(),
                                                   list->output_group(0).end());
            // Found at any moment, also during a fade-in.
            list->erase_from_task(shown[std::size_t(os::rand()) % shown.size()]);
        }
        frames(1);
        const TaskListInterface::Elements& now = panel->elements();
        for (const TaskListInterface::ElementPtr& b : before)
            if (std::find(now.begin(), now.end(), b) == now.end()) {
                EXPECT_EQ(b->state(), TaskElementInterface::gone) << frame;
                // A box without an effect may leave too; one that has an effect must have played
                // it to its end.
                EXPECT_TRUE(!b->effect() || b->effect()->is_finished()) << frame;
            }
        for (std::uint32_t i : list->output_group(0)) {
            TaskElementInterface* b = box(int(i));
            // Stops the test at the first shown element without a box, since the next line reads
            // through the pointer.
            ASSERT_TRUE(b) << "frame " << frame << ", element " << i;
            EXPECT_TRUE(b->content().picture) << frame;
        }
        before.assign(now.begin(), now.end());
    }
    EXPECT_EQ(list->num_not_expired_elements(), 0u);
    // The last fades may still be running when the loop ends; three more seconds are enough for
    // them to finish.
    frames(30);
    EXPECT_TRUE(panel->elements().empty());
}

} // namespace
} // namespace tarvo::game::gui::test

namespace tarvo::game::gui::test {
namespace {

// A level of one vase, a 20 x 10 picture in the objects folder, that the panel's one element
// asks for; the hint picture's rectangle at (400, 50).
class LevelBoxTest : public TaskBoxTest {
protected:
    // Unlike the other tests, which take their elements from bare lists, these need an object that
    // can be taken. The picture file, the skins, the level and its task list are therefore put in
    // place before the panel is built on them.
    void SetUp() override {
        TaskBoxTest::SetUp();
        popcap::app_config_values().set("data/@objects_images_folder", dir / "objects");
        std::filesystem::create_directories(dir / "objects");
        ImageLib::Image image(20, 10);
        // Covers all 20 * 10 pixels with opaque red, so the contour has to run round the whole
        // rectangle.
        for (int i = 0; i < 200; ++i)
            image.GetBits()[i] = 0xFFFF0000u;
        ASSERT_TRUE(ImageLib::WritePNGImage(dir / "objects/vase.png", &image));
        make_skins(
            panel_skin(column_layout),
            panel_common_skin("<element_hint_image position=\"400;50\" dimensions=\"100;100\">"
                              "<element_contour_params color=\"0;255;0\" width=\"3\"/>"
                              "</element_hint_image>"),
            titles());
        auto presentation = level.presentation("vase_p");
        presentation->set_id_and_file_name(BasicStrDup<char>("vase_p"), "vase.png");
        // The presentation and the task element below share the title key "a"; this is what ties
        // the panel's element to the vase.
        presentation->title_key = BasicStrDup<char>("a");
        level.obj_data("vase", {tarvo::test::Scene::state("vase_p")});
        level.point_at(level.add("vase"));
        auto titles_list = boost::make_shared<logic::TaskListTitles>();
        auto element = boost::make_shared<logic::TaskElementObjByTitle>();
        element->title_key = "a";
        titles_list->add_element(element);
        titles_list->set_output_group_0_capacity(1);
        level.game->set_task_list(titles_list, false);
        // The desktop must know the level's game before the panel is constructed, since the panel
        // receives only the desktop and its skin path.
        desktop.game = level.game.get();
        panel = std::make_unique<TaskListInterface>(&desktop, panel_path);
    }
    void TearDown() override {
        panel.reset(); // before the level's game
        // The switch lives in the application's settings and would outlast the test. Clearing it
        // here also covers a test that stops early at a failed assertion.
        set_switch("debug/@complete_task_element_by_click", false);
        TaskBoxTest::TearDown();
    }

    // A member of the derived class is destroyed before those of its base, where the panel lives.
    // Without the reset in TearDown() the panel would outlive the game it was built on.
    tarvo::test::Scene level;
};

// No picture maker is set here, so the hint has to make its picture from the level's own object.
TEST_F(LevelBoxTest, TheHintPictureShowsTheObjectToTake) {
    desktop.mouse = math::Point2<float>(110, 55);
    frames(3);
    const TaskElementHintImage& hint = panel->hint_image();
    EXPECT_EQ(hint.shown_index(), 0);
    ASSERT_TRUE(hint.new_picture());
    // The picture and its contour on every side.
    EXPECT_EQ(hint.new_picture()->GetWidth(), 20 + 2 * 3);
    EXPECT_EQ(hint.new_picture()->GetHeight(), 10 + 2 * 3);
}

// The packet count runs on through the three clicks: one on the box with the switch off, one
// beside it with the switch on, and one on the box with the switch on. Only the last may raise it.
TEST_F(LevelBoxTest, ARightClickCompletesTheBoxOnlyUnderItsSwitch) {
    frames(3);
    ASSERT_TRUE(box(0));
    panel->on_context_click(math::Point2<int>(110, 55));
    EXPECT_EQ(level.count(logic::GamePacketType::take_obj), 0);
    set_switch("debug/@complete_task_element_by_click", true);
    panel->on_context_click(math::Point2<int>(110, 200)); // no box there
    EXPECT_EQ(level.count(logic::GamePacketType::take_obj), 0);
    panel->on_context_click(math::Point2<int>(110, 55));
    EXPECT_EQ(level.count(logic::GamePacketType::take_obj), 1);
}

} // namespace
} // namespace tarvo::game::gui::test
