// The hint over the demo vase as the demo data makes it, drawn by the software pipeline at
// fixed times into pictures held against the ones stored in tests/data/draw/tips
// (TARVO_WRITE_DRAW_FIXTURE=1 rewrites them): the loupe with the scene around the vase in its
// lens, and the hint stars flying out of the vase's outline.
#include "tests/support/HudFixture.h"

#include "Gui/scene/effects/TipRenderers.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/ObjQueries.h"

#include "tests/support/StoredPicture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tarvo;

using game::gui::GameDesktop;
using game::gui::ObjRenderer;

class TipPictures : public test::HudFixture {
protected:
    // The vase's hint of that kind, and the picture that many frames (10 ms each) later.
    void expect_the_vase_hint_as_stored(ObjRenderer::TipKind kind, int frames,
                                        const std::string& name) {
        GameDesktop& level = demo_with_its_titles();
        const auto vase = game::logic::find_obj_by_name(level.game(), StrDup("vase"));
        ASSERT_TRUE(vase);
        auto renderer = boost::dynamic_pointer_cast<ObjRenderer>(level.renderer_of(vase.get()));
        ASSERT_TRUE(renderer);
        renderer->start_tip(kind);
        for (int i = 0; i < frames; ++i)
            level.calculate();
        const auto loupes = [&level] {
            int n = 0;
            for (const auto& r : level.scene_renderers())
                n += bool(boost::dynamic_pointer_cast<game::gui::TipLoupeRenderer>(r));
            return n;
        };
        EXPECT_EQ(loupes(), kind == ObjRenderer::tip_loupe ? 1 : 0);
        level.update_renderers(0);
        test::expect_picture_as_stored(draw(level), W, H, "draw/tips/" + name + ".png",
                                       "tips_" + name + ".png");
    }
};

// The glass has opened (0.3 s) over the vase.
TEST_F(TipPictures, TheLoupeOverTheVase) {
    expect_the_vase_hint_as_stored(ObjRenderer::tip_loupe, 40, "demo_vase_loupe");
}

// Halfway through the stars' second, on their way out to an outline 1.75 times as large.
TEST_F(TipPictures, HintStarsAlongTheVasesOutline) {
    expect_the_vase_hint_as_stored(ObjRenderer::tip_stars_by_contour, 50, "demo_vase_tip_stars");
}

} // namespace
