// The places carried objects belong to, on the demo level "demo_place" as the game screen plays
// it: the desktop makes the place's renderer with its manager, a hint on the object to carry
// starts the place's stars, and the outline stands on the demo shelf in the stored picture.
#include "tests/support/LevelPicturesFixture.h"

#include "Gui/scene/effects/TipRenderers.h"
#include "Gui/scene/objects/ObjDrawerAccess.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "Gui/scene/tasks/TaskPlaceObjectRenderer.h"
#include "logic/game/Game.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/ObjQueries.h"
#include "logic/tasks/TaskElementActions.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Events.h"
#include "tests/support/PlayFixture.h"
#include "tests/support/StoredPicture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace tarvo::test {
namespace {

using game::gui::GameDesktop;
using game::gui::TaskPlaceObjectRenderer;

class DesktopTaskPlacesTest : public LevelPicturesFixture {
protected:
    // The demo's own skins: the outline's colour, width and fade.
    void demo_skins() {
        const auto text_of = [](const std::string& file) {
            std::ifstream in(file, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        popcap::destroy_skin();
        popcap::destroy_common_skin();
        make_skins("<ui/>", text_of(*demo / "Data/common_skin.xml"),
                   text_of(*demo / "Data/en.xml"));
    }
    // "demo_place" with its task list shown, so that the vase's place manager is made.
    GameDesktop& place_level(int frames) {
        GameDesktop& level = play("demo_place", 2);
        TaskListPanel().step(
            level.game(), [&](const game::logic::GameAction& a) { level.process_game_action(a); });
        for (int i = 0; i < frames; ++i)
            level.calculate();
        level.update_renderers(0);
        return level;
    }
    template <class R> static int count(GameDesktop& level) {
        int n = 0;
        for (const auto& r : level.scene_renderers())
            n += boost::dynamic_pointer_cast<R>(r) ? 1 : 0;
        return n;
    }
    static boost::shared_ptr<TaskPlaceObjectRenderer> place_of(GameDesktop& level) {
        for (const auto& r : level.scene_renderers())
            if (auto place = boost::dynamic_pointer_cast<TaskPlaceObjectRenderer>(r))
                return place;
        return {};
    }
};

TEST_F(DesktopTaskPlacesTest, TheVasesManagerGetsItsPlaceAndAHintOnTheVaseStartsThePlacesStars) {
    GameDesktop& level = place_level(3);
    ASSERT_EQ(count<TaskPlaceObjectRenderer>(level), 1);
    const auto place = place_of(level);
    ASSERT_TRUE(place->contour_image()) << "the outline is made once the vase is drawn";

    const auto vase = game::logic::find_obj_by_name(level.game(), StrDup("vase"));
    ASSERT_TRUE(vase);
    const int before = count<game::gui::TipStarsByContourRenderer>(level);
    level.show_hint({{vase, game::logic::TaskElementAction::move}});
    level.calculate();
    // The vase's own stars and the place's.
    EXPECT_EQ(count<game::gui::TipStarsByContourRenderer>(level), before + 2);
}

TEST_F(DesktopTaskPlacesTest, TheLevelsDataLoadThePlacesFadeSoundAhead) {
    app.InitSoundManager();
    place_level(0);
    bool loaded = false;
    for (const auto& [name, id] : data->cache().sounds())
        loaded |= id >= 0 &&
                  name.find("TaskElementPlaceObjects/disappearance_start") != std::string::npos;
    EXPECT_TRUE(loaded);
}

// Carried by its foot and let go with its picture's middle on the middle of the drawn outline,
// the vase is placed: the shelf's vase shows where the outline was and the item is done.
TEST_F(DesktopTaskPlacesTest, TheVaseLetGoOnTheMiddleOfItsOutlineIsPlaced) {
    demo_skins();
    GameDesktop& level = place_level(3);
    const auto place = place_of(level);
    ASSERT_TRUE(place && place->contour_image());
    const auto vase = game::logic::find_obj_by_name(level.game(), StrDup("vase"));
    const auto shelf = game::logic::find_obj_by_name(level.game(), StrDup("vase_on_shelf"));
    ASSERT_TRUE(vase && shelf);
    boost::shared_ptr<game::gui::ObjRenderer> vase_renderer;
    for (const auto& r : level.scene_renderers())
        if (r->object().lock() == vase)
            vase_renderer = boost::dynamic_pointer_cast<game::gui::ObjRenderer>(r);
    ASSERT_TRUE(vase_renderer);
    const math::Point2<float> corner =
        game::gui::presentation_top_left(vase_renderer->obj_drawer());
    const Sexy::MemoryImage& ring = *place->contour_image();
    // The picture inside the ring is the ring less the demo outline's width on each side.
    const float width = 4;
    const math::Point2<float> half((float(ring.GetWidth()) - 2 * width) / 2,
                                   (float(ring.GetHeight()) - 2 * width) / 2);
    const math::Point2<float> foot = vase->placement().position;
    const math::Point2<float> outline_middle(place->contour_position().x + width + half.x,
                                             place->contour_position().y + width + half.y);
    // The pointer keeps its offset to the picture's middle while it carries the vase.
    const math::Point2<int> from(int(foot.x), int(foot.y));
    const math::Point2<int> to(int(outline_middle.x + foot.x - corner.x - half.x),
                               int(outline_middle.y + foot.y - corner.y - half.y));

    system->input().set_cursor_position(from);
    popcap::SelectPressEvent press(&system->input());
    level.handle_event(press);
    for (int i = 0; i < 40; ++i) {
        const float k = float(i + 1) / 40;
        system->input().set_cursor_position(
            {from.x + int(float(to.x - from.x) * k), from.y + int(float(to.y - from.y) * k)});
        level.calculate();
    }
    popcap::SelectReleaseEvent release(&system->input());
    level.handle_event(release);
    for (int i = 0; i < 5; ++i)
        level.calculate();
    EXPECT_TRUE(shelf->placement().visible) << "let go at " << to.x << ", " << to.y;
    EXPECT_FALSE(game::logic::find_obj_by_name(level.game(), StrDup("vase")));
}

// The vase still by the door, its golden outline stands on the shelf where it belongs.
TEST_F(DesktopTaskPlacesTest, ThePlaceOutlineStandsOnTheDemoShelf) {
    demo_skins();
    GameDesktop& level = place_level(3);
    ASSERT_TRUE(place_of(level));
    test::expect_picture_as_stored(draw(level), W, H, "draw/level/demo_place_outline.png",
                                   "level_demo_place_outline.png");
}

} // namespace
} // namespace tarvo::test
