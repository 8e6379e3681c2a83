/*
 * Plays the level's visual effects by hand and checks when they end, where they are drawn and whom
 * they tell. The fixture writes a skin whose nodes describe the effects and registers the star
 * pictures those nodes name. Each renderer is then built against a fake desktop and stepped with
 * update(), so time passes only as a test says. Renderers and tests share one packet sender:
 * through it a test asks whether effects are done, and one trophy ends another. End callbacks are
 * counted after the renderer is destroyed, which is why some tests keep it in an inner block.
 */
#include "Gui/scene/effects/EffectRenderers.h"
#include "base/config/ConfigValues.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "logic/game/GuiGameActions.h"
#include "logic/objects/ObjsDataManager.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/FakeSceneDesktop.h"
#include "tests/support/SpotSkin.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace tarvo::game::gui {
namespace {

using P = math::Point2<float>;
using logic::GamePacketType;

// Hands the renderers a working sender in place of the fake desktop's own answer, so packets sent
// by a test reach them.
class DesktopWithBus : public test::FakeSceneDesktop {
public:
    logic::GamePacketSender* scene_packet_sender() override { return &sender; }
    logic::GamePacketSender sender;
};

boost::shared_ptr<Sexy::MemoryImage> filled(int w, int h, std::uint32_t argb,
                                            const std::string& path = std::string()) {
    auto image = boost::make_shared<Sexy::MemoryImage>();
    image->Create(w, h);
    for (int i = 0; i < w * h; ++i)
        image->GetBits()[i] = argb;
    // The pixels were written straight into the buffer, so the image has to be told that they
    // changed.
    image->BitsChanged();
    // The path is the name under which a skin's star_fname finds the picture.
    image->m_file_path = path;
    return image;
}

class EffectRenderersTest : public tarvo::test::SpotSkin {
protected:
    void SetUp() override { skins(""); }
    // May be called again with other texts once the previous skin is torn down, as the score text
    // test does.
    void skins(const std::string& texts) {
        make_skins(
            "<ui/>",
            "<?xml version=\"1.0\"?><menu><game visible_pixel_alpha=\"128\">"
            "<boom star_fname=\"stars/spark\" num_rows=\"1\" play_time=\"0.5\" "
            "stars_num=\"6\" star_speed_interval=\"10; 20\" star_accel_interval=\"0; 0\" "
            "scaling_speed=\"-1\" scaling_accel=\"0\"/>"
            "<grow star_fname=\"stars/spark\" num_rows=\"1\" play_time=\"1\" stars_num=\"2\" "
            "scaling_speed=\"2\" scaling_accel=\"0\"/>"
            "<sparkle star_image_path=\"" +
                (dir / "sparkle.png") +
                "\" star_image_rows_num=\"2\" stars_interval_desired=\"2\" "
                "star_life_time=\"0.5\"/>"
                "<dud star_fname=\"stars/none\" num_rows=\"1\" play_time=\"1\" stars_num=\"5\" "
                "scaling_speed=\"0\" scaling_accel=\"0\"/>"
                "</game></menu>",
            "<menu>" + texts + "</menu>");
        star_images["effect_take_obj"] = filled(2, 2, 0xFFFFFFFFu);
        // The resources hold a bare pointer; star_images owns the picture and must keep it while
        // effects use it.
        resources.images["effect_take_obj"] = star_images["effect_take_obj"].get();
        // Only "stars/spark" is registered. The node "dud" names "stars/none" and so gets no
        // picture.
        desktop.images.add_image(filled(2, 2, 0xFFFFFFFFu, "stars/spark"));
        popcap::app_config_values().sync_values();
    }
    // Whether the level's effects are done, as the bus answers.
    bool effects_done() {
        // The answer starts as true and a running effect turns it to false through the shared
        // pointer. With nobody listening it stays true.
        auto answer = boost::make_shared<logic::GameActionData_Bool>(true);
        desktop.sender.send_packet(logic::GameAction(GamePacketType::query_effects_done, answer));
        return answer->value;
    }

    apptest::TestApp app;
    DesktopWithBus desktop;
    std::map<std::string, boost::shared_ptr<Sexy::MemoryImage>> star_images;
};

TEST_F(EffectRenderersTest, ExplosionHoldsTheLevelWhileItsStarsLive) {
    int finished = 0;
    {
        // The renderer lives in this block because its end callback is tied to its destruction,
        // not to is_finished().
        auto boom = boost::make_shared<ExplosionRenderer>(&desktop, P(50, 50), "menu/game/boom", -1,
                                                          505000000, [&] { ++finished; });
        EXPECT_EQ(boom->effect().stars().size(), 6u);
        EXPECT_FALSE(boom->is_finished());
        EXPECT_FALSE(effects_done());
        // Four steps make 0.4 seconds, short of the 0.5 play time. At a scaling speed of -1 the
        // first step alone would give 0.9 without the lower bound.
        for (int i = 0; i < 4; ++i) {
            boom->update(0.1f);
            // Shrinking is held at 1.
            EXPECT_EQ(boom->scale(), 1.0f);
        }
        EXPECT_FALSE(effects_done());
        // Brings the total to 0.6 seconds, past the play time.
        boom->update(0.2f);
        EXPECT_TRUE(boom->is_finished());
        EXPECT_EQ(finished, 0);
    }
    EXPECT_EQ(finished, 1);
    // A destroyed renderer no longer objects on the bus, so the level may go on.
    EXPECT_TRUE(effects_done());

    auto grow = create_explosion_renderer(&desktop, P(0, 0), "menu/game/grow");
    EXPECT_EQ(grow->layer, -1);
    EXPECT_EQ(grow->order, 505000000);
    grow->update(0.25f);
    // 1 + 2 * 0.25 = 1.5; growth has no such hold at 1.
    EXPECT_FLOAT_EQ(grow->scale(), 1.5f);
    // Without its picture there are no stars: finished from the start.
    auto dud = create_explosion_renderer(&desktop, P(0, 0), "menu/game/dud");
    EXPECT_TRUE(dud->is_finished());
}

// The group decides which trophies replace each other; the number only tells them apart.
core::TrophyShopItem trophy(int number, const std::string& group) {
    core::TrophyShopItem item;
    item.id = {1, 2, number};
    item.group = group;
    return item;
}

TEST_F(EffectRenderersTest, ANewerTrophyOfTheGroupEndsTheOlder) {
    const auto picture = filled(4, 4, 0xFF00FF00u);
    // Creating the effect announces its trophy on the bus, where older renderers hear it.
    auto first =
        create_trophy_appear_effect(&desktop.sender, trophy(1, "vase"), picture, {0, 0}, 7);
    EXPECT_EQ(first->order, 7);
    EXPECT_FALSE(first->is_finished()); // its own announcement changes nothing
    auto other =
        create_trophy_appear_effect(&desktop.sender, trophy(5, "lamp"), picture, {9, 9}, 7);
    EXPECT_FALSE(first->is_finished());
    // Same group as the first but another number: the first ends, while the lamp's effect is left
    // alone.
    auto second =
        create_trophy_appear_effect(&desktop.sender, trophy(2, "vase"), picture, {20, 0}, 7);
    EXPECT_TRUE(first->is_finished());
    EXPECT_FALSE(second->is_finished());
    EXPECT_FALSE(other->is_finished());
}

TEST_F(EffectRenderersTest, TrophyFadesInOverASecondAndSkipsADrawWhenTheScreenDrawsIt) {
    const auto picture = filled(4, 4, 0xFF0000FFu);
    auto renderer =
        create_trophy_appear_effect(&desktop.sender, trophy(1, "vase"), picture, {2, 2}, 0);
    EXPECT_EQ(renderer->alpha(), 0);
    for (int i = 0; i < 10; ++i)
        renderer->update(0.1f);
    EXPECT_FLOAT_EQ(renderer->alpha(), 255);

    Sexy::MemoryImage target;
    target.Create(8, 8);
    // Reads pixel (3, 3) afresh at each call. The 4 x 4 picture at (2, 2) covers 2 to 5 and so
    // includes it; were the translation applied, the picture would start at 5 and miss it.
    auto pixel = [&] { return target.GetBits()[3 + 3 * 8]; };
    // Announces that the trophy screen shows a trophy of this group. The renderer leaves out one
    // draw for it: the first draw below paints nothing and the second paints as usual.
    desktop.sender.send_packet(
        logic::GameAction(GamePacketType::trophy_screen_trophy,
                          boost::make_shared<GameActionData_Trophy>(trophy(3, "vase"))));
    {
        Sexy::Graphics g(&target);
        g.Translate(3, 3); // not applied: the trophy goes straight onto the destination
        renderer->draw(g);
        EXPECT_EQ(pixel(), 0u);
        renderer->draw(g);
    }
    EXPECT_EQ(pixel(), 0xFF0000FFu);

    // The last argument is the starting alpha, so this one is opaque without any update.
    TrophyAppearRenderer opaque(&desktop.sender, trophy(4, "cup"), {}, picture, {0, 0}, 0, 255);
    EXPECT_EQ(opaque.alpha(), 255);
}

TEST_F(EffectRenderersTest, OpenObjectStarsComeOnThePlacementsPlaneAndReportTheirEnd) {
    // A 3 x 3 square: 7 outline stars, no inside stars (trunc(0.09)).
    Sexy::MemoryImage image;
    image.Create(3, 3);
    for (int i = 0; i < 9; ++i)
        image.GetBits()[i] = 0xFFFFFFFFu;
    star_images["effect_open_obj__star_moving"] = filled(2, 2, 0xFFFFFFFFu);
    star_images["effect_open_obj__star_inside"] = filled(2, 2, 0xFFFFFFFFu);
    for (const char* id : {"effect_open_obj__star_moving", "effect_open_obj__star_inside"})
        resources.images[id] = star_images[id].get();
    logic::ObjPlacement placement;
    // The plane becomes the renderer's layer.
    placement.plane_index = 3;
    placement.position = {40, 40};
    int finished = 0;
    {
        auto renderer =
            create_open_obj_effect(&desktop, image, P(40, 40), placement, [&] { ++finished; });
        EXPECT_EQ(renderer->layer, 3);
        EXPECT_EQ(renderer->order, 530000000);
        EXPECT_EQ(renderer->effect().stars().size(), 7u);
        // The cap of 30 steps, 3 seconds, stops the loop if the stars never end; the check after
        // it would then fail.
        for (int i = 0; i < 30 && !renderer->is_finished(); ++i)
            renderer->update(0.1f);
        EXPECT_TRUE(renderer->is_finished());
    }
    EXPECT_EQ(finished, 1);
}

TEST_F(EffectRenderersTest, OpenObjectStarsRideAlongWhenTheWindowScrolls) {
    logic::ObjsDataManager manager;
    logic::Game game{manager};
    game.windows().push_back({100, 0, 500, 500});
    desktop.game = &game;
    Sexy::MemoryImage image;
    image.Create(1, 1);
    for (const char* id : {"effect_open_obj__star_moving", "effect_open_obj__star_inside"}) {
        star_images[id] = filled(2, 2, 0xFFFFFFFFu);
        resources.images[id] = star_images[id].get();
    }
    logic::ObjPlacement placement;
    placement.window_index = 0;
    placement.position = {10, 20};
    // The test keeps its own list and watches the star through it. The star has no motion of its
    // own, so any shift must come from the window.
    StarList stars{
        {0, make_star(star_images["effect_open_obj__star_moving"].get(), {115, 20}, 0, {}, {}, 5)}};
    OpenObjRenderer renderer(&desktop, stars, {115, 20}, placement, {}, 530000000);
    // The window has not moved yet, so this update must leave the star where it is.
    renderer.update(0.1f);
    EXPECT_EQ(stars[0].star->position(), P(115, 20));
    // The window goes from (100, 0) to (70, 5), a shift of (-30, 5), which takes the star from
    // (115, 20) to (85, 25).
    game.windows()[0].x = 70;
    game.windows()[0].y = 5;
    renderer.update(0.1f);
    EXPECT_EQ(stars[0].star->position(), P(85, 25));
    // The desktop holds a bare pointer to the local game, so it is cleared before the game goes
    // out of scope.
    desktop.game = nullptr;
}

TEST_F(EffectRenderersTest, ContourStarsFromASkinNodeEndAtOnceWithoutAPicture) {
    Sexy::MemoryImage image;
    image.Create(3, 3);
    ImageTransform transform;
    // The skin has no node of this name. The renderer is still created, with its layer and order
    // set, but is finished from the start.
    auto renderer = create_contour_stars(&desktop, 2, 9, image, {{0, 0}, {0, 0, 3, 3}}, transform,
                                         {0, 0}, "menu/game/nothing");
    EXPECT_EQ(renderer->layer, 2);
    EXPECT_EQ(renderer->order, 9);
    EXPECT_TRUE(renderer->is_finished());
}

TEST_F(EffectRenderersTest, ContourStarsFromASkinNodeFollowTheRegionsOutline) {
    // The sheet is 4 x 8 and the skin node gives it 2 rows, so one frame is 4 x 4.
    const std::vector<std::uint32_t> sparkle(4 * 8, 0xFFFFFFFFu);
    ImageLib::Image png(4, 8, sparkle.data());
    // The skin has named this path since SetUp, but the file must exist before the effect is
    // created.
    ASSERT_TRUE(ImageLib::WritePNGImage(dir / "sparkle.png", &png));
    // A 3 x 3 square at (10, 10): an outline of length 7, a star every 2 pixels.
    Sexy::MemoryImage image;
    image.Create(20, 20);
    for (int y = 10; y < 13; ++y)
        for (int x = 10; x < 13; ++x)
            image.GetBits()[x + y * 20] = 0xFFFFFFFFu;
    ImageTransform transform;
    // With these origins the first star lands at x = 1000 + 100 + 102 = 1202 and y = 2.
    auto renderer = create_contour_stars(&desktop, 2, 9, image, {{100, 0}, {8, 8, 20, 20}},
                                         transform, {1000, 0}, "menu/game/sparkle");
    const StarList& stars = renderer->effect().stars();
    ASSERT_EQ(stars.size(), 4u);
    // The outline's points already carry origin - (left, top); the region's origin is added
    // once more.
    EXPECT_EQ(stars[0].star->position(), P(1000 + 100 + (100 - 8 + 10), 0 + 0 + (0 - 8 + 10)));
    EXPECT_EQ(stars[0].star->half_size(), P(2, 2)); // two frame rows of 4 x 4
    EXPECT_FLOAT_EQ(stars[0].star->life(), 0.5f);
    // 0.6 seconds is past the star life of 0.5, so one step ends them all.
    renderer->update(0.6f);
    EXPECT_TRUE(renderer->is_finished());
}

TEST_F(EffectRenderersTest, PopUpScoreText) {
    // The skin has no score text yet, so the built-in form is used.
    EXPECT_EQ(pop_up_score_text(50), L"+50!");
    // The first skin is taken down before another is built with a text; %score% in it is then
    // replaced by the number. The test framework calls TearDown again at the end.
    SpotSkin::TearDown();
    skins("<game><pop_up_score>Bonus %score%</pop_up_score></game>");
    EXPECT_EQ(pop_up_score_text(50), L"Bonus 50");
}

} // namespace
} // namespace tarvo::game::gui
