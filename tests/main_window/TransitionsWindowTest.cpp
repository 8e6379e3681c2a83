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
    // A key the screen takes only once its transition is over: pressed again every few seconds
    // until the log shows it was taken, however slowly the machine draws the transition.
    write_level_driver("press_until() {\n"
                       "  n=0\n"
                       "  until [ \"$(cat $log 2> /dev/null | grep -c \"$2\")\" -ge $3 ]; do\n"
                       "    n=$((n + 1)); [ $n -ge 40 ] && { echo \"no $2\" > status; "
                       "kill -9 $pid; exit; }\n"
                       "    xdotool key $1; sleep 3\n"
                       "  done\n"
                       "}\n"
                       "press_until space 'skin_path = \"menu/dialogs/question\"' 1\n"
                       "press_until space 'GameScreen::on_activated' 2\n"
                       "press_until Escape 'skin_path = \"menu/dialogs/message\"' 1\n"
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
    EXPECT_GE(back, 2u) << log;
    EXPECT_NE(log.find("on_activated(), skin_path = \"menu/dialogs/message\""), std::string::npos)
        << log;
    EXPECT_NE(log.find("WavePushScreenEffect::start(), progress 0"), std::string::npos) << log;
    EXPECT_NE(
        log.find("BrushPushScreenEffect::start(), menu/dialogs/message/BrushPushScreenEffect"),
        std::string::npos)
        << log;
}
