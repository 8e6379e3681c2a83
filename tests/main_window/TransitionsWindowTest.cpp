// findwell in 3D under xvfb-run: the demo's question and message dialogs come in with their wave
// and brush transitions over the level, the question takes its key once its wave is over, and
// the program ends cleanly over the message.
#include "tests/main_window/ProgramRun.h"

#include <gtest/gtest.h>

#include <string>

using namespace tarvo::test::window;

TEST_F(ProgramRun, TheDialogsTransitionsPlayIn3DAndHandTheDialogsOver) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    make_program_folder(Mode{true, false});
    // Space: the pause question (a wave), Space again: back to the level; Escape: the menu
    // message (a brush stroke).
    write_level_driver("xdotool key space\n"
                       "wait_for 'skin_path = \"menu/dialogs/question\"'\n"
                       "sleep 1\n"
                       "xdotool key space\n"
                       "sleep 2\n"
                       "xdotool key Escape\n"
                       "wait_for 'skin_path = \"menu/dialogs/message\"'\n"
                       "sleep 2\n");
    run();
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");
    const std::string log = read(root / "home/Tarvo77/Findwell/Demo/findwell.log");
    EXPECT_NE(log.find("[] findwell: 3D mode"), std::string::npos) << log;
    EXPECT_EQ(log.find("BrushPushScreenEffect menu/dialogs/message"), std::string::npos) << log;
    // The question took its key once its wave was over: the level came back.
    std::size_t back = 0;
    for (std::size_t at = 0; (at = log.find("GameScreen::on_activated", at)) != std::string::npos;
         ++at)
        ++back;
    EXPECT_EQ(back, 2u) << log;
    EXPECT_NE(log.find("on_activated(), skin_path = \"menu/dialogs/message\""), std::string::npos)
        << log;
    EXPECT_NE(log.find("WavePushScreenEffect::start(), progress 0"), std::string::npos) << log;
    EXPECT_NE(
        log.find("BrushPushScreenEffect::start(), menu/dialogs/message/BrushPushScreenEffect"),
        std::string::npos)
        << log;
}
