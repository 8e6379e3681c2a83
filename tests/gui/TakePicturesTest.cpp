// The demo vase leaving the scene as a take makes it leave, drawn by the software pipeline at
// fixed times into pictures of the scene around it, held against the ones stored in
// tests/data/draw/take (TARVO_WRITE_DRAW_FIXTURE=1 rewrites them).
#include "tests/gui/HudFixture.h"

#include "Gui/render/RendererList.h"
#include "Gui/scene/EffectRenderers.h"
#include "Gui/scene/ObjDisappearanceRenderers.h"
#include "Gui/scene/ObjDrawer.h"
#include "Gui/scene/ObjDrawerAccess.h"
#include "Gui/scene/ObjRenderer.h"
#include "Gui/scene/StarEffect.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/ObjQueries.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include "tests/support/StoredPicture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tarvo;

using game::gui::GameDesktop;
using game::gui::ObjRenderer;

class TakePictures : public test::HudFixture {
protected:
    // The part of the drawn desktop around the point.
    std::vector<std::uint32_t> around(const std::vector<std::uint32_t>& scene,
                                      const math::Point2<int>& centre) const {
        std::vector<std::uint32_t> part;
        for (int y = centre.y - side / 2; y < centre.y + side / 2; ++y)
            for (int x = centre.x - side / 2; x < centre.x + side / 2; ++x)
                part.push_back(x >= 0 && y >= 0 && x < W && y < H ? scene[std::size_t(y * W + x)]
                                                                  : 0xFF000000u);
        return part;
    }

    static constexpr int side = 160;
};

// The vase's picture fades out at 255 a second while sparks twinkle along its outline and its
// shadow fades with it: just taken, a quarter, half and three quarters of a second later.
TEST_F(TakePictures, TheVaseFadesAlongItsOutline) {
    GameDesktop& level = demo_with_its_titles();
    // Drawn once, as every frame is: the shadow's place is where the object drew it last.
    draw(level);
    const auto vase = game::logic::find_obj_by_name(level.game(), StrDup("vase"));
    ASSERT_TRUE(vase);
    const auto renderer = boost::dynamic_pointer_cast<ObjRenderer>(level.renderer_of(vase.get()));
    ASSERT_TRUE(renderer);
    game::gui::ObjDrawer& drawer = renderer->obj_drawer();
    const auto snapshot = game::gui::presentation_snapshot(drawer);
    ASSERT_TRUE(snapshot);
    const math::Point2<float> top_left = game::gui::presentation_top_left(drawer);
    const auto current = drawer.current_drawer();
    ASSERT_TRUE(current);
    // As the take makes it: the stars on the outline, the object's own renderer gone.
    const auto leaving = boost::make_shared<game::gui::ObjDisappearanceByContourAndAlphaRenderer>(
        &level, renderer->layer, drawer,
        game::gui::make_take_obj_stars(*snapshot, game::gui::contour_factor(current->m_transform),
                                       top_left),
        vase->placement(), 520000000);
    level.renderers().remove(renderer.get());
    level.add_renderer(leaving);
    const math::Point2<int> centre(int(top_left.x) + snapshot->GetWidth() / 2,
                                   int(top_left.y) + snapshot->GetHeight() / 2);
    for (const int quarter : {0, 1, 2, 3}) {
        SCOPED_TRACE(quarter);
        const std::string name = "demo_vase_fade_" + std::to_string(quarter * 25);
        test::expect_picture_as_stored(around(draw(level), centre), side, side,
                                       "draw/take/" + name + ".png", "take_" + name + ".png");
        EXPECT_NEAR(leaving->alpha(), 255 - quarter * 63.75f, 1.0f);
        for (int frame = 0; frame < 25; ++frame)
            level.calculate();
    }
    EXPECT_FALSE(leaving->is_finished());
    for (int frame = 0; frame < 30 && !leaving->is_finished(); ++frame)
        level.calculate();
    EXPECT_TRUE(leaving->is_finished()) << "gone after its second";
}

} // namespace
