// Scene texts and tooltips: lines stacked upward from their baseline, the three-second drift and
// fade, the level held by a text that is not quiet, the pop-up score, and the in-game tooltip's
// text, placement, fades, life, presses, hide handle and owner.
#include "Gui/scene/effects/TextRenderer.h"
#include "Gui/scene/effects/EffectRenderers.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "logic/scene/TooltipInterface.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/FakeSceneDesktop.h"
#include "tests/support/GridFont.h"
#include "tests/support/Pixels.h"
#include "tests/support/SpotSkin.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo::game::gui {
namespace {

using logic::GamePacketType;

// The grid font's metrics and records, with lines 20 high.
class RecordingFont : public tarvo::test::GridFont {
public:
    // The height is the distance between stacked baselines, so three lines ending at 300 stand at
    // 300, 280 and 260.
    explicit RecordingFont(int height) { m_height = height; }
};

// The screen is 800 x 600 but the play area only 400 x 300. The gap between the two lets a test
// tell which of them limited a tooltip's position.
class TextDesktop : public test::FakeSceneDesktop {
public:
    TextDesktop() { set_dimensions({800, 600}); }
    // The renderers listen on the same sender the tests send through, so presses and queries reach
    // them without a real scene.
    logic::GamePacketSender* scene_packet_sender() override { return &sender; }
    math::RectI scene_play_area() override { return play_area; }
    bool scene_tooltips_shown() override { return tooltips_shown; }

    logic::GamePacketSender sender;
    math::RectI play_area{0, 0, 400, 300};
    bool tooltips_shown = true;
};

// One path serves as the skin node, as the key of the background image and, with "/font" added, as
// the key of the font.
const char* const tip_node = "menu/game/objs/tooltip";

class TextRendererTest : public tarvo::test::SpotSkin {
protected:
    void SetUp() override { skins("", "", ""); }
    // The language skin's, the common skin's and the texts' nodes under "menu/game".
    void skins(const std::string& skin, const std::string& common, const std::string& texts) {
        // The vase's title stands under "menu/objs", outside "game", because that is where an
        // object's title key is looked up.
        make_skins("<menu><game>" + skin + "</game></menu>",
                   "<menu><game>" + common + "</game></menu>",
                   "<menu><objs><vase>A blue vase</vase></objs><game>" + texts + "</game></menu>");
        // Bare pointers to fixture members. They are registered here rather than in SetUp so that
        // reskin() puts them back as well.
        resources.fonts[std::string(tip_node) + "/font"] = &tip_font;
        resources.images[tip_node] = background.get();
        popcap::set_screen_size(800, 600);
    }
    // Takes the old skins down before the new ones are made. Call it before building a renderer,
    // since the tests expect a renderer to carry the values of the skin it was built under.
    void reskin(const std::string& skin, const std::string& common, const std::string& texts) {
        SpotSkin::TearDown();
        skins(skin, common, texts);
    }
    bool effects_done() {
        // The question starts out as true, and a renderer that holds the level turns it to false.
        // With nobody listening it stays true.
        auto answer = boost::make_shared<logic::GameActionData_Bool>(true);
        desktop.sender.send_packet(logic::GameAction(GamePacketType::query_effects_done, answer));
        return answer->value;
    }
    void press() { desktop.sender.send_packet(logic::GameAction(GamePacketType::select_press)); }
    // The renderer writes its hide handle into the request it is given, so tests keep the request
    // in a variable of their own and read tooltip_interface from it afterwards.
    logic::GameActionCreateTooltip request(const math::Point2<int>& at = {100, 100}) {
        logic::GameActionCreateTooltip r(tip_node, std::string(), at, owner);
        r.text = L"Look closer";
        return r;
    }
    // The renderer drawn alone onto a clear screen: the alpha of its top-left pixel.
    int drawn_alpha(TooltipRenderer& tooltip) {
        auto screen = tarvo::test::make_image(800, 600);
        Sexy::Graphics g(screen.get());
        tooltip.draw(g);
        const math::Point2<int> at = tooltip.position();
        // The background is opaque, so the alpha found on the screen is the tooltip's own. The
        // position must lie on the 800 x 600 screen for the pixel to exist.
        return int(tarvo::test::pixel(*screen, at.x, at.y) >> 24);
    }

    apptest::TestApp app;
    TextDesktop desktop;
    RecordingFont font{20};
    tarvo::test::FixedFont tip_font{8, 12};
    std::unique_ptr<Sexy::MemoryImage> background = tarvo::test::solid_image(16, 16, 0xFFFFFFFFu);
    int expired = 0;
    // Counts how often the owner is told that its tooltip has ended. The callback writes to
    // expired, which is declared earlier and so outlives it.
    boost::shared_ptr<logic::TooltipManagerInterface> owner =
        boost::make_shared<logic::TooltipManagerInterface>([this] { ++expired; });
};

TEST_F(TextRendererTest, LinesStackUpwardFromTheLastBaselineEachCentred) {
    TextRenderer text(&desktop, -1, {L"a", L"bb", L"cccc"}, {400, 300}, &font, 10, 20, 30, 99);
    EXPECT_EQ(text.order, 900000000);
    auto screen = tarvo::test::make_image(4, 4);
    // The screen can be tiny because the checks read the font's recorded calls, not pixels.
    Sexy::Graphics g(screen.get());
    text.draw(g);
    ASSERT_EQ(font.draws.size(), 3u);
    // The last line is drawn first, on the given baseline, and the others go up from it.
    EXPECT_EQ(font.draws[0].text, L"cccc");
    // A letter is 10 wide here, so four letters take 40 and start 20 left of the centre at 400;
    // two letters start at 390 and one at 395.
    EXPECT_EQ(font.draws[0].x, 380);
    EXPECT_EQ(font.draws[0].y, 300);
    EXPECT_EQ(font.draws[1].x, 390);
    EXPECT_EQ(font.draws[1].y, 280);
    EXPECT_EQ(font.draws[2].x, 395);
    EXPECT_EQ(font.draws[2].y, 260);
    EXPECT_EQ(font.draws[2].alpha, 255) << "the colour's own alpha is not drawn";
}

TEST_F(TextRendererTest, DriftsAndFadesForThreeSecondsWithTheAlphaKeptInRange) {
    TextRenderer text(&desktop, -1, {L"+5!"}, {400, 300}, &font, 255, 255, 255, 255);
    // One second of three: the text rises 15, from 300 to 285, and loses a third of its alpha, 255
    // - 85 = 170.
    text.update(1.0f);
    EXPECT_FLOAT_EQ(text.position().y, 285.0f);
    EXPECT_FLOAT_EQ(text.alpha(), 170.0f);
    EXPECT_FALSE(text.is_finished());
    // 2.99 s in all, just short of the end.
    text.update(1.99f);
    EXPECT_FALSE(text.is_finished());
    // A long last frame takes the fade below zero; the drawn alpha stays a colour channel.
    text.update(0.5f);
    EXPECT_TRUE(text.is_finished());
    auto screen = tarvo::test::make_image(4, 4);
    Sexy::Graphics g(screen.get());
    text.draw(g);
    ASSERT_EQ(font.draws.size(), 1u);
    EXPECT_EQ(font.draws[0].alpha, 0);

    // Without a font there is nothing to draw, so the text is finished from the start instead of
    // waiting out its three seconds.
    TextRenderer without_font(&desktop, -1, {L"x"}, {0, 0}, nullptr, 0, 0, 0, 0);
    EXPECT_TRUE(without_font.is_finished());
}

TEST_F(TextRendererTest, OnlyATextThatIsNotQuietHoldsTheLevel) {
    // Held by a shared pointer so that the test can destroy it in the middle and ask again: a
    // destroyed text must stop listening to the sender.
    auto text = boost::make_shared<TextRenderer>(&desktop, -1, std::vector<std::wstring>{L"x"},
                                                 math::Point2<float>(0, 0), &font, 0, 0, 0, 0);
    EXPECT_TRUE(text->quiet());
    EXPECT_TRUE(effects_done());
    text->set_quiet(false);
    EXPECT_FALSE(effects_done());
    text.reset();
    EXPECT_TRUE(effects_done()) << "a text that has gone no longer answers";
}

TEST_F(TextRendererTest, PopUpScoreInItsFontAndColour) {
    reskin("", "<text_colors><pop_up_score color=\"10;20;30;255\"/></text_colors>", "");
    // This font is not among those skins() registers, so the test adds it itself before the score
    // is made.
    resources.fonts["pop_up_score"] = &font;
    const boost::shared_ptr<TextRenderer> score =
        create_pop_up_score_renderer(&desktop, 50, {200, 150});
    EXPECT_EQ(score->layer, -1);
    EXPECT_EQ(score->order, 900000000);
    ASSERT_EQ(score->lines().size(), 1u);
    EXPECT_EQ(score->lines()[0], L"+50!") << "no language text: the plain form";
    EXPECT_EQ(score->position(), math::Point2<float>(200, 150));
    EXPECT_TRUE(score->quiet());
    EXPECT_FALSE(score->is_finished());
    // This function returns the general renderer type, hence the cast to reach the lines.
    EXPECT_EQ(boost::dynamic_pointer_cast<TextRenderer>(create_pop_up_score(&desktop, 5, {0, 0}))
                  ->lines()[0],
              L"+5!");

    resources.fonts.erase("pop_up_score");
    EXPECT_TRUE(create_pop_up_score_renderer(&desktop, 50, {200, 150})->is_finished())
        << "without its font the score shows nothing and stops nothing";
}

TEST_F(TextRendererTest, TooltipTextFromTheRequestItsKeyOrTheObjectTitle) {
    logic::GameActionCreateTooltip ready = request();
    EXPECT_TRUE(TooltipRenderer(&desktop, ready).image());

    // This request has no text of its own, so the title key supplies it: "vase" leads to "A blue
    // vase".
    logic::GameActionCreateTooltip by_title(tip_node, std::string(), {100, 100}, owner);
    by_title.title_key = "vase";
    TooltipRenderer titled(&desktop, by_title);
    EXPECT_TRUE(titled.image());
    EXPECT_EQ(titled.layer, -1);
    EXPECT_EQ(titled.order, 880000000);

    // No text under "menu/objs/": no tooltip, and its owner hears nothing.
    logic::GameActionCreateTooltip untitled(tip_node, std::string(), {100, 100}, owner);
    untitled.title_key = "chair";
    {
        TooltipRenderer none(&desktop, untitled);
        EXPECT_FALSE(none.image());
        EXPECT_TRUE(none.is_finished());
        // The handle is there even though no tooltip was made, so a caller may use it without
        // checking for an image first. Hiding such a tooltip must not reach the owner.
        const auto handle = untitled.tooltip_interface.lock();
        ASSERT_TRUE(handle);
        handle->hide_tooltip_handler();
    }
    // Checked after the block, so that the renderer's destruction is covered as well.
    EXPECT_EQ(expired, 0);
}

TEST_F(TextRendererTest, TooltipFitsTheAreaItIsGiven) {
    // Beside the point by default: its bottom-right corner 20 past the point.
    logic::GameActionCreateTooltip free_placed = request({390, 100});
    // With keep_clear off the play area is no limit: the right edge stands at 390 + 20 = 410, past
    // the area's 400, and the bottom edge at the point's own height, 100.
    free_placed.keep_clear = false;
    TooltipRenderer anywhere(&desktop, free_placed);
    ASSERT_TRUE(anywhere.image());
    // The width depends on the text and its font, so it is measured and not written as a number.
    const int width = anywhere.image()->GetWidth();
    EXPECT_EQ(anywhere.position().x, 410 - width);
    EXPECT_EQ(anywhere.position().y, 100 - anywhere.image()->GetHeight());
    logic::GameActionCreateTooltip clear = request({390, 100});
    // keep_clear is left as the request sets it. The same point would put the right edge at 410,
    // so the tooltip moves 10 to the left, to end at 400.
    TooltipRenderer in_play_area(&desktop, clear);
    EXPECT_EQ(in_play_area.position().x, 400 - width) << "kept out of the heads-up panel";
}

TEST_F(TextRendererTest, TooltipWithoutFadeParametersShowsAndGoesInOneUpdateEach) {
    logic::GameActionCreateTooltip r = request();
    TooltipRenderer tooltip(&desktop, r);
    EXPECT_FLOAT_EQ(tooltip.life(), 10.0f) << "no \"life_time\": ten seconds";
    EXPECT_EQ(drawn_alpha(tooltip), 0);
    // A still frame (the level's first update) changes nothing, even with an endless speed.
    tooltip.update(0);
    // Without parameters the fade has no bounded speed, so one short step reaches 255. That step
    // belongs to the fade alone: the life starts to run with the following update.
    tooltip.update(0.02f);
    EXPECT_EQ(tooltip.alpha(), 255);
    EXPECT_EQ(drawn_alpha(tooltip), 255);
    EXPECT_FLOAT_EQ(tooltip.life(), 10.0f) << "one step per update";
    // Ten updates of one second use up the ten seconds of life. The tooltip is still there,
    // because its disappearance needs an update of its own.
    for (int i = 0; i < 10; ++i)
        tooltip.update(1.0f);
    EXPECT_LE(tooltip.life(), 0.0f);
    EXPECT_FALSE(tooltip.is_finished());
    tooltip.update(0.02f);
    EXPECT_TRUE(tooltip.is_finished());
    EXPECT_TRUE(tooltip.is_finished());
    EXPECT_TRUE(tooltip.is_finished());
    EXPECT_EQ(expired, 1) << "the owner hears once, however often the renderer is asked";
}

TEST_F(TextRendererTest, TooltipFadesAtTheSkinsSpeedsForItsSkinsLife) {
    // The life comes from the language skin and the fades from the common one. The tooltip appears
    // at 255 a second and goes twice as fast.
    reskin("<objs><tooltip life_time=\"2.5\"/></objs>",
           "<objs><tooltip>"
           "<AppearanceByAlphaParams alpha_dst=\"255\" alpha_speed=\"255\"/>"
           "<DisappearanceByAlphaParams alpha_dst=\"0\" alpha_speed=\"510\"/>"
           "</tooltip></objs>",
           "");
    logic::GameActionCreateTooltip r = request();
    TooltipRenderer tooltip(&desktop, r);
    EXPECT_FLOAT_EQ(tooltip.life(), 2.5f);
    tooltip.update(0.5f);
    // Half a second at 255 a second gives 127.5, so either rounding is accepted. The drawn value
    // gets one more, since drawing may round again.
    EXPECT_NEAR(tooltip.alpha(), 127, 1);
    EXPECT_NEAR(drawn_alpha(tooltip), 127, 2);
    tooltip.update(0.5f);
    EXPECT_EQ(tooltip.alpha(), 255);
    // Five half seconds are exactly the 2.5 s of life, which began once the alpha had reached 255.
    for (int i = 0; i < 5; ++i)
        tooltip.update(0.5f);
    EXPECT_LE(tooltip.life(), 0.0f);
    // A quarter of a second at 510 a second takes 127.5 off; the second quarter takes the rest and
    // ends the tooltip.
    tooltip.update(0.25f);
    EXPECT_NEAR(tooltip.alpha(), 127, 1);
    EXPECT_FALSE(tooltip.is_finished());
    tooltip.update(0.25f);
    EXPECT_TRUE(tooltip.is_finished());
}

TEST_F(TextRendererTest, APressAfterTheTooltipsFrameOrItsHandleHidesIt) {
    desktop.time = 4.0f;
    logic::GameActionCreateTooltip r = request();
    TooltipRenderer tooltip(&desktop, r);
    // The desktop's time is still the one the tooltip was made at, so this press is taken for the
    // one that opened it and is ignored. Otherwise a tooltip opened by a press would vanish at
    // once.
    press();
    EXPECT_FLOAT_EQ(tooltip.life(), 10.0f) << "the press that made it";
    desktop.time = 4.02f;
    press();
    // Hiding sets the life to zero and does not remove the tooltip on the spot, so the usual
    // disappearance can follow.
    EXPECT_FLOAT_EQ(tooltip.life(), 0.0f);

    logic::GameActionCreateTooltip other = request();
    TooltipRenderer hidden(&desktop, other);
    const auto handle = other.tooltip_interface.lock();
    ASSERT_TRUE(handle);
    handle->hide_tooltip_handler();
    EXPECT_FLOAT_EQ(hidden.life(), 0.0f);
}

TEST_F(TextRendererTest, TooltipsHideWhileObjectsMove) {
    logic::GameActionCreateTooltip r = request();
    TooltipRenderer tooltip(&desktop, r);
    // Brings the tooltip to full alpha first, so that the zero below can come from the desktop's
    // flag alone.
    tooltip.update(0.02f);
    desktop.tooltips_shown = false;
    EXPECT_EQ(drawn_alpha(tooltip), 0);
    // The flag suppresses the drawing and leaves the tooltip's state as it was: it comes back at
    // full alpha, without a new fade.
    desktop.tooltips_shown = true;
    EXPECT_EQ(drawn_alpha(tooltip), 255);
    EXPECT_TRUE(effects_done()) << "a tooltip never holds the level";
}

} // namespace
} // namespace tarvo::game::gui
