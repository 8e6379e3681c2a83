// The renderer list's draw pass with the veil, drawn by the 3D display on the OpenGL device and
// held against the picture the software pipeline stores for the same pass.
#include "Gui/render/RendererList.h"
#include "logic/scene/StaticObj.h"
#include "platform/sexy/graphics/Graphics.h"
#include "tests/support/GLDisplay.h"
#include "tests/support/GLLeakOptions.h"
#include "tests/support/StoredPicture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

using namespace tarvo::game;

// Fills its rectangle with one colour.
class FilledRenderer : public gui::BasicGameRenderer {
public:
    FilledRenderer(std::int32_t layer, std::int32_t order, const Sexy::Rect& rect,
                   const Sexy::Color& color)
        : BasicGameRenderer(nullptr, layer, order), rect(rect), color(color) {}
    bool is_finished() override { return false; }
    void draw_under(Sexy::Graphics&) override {}
    void draw(Sexy::Graphics& g) override {
        g.SetColor(color);
        g.FillRect(rect);
    }
    void update(float) override {}
    boost::weak_ptr<logic::MaterialObj> object() const override { return obj; }
    bool visible_while_paused() const override { return true; }

    Sexy::Rect rect;
    Sexy::Color color;
    boost::weak_ptr<logic::MaterialObj> obj;
};

using RendererListGL = tarvo::test::GLDisplay;

// The same scene as the software pass: the veil darkens, within its area only, what lies under
// the window object's renderer.
TEST_F(RendererListGL, TheVeilDarkensTheRenderersBeforeTheWindowObjectAsTheSoftwareDrawsIt) {
    constexpr int w = 64, h = 48;
    gui::RendererList list;
    auto box = boost::make_shared<logic::StaticObj>();
    auto add = [&](std::int32_t layer, std::int32_t order, const Sexy::Rect& rect,
                   const Sexy::Color& color) {
        auto r = boost::make_shared<FilledRenderer>(layer, order, rect, color);
        EXPECT_TRUE(list.add(r));
        return r;
    };
    add(3, 0, Sexy::Rect(0, 0, w, h), Sexy::Color(40, 90, 220));
    add(2, 10, Sexy::Rect(4, 4, 28, 20), Sexy::Color(220, 40, 40));
    add(1, 10, Sexy::Rect(20, 14, 24, 20), Sexy::Color(40, 200, 60))->obj = box;
    add(0, 10, Sexy::Rect(36, 26, 24, 18), Sexy::Color(240, 220, 40));
    gui::SceneDrawPass pass;
    pass.separate_window_object = box;
    pass.veil_area = Sexy::Rect(0, 0, 48, h);
    pass.veil_alpha = 150;
    {
        Sexy::Graphics g(m_screen.get());
        g.SetColor(Sexy::Color(0, 0, 0));
        g.FillRect(0, 0, W, H);
        list.draw_scene(g, pass);
    }
    frame();
    std::vector<std::uint32_t> corner;
    corner.reserve(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            corner.push_back(px(x, y));
    // Fills are drawn exactly; only the veil's blend may round differently.
    tarvo::test::expect_picture_as_stored(corner, w, h, "draw/scene/veil_pass.png",
                                          "veil_pass_gl.png", 2);
}

} // namespace
