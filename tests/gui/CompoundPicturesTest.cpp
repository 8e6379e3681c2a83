// The demo lamp, the compound object of the demo level, drawn by the software pipeline with its
// key part set: the lamp's picture with the key on top, cut out round the lamp and held against
// the picture stored in tests/data/draw/level.
#include "tests/support/LevelPicturesFixture.h"

#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "Gui/scene/presentation/PresentationDrawerCompound.h"
#include "logic/game/Game.h"
#include "logic/scene/CompoundObj.h"
#include "tests/support/StoredPicture.h"

#include <gtest/gtest.h>

namespace {

using namespace tarvo;

using CompoundPictures = test::LevelPicturesFixture;

TEST_F(CompoundPictures, TheDemoLampWithItsKeyPartSet) {
    game::gui::GameDesktop& level = demo_at_left_end();
    boost::shared_ptr<game::logic::CompoundObj> lamp;
    for (const auto& obj : level.game().objs())
        if (auto compound = boost::dynamic_pointer_cast<game::logic::CompoundObj>(obj))
            lamp = compound;
    ASSERT_TRUE(lamp);
    auto renderer =
        boost::dynamic_pointer_cast<game::gui::ObjRenderer>(level.renderer_of(lamp.get()));
    ASSERT_TRUE(renderer);
    ASSERT_TRUE(boost::dynamic_pointer_cast<game::gui::PresentationDrawerCompound>(
        renderer->presentation_drawer()));
    const math::Rect box = renderer->obj_drawer().visible_box();
    ASSERT_GT(box.x1 - box.x0, 0.0f);
    // The middle of the key, 12 x 12 at (4, 6) on the lamp's picture.
    const std::size_t key = std::size_t((int(box.y0) + 12) * W + int(box.x0) + 10);
    const std::uint32_t key_colour = 0xFFD0B040u;
    EXPECT_NE(draw(level)[key], key_colour) << "the key's flag is not set yet";

    lamp->set_compound_part(0);
    level.update_renderers(0);
    const std::vector<std::uint32_t> screen = draw(level);
    EXPECT_EQ(screen[key], key_colour);

    // The lamp with a margin of 8 pixels.
    const int x0 = int(box.x0) - 8, y0 = int(box.y0) - 8;
    const int w = int(box.x1 - box.x0) + 16, h = int(box.y1 - box.y0) + 16;
    ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x0 + w <= W && y0 + h <= H);
    std::vector<std::uint32_t> cut;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            cut.push_back(screen[std::size_t(y * W + x)]);
    test::expect_picture_as_stored(cut, w, h, "draw/level/demo_lamp_with_key.png",
                                   "level_demo_lamp_with_key.png");
}

} // namespace
