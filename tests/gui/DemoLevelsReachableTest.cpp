// Every game level of the demo campaign as the game screen plays it with the demo's own skins:
// each object the player must click for the level's tasks lies on the screen, clear of the
// panel, and a click at the middle of what is drawn of it reaches it.
#include "tests/support/LevelPicturesFixture.h"

#include "logic/game/Game.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/ObjsMap.h"
#include "logic/scene/Shape.h"
#include "logic/tasks/TaskList.h"
#include "tests/support/PlayFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace tarvo::test {
namespace {

using game::gui::GameDesktop;
using game::logic::MaterialObj;

std::string text_of(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DemoLevelsReachableTest : public LevelPicturesFixture {
protected:
    void SetUp() override {
        LevelPicturesFixture::SetUp();
        popcap::destroy_skin();
        popcap::destroy_common_skin();
        // The demo's skins with its layout, where the panel has its place.
        make_skins(text_of(*demo / "Data/skin_en.xml"), text_of(*demo / "Data/common_skin.xml"),
                   text_of(*demo / "Data/en.xml"), text_of(*demo / "Data/properties_en.xml"));
        // Every font of the demo's manifest, as the panel's texts ask for them.
        const std::string manifest = text_of(*demo / "Data/resources.xml");
        const std::regex font_id("<Font id=\"([^\"]+)\"");
        for (auto it = std::sregex_iterator(manifest.begin(), manifest.end(), font_id);
             it != std::sregex_iterator(); ++it)
            resources.fonts[(*it)[1].str()] = &font;
    }
    FixedFont font{8, 16};

    // The level files the campaign plays as games, in its order.
    std::vector<std::string> game_levels() const {
        const std::string campaign = text_of(*demo / "Data/Logic/Levels/campaign.xml");
        const std::regex game_action("type=\"game\" fname=\"([^\"]+)\"");
        std::vector<std::string> files;
        for (auto it = std::sregex_iterator(campaign.begin(), campaign.end(), game_action);
             it != std::sregex_iterator(); ++it)
            if (std::find(files.begin(), files.end(), (*it)[1].str()) == files.end())
                files.push_back((*it)[1].str());
        return files;
    }
};

TEST_F(DemoLevelsReachableTest, EveryTaskObjectIsOnTheScreenClearOfThePanelAndAnswersAClick) {
    const std::vector<std::string> files = game_levels();
    ASSERT_GE(files.size(), 8u) << "the campaign's game levels";
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        GameDesktop& level = play(file, 3);
        TaskListPanel().step(
            level.game(), [&](const game::logic::GameAction& a) { level.process_game_action(a); });
        level.calculate();
        // The hit map is built from what a frame drew.
        (void)draw(level);
        level.calculate();
        ASSERT_TRUE(level.interface()) << "the demo's panel";
        const GameDesktop::Rect area = level.play_area();
        ASSERT_LT(area.bottom, H) << "the panel covers the screen's foot";
        const boost::shared_ptr<game::logic::TaskList>& list = level.game().task_list();
        if (!list)
            continue;
        // What the player clicks for each task: the first shown object that satisfies it.
        std::set<boost::shared_ptr<MaterialObj>> targets;
        for (std::size_t i = 0; i < list->size(); ++i)
            if (const auto element = list->element(i))
                if (const auto obj = shown_obj_for(level.game(), *element))
                    targets.insert(obj);
        // The modes that are not played by taking objects (differences, pairs) have none.
        for (const boost::shared_ptr<MaterialObj>& obj : targets) {
            SCOPED_TRACE(obj->obj_data_id().str());
            const boost::shared_ptr<game::logic::Shape> shape = obj->shape();
            ASSERT_TRUE(shape && shape->is_valid());
            const auto centre_of = [&shape] {
                const math::Rect box = shape->visible_box();
                return math::Point2<float>((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2);
            };
            // A level wider than the screen scrolls the object into view, as the player would.
            const float off = centre_of().x - float(area.left + area.right) / 2;
            if (centre_of().x < float(area.left) || centre_of().x >= float(area.right)) {
                level.game().move_planes(off);
                level.update_renderers(0);
                (void)draw(level);
                level.calculate();
            }
            const math::Point2<float> centre = centre_of();
            EXPECT_TRUE(area.left <= centre.x && centre.x < area.right && area.top <= centre.y &&
                        centre.y < area.bottom)
                << "drawn at (" << centre.x << ", " << centre.y << "), the play area ends at "
                << area.right << " x " << area.bottom;
            const game::logic::ObjsMap::SearchResult found =
                level.game().objs_map().find(level.game(), centre);
            EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                                    [&](const auto& hit) { return hit.lock() == obj; }))
                << "a click at (" << centre.x << ", " << centre.y << ") misses it";
        }
    }
}

} // namespace
} // namespace tarvo::test
