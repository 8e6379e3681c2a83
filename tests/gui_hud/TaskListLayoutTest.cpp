// The grid of the task list panel: where a box sits in its column by the placing rule, how much
// room a column has left, which column a new box takes, how the columns share the width and
// join, the elements handed back when nothing fits, the action box, the hover cursor, and the
// panel standing still without a list or while the interface is hidden.
#include "logic/modes/PlayParams.h"
#include "tests/gui_hud/TaskPanelFixture.h"

#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <gtest/gtest.h>

namespace tarvo::game::gui::test {
namespace {

// Checks two free layout functions on plain values, then the whole panel built from skin text,
// read back through its accessors and boxes. In the panel tests make writes the skins, gives the
// list to the game and builds the panel, but boxes appear only when frames runs updates of 0.1 s.
// So a test changes the list, the desktop or the tip meter, runs a counted number of frames and
// then looks. The counts matter, because some changes show only one frame later. Cells are
// (column, row) pairs, and index -1 finds the box of the necessary action.
TEST(TaskListLayout, ColumnPlacingAndFreeHeight) {
    const math::RectI rect{100, 50, 300, 350}; // 300 high
    const math::RectI low{100, 50, 300, 150};  // 100 high
    const std::vector<ColumnBox> three{{0, 20}, {1, 30}, {2, 40}};
    struct Case {
        const char* name;
        int placing;
        math::RectI rect;
        std::vector<ColumnBox> boxes;
        int rows_num;
        std::vector<int> ys; // of rows 0, 1, ...
        int free_height;
    } cases[] = {
        {"with interval", 0, rect, three, 4, {50, 75, 110}, 300 - 105},
        {"one box evenly is centred", 1, rect, {{0, 40}}, 4, {50 + (300 - 40) / 2}, 300 - 45},
        // (300 - 90) / 4 = 52 in every gap.
        {"evenly into n + 1 gaps",
         1,
         rect,
         three,
         4,
         {50 + 52, 50 + 20 + 104, 50 + 50 + 156},
         300 - 105},
        // (100 - 90) / 4 = 2 is below the interval: top, bottom, (100 - 90) / 2 between.
        {"evenly from top to bottom", 1, low, three, 4, {50, 50 + 25, 50 + 60}, 0},
        {"a full column", 0, rect, three, 3, {50, 75, 110}, 0},
        {"taller than the rect", 0, low, {{0, 60}, {1, 60}}, 4, {50, 115}, 0},
        {"no rows", 0, rect, {}, 0, {50}, 0},
        {"an unknown placing", 2, rect, three, 4, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        TaskListLayout layout;
        layout.elements_col_placing_type = c.placing;
        // The interval is the same for all cases, so the boxes of 20, 30 and 40 use 20 + 30 + 40 +
        // 3 * 5 = 105 pixels.
        layout.elements_interval_y = 5;
        layout.rows_num = c.rows_num;
        for (std::size_t row = 0; row < c.ys.size(); ++row)
            EXPECT_EQ(column_cell_y(layout, c.rect, c.boxes, int(row)), c.ys[row])
                << c.name << ", row " << row;
        // Each box is charged an interval of its own, so the room left already allows for the gap
        // before the next box. The result stops at 0: 100 - 105 would give -5. A column that
        // already holds rows_num boxes has no room, however high the rect is.
        EXPECT_EQ(column_free_height(layout, c.rect, c.boxes), c.free_height) << c.name;
    }
}

// The common node is the base of each list kind's record, and a kind's own node replaces just the
// values it names.
TEST_F(TaskPanelTest, LayoutRecordsFromTheSkin) {
    make(panel_skin("position=\"10;20\" rows_num=\"4\" element_ly_type=\"fit\" "
                    "element_ly_const=\"33\" elements_col_placing_type=\"evenly\"",
                    "",
                    "<task_list_images_params dimensions=\"300;200\" element_ly_type=\"const\" "
                    "element_ly_const=\"50\" cols_num=\"2\"/>"
                    "<task_list_groups_params elements_col_placing_type=\"diagonal\"/>"),
         {"a"});
    const TaskListLayout& common = panel->layout(TaskListInterface::common_layout);
    EXPECT_EQ(common.rect.left, 10);
    EXPECT_EQ(common.rect.top, 20);
    // What no skin sets starts at 0; "fit" has no constant height.
    EXPECT_EQ(common.rect.right, 10);
    EXPECT_EQ(common.rect.bottom, 20);
    EXPECT_EQ(common.cols_num, 0);
    EXPECT_EQ(common.elements_interval_y, 0);
    // The skin does write 33 here, but the value counts only with the "const" height type.
    EXPECT_EQ(common.element_ly_const, 0);
    EXPECT_EQ(common.rows_num, 4);
    EXPECT_EQ(common.elements_col_placing_type, TaskListLayout::placing_evenly);

    // The images node gives no position and no rows: 310 and 220 are the common corner 10;20 plus
    // its own 300;200, and the 4 rows are the common ones.
    const TaskListLayout& images = panel->layout(3);
    EXPECT_EQ(images.rect.right, 310);
    EXPECT_EQ(images.rect.bottom, 220);
    EXPECT_EQ(images.element_ly_type, TaskListLayout::height_const);
    EXPECT_EQ(images.element_ly_const, 50);
    EXPECT_EQ(images.cols_num, 2);
    EXPECT_EQ(images.rows_num, 4);
    // An unknown word does not fall back to the common "evenly"; it gives the placing that puts no
    // box anywhere.
    EXPECT_EQ(panel->layout(4).elements_col_placing_type, TaskListLayout::placing_none);
    EXPECT_EQ(panel->layout(0).cols_num, 0);
    // Titles list: record 0, and without any column its element goes back to the list.
    frames(1);
    EXPECT_TRUE(panel->elements().empty());
    EXPECT_TRUE(list->output_group(0).empty());
}

// A required value the skin lacks stops the panel with the skin's error naming it.
TEST_F(TaskPanelTest, AMissingRequiredValueNamesItself) {
    // Each case leaves out or misnames one thing and keeps what is read before it valid, so the
    // error met first is the expected one.
    struct Case {
        std::string skin;
        std::string common;
        const char* message;
    } cases[] = {
        {"<?xml version=\"1.0\"?><menu><game><interface><tasks_list/></interface></game></menu>",
         panel_common_skin(), "'appear_alpha_speed' on a path 'menu/game/interface/tasks_list'"},
        {"<?xml version=\"1.0\"?><menu><game><interface><tasks_list appear_alpha_speed=\"1\">"
         "<joining speed_max=\"1\" back_acceleration=\"1\"/></tasks_list></interface></game>"
         "</menu>",
         panel_common_skin(), "'acceleration' on a path 'menu/game/interface/tasks_list/joining'"},
        {panel_skin(""),
         "<?xml version=\"1.0\"?><menu><game><interface><tasks_list><contour_params "
         "alpha0=\"1\" alpha1=\"1\"/></tasks_list></interface></game></menu>",
         "'width' on a path 'menu/game/interface/tasks_list/contour_params'"},
        {"<?xml version=\"1.0\"?><menu><game><interface><tasks_list appear_alpha_speed=\"1\">"
         "<elements_font id=\"Missing\"/></tasks_list></interface></game></menu>",
         panel_common_skin(), "Font resource not found: Missing"},
    };
    for (const Case& c : cases) {
        // Only the skins are made here. The fixture's make would also build the panel, and the
        // exception would then leave the test outside the try block.
        make_skins(c.skin, c.common, titles());
        try {
            TaskListInterface failed(&desktop, panel_path);
            ADD_FAILURE() << c.message;
        } catch (const std::exception& e) {
            // Only a part of the text is compared, so the error may say more around the name and
            // the path.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // The qualified call runs the base class's cleanup alone, so that the next case can make
        // its own skins; the fixture's full TearDown still runs once at the end.
        SpotSkin::TearDown();
    }
}

// Here the attributes stand on the panel's own node and the common params node is left empty.
TEST_F(TaskPanelTest, TheCombinedLayoutGivesTextAndImageRecords) {
    make(panel_skin("", "position=\"0;100\" dimensions=\"200;999\" rows_num=\"3\" cols_num=\"2\" "
                        "element_ly_type=\"const\" elements_interval_y=\"4\" "
                        "element_text_ly=\"20\" element_image_ly=\"60\""),
         {"a"});
    for (int i = 0; i < TaskListInterface::layouts_num; ++i) {
        const TaskListLayout& l = panel->layout(i);
        const int element = i == 3 ? 60 : 20;
        EXPECT_EQ(l.element_ly_const, element) << i;
        // The rect's height is worked out from the rows, and the 999 of the skin is not used: text
        // records end at 100 + 3 * 20 + 2 * 4 = 168, the image record at 100 + 3 * 60 + 8 = 288.
        EXPECT_EQ(l.rect.bottom, 100 + 3 * element + 2 * 4) << i;
        EXPECT_EQ(l.rect.right, 200) << i;
        EXPECT_EQ(l.cols_num, 2) << i;
        EXPECT_EQ(l.elements_col_placing_type, TaskListLayout::placing_with_interval) << i;
    }
}

// Three shown elements, two columns: the first goes left (a tie), the second to the empty
// column, the third left again (a tie once more); a second column in use halves every width.
TEST_F(TaskPanelTest, ANewBoxTakesTheColumnWithTheMostRoom) {
    make(panel_skin("position=\"100;50\" dimensions=\"200;300\" rows_num=\"3\" cols_num=\"2\" "
                    "element_ly_type=\"fit\" elements_interval_y=\"5\""),
         {"long", "b", "c"});
    frames(1);
    ASSERT_EQ(panel->elements().size(), 3u);
    EXPECT_EQ(box(0)->cell(), (math::Point2<int>(0, 0)));
    EXPECT_EQ(box(1)->cell(), (math::Point2<int>(1, 0)));
    // The tie holds only while the long title still counts as one line. Measured at the halved
    // width it would have two, and the right column would have more room.
    EXPECT_EQ(box(2)->cell(), (math::Point2<int>(0, 1)));
    EXPECT_EQ(panel->columns_in_use(), 2u);
    EXPECT_EQ(panel->column_width(), 100);
    EXPECT_EQ(panel->column_x(1), 200);
    // "Aaaa bbbb cccc" is one line at 200 pixels and two at 100.
    const int two_lines = panel->element_height(*box(0));
    EXPECT_GT(two_lines, panel->element_height(*box(1)));
    // The third box stands under the height the first one has after wrapping, so positions must
    // follow the final column width, not the width at the time the column was chosen.
    EXPECT_EQ(box(2)->position().y, float(50 + two_lines + 5));
}

// The long title has 14 characters of 10 pixels, 140 in all: it fits a width of 200 but not one of
// 100.
TEST_F(TaskPanelTest, AFitTextBoxGrowsWhenASecondColumnComesIntoUse) {
    make(panel_skin("position=\"100;50\" dimensions=\"200;300\" rows_num=\"3\" cols_num=\"2\" "
                    "element_ly_type=\"fit\" elements_interval_y=\"5\""),
         {"long", "b"});
    list->set_output_group_0_capacity(1);
    // Puts the long title in the output group, so that it is the one shown alone; "Bbbb" is 40
    // pixels wide and would never wrap here.
    list->add_to_output_group(0, 0);
    frames(1);
    ASSERT_EQ(panel->elements().size(), 1u);
    // The pointer is used again after the second column opens, which relies on the panel keeping
    // the same box object and only laying it out anew.
    TaskElementInterface* first = panel->elements().front().get();
    EXPECT_EQ(panel->columns_in_use(), 1u);
    EXPECT_EQ(panel->column_width(), 200);
    const int one_line = panel->element_height(*first);
    // Two seconds let the box finish appearing, so the growth is seen on a settled box.
    frames(20);
    list->set_output_group_0_capacity(2);
    frames(1);
    ASSERT_EQ(panel->elements().size(), 2u);
    EXPECT_EQ(panel->columns_in_use(), 2u);
    EXPECT_EQ(panel->column_width(), 100);
    EXPECT_GT(panel->element_height(*first), one_line);
}

// The columns start at x 100 and 200. The cell changes in one step, while the position travels
// there over the following frames.
TEST_F(TaskPanelTest, WithJoiningXTheSecondColumnMovesLeftWhenTheFirstEmpties) {
    make(panel_skin("position=\"100;50\" dimensions=\"200;300\" rows_num=\"3\" cols_num=\"2\" "
                    "element_ly_type=\"const\" element_ly_const=\"20\"",
                    "",
                    "<joining_x accel_abs=\"2000\" speed_max_abs=\"400\" "
                    "back_accel_abs=\"2000\"/>"),
         {"a", "b"});
    frames(20);
    ASSERT_EQ(box(1)->cell(), (math::Point2<int>(1, 0)));
    ASSERT_EQ(box(1)->alpha(), 255.0f);
    list->erase_from_task(0);
    frames(2); // disappearing, then gone
    EXPECT_FALSE(box(0));
    // The frame that removes the first box does not move the second yet; the empty column is
    // closed in the next update.
    EXPECT_EQ(box(1)->cell(), (math::Point2<int>(1, 0)));
    frames(1);
    EXPECT_EQ(box(1)->cell(), (math::Point2<int>(0, 0)));
    // Three seconds for a way of 100 pixels, after which the box must be exactly at its place and
    // at rest.
    frames(30);
    EXPECT_EQ(box(1)->position().x, 100.0f);
    EXPECT_FALSE(box(1)->is_moving());
}

// The parameter is the piece of layout attributes that leaves the grid without a cell.
class NoCells : public TaskPanelTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NoCells, EveryElementIsHandedBack) {
    // The space at the end of the fixed part is needed, since the parameter is joined directly
    // behind it as further attributes.
    make(panel_skin(std::string("dimensions=\"200;300\" element_ly_type=\"const\" "
                                "element_ly_const=\"20\" ") +
                    GetParam()),
         {"a", "b"});
    frames(3);
    EXPECT_TRUE(panel->elements().empty());
    // The group must be empty as well: an element that got no box may not stay there waiting for
    // room that can never come.
    EXPECT_TRUE(list->output_group(0).empty());
}

// Either zero is enough, as a grid needs at least one row and one column to have a cell.
INSTANTIATE_TEST_SUITE_P(TaskPanel, NoCells,
                         ::testing::Values("rows_num=\"3\" cols_num=\"0\"",
                                           "rows_num=\"0\" cols_num=\"2\""));

// An element taller than the whole rect would never be shown, and its level never completed:
// alone in a column it gets a box all the same.
TEST_F(TaskPanelTest, ATaskTallerThanThePanelStillGetsABoxOfItsOwn) {
    // Both heights exceed the rect's 20. With "fit" the three words of 40 pixels each need a line
    // of their own at a width of 40, so at least 3 * 12 = 36.
    for (const char* layout :
         {"element_ly_type=\"const\" element_ly_const=\"40\"", "element_ly_type=\"fit\""}) {
        SCOPED_TRACE(layout);
        make(panel_skin(std::string("position=\"100;50\" dimensions=\"40;20\" rows_num=\"3\" "
                                    "cols_num=\"1\" ") +
                        layout),
             {"long", "b"});
        list->set_output_group_0_capacity(1);
        list->add_to_output_group(0, 0);
        frames(3);
        ASSERT_TRUE(box(0));
        EXPECT_GT(panel->element_height(*box(0)), 20);
        // The next one waits for room.
        list->set_output_group_0_capacity(2);
        frames(3);
        EXPECT_EQ(panel->elements().size(), 1u);
        // Unlike a grid without cells, a full column lets the element wait in the output group,
        // because room may still come.
        EXPECT_EQ(list->output_group(0).size(), 1u);
        list->erase_from_task(0);
        // With the first box gone the column is empty again, so the second element gets in
        // although it is too tall as well.
        frames(4);
        EXPECT_TRUE(box(1));
        // The panel goes before the base class's cleanup, in the same order as in the fixture's
        // TearDown.
        panel.reset();
        SpotSkin::TearDown();
    }
}

// The list is done, its necessary action is not: the action box takes the top-left cell with
// the whole height, and the title picture goes.
TEST_F(TaskPanelTest, TheActionBoxSitsTopLeftAndTheTitleGoes) {
    // While the title picture is there it takes its height from the top of the elements' rect, so
    // boxes start below 50.
    make(panel_skin("position=\"100;50\" dimensions=\"200;300\" rows_num=\"3\" cols_num=\"2\" "
                    "element_ly_type=\"fit\""),
         {"a"}, panel_common_skin(),
         titles("<actions><open_door>Open the door</open_door></actions>"
                "<tasks_title>Find these</tasks_title>"));
    // Set after the panel was built and before its first update, so the picture has to come from
    // the running panel.
    game.play_params().tasks_list_title_key = "menu/tasks_title";
    list->set_necessary_action("open_door", "door");
    frames(20);
    ASSERT_TRUE(panel->title_image());
    EXPECT_EQ(panel->elements_rect().top, 50 + panel->title_image()->GetHeight());
    EXPECT_EQ(box(0)->position().y, float(panel->elements_rect().top));
    list->erase_from_task(0);
    frames(2);
    EXPECT_FALSE(box(0));
    TaskElementInterface* action = box(-1);
    ASSERT_TRUE(action);
    EXPECT_FALSE(panel->title_image());
    EXPECT_EQ(action->cell(), (math::Point2<int>(0, 0)));
    EXPECT_EQ(action->position().x, 100.0f);
    // Back at the top of the full rect, since no title picture pushes it down any more.
    EXPECT_EQ(action->position().y, 50.0f);
    EXPECT_EQ(action->title(), L"Open the door");
    // Time alone does not end the action box; it stays until the list's necessary action is
    // cleared.
    frames(5);
    EXPECT_TRUE(box(-1));
    EXPECT_FALSE(panel->title_image());
    // Done once the action is.
    list->set_necessary_action("", "");
    frames(2);
    EXPECT_FALSE(box(-1));
}

// One column from x 100 to 300: the first box covers y 50 to 70, the second 75 to 95, and y 200 is
// below both.
const std::string hover_layout =
    "position=\"100;50\" dimensions=\"200;300\" rows_num=\"3\" cols_num=\"1\" "
    "element_ly_type=\"const\" element_ly_const=\"20\" elements_interval_y=\"5\"";

TEST_F(TaskPanelTest, HoveringAnIncompleteBoxAsksForTheHintCursor) {
    make(panel_skin(hover_layout), {"a", "b"}, panel_common_skin(),
         titles("<actions><open_door>Open the door</open_door></actions>"));
    frames(20);
    const math::Point2<float> over_a(110, 55);
    const math::Point2<float> over_b(110, 80);
    // Set directly in the stats and not through the list, so the element counts as complete while
    // its box is still on the panel.
    stats(1)->m_progress = 1.0f; // complete, still shown
    struct Case {
        const char* name;
        math::Point2<float> mouse;
        bool tip_ready;
        std::vector<int> cursors;
    } cases[] = {
        {"meter full", over_a, true, {6}},
        {"meter not full", over_a, false, {7}},
        {"a complete box", over_b, true, {}},
        {"no box", math::Point2<float>(110, 200), true, {}},
    };
    for (const Case& c : cases) {
        desktop.mouse = c.mouse;
        if (!c.tip_ready)
            game.use_tip();
        // Cleared right before a single frame, so the comparison also proves that there is just
        // one request per update.
        desktop.cursor_requests.clear();
        frames(1);
        EXPECT_EQ(desktop.cursor_requests, c.cursors) << c.name;
        // Fills the meter again, because the next case expects it full.
        if (!c.tip_ready)
            game.add_tip_progress(1.0f);
    }
    // The action box asks for nothing either.
    list->erase_from_task(0);
    list->erase_from_task(1);
    list->set_necessary_action("open_door", "door");
    frames(3);
    ASSERT_TRUE(box(-1));
    desktop.mouse = over_a;
    desktop.cursor_requests.clear();
    frames(1);
    EXPECT_TRUE(desktop.cursor_requests.empty());
}

TEST_F(TaskPanelTest, WithoutTheClickHintSwitchHoveringAsksForNothing) {
    make(panel_skin(hover_layout), {"a"}, panel_common_skin("", false));
    desktop.mouse = math::Point2<float>(110, 55);
    frames(3);
    // Without this the empty lists below would prove nothing, as there might be no box to hover or
    // click.
    ASSERT_TRUE(box(0));
    EXPECT_TRUE(desktop.cursor_requests.empty());
    panel->on_click(math::Point2<int>(110, 55));
    EXPECT_TRUE(desktop.hints.empty());
    // A click gives no answer at all: neither a hint nor the message that the tip is not ready.
    EXPECT_EQ(desktop.tips_not_available, 0);
}

TEST_F(TaskPanelTest, AClickAsksForAHintOrSaysItIsNotReady) {
    make(panel_skin(hover_layout), {"a"});
    // Element indices start at 0, so -1 stands for no packet.
    int clicked = -1;
    desktop.sender.connect(logic::GamePacketType::task_element_item_clicked,
                           [&clicked](const logic::GameAction& a) {
                               clicked = a.data<logic::GameActionData_Value<int>>()->value;
                           });
    frames(3);
    panel->on_click(math::Point2<int>(110, 55));
    EXPECT_EQ(clicked, 0);
    EXPECT_EQ(desktop.hints.size(), 1u);
    game.use_tip();
    panel->on_click(math::Point2<int>(110, 55));
    EXPECT_EQ(desktop.tips_not_available, 1);
    // Reset, so that the click below the box would show if it still sent a packet.
    clicked = -1;
    panel->on_click(math::Point2<int>(110, 200));
    EXPECT_EQ(clicked, -1);
}

// Boxes freeze, fades included, and nothing is drawn.
TEST_F(TaskPanelTest, WithoutAListOrWhileHiddenNothingUpdatesOrDraws) {
    make(panel_skin(hover_layout), {"a"});
    // Hidden before the first update, so the list's element is not even taken.
    desktop.shown = false;
    frames(3);
    EXPECT_TRUE(panel->elements().empty());
    desktop.shown = true;
    // One frame leaves the fade unfinished. A fully shown box would keep its alpha in any case and
    // could not prove the freeze.
    frames(1);
    ASSERT_TRUE(box(0));
    const float alpha = box(0)->alpha();
    desktop.shown = false;
    frames(3);
    EXPECT_EQ(box(0)->alpha(), alpha);

    Sexy::MemoryImage screen;
    // Large enough for the box at 100;50, which ends at x 300 and y 70, so anything drawn would
    // land on it.
    screen.Create(320, 240);
    screen.Clear();
    Sexy::Graphics g(&screen);
    panel->draw(g);
    const auto blank = [&screen] {
        for (int i = 0; i < 320 * 240; ++i)
            if (screen.GetBits()[i] != 0)
                return false;
        return true;
    };
    EXPECT_TRUE(blank());
    desktop.shown = true;
    // The interface is shown again, so now only the missing list can hold the panel still. The old
    // box is kept, not removed.
    game.set_task_list(nullptr, false);
    frames(3);
    EXPECT_EQ(box(0)->alpha(), alpha);
    panel->draw(g);
    EXPECT_TRUE(blank());
}

} // namespace
} // namespace tarvo::game::gui::test
