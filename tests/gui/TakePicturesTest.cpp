// The demo vase leaving the scene as a take makes it leave: fading along its outline, drawn by
// the software pipeline at fixed times into pictures of the scene around it, held against the
// ones stored in tests/data/draw/take (TARVO_WRITE_DRAW_FIXTURE=1 rewrites them), and wiped by
// the demo's brush.
#include "tests/support/HudFixture.h"

#include "Gui/render/RendererList.h"
#include "Gui/scene/effects/EffectRenderers.h"
#include "Gui/scene/effects/StarEffect.h"
#include "Gui/scene/flights/ObjDisappearanceRenderers.h"
#include "Gui/scene/objects/AnimationRenderer.h"
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/objects/ObjDrawerAccess.h"
#include "Gui/scene/objects/ObjRenderer.h"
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

    // The demo vase's renderer once the level has been drawn, as every frame is: the shadow's
    // place is where the object drew it last.
    boost::shared_ptr<ObjRenderer> vase_renderer(GameDesktop& level) {
        draw(level);
        const auto vase = game::logic::find_obj_by_name(level.game(), StrDup("vase"));
        return vase ? boost::dynamic_pointer_cast<ObjRenderer>(level.renderer_of(vase.get()))
                    : boost::shared_ptr<ObjRenderer>();
    }

    static constexpr int side = 160;
};

// The vase's picture fades out at 255 a second while sparks twinkle along its outline and its
// shadow fades with it: just taken, a quarter, half and three quarters of a second later.
TEST_F(TakePictures, TheVaseFadesAlongItsOutline) {
    GameDesktop& level = demo_with_its_titles();
    const auto renderer = vase_renderer(level);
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
        renderer->object().lock()->placement(), 520000000);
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

// The demo's brush wipe, off in its skin, is whole: the vase's outline fades in over half a
// second, then its stroke plays with the brush's picture on it, and both go after the stroke's
// second.
TEST_F(TakePictures, TheDemosBrushWipeReadsItsStrokeAndItsBrush) {
    GameDesktop& level = demo_with_its_titles();
    const auto renderer = vase_renderer(level);
    ASSERT_TRUE(renderer);
    const auto wipe = boost::make_shared<game::gui::ObjDisappearanceByBrushWithContourRenderer>(
        &level, renderer->layer, renderer->order, renderer->obj_drawer(),
        "menu/game/take_obj_effects/TakeObjEffectBrush", nullptr, math::Point2<float>());
    ASSERT_TRUE(wipe->has_outline());
    level.renderers().remove(renderer.get());
    level.add_renderer(wipe);
    const auto strokes = [&level] {
        std::vector<boost::shared_ptr<game::gui::DisappearanceByBrushRenderer>> found;
        for (const auto& r : level.scene_renderers())
            if (const auto s =
                    boost::dynamic_pointer_cast<game::gui::DisappearanceByBrushRenderer>(r))
                found.push_back(s);
        return found;
    };
    for (int frame = 0; frame < 52; ++frame)
        level.calculate();
    EXPECT_TRUE(wipe->is_finished());
    ASSERT_EQ(strokes().size(), 1u) << "the stroke file reads";
    int brushes = 0;
    for (const auto& r : level.scene_renderers())
        brushes += bool(boost::dynamic_pointer_cast<game::gui::BrushRenderer>(r));
    EXPECT_EQ(brushes, 1);
    for (int frame = 0; frame < 110; ++frame)
        level.calculate();
    EXPECT_TRUE(strokes().empty());
}

} // namespace
