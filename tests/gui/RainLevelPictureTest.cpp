// The demo's rain level as the game screen draws it: the level started with a fixed seed and its
// renderers made, drawn once (the rain only runs once it has been drawn), stepped a fixed number of
// frames, and its picture at that game time held against the one stored in tests/data/draw/level.
// TARVO_WRITE_DRAW_FIXTURE=1 rewrites the stored picture.
#include "tests/support/LevelPicturesFixture.h"

#include "tests/support/StoredPicture.h"

#include <gtest/gtest.h>

namespace {

using namespace tarvo;

using RainLevelPicture = test::LevelPicturesFixture;

// About one and a half seconds into the first shower: drops falling over the whole garden,
// splashes on the grass and the water, the river scrolled a little to the right, the scene
// darkened by the shower (the software drawing multiplies it by the rain's darkening too).
TEST_F(RainLevelPicture, TheGardenInTheRainAtAFixedTimeWithAFixedSeed) {
    game::gui::GameDesktop& level = play("demo_rain", 2);
    draw(level);
    for (int frame = 0; frame < 150; ++frame)
        level.calculate();
    test::expect_picture_as_stored(draw(level), W, H, "draw/level/demo_rain.png",
                                   "level_demo_rain.png");
}

} // namespace
