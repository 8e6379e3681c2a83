// The image-or-animation drawer: which of a picture, a sprite sheet and an .a3d animation it
// finds at a path, how it draws a picture (whole or sub-pixel position, forced draw mode) and
// how enable and restart start and stop each kind.
#include "support/UniversalDrawer.h"

#include "animation/AnimationRender.h"
#include "animation/SkinAnimationLibrary.h"
#include "base/log/Log.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/gui/AnimationSpot.h"
#include "support/ImagesCache.h"
#include "tests/support/A3dFixture.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/SpotSkin.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using game::gui::UniversalDrawer;

// A target that tells the integer blit from the float one.
class BlitRecorder : public Sexy::MemoryImage {
public:
    // Notes the call, then passes it on to the real blit, so the pixels are drawn as usual.
    void Blt(Sexy::Image* image, int x, int y, const Sexy::Rect& src, const Sexy::Color& color,
             int mode) override {
        calls.push_back("int " + std::to_string(x) + "," + std::to_string(y) + " mode " +
                        std::to_string(mode));
        Sexy::MemoryImage::Blt(image, x, y, src, color, mode);
    }
    void BltF(Sexy::Image* image, float x, float y, const Sexy::Rect& src, const Sexy::Rect& clip,
              const Sexy::Color& color, int mode) override {
        // std::to_string writes a float with six decimals, so 10.5 is recorded as "10.500000".
        calls.push_back("float " + std::to_string(x) + "," + std::to_string(y) + " mode " +
                        std::to_string(mode));
        Sexy::MemoryImage::BltF(image, x, y, src, clip, color, mode);
    }
    std::vector<std::string> calls;
};

class UniversalDrawerTest : public SpotSkin {
protected:
    // The log's settings file has to be written before the log is reset to use it. The tests load
    // "pic" and "scene" without an extension, and leave it to the drawer to find the file.
    void SetUp() override {
        make_skins("<ui/>");
        dir.write("run.log.ini", "[!] =* [*] e=*");
        testing_reset_log(dir / "run.log.ini", dir / "run.log");
        // A sheet of two 2 x 2 frames, one over the other.
        ImageLib::Image sheet(2, 4);
        ASSERT_TRUE(ImageLib::WritePNGImage(dir / "pic.png", &sheet));
        write_scene(dir.path());
    }
    void TearDown() override {
        // The log is turned away from run.log before the base class takes down its own part of the
        // fixture.
        testing_reset_log("", "");
        SpotSkin::TearDown();
    }
    std::string log_text() const { return dir.read("run.log"); }
    // The scene's .a3d beside a picture of the same name, in a folder of their own.
    void write_picture_and_scene() {
        // Written first for the sake of the folder "both"; the tests here do not read the readme.
        dir.write("both/readme.txt", "");
        write_scene(dir / "both");
        ImageLib::Image image(3, 3);
        ASSERT_TRUE(ImageLib::WritePNGImage(dir / "both/scene.png", &image));
    }

    // Pictures load through the application.
    apptest::TestApp app;
};

TEST_F(UniversalDrawerTest, APictureWinsOverAnAnimationAndTheFileFallbackFindsTheAnimation) {
    // A skin that loads no animation: without a cache the file itself is read.
    UniversalDrawer animation;
    EXPECT_TRUE(animation.load(dir / "scene", nullptr, true));
    ASSERT_TRUE(animation.a3d());
    EXPECT_FALSE(animation.image());
    game::lib::ImagesCache empty_cache;
    // With a cache the file itself is not tried, so the same path that loaded above fails while no
    // skin animations are installed.
    EXPECT_FALSE(UniversalDrawer().load(dir / "scene", &empty_cache, false));

    write_picture_and_scene();
    // Must come after the checks above, which depend on the skin loading no animation. From here
    // on both ways, with and without a cache, can find one.
    popcap::a3d::install_skin_animations();
    for (const bool with_cache : {false, true}) {
        SCOPED_TRACE(with_cache);
        game::lib::ImagesCache cache;
        UniversalDrawer both;
        EXPECT_TRUE(both.load(dir / "both/scene", with_cache ? &cache : nullptr, true));
        EXPECT_TRUE(both.image());
        EXPECT_FALSE(both.a3d());
    }
    // The animation found after the picture's try: the missing picture is no error.
    for (const bool with_cache : {false, true}) {
        SCOPED_TRACE(with_cache);
        game::lib::ImagesCache cache;
        UniversalDrawer only;
        EXPECT_TRUE(only.load(dir / "scene", with_cache ? &cache : nullptr, true));
        EXPECT_TRUE(only.a3d());
        // Preloading a path that holds only an animation must not log an error either; the check
        // after the loop covers it.
        game::gui::preload(cache, dir / "scene");
    }
    // Has to stand before the missing path is loaded, since that load writes an error of its own.
    EXPECT_EQ(log_text().find("] error: "), std::string::npos) << log_text();
    game::lib::ImagesCache cache;
    UniversalDrawer missing;
    EXPECT_FALSE(missing.load(dir / "nothing", &cache, true));
    EXPECT_NE(log_text().find("EXPECT: UniversalDrawer"), std::string::npos);
    EXPECT_NE(log_text().find(" = \"" + dir / "nothing" + "\"\n"), std::string::npos);
    // A failed load leaves a drawer that can still be asked for its box, which ends at 0.
    EXPECT_EQ(missing.bounding_box().x1, 0.0f);
}

TEST_F(UniversalDrawerTest, AWholePositionTakesTheIntegerBlitAndAFractionTheFloatOne) {
    UniversalDrawer drawer;
    ASSERT_TRUE(drawer.load(dir / "pic", nullptr, true));
    BlitRecorder target;
    target.Create(32, 32);
    Sexy::Graphics g(&target);
    drawer.set_position(math::Point2<float>(10.0f, 20.0f));
    drawer.draw(g);
    // Only x has a fraction: one such coordinate is enough to switch to the float blit.
    drawer.set_position(math::Point2<float>(10.5f, 20.0f));
    drawer.set_force_draw_mode(Sexy::Graphics::DRAWMODE_ADDITIVE);
    drawer.draw(g);
    // The first draw uses the mode the graphics already has, 0; the second uses the forced one, 1.
    EXPECT_EQ(target.calls,
              (std::vector<std::string>{"int 10,20 mode 0", "float 10.500000,20.000000 mode 1"}));
    EXPECT_EQ(g.GetDrawMode(), Sexy::Graphics::DRAWMODE_NORMAL) << "the mode is given back";
    // The picture is taken whole, 2 x 4, because no rows were set: 10.5 + 2 = 12.5 and 20 + 4 =
    // 24.
    const math::Rect box = drawer.bounding_box();
    EXPECT_EQ(std::vector<float>({box.x0, box.y0, box.x1, box.y1}),
              std::vector<float>({10.5f, 20.0f, 12.5f, 24.0f}));
}

TEST_F(UniversalDrawerTest, RestartStopsEveryKindAndEnablePlaysASheetFromItsFirstFrame) {
    UniversalDrawer picture, sheet, animation;
    ASSERT_TRUE(picture.load(dir / "pic", nullptr, false));
    ASSERT_TRUE(sheet.load(dir / "pic", nullptr, false));
    // The same file as "picture" becomes a sheet only through these parameters: 2 rows split its
    // height of 4 into two frames, shown in a cycle of one second.
    sheet.set_animation_params({1.0f, 2, true});
    ASSERT_TRUE(animation.load(dir / "scene", nullptr, false));
    ASSERT_TRUE(sheet.spot());
    EXPECT_EQ(sheet.spot()->frame_count(), 2);
    for (UniversalDrawer* d : {&picture, &sheet, &animation}) {
        EXPECT_TRUE(d->is_playing());
        // Moves the time off zero, so that the zero checked after restart() comes from the
        // restart.
        d->update(0.6f);
        d->restart();
        // A restart rewinds and stops; playing goes on only after enable(), as the sheet shows
        // below.
        EXPECT_FALSE(d->is_playing());
        EXPECT_EQ(d->time(), 0.0f);
    }
    EXPECT_TRUE(sheet.is_looped());
    sheet.enable();
    EXPECT_TRUE(sheet.is_playing());
    EXPECT_EQ(sheet.time(), 0.0f);
    sheet.update(0.1f);
    EXPECT_EQ(sheet.spot()->current_frame(), 0);
    sheet.update(0.5f);
    // Each of the two frames lasts 0.5 seconds: 0.1 is still in the first, 0.1 + 0.5 = 0.6 is in
    // the second.
    EXPECT_EQ(sheet.spot()->current_frame(), 1);
    EXPECT_FLOAT_EQ(sheet.duration(), 1.0f);
}

TEST_F(UniversalDrawerTest, AMultiplyModeOnASheetIsReportedAndDrawsNormally) {
    UniversalDrawer sheet;
    ASSERT_TRUE(sheet.load(dir / "pic", nullptr, false));
    sheet.set_animation_params({1.0f, 0, false});
    sheet.set_force_draw_mode(Sexy::Graphics::DRAWMODE_MULTIPLY);
    // The spot knows only additive or not, so the multiply mode ends up as a normal draw, with the
    // report as the only trace.
    EXPECT_FALSE(sheet.spot()->additive());
    EXPECT_NE(log_text().find("EXPECT: m_force_draw_mode < 0 || m_force_draw_mode == "
                              "Graphics::DRAWMODE_NORMAL"),
              std::string::npos);
    // The rejected mode does no lasting harm: a mode the spot can take still gets through
    // afterwards.
    sheet.set_force_draw_mode(Sexy::Graphics::DRAWMODE_ADDITIVE);
    EXPECT_TRUE(sheet.spot()->additive());
    // What an animation cannot take is only reported.
    UniversalDrawer animation, nothing;
    ASSERT_TRUE(animation.load(dir / "scene", nullptr, false));
    // Each of the three values gets its own report, the false for looping included.
    animation.set_animation_params({2.0f, 3, false});
    nothing.set_animation_params({});
    for (const char* text :
         {"set_animation_params: cycle_time for a3d", "set_animation_params: num_rows for a3d",
          "set_animation_params: looped for a3d"})
        EXPECT_NE(log_text().find(std::string("EXPECT: TODO: UniversalDrawer::") + text),
                  std::string::npos)
            << text;
    EXPECT_NE(log_text().find("EXPECT: UniversalDrawer::set_animation_params: "),
              std::string::npos);
    // The parameters do not turn an animation into a sheet.
    EXPECT_FALSE(animation.spot());
}

} // namespace
} // namespace tarvo::test
