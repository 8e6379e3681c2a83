// What the panel and its boxes say on the bus and hand to the desktop: the fade-out of a
// replaced list before the new one is taken, the box that shows an element, the scene effects
// still running, the dialog before a box appears, the disappearance effect the skin chooses,
// the assembly tooltip, and the interface's background picture.
#include "tests/gui_hud/TaskPanelFixture.h"

#include "Gui/hud/InterfaceElementBasicRenderer.h"
#include "logic/game/GuiGameActions.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <gtest/gtest.h>

namespace tarvo::game::gui::test {
namespace {

// Runs the panel on the fake desktop and judges it by what others can observe: packets caught by
// handlers on the desktop's sender, query packets whose payload carries the answer back, and the
// actions the desktop records. Queries are read right after sending, so they rely on the panel
// answering within send_packet. The disappearance nodes in the common skin decide how long a box
// outlives its element, and with none of them it is gone within a few frames. The last test needs
// no panel and draws the background picture straight into an image.
const std::string column_layout =
    "position=\"100;50\" dimensions=\"200;300\" rows_num=\"3\" cols_num=\"1\" "
    "element_ly_type=\"const\" element_ly_const=\"20\" elements_interval_y=\"5\"";

class TaskPanelPackets : public TaskPanelTest {
protected:
    // Packets of the type seen on the bus, with their int payloads.
    std::vector<int>& watch(int type) {
        // Creates the empty record at once, so a test can compare it even if no packet ever comes.
        std::vector<int>& seen = m_seen[type];
        desktop.sender.connect(type, [&seen](const logic::GameAction& a) {
            // The payload pointer is empty when the data is of another type; -100 then still
            // counts the packet.
            auto* value = a.data<logic::GameActionData_Value<int>>();
            seen.push_back(value ? value->value : -100);
        });
        return seen;
    }

private:
    // By packet type. The handlers and the tests hold references to the vectors, which a map keeps
    // valid when more types are added.
    std::map<int, std::vector<int>> m_seen;
};

TEST_F(TaskPanelPackets, AReplacedListFadesOutWholeBeforeTheNewOneIsTaken) {
    make(panel_skin(column_layout), {"a", "b"},
         panel_common_skin("<on_change_task_list><DisappearanceByAlphaParams alpha_dst=\"0\" "
                           "alpha_speed=\"255\"/></on_change_task_list>"));
    std::vector<int>& hidden = watch(logic::GamePacketType::task_element_item_hidden);
    frames(20);
    panel->on_task_list_changed(); // still the level's list: nothing
    EXPECT_EQ(box(0)->state(), TaskElementInterface::shown);

    auto next = boost::make_shared<logic::TaskListTitles>();
    auto element = boost::make_shared<logic::TaskElementObjByTitle>();
    element->title_key = "c";
    next->add_element(element);
    next->set_output_group_0_capacity(1);
    // The panel must go on with this list during the fade, although the game already has the new
    // one.
    const boost::shared_ptr<logic::TaskList> old = list;
    game.set_task_list(next, false);
    panel->on_task_list_changed();
    // Both boxes are reported hidden at the moment of the change, not when their fade ends.
    EXPECT_EQ(hidden, (std::vector<int>{0, 1}));
    for (const auto& b : panel->elements()) {
        EXPECT_EQ(b->state(), TaskElementInterface::disappearing);
        EXPECT_TRUE(boost::dynamic_pointer_cast<DisappearanceByAlpha>(b->effect()));
    }
    int frame = 0;
    // The limit of 30 frames lets a panel that never changes over fail below instead of looping
    // forever.
    for (; frame < 30 && panel->task_list() == old; ++frame)
        frames(1);
    // From alpha 255 to 0 at 255 a second takes one second, which is ten frames of 0.1 s.
    EXPECT_GE(frame, 10); // the old boxes' fade of a second
    EXPECT_EQ(panel->task_list(), next);
    // The loop stops on the frame that takes the new list, so its box must be made in that same
    // update.
    ASSERT_EQ(panel->elements().size(), 1u);
    EXPECT_EQ(panel->elements().front()->title(), L"Cccc");
}

TEST_F(TaskPanelPackets, TheBoxOfAnElementAndTheEffectsStillRunning) {
    make(panel_skin(column_layout), {"a", "b"});
    frames(3);
    auto query = boost::make_shared<GameAction_GetTaskElementInterface>(manager(1).get());
    // The answer comes back in the shared query object, as a weak pointer that does not keep the
    // box alive.
    desktop.sender.send_packet(
        logic::GameAction(logic::GamePacketType::query_task_element_interface, query));
    EXPECT_EQ(query->answer.lock().get(), box(1));
    auto nobody = boost::make_shared<GameAction_GetTaskElementInterface>(nullptr);
    desktop.sender.send_packet(
        logic::GameAction(logic::GamePacketType::query_task_element_interface, nobody));
    EXPECT_FALSE(nobody->answer.lock());

    const auto effects_done = [this] {
        // Starts as true, and whoever still has an effect running turns it to false; with no
        // objection it stays true.
        auto ready = boost::make_shared<logic::GameActionData_Bool>(true);
        desktop.sender.send_packet(
            logic::GameAction(logic::GamePacketType::query_effects_done, ready));
        return ready->value;
    };
    // After 0.3 s the boxes are still fading in, which takes about a second at the skin's speed of
    // 255.
    EXPECT_FALSE(effects_done());
    list->erase_from_task(0);
    list->erase_from_task(1);
    frames(3);
    EXPECT_TRUE(panel->elements().empty());
    EXPECT_TRUE(effects_done());
}

// Both on_top and started have to be true before the dialog is asked for; each is tried as false
// first.
TEST_F(TaskPanelPackets, TheDialogBeforeABoxAppearsStartsOnceOnTheTopScreen) {
    make(panel_skin(column_layout), {"a"});
    list->element(0)->dialog_before_appear = "intro";
    desktop.on_top = false;
    frames(3);
    EXPECT_TRUE(desktop.actions.empty());
    desktop.on_top = true;
    desktop.started = false;
    frames(1);
    EXPECT_TRUE(desktop.actions.empty());
    desktop.started = true;
    std::string dialog;
    desktop.sender.connect(logic::GamePacketType::start_dialog,
                           [&dialog](const logic::GameAction& a) {
                               dialog = a.data<logic::GameActionData_StartDialog>()->dialog_id;
                           });
    frames(5);
    // Five frames, one entry: the start is not repeated while the box goes on appearing.
    EXPECT_EQ(desktop.actions, (std::vector<int>{logic::GamePacketType::start_dialog}));
    EXPECT_EQ(dialog, "intro");
    // The element's stats remember that the dialog was shown.
    EXPECT_TRUE(stats(0)->m_dialog_before_appear_shown);
}

TEST_F(TaskPanelPackets, TheSkinChoosesTheDisappearanceEffect) {
    const std::string alpha = "<DisappearanceByAlphaParams alpha_dst=\"0\" alpha_speed=\"255\"/>";
    const std::string cross =
        "<DisappearanceByCrossParams cross_time=\"1\" alpha_dst=\"0\" alpha_speed=\"255\"/>";
    const std::string brush = "<DisappearanceByBrushParams brush_path_fname=\"strokes\" "
                              "playing_time=\"1\" image1_appear_time=\"0.5\"/>";
    // The first two cases offer several nodes at once: alpha is taken before brush and cross, and
    // brush before cross.
    struct Case {
        const char* name;
        std::string children;
        int effect; // 0 none, 1 alpha, 2 cross, 3 brush
    } cases[] = {
        {"alpha first", alpha + brush + cross, 1},
        {"brush second", brush + cross, 3},
        {"cross", cross, 2},
        {"cross without its time",
         "<DisappearanceByCrossParams alpha_dst=\"0\" "
         "alpha_speed=\"255\"/>",
         0},
        {"none", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make(panel_skin(column_layout), {"a"}, panel_common_skin(c.children));
        frames(20);
        list->erase_from_task(0);
        // Even without an effect the box is still there for this one frame, in the disappearing
        // state, so it can be examined in every case.
        frames(1);
        ASSERT_TRUE(box(0));
        const auto& effect = box(0)->effect();
        EXPECT_EQ(box(0)->state(), TaskElementInterface::disappearing);
        EXPECT_EQ(bool(boost::dynamic_pointer_cast<DisappearanceByAlpha>(effect)), c.effect == 1);
        EXPECT_EQ(bool(boost::dynamic_pointer_cast<DisappearanceByCross>(effect)), c.effect == 2);
        EXPECT_EQ(bool(boost::dynamic_pointer_cast<DisappearanceByBrush>(effect)), c.effect == 3);
        // The three casts would miss an effect of some other kind; this also makes sure there is
        // none when 0 is expected.
        EXPECT_EQ(bool(effect), c.effect != 0);
        panel.reset();
        SpotSkin::TearDown();
    }
}

// The list is put together by hand, since make adds by-title elements only; the plain one beside
// the compound one shows that not every box has a tooltip.
TEST_F(TaskPanelPackets, AnAssemblyBoxHasATooltip) {
    list = boost::make_shared<logic::TaskListTitles>();
    list->add_element(boost::make_shared<logic::TaskElementObjByTitle>());
    list->add_element(boost::make_shared<logic::TaskElementCompoundComplete>());
    make_with(list, 2, panel_skin(column_layout));
    frames(2);
    ASSERT_TRUE(box(0) && box(1));
    EXPECT_FALSE(box(0)->tooltip());
    EXPECT_TRUE(box(1)->tooltip());
}

TEST_F(TaskPanelPackets, TheBackgroundPictureIsDrawnWhileTheInterfaceIsShown) {
    make_skins("<ui/>");
    auto picture = boost::make_shared<Sexy::MemoryImage>();
    picture->Create(2, 2);
    // Opaque green in all four pixels, so one pixel at the picture's corner tells whether it was
    // drawn.
    for (int i = 0; i < 4; ++i)
        picture->GetBits()[i] = 0xFF00FF00u;
    InterfaceUpper upper(&desktop, -1, 750000000, picture, math::Point2<int>(5, 6));
    EXPECT_FALSE(upper.is_finished());
    EXPECT_TRUE(upper.visible_while_paused());
    Sexy::MemoryImage screen;
    screen.Create(10, 10);
    screen.Clear();
    Sexy::Graphics g(&screen);
    desktop.shown = false;
    upper.draw(g);
    // The picture is placed at x 5, y 6 and the screen is 10 wide, hence the index 6 * 10 + 5.
    EXPECT_EQ(screen.GetBits()[6 * 10 + 5], 0u);
    desktop.shown = true;
    upper.draw(g);
    EXPECT_EQ(screen.GetBits()[6 * 10 + 5], 0xFF00FF00u);
    // Without a picture there is nothing to show, and the object reports itself finished from the
    // start.
    EXPECT_TRUE(InterfaceUpper(&desktop, -1, 0, nullptr, {}).is_finished());
}

} // namespace
} // namespace tarvo::game::gui::test
