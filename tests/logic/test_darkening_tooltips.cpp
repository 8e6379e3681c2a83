// The level's darkening picture from its XML file, and the tooltip callback holders.
#include "logic/scene/LevelDarkening.h"
#include "logic/scene/TooltipInterface.h"

#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using namespace game::logic;

using Darkening = LogFixture;

TEST_F(Darkening, ReadFromTheLevelFile) {
    start_logging("[!] =* [*] e=*");
    // path is the whole result of file_path(): night.png gives data/Gui/Lightings/night.png, but a
    // level without a darkening element gives an empty path, not the bare folder.
    struct Case {
        const char* xml;
        const char* path;
        bool mirrored;
    };
    // Keys leave out the root element, as in every level file.
    for (const Case& c :
         {Case{"<r><level><darkening file_name=\"night.png\" reflection_hor=\"true\"/></level></r>",
               "data/Gui/Lightings/night.png", true},
          Case{"<r><level><darkening file_name=\"dusk.png\"/></level></r>",
               "data/Gui/Lightings/dusk.png", false},
          Case{"<r><level/></r>", "", false}}) {
        dir.write("level.xml", c.xml);
        // A new object each pass, so the true of the first case cannot carry over into the second,
        // which has no reflection_hor and expects false.
        LevelDarkening darkening;
        darkening.load(dir / "level.xml");
        EXPECT_EQ(darkening.file_path(), c.path);
        EXPECT_EQ(darkening.reflection_hor, c.mirrored);
    }
    EXPECT_EQ(log_text(), "");

    LevelDarkening missing;
    // Set beforehand to show that a failed load leaves the field as it was.
    missing.file_name = "kept";
    missing.load(dir / "absent.xml");
    EXPECT_EQ(missing.file_name, "kept");
    EXPECT_EQ(log_text(), "[] error: EXPECT: level_reader.load(xml_file_path.c_str())\n");
}

TEST_F(Darkening, HoldersKeepEvenAnEmptyCallback) {
    start_logging("[!] =* [*] e=*");
    int hidden = 0;
    TooltipInterface shown([&] { ++hidden; });
    shown.hide_tooltip_handler();
    EXPECT_EQ(hidden, 1);
    // An empty boost::function tests false: the constructor logs that, yet the holder is still
    // built.
    TooltipInterface empty{boost::function<void()>()};
    TooltipManagerInterface manager{boost::function<void()>()};
    EXPECT_FALSE(empty.hide_tooltip_handler);
    EXPECT_FALSE(manager.on_tooltip_expired_handler);
    // The lines follow the order of construction; the holder with a real callback adds none.
    EXPECT_EQ(log_text(), "[] error: EXPECT: hide_tooltip_handler\n"
                          "[] error: EXPECT: on_tooltip_expired_handler\n");
}

} // namespace
} // namespace tarvo::test
