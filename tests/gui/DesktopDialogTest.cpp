// A dialog a level starts (packet 79) plays on its own screen over the level: the level's music
// goes on, the dialog's end calls the payload's callback once, and a dialog the catalogue lacks
// leaves the level playing.
#include "tests/support/DesktopFixture.h"

#include "Gui/story/DialogCatalogue.h"
#include "Gui/story/DialogScreen.h"
#include "logic/game/GameAction.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <gtest/gtest.h>

namespace {

using namespace tarvo;
using game::gui::GameDesktop;
using game::logic::GamePacketType;

// Drives dialogs by packet and by the level's own opening, looking at the system's top screen to
// tell whether a dialog or the level is in front. The catalogue outlives a single level, so the
// tests reset it whenever its source changes, and again on leaving. A system step follows each
// start or end before the top screen is checked.
class DesktopDialogTest : public test::DesktopFixture {
protected:
    void TearDown() override {
        game::gui::reset_dialog_catalogue_for_tests();
        DesktopFixture::TearDown();
    }
    void start_dialog(const std::string& id, const boost::function<void()>& on_end) {
        desktop->process_game_action(game::logic::GameAction(
            GamePacketType::start_dialog,
            boost::make_shared<game::logic::GameActionData_StartDialog>(id, on_end)));
        system->calculate(0.032f);
    }

    test::TempFolder stories{"tarvo-desktop-dialog"};
    test::FixedFont font{5, 10};
};

TEST_F(DesktopDialogTest, ALevelsDialogPlaysOverTheLevelAndEndsOnce) {
    start_demo_level();
    // The dialog's id is the element name under sub_quests, here "hello"; its single phrase means
    // one OK reaches the end.
    stories.write("dialogs.xml", "<quests><q><sub_quests><hello><dialog><phrase talker=\"ann\" "
                                 "text=\"Hello\"/></dialog></hello></sub_quests></q></quests>");
    popcap::app_config_values().set("levels/@dir", stories.path());
    popcap::app_config_values().sync_values();
    // Reset only after the new folder is in the configuration, so that the next lookup reads the
    // file written above.
    game::gui::reset_dialog_catalogue_for_tests();
    resources.fonts["root/quests/font"] = &font;

    int ended = 0;
    // Both starts share one counter, so the final count of 1 also shows that the unknown dialog
    // never called its callback.
    start_dialog("nobody", [&ended] { ++ended; });
    EXPECT_EQ(system->top_screen(), screen.get()) << "no such dialog: the level goes on";

    start_dialog("hello", [&ended] { ++ended; });
    auto* dialog = dynamic_cast<game::gui::DialogScreen*>(system->top_screen());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->dialog_id(), "hello");
    EXPECT_EQ(dialog->playlist(), "");
    dialog->on_ok();
    // A skip after the OK has already ended the dialog must not call the callback a second time.
    dialog->on_skip_dialog();
    EXPECT_EQ(ended, 1);
    system->calculate(0.032f);
    EXPECT_EQ(system->top_screen(), screen.get());
    EXPECT_EQ(ended, 1);
}

TEST_F(DesktopDialogTest, TheDemoLevelOpensItsDialogAsItBeginsOnItsScreen) {
    GameDesktop& level = start_demo_level();
    game::gui::reset_dialog_catalogue_for_tests();
    resources.fonts["root/quests/font"] = &font;
    EXPECT_EQ(count(GamePacketType::start_dialog), 0) << "not before the screen is pushed";
    // As the game screen does once it is pushed.
    level.set_pushed();
    // Order matters here: pushed, then posted, then a drawn frame. The packet is still held back
    // at this point, as the count of 0 below checks.
    level.post_start_dialog();
    EXPECT_EQ(count(GamePacketType::start_dialog), 0) << "not before the level has drawn a frame";
    Sexy::MemoryImage frame;
    frame.Create(1024, 768);
    Sexy::Graphics g(&frame);
    level.on_draw(&g);
    // The level's step sends the packet now that a frame is drawn; the system's step then brings
    // the dialog's screen to the top.
    level.calculate();
    system->calculate(0.032f);
    auto* dialog = dynamic_cast<game::gui::DialogScreen*>(system->top_screen());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->dialog_id(), "demo_start");
    EXPECT_EQ(dialog->page().talker_name(), "guide");
    EXPECT_EQ(count(GamePacketType::start_dialog), 1);
    dialog->on_skip_dialog();
    system->calculate(0.032f);
    EXPECT_EQ(system->top_screen(), screen.get()) << "back to the level";
}

} // namespace
