// The hidden-art drawer over the game's skins: an entry whose node has a language text gets
// an animation spot of that text's image, placed, timed and looped as its node says.
#include "main/HiddenArtAdapters.h"

#include "platform/sexy/graphics/Image.h"
#include "tests/support/SpotSkin.h"

#include <gtest/gtest.h>

namespace {

using namespace tarvo;
using game::gui::AnimationSpotAdapter;

class HiddenArtAdaptersTest : public test::SpotSkin {
protected:
    test::FixedFont font{10, 12};
};

TEST_F(HiddenArtAdaptersTest, ATextEntryIsAnAnimationSpotOfItsImage) {
    make_skins("<menu><HiddenArtLoading loading_time_min=\"3\">"
               "<animation0 position=\"10; 20\" level=\"1\" start_time=\"0.5\" looped=\"true\">"
               "<font id=\"FONT_HIDDEN\"/></animation0>"
               "<animation1 level=\"2\" start_time=\"0\"/>"
               "<loading_progress_text position=\"0; 0\" x_max=\"100\"/>"
               "</HiddenArtLoading></menu>",
               "<menu/>",
               "<menu><HiddenArtLoading><animation0>Hidden</animation0>"
               "</HiddenArtLoading></menu>");
    resources.fonts["FONT_HIDDEN"] = &font;
    const boost::shared_ptr<game::gui::HiddenArtLoading> art =
        game::gui::make_hidden_art_loading("menu/HiddenArtLoading");
    ASSERT_NE(art, nullptr);
    // The node without a position ends the list.
    ASSERT_EQ(art->entries().size(), 1u);
    const game::gui::HiddenArtLoading::AnimationEntry& entry = art->entries().front();
    EXPECT_EQ(entry.level, 1);
    EXPECT_FLOAT_EQ(entry.start_time, 0.5f);
    EXPECT_FLOAT_EQ(art->loading_time_min(), 3.0f);
    auto* spot = dynamic_cast<AnimationSpotAdapter*>(entry.spot.get());
    ASSERT_NE(spot, nullptr);
    ASSERT_NE(spot->image(), nullptr);
    EXPECT_GE(spot->image()->GetWidth(), 60) << "six characters of ten pixels";
    EXPECT_EQ(spot->position(), Sexy::Point(10, 20));
    EXPECT_TRUE(spot->is_looped());
    EXPECT_TRUE(spot->is_playing()) << "the first entry starts with the drawer";
    EXPECT_EQ(spot->frame_count(), 1);
    EXPECT_EQ(spot->frame_source(0),
              Sexy::Rect(0, 0, spot->image()->GetWidth(), spot->image()->GetHeight()));
    EXPECT_EQ(spot->frame_offset(0), Sexy::Point(0, 0));
}

} // namespace
