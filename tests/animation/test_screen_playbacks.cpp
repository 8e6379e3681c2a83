// The screens below the animation library play through it: an ".a3d" logo held for its length
// less the two fades and advanced by the logo screen's steps, and a screen's background
// animation found from its common skin node and advanced with the root control.
#include "animation/AnimationRender.h"
#include "animation/SkinAnimationLibrary.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/BasicScreen.h"
#include "popcap/LogoFaderScreen.h"
#include "popcap/ScreenControl.h"
#include "tests/support/A3dFixture.h"
#include "tests/support/SpotSkin.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using namespace tarvo;
using popcap::a3d::Animation;
using popcap::a3d::AnimationRender;

// A scene that moves from 0 to the given second.
boost::shared_ptr<Animation> lasting(float seconds) {
    auto a = boost::make_shared<Animation>();
    Animation::Mesh mesh = test::quad_mesh(0, 0, 10, 10, 1, {});
    // The end of this one mesh's transformation gives the scene its length, which the logo's show
    // time is worked out from.
    mesh.transformation.set_to(seconds);
    a->m_meshes.push_back(mesh);
    return a;
}

// Installs its own animation library as the one the screens use, for the length of each test. The
// library is a member, so it exists before SetUp passes out its address and is destroyed after
// TearDown has withdrawn it.
class ScreenPlaybacks : public test::SpotSkin {
protected:
    void SetUp() override { popcap::set_skin_animations(&library); }
    // The pointer must be cleared here: the fixture is destroyed next, and the global would be
    // left pointing at a dead library.
    void TearDown() override {
        test::SpotSkin::TearDown();
        popcap::set_skin_animations(nullptr);
    }

    popcap::a3d::SkinAnimationLibrary library;
    test::FakeSounds sounds;
};

TEST_F(ScreenPlaybacks, AnA3dLogoIsHeldForItsLengthLessTheFadesAndRunsWithTheSteps) {
    popcap::LogoFaderScreen logos(nullptr);
    logos.set_fade_time(0.5f);
    logos.set_step_time(0.25f);
    // Two fades of 0.5 take 1 second off the length: 5 leaves 4, 1 leaves exactly 0, and 0.8 would
    // leave -0.2 but is held at 0.
    for (const auto& [length, held] : {std::pair{5.0f, 4.0f}, {0.8f, 0.0f}, {1.0f, 0.0f}}) {
        auto render = boost::make_shared<AnimationRender>();
        render->set_animation(lasting(length));
        EXPECT_FLOAT_EQ(popcap::A3DLogoFaderObject(render).show_time(&logos), held) << length;
    }
    logos.add_a3d_logo(lasting(5.0f));
    ASSERT_EQ(logos.state().m_logos.size(), 1u);
    const auto* logo =
        dynamic_cast<popcap::A3DLogoFaderObject*>(logos.state().m_logos.front().get());
    ASSERT_NE(logo, nullptr);
    ASSERT_TRUE(logo->render()->has_animation());
    Sexy::MemoryImage target;
    target.Create(8, 8);
    Sexy::Graphics g(&target);
    // Each round passes 0.032 seconds, 0.128 in all, yet the playback ends at 1.0: it follows the
    // step time of 0.25 set above and not the frame time.
    for (int frame = 0; frame < 4; ++frame) {
        logos.on_calculate(0.032f);
        logos.on_screen_control_draw(&g);
    }
    EXPECT_FLOAT_EQ(logo->render()->time(), 1.0f) << "four steps of a quarter second";

    // Without the library nothing is queued.
    popcap::set_skin_animations(nullptr);
    // A new screen, so that the logo queued above cannot be counted.
    popcap::LogoFaderScreen bare(nullptr);
    bare.add_a3d_logo(lasting(5.0f));
    EXPECT_TRUE(bare.state().m_logos.empty());
}

TEST_F(ScreenPlaybacks, TheBackgroundAnimationOfTheCommonSkinPlaysWithTheRootControl) {
    const std::string scene = test::write_scene(dir.path());
    // Cuts the four characters of ".a3d" off the path, for the node that names its scene without
    // an extension.
    const std::string stem = scene.substr(0, scene.size() - 4);
    // Only the second document has the background nodes; the first is an empty root.
    make_skins("<ui/>", "<ui><intro><backgroundA3D-image path=\"" + scene +
                            "\"/></intro><bare><backgroundA3D-image path=\"" + stem +
                            "\"/></bare></ui>");
    popcap::set_skin_animations(&library);
    for (const char* path : {"ui/intro", "ui/bare"}) {
        SCOPED_TRACE(path);
        popcap::BasicScreen screen(nullptr, path);
        auto* root = dynamic_cast<popcap::ScreenControl*>(screen.control());
        ASSERT_NE(root, nullptr);
        // This reference is to the pointer kept by the root control, so it may be used only while
        // the screen lives.
        const boost::shared_ptr<AnimationRender>& background = root->background_animation();
        ASSERT_NE(background, nullptr);
        ASSERT_TRUE(background->has_animation()) << "a path without \".a3d\" finds the file";
        // The scene fills the animation slot alone; the plain background image stays null.
        EXPECT_EQ(root->background_image(), nullptr);
        // Updating the root control is enough to move its background on; nothing here touches the
        // playback itself.
        root->on_update(0.25f);
        EXPECT_FLOAT_EQ(background->time(), 0.25f);
    }
    // A node without a background still has its playback, of nothing.
    popcap::BasicScreen plain(nullptr, "ui/plain");
    auto* root = dynamic_cast<popcap::ScreenControl*>(plain.control());
    // The pointer is set even without a background, so has_animation is what tells the two cases
    // apart.
    ASSERT_NE(root->background_animation(), nullptr);
    EXPECT_FALSE(root->background_animation()->has_animation());
}

} // namespace
