// The heads-up panel on the game desktop over the demo level: the clock and the score, the
// click on its own pixels, the buttons' states and actions, the packets it answers, the cursor
// it asks for, the play area it leaves, and its pictures.
#include "Gui/hud/Interface.h"
#include "Gui/hud/TaskElementInterface.h"
#include "Gui/hud/TaskListInterface.h"

#include "tests/support/DesktopFixture.h"

#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/game/screen/GameScreen.h"
#include "Gui/modal/GameBreakScreen.h"
#include "Gui/render/BasicRenderer.h"
#include "Gui/render/RendererList.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "base/config/ConfigValues.h"
#include "logic/game/CursorManager.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketType.h"
#include "logic/scene/DynamicObj.h"
#include "logic/scene/Shape.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskList.h"
#include "logic/tasks/TasksListDifferences.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Events.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "support/DrawingFunctions.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace tarvo;
using game::gui::GameDesktop;
using game::gui::Interface;
using game::logic::GamePacketType;

// Root skin path of the panel. button() appends a node such as "/menu" to it and compares the
// whole result with a child's skin path, so a changed node name makes the lookup return null
// rather than another button.
const std::string P = "menu/game/interface";
// What the task list panel requires of the skins.
const std::string task_list_skin =
    "<tasks_list appear_alpha_speed=\"255\"><joining acceleration=\"2000\" speed_max=\"400\" "
    "back_acceleration=\"2000\"/><task_list_common_params position=\"100;50\" "
    "dimensions=\"200;300\" rows_num=\"3\" cols_num=\"1\" element_ly_type=\"const\" "
    "element_ly_const=\"20\" elements_interval_y=\"5\"/></tasks_list>";
const std::string task_list_common_skin =
    "<tasks_list><contour_params width=\"2\" alpha0=\"255\" alpha1=\"0\"/></tasks_list>";

// A picture of w x h whose pixels the function gives.
boost::shared_ptr<Sexy::MemoryImage> picture(int w, int h,
                                             const std::function<std::uint32_t(int, int)>& pixel) {
    // The pixels are written row by row through the raw pointer, which the image can't notice, so
    // BitsChanged has to follow the loop. Each word is ARGB with the alpha in the top byte.
    auto image = boost::make_shared<Sexy::MemoryImage>();
    image->Create(w, h);
    std::uint32_t* bits = image->GetBits();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bits[y * w + x] = pixel(x, y);
    image->BitsChanged();
    return image;
}

// There is no bounds check, so x and y must lie inside the image. Callers shift the result right
// by 24 for the alpha or mask it with 0xFFFFFF for the colour.
std::uint32_t pixel_at(Sexy::MemoryImage& image, int x, int y) {
    return image.GetBits()[y * image.GetWidth() + x];
}

// The order in a test is skins first, then start(), then hud(). hud() dereferences the level's
// panel, which is null when the skins lack the task list's values. Button states and the score are
// brought up to date by drawing, so a test calls draw_panel() between a change and its check.
class HudInterfaceTest : public test::DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        // The alpha threshold comes from visible_pixel_alpha in the common skin, and tests make
        // skins of their own. Forgetting the remembered value before and after a test keeps one
        // test's skin from deciding another's clicks.
        game::gui::forget_interface_visible_pixel_alpha();
    }
    void TearDown() override {
        game::gui::forget_interface_visible_pixel_alpha();
        DesktopFixture::TearDown();
    }
    // The panel at (0, 700) over a 1024 x 68 background whose left half has alpha 127 and
    // whose right half alpha 128, the threshold; a hint button at (900, 710).
    void panel_skins(const std::string& interface_attrs = std::string()) {
        // A failed ASSERT leaves only this helper, not the calling test, and then no skins are
        // made. The two halves differ by one alpha step, 0x7F against 0x80, so a click on either
        // side of x = 512 tells "below" from "at" the threshold of 128.
        ASSERT_TRUE(game::lib::save_image_png(dir / "panel.png", *picture(1024, 68, [](int x, int) {
                                                  return (x < 512 ? 0x7F000000u : 0x80000000u) |
                                                         0x336699u;
                                              })));
        // The three arguments are the skin, the common skin and the texts. The "/" binds tighter
        // than the "+", so dir / "panel" is joined first; the background is named without the .png
        // of the saved file. interface_attrs lands inside the interface tag, so it must be a list
        // of attributes.
        make_skins("<menu><game><interface position=\"0;700\" background=\"" + dir / "panel" +
                       "\" " + interface_attrs +
                       "><tip position=\"900;710\"/><close_dyn_obj offset=\"5;6\"/>" +
                       task_list_skin + "</interface></game></menu>",
                   "<menu><game visible_pixel_alpha=\"128\"><interface><rectangle_for_coins "
                   "p0=\"10;20\" p1=\"30;20\" p2=\"30;60\"/>" +
                       task_list_common_skin + "</interface></game></menu>",
                   "<menu><game><interface><score>Score: %value%</score></interface></game>"
                   "</menu>");
    }
    GameDesktop& start() {
        GameDesktop& level = start_demo_level();
        // The screen covers the window, as a screen of the game does.
        screen->control()->set_dimensions(math::Dimensions2<int>(1024, 768));
        level.set_dimensions(math::Dimensions2<int>(1024, 768));
        // Packets sent while the level starts are dropped, so count() in a test sees just what
        // follows start(). A count of 1 after one draw_panel() therefore means one packet for that
        // drawing.
        packets.clear();
        return level;
    }
    Interface& hud() { return *desktop->interface(); }
    void move_mouse(int x, int y) { system->input().set_cursor_position(math::Point2<int>(x, y)); }
    // The event takes its place from the input's cursor, so move_mouse() has to come first. It
    // goes straight to the desktop, with no screen in between.
    void press() {
        popcap::SelectPressEvent event(&system->input());
        desktop->handle_event(event);
    }
    // Draws the panel without the scene. dt is in seconds of game time and drives the clock, so a
    // dt of 0 refreshes the score and the buttons while the clock stands still.
    void draw_panel(float dt) { hud().draw(g, dt, 0); }
    // The panel's button of that skin node among the desktop's children.
    popcap::ImageTextPushButton* button(const std::string& node) {
        // Only the desktop's direct children are searched. The result is null when no child has
        // the path, and also when the child found is not an ImageTextPushButton.
        for (popcap::Control* child : desktop->children())
            if (child->skin_path() == P + node)
                return dynamic_cast<popcap::ImageTextPushButton*>(child);
        return nullptr;
    }
    std::vector<popcap::ImageTextPushButton*> buttons() {
        // Missing buttons are left out instead of being added as null, so a size of 6 proves that
        // each of the named nodes made its button.
        std::vector<popcap::ImageTextPushButton*> out;
        for (const char* node :
             {"/menu", "/campaign", "/restart", "/close_dyn_obj", "/task_element_dialog", "/tip"})
            if (popcap::ImageTextPushButton* b = button(node))
                out.push_back(b);
        return out;
    }
    // Exactly the given elements of the demo list are shown.
    void show_elements(std::size_t count) {
        const boost::shared_ptr<game::logic::TaskList>& list = desktop->game().task_list();
        ASSERT_TRUE(list);
        ASSERT_GE(list->size(), 2u);
        // The groups are emptied first so that elements shown by an earlier call, or by the level
        // itself, don't add to the number. count must not exceed the list's size, which is only
        // known to be at least 2.
        for (std::size_t i = 0; i < list->size(); ++i)
            list->remove_from_output_groups(i);
        for (std::size_t i = 0; i < count; ++i) {
            list->add_to_output_group(0, i);
            list->element(i)->dialog_by_request = "talk_" + std::to_string(i);
        }
    }
    // The value belongs to the program's shared configuration, not to the fixture, so a test that
    // changes it has to put 1 back.
    static void set_time_factor(float k) {
        popcap::app_config_values().set("debug/@game_time_k", k);
        popcap::app_config_values().sync_values();
    }

    // The canvas must stay declared before g: members are built in order of declaration, and g
    // takes the canvas's raw pointer. Destruction runs the other way, so g goes first.
    boost::shared_ptr<Sexy::MemoryImage> canvas = picture(1024, 768, [](int, int) { return 0u; });
    Sexy::Graphics g{canvas.get()};
};

TEST(HudClock, WholeSecondsShowAsHoursMinutesAndSecondsWithUnlimitedHours) {
    // 3725 is 3600 + 2 * 60 + 5, hence 01:02:05. 360000 is exactly 100 hours, which shows that the
    // hours neither wrap at 24 nor are cut to two digits.
    const std::vector<std::pair<long long, std::wstring>> cases = {
        {0, L"00:00:00"},    {59, L"00:00:59"},      {3600, L"01:00:00"},
        {3725, L"01:02:05"}, {360000, L"100:00:00"}, {86399, L"23:59:59"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Interface::clock_text(seconds), text) << seconds;
}

TEST_F(HudInterfaceTest, TheClockShowsTheCampaignsTimeAtOnceThenRunsFiveSecondsASecondToCatchUp) {
    panel_skins();
    progress().add_play_time(59.5f);
    GameDesktop& level = start();
    // The first drawing of the scene shows the whole time at once, truncated.
    level.on_draw(&g);
    EXPECT_EQ(hud().time_text(), L"00:00:59");
    // A jump of 100 s; one second of play adds its own second to the campaign's time and the
    // clock follows at 5 s per second of game time since the previous drawing.
    progress().add_play_time(100);
    // One calculate() lasts step milliseconds, so a factor of 1000 / step makes it worth one
    // second of game time; a step of 10 ms would need a factor of 100. The campaign's time becomes
    // 59.5 + 100 + 1 = 160.5, while the clock reaches 59.5 + 5 = 64.5, shown as 00:01:04.
    const std::uint64_t step = system->step_milliseconds();
    ASSERT_GT(step, 0u);
    set_time_factor(1000.0f / float(step));
    level.calculate();
    set_time_factor(1.0f);
    level.on_draw(&g);
    EXPECT_EQ(hud().time_text(), L"00:01:04");
    // Ten seconds at 5 a second add 50: 64.5 becomes 114.5, shown as 00:01:54. Another ten would
    // give 164.5, beyond the 160.5 of the campaign, so the next drawing ends at 160, which is
    // 00:02:40.
    draw_panel(10);
    EXPECT_EQ(hud().time_text(), L"00:01:54");
    // The last step would pass the target: the clock stops on it.
    draw_panel(10);
    EXPECT_EQ(hud().time_text(), L"00:02:40");
}

TEST_F(HudInterfaceTest, TheScoreFollowsTheLevelsScoreWhileItsMissionRuns) {
    panel_skins();
    GameDesktop& level = start();
    // This is a reference to the campaign's own record, so writing info.score changes what the
    // panel reads at its next drawing. A copy would leave the text as it was.
    game::core::LevelInfo& info = progress().level_info(level.level_action_id().level_id);
    info.score = 25;
    draw_panel(0);
    EXPECT_EQ(hud().score_text(), L"Score: 25");
    // Once the mission has ended the last text stays.
    info.score = 40;
    level.game().mission()->fail();
    draw_panel(0);
    EXPECT_EQ(hud().score_text(), L"Score: 25");
}

TEST_F(HudInterfaceTest, APressOnAnOpaquePanelPixelStaysWithThePanelButItsPacketsAreSent) {
    panel_skins();
    struct Case {
        const char* what;
        int x, y;
        bool reaches_level;
    };
    // The panel's top is 700, so y = 730 is row 30 of the background and y = 699 is the last row
    // above it. x = 100 lies in the half with alpha 127, x = 600 in the half with alpha 128.
    const std::vector<Case> cases = {
        {"alpha 127, below the threshold", 100, 730, true},
        {"alpha 128, the threshold", 600, 730, false},
        {"above the panel", 600, 699, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        move_mouse(c.x, c.y);
        press();
        // The press itself and the query go out wherever the cursor is. What an opaque panel pixel
        // holds back is the scene_click alone.
        EXPECT_EQ(count(GamePacketType::select_press), 1);
        EXPECT_EQ(count(GamePacketType::query_scene_click), 1);
        EXPECT_EQ(count(GamePacketType::scene_click), c.reaches_level ? 1 : 0);
        desktop.reset();
    }
}

TEST_F(HudInterfaceTest, AnAlphaCountsFromTheThresholdTimesTheFactorPlusOneAtMost255) {
    // Alphas 127, 128 and 255 in the top byte of each word: no sign may leak into the test.
    const auto image = picture(3, 1, [](int x, int) {
        return x == 0 ? 0x7FFFFFFFu : x == 1 ? 0x80000000u : 0xFF000000u;
    });
    struct Case {
        int x, y;
        float factor;
        bool visible;
    };
    // With a factor of 0 the limit is 128 * 1, so 127 fails and 128 passes. A factor of 1 gives
    // 256 and a factor of 5 gives 768, both cut to 255; without that cap not even a fully opaque
    // pixel could pass. Points outside the 3 x 1 picture count as not visible.
    const std::vector<Case> cases = {
        {0, 0, 0, false}, {1, 0, 0, true},   {2, 0, 0, true},  {1, 0, 1, false},  {2, 0, 1, true},
        {2, 0, 5, true},  {-1, 0, 0, false}, {3, 0, 0, false}, {0, -1, 0, false}, {0, 1, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::gui::is_image_pixel_visible(image.get(), {c.x, c.y}, c.factor), c.visible)
            << c.x << "," << c.y << " factor " << c.factor;
    EXPECT_FALSE(game::gui::is_image_pixel_visible(nullptr, {0, 0}, 0));
}

TEST(HudWindowFrame, TheFrameIsTheImagesFourCornersEachAQuarterOfTheWindow) {
    // Quadrant colours 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right, opaque.
    const auto frame = picture(8, 8, [](int x, int y) {
        // The quadrant number sits in the blue byte: 1, plus 1 in the right half, plus 2 in the
        // lower half. A target pixel thus tells which corner of the frame it was copied from.
        return 0xFF000000u | std::uint32_t(1 + (x >= 4 ? 1 : 0) + (y >= 4 ? 2 : 0));
    });
    auto target = picture(20, 20, [](int, int) { return 0u; });
    Sexy::Graphics g(target.get());
    // 5 x 4: the left and top pieces take 2, the right and bottom ones the rest.
    ASSERT_TRUE(game::gui::draw_window_frame(g, *frame, math::RectI{10, 10, 15, 14}));
    // The window's right and bottom edges are exclusive: columns 10 to 14 and rows 10 to 13 are
    // painted. The last three entries lie just outside, at x = 9, x = 15 and y = 14, and must keep
    // the blank 0.
    const std::vector<std::tuple<int, int, std::uint32_t>> expected = {
        {10, 10, 1}, {11, 11, 1}, {12, 10, 2}, {14, 11, 2}, {10, 12, 3}, {11, 13, 3},
        {12, 12, 4}, {14, 13, 4}, {9, 10, 0},  {15, 10, 0}, {10, 14, 0},
    };
    for (const auto& [x, y, colour] : expected)
        EXPECT_EQ(pixel_at(*target, x, y) & 0xFFFFFFu, colour) << x << "," << y;
    // A frame picture smaller than the window is not drawn.
    EXPECT_FALSE(game::gui::draw_window_frame(g, *frame, math::RectI{0, 0, 9, 4}));
}

TEST_F(HudInterfaceTest, InAPausedLevelNoButtonIsEnabledAndTheMenuButtonOpensTheMenu) {
    panel_skins();
    GameDesktop& level = start();
    int menus = 0;
    level.set_menu_callback([&menus] { ++menus; });
    draw_panel(0);
    ASSERT_EQ(buttons().size(), 6u);
    EXPECT_TRUE(button("/menu")->is_enabled());
    EXPECT_TRUE(button("/restart")->is_enabled());
    EXPECT_FALSE(button("/close_dyn_obj")->is_visible()) << "no separate window is open";
    // Selecting a button is how these tests press it. The callback has run by the time the call
    // returns, so the count can be checked at once.
    button("/menu")->set_selected(true);
    EXPECT_EQ(menus, 1);
    level.pause();
    // Pausing alone doesn't touch the buttons here; the drawing after it is what the check of
    // their states relies on.
    draw_panel(0);
    for (popcap::ImageTextPushButton* b : buttons())
        EXPECT_FALSE(b->is_enabled()) << b->skin_path();
    level.resume();
}

TEST_F(HudInterfaceTest, TheDialogButtonWorksOnlyWithExactlyOneShownTaskElement) {
    panel_skins();
    start();
    // Going from 2 to 1 last checks that the button comes back to life after a drawing that
    // disabled it, and not only that it starts out enabled.
    for (std::size_t shown : {0u, 2u, 1u}) {
        SCOPED_TRACE(shown);
        show_elements(shown);
        packets.clear();
        draw_panel(0);
        popcap::ImageTextPushButton* dialog = button("/task_element_dialog");
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->is_enabled(), shown == 1);
        dialog->set_selected(true);
        // Releasing the button lets the next round's set_selected(true) count as a new press.
        dialog->set_selected(false);
        EXPECT_EQ(count(GamePacketType::start_dialog), shown == 1 ? 1 : 0);
    }
}

TEST_F(HudInterfaceTest, TheCampaignButtonFollowsItsQueryAndLeavesThroughItsCallback) {
    panel_skins();
    GameDesktop& level = start();
    draw_panel(0);
    EXPECT_EQ(count(GamePacketType::query_campaign_screen_flag), 1);
    EXPECT_TRUE(hud().campaign_button()->is_enabled());
    // The campaign map says no.
    session().game_packet_sender().connect(
        GamePacketType::query_campaign_screen_flag, [](const game::logic::GameAction& p) {
            p.data<game::logic::GameActionData_Value<bool>>()->value = false;
        });
    draw_panel(0);
    EXPECT_FALSE(hud().campaign_button()->is_enabled());
    // Without a callback nothing leaves; with one the level is saved first.
    EXPECT_FALSE(hud().on_campaign());
    int left = 0;
    level.set_campaign_callback([&left] { ++left; });
    EXPECT_TRUE(hud().on_campaign());
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(session().saved_game_exists(level.level_action_id().level_id));
}

TEST_F(HudInterfaceTest, APressOnTheHintButtonWhileNoHintIsReadyShowsTheNotAvailableTooltip) {
    panel_skins();
    GameDesktop& level = start();
    ASSERT_TRUE(hud().tip_button());
    // The size is set by hand because this skin gives the button no picture. The rectangle then
    // runs from (900, 710) to (940, 750), and the press at (910, 720) falls inside it.
    hud().tip_button()->set_dimensions(math::Dimensions2<int>(40, 40));
    EXPECT_EQ(hud().tip_button_rect().left, 900);
    EXPECT_EQ(hud().tip_button_rect().bottom, 750);
    move_mouse(910, 720);
    // A full meter: the press is the button's own.
    press();
    EXPECT_EQ(count(GamePacketType::create_tooltip), 0);
    // Using the hint empties the meter, which makes the same press at the same place end in a
    // tooltip instead of going to the button.
    level.game().use_tip();
    ASSERT_FALSE(level.game().is_tip_ready());
    draw_panel(0);
    EXPECT_FALSE(hud().tip_button()->is_enabled()) << "no hint and none to buy";
    press();
    EXPECT_EQ(count(GamePacketType::create_tooltip), 1);
    // The game screen going away disconnects the panel: the press is no longer heard.
    hud().disconnect();
    press();
    EXPECT_EQ(count(GamePacketType::create_tooltip), 1);
}

TEST_F(HudInterfaceTest, TheCloseButtonSitsOnTheOpenWindowsCornerAndClosesIt) {
    panel_skins();
    GameDesktop& level = start();
    const boost::shared_ptr<game::logic::DynamicObj> chest = level.game().dyn_obj(0u);
    ASSERT_TRUE(chest);
    // This is a copy, so the changed flag takes effect only through set_states() below. The flag
    // is set on the state the chest is in now, since that is the one which has to open a separate
    // window.
    std::vector<game::logic::DynObjState> states = chest->states();
    ASSERT_EQ(states.size(), 2u);
    states[chest->state()].separate_window = true;
    chest->set_states(states);
    level.game().set_dyn_obj_in_separate_window(chest);
    level.calculate();
    popcap::ImageTextPushButton* close = button("/close_dyn_obj");
    // The width enters the expected position, so it must be set before the drawing. The offset
    // "5;6" counts inwards from the window's top right corner: with a right edge at 300 and a top
    // at 100 the button would stand at (300 - 5 - 20, 100 + 6) = (275, 106).
    close->set_dimensions(math::Dimensions2<int>(20, 10));
    draw_panel(0);
    ASSERT_TRUE(close->is_visible());
    const math::Rect box = chest->shape()->box();
    EXPECT_EQ(close->position(), math::Point2<int>(int(box.x1) - 5 - 20, int(box.y0) + 6));
    const std::uint32_t state = chest->state();
    close->set_selected(true);
    EXPECT_FALSE(level.game().dyn_obj_in_separate_window());
    EXPECT_NE(chest->state(), state);
    draw_panel(0);
    EXPECT_FALSE(close->is_visible());
}

TEST_F(HudInterfaceTest, OnTheGameScreenTheMenuButtonOpensTheMenuAndTheCampaignButtonLeaves) {
    panel_skins();
    auto info = boost::make_shared<game::gui::LevelLaunchData>(
        game::core::LevelActionID{game::core::level_id_from_indices(0, 0), 0}, "demo");
    data = boost::make_shared<game::gui::GameScreenData>(system.get(), info);
    data->load();
    // Each call adds one entry, so the vector records both the flag passed and the number of
    // calls; a second departure would show in its size.
    std::vector<bool> left;
    data->back_to_campaign = [&left](bool b) { left.push_back(b); };
    auto level_screen = boost::make_shared<game::gui::GameScreen>(data);
    level_screen->control()->set_dimensions(math::Dimensions2<int>(1024, 768));
    system->session_controller()->push_screen(level_screen);
    system->calculate(0.032f);
    GameDesktop& level = level_screen->desktop();
    ASSERT_TRUE(level.interface());
    Interface& panel = *level.interface();
    EXPECT_TRUE(panel.on_campaign());
    EXPECT_EQ(left, std::vector<bool>{true});
    // The menu button pauses the level under the in-level menu, as Esc does.
    popcap::Control* menu = nullptr;
    // button() searches the fixture's own desktop, while this level belongs to the screen pushed
    // above, so its children are searched here.
    for (popcap::Control* child : level.children())
        if (child->skin_path() == P + "/menu")
            menu = child;
    ASSERT_TRUE(menu);
    dynamic_cast<popcap::ImageTextPushButton*>(menu)->set_selected(true);
    system->calculate(0.032f);
    EXPECT_TRUE(level.is_paused());
    EXPECT_TRUE(dynamic_cast<game::gui::GameBreakScreen*>(system->top_screen()));
    // Off the top screen the campaign button does nothing.
    EXPECT_FALSE(panel.on_campaign());
    EXPECT_EQ(left.size(), 1u);
    // Once the game screen has left the stack the panel hears no packet.
    level_screen->on_popped();
    level.game().use_tip();
    // The empty meter and the size put the press on a button that would normally answer with a
    // tooltip. A count of 0 then comes from the disconnected panel and not from a press that
    // missed.
    if (popcap::Control* tip = panel.tip_button())
        tip->set_dimensions(math::Dimensions2<int>(40, 40));
    move_mouse(910, 720);
    level.process_game_action(game::logic::GameAction(GamePacketType::select_press));
    EXPECT_EQ(count(GamePacketType::create_tooltip), 0);
    // Two screens are on the stack, the in-level menu above the game screen, hence two pops.
    system->session_controller()->pop_screen();
    system->session_controller()->pop_screen();
    system->calculate(0.032f);
}

TEST_F(HudInterfaceTest, TheHintButtonUsesAHintAndTheHintedObjectsShowIt) {
    panel_skins();
    GameDesktop& level = start();
    // The task list panel fills the shown set; without it the test does.
    level.game().task_list()->fill_output_group_0();
    ASSERT_TRUE(level.game().is_tip_ready());
    auto* tip = dynamic_cast<popcap::ImageTextPushButton*>(hud().tip_button());
    ASSERT_TRUE(tip);
    // Hints go to objects of the elements in the shown group, which is why the group is filled
    // before this press.
    tip->set_selected(true);
    EXPECT_EQ(level.game().tips_used(), 1);
    int hinted = 0;
    for (const auto& renderer : level.renderers().renderers())
        if (auto* obj = dynamic_cast<game::gui::ObjRenderer*>(renderer.get()))
            hinted += obj->tip_times_left() > 0 ? 1 : 0;
    EXPECT_GE(hinted, 1);
    // With the meter empty and no hints to buy the button does nothing.
    tip->set_selected(false);
    tip->set_selected(true);
    EXPECT_EQ(level.game().tips_used(), 1);
}

// Asks the heads-up panel for a cursor on every update, as the task panels do.
class CursorAsker : public game::gui::BasicGameRenderer {
public:
    // The desktop is kept as a plain pointer and isn't owned, so the asker must not be updated
    // after its level is gone.
    CursorAsker(GameDesktop* d, int cursor)
        : BasicGameRenderer(d, 0, 0), desktop(d), cursor(cursor) {}
    // Never finishing keeps the asker in the level's list, so it writes its request again on every
    // update until the test changes the cursor field.
    bool is_finished() override { return false; }
    void draw(Sexy::Graphics&) override {}
    void draw_under(Sexy::Graphics&) override {}
    void update(float) override { desktop->set_cursor_request(cursor); }
    bool visible_while_paused() const override { return false; }
    GameDesktop* desktop;
    int cursor;
};

TEST_F(HudInterfaceTest, TheCursorThePanelsLeaveInAFrameIsTheCursorAndItResetsEveryFrame) {
    make_skins("<menu><cursors><cursor_0 id=\"pointer\"/><cursor_1 id=\"hint\"/></cursors>"
               "<game><interface position=\"0;700\">" +
                   task_list_skin + "</interface></game></menu>",
               "<menu><game visible_pixel_alpha=\"128\"><interface>" + task_list_common_skin +
                   "</interface></game></menu>");
    game::logic::CursorManager& cursors = system->cursor_manager();
    cursors.init();
    cursors.set_cursor("pointer");
    GameDesktop& level = start();
    auto asker = boost::make_shared<CursorAsker>(&level, 6);
    level.add_renderer(asker);
    level.calculate();
    EXPECT_EQ(hud().cursor_request(), 6);
    EXPECT_EQ(cursors.current_id(), "hint");
    // A request left from outside the frame's update does not last.
    asker->cursor = -1;
    hud().set_cursor_request(6);
    level.calculate();
    EXPECT_EQ(hud().cursor_request(), -1);
    EXPECT_EQ(cursors.current_id(), "pointer");
}

TEST_F(HudInterfaceTest,
       TheTaskListPanelJoinsAtLevelStartAndEmptiesOnNewObjectsAndFadesOnANewList) {
    panel_skins();
    GameDesktop& level = start();
    game::gui::TaskListInterface* tasks = hud().task_list_interface();
    ASSERT_TRUE(tasks);
    // Membership is tested by address: the desktop's list holds shared pointers, the panel hands
    // out a plain one, and both must name the same object.
    const auto listed = [&level, tasks] {
        for (const auto& renderer : level.renderers().renderers())
            if (renderer.get() == tasks)
                return true;
        return false;
    };
    EXPECT_TRUE(listed()) << "packet 74 hands the panel to the desktop";
    const auto frames = [&level](int n) {
        for (int i = 0; i < n; ++i)
            level.calculate();
    };
    frames(5);
    ASSERT_GT(hud().task_elements_count(), 0u);
    const int alpha = hud().task_element_alpha(0);
    EXPECT_GT(alpha, 0);
    EXPECT_LE(alpha, 255);
    EXPECT_EQ(hud().task_element_alpha(hud().task_elements_count()), 0) << "past the end";
    // Packet 2: the level's new objects rebuild the boxes.
    level.process_game_action(game::logic::GameAction(GamePacketType::level_objs_created));
    EXPECT_EQ(hud().task_elements_count(), 0u);
    frames(5);
    EXPECT_GT(hud().task_elements_count(), 0u);
    // Packet 66: a list put in place of the shown one fades the old boxes out.
    level.game().set_task_list(boost::make_shared<game::logic::TasksListDifferences>(2), false);
    ASSERT_GT(hud().task_elements_count(), 0u);
    for (const auto& box : tasks->elements())
        EXPECT_EQ(box->state(), game::gui::TaskElementInterface::disappearing);
    // The restart empties them too, the hint picture forgotten.
    hud().reset_task_panels();
    EXPECT_EQ(hud().task_elements_count(), 0u);
}

TEST_F(HudInterfaceTest, ThePlayAreaLeavesOutThePanelAndTheCoinsAreaIsReadFromTheCommonSkin) {
    panel_skins();
    GameDesktop& level = start();
    // The position (0, 700) plus the 1024 x 68 background gives the right edge 1024 and the bottom
    // 768. The play area is the window cut off at the panel's top, so it ends at 700.
    const math::RectI panel = hud().background_rect();
    EXPECT_EQ(panel.top, 700);
    EXPECT_EQ(panel.right, 1024);
    EXPECT_EQ(panel.bottom, 768);
    EXPECT_EQ(level.play_area(), (GameDesktop::Rect{0, 0, 1024, 700}));
    const Interface::CoinsArea& coins = hud().coins_area();
    EXPECT_FALSE(coins.empty);
    EXPECT_EQ(coins.p0, math::Point2<float>(10, 20));
    EXPECT_EQ(coins.p1, math::Point2<float>(30, 20));
    EXPECT_EQ(coins.p2, math::Point2<float>(30, 60));
}

TEST_F(HudInterfaceTest, WithoutTheTaskListsValuesTheLevelPlaysWithoutThePanel) {
    // The fixture's skins say nothing of the panel.
    GameDesktop& level = start();
    // interface() is null here, so hud() must not be called in this test.
    EXPECT_FALSE(level.interface());
    level.on_draw(&g);
    EXPECT_EQ(level.play_area(), level.rect());
    // The same point lies on an opaque pixel when the panel exists and is held back there; without
    // a panel the click reaches the level.
    move_mouse(600, 730);
    press();
    EXPECT_EQ(count(GamePacketType::scene_click), 1);
}

TEST_F(HudInterfaceTest, WithOnlyTheTaskListsValuesThePanelDrawsNothingAndRendersNoPicture) {
    make_skins("<menu><game><interface>" + task_list_skin + "</interface></game></menu>",
               "<menu><game><interface>" + task_list_common_skin + "</interface></game></menu>");
    GameDesktop& level = start();
    ASSERT_TRUE(level.interface());
    level.on_draw(&g);
    // Without a background the panel's rectangle is empty, so nothing is taken from the play area
    // and there is no area to render into a picture.
    EXPECT_EQ(hud().background_rect().right, 0);
    EXPECT_EQ(level.play_area(), level.rect());
    EXPECT_FALSE(hud().tip_button());
    EXPECT_FALSE(hud().render_to_image());
    EXPECT_FALSE(hud().pop_ghost());
    EXPECT_EQ(hud().fouls_rect().right, 0);
}

TEST_F(HudInterfaceTest, ThePanelsPictureReachesFromTheCornerToTheBackgroundsFarCorner) {
    panel_skins();
    start();
    const boost::shared_ptr<Sexy::MemoryImage> shot = hud().render_to_image();
    ASSERT_TRUE(shot);
    // The picture starts at the window's corner and not at the panel's: 0 + 1024 wide and 700 + 68
    // high. Panel pixels keep their window coordinates in it, and the 700 rows above stay
    // transparent.
    EXPECT_EQ(shot->GetWidth(), 1024);
    EXPECT_EQ(shot->GetHeight(), 768);
    EXPECT_EQ(pixel_at(*shot, 0, 0) >> 24, 0u) << "above the panel";
    EXPECT_GT(pixel_at(*shot, 600, 730) >> 24, 0u) << "the background";
}

} // namespace
