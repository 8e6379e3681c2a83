// The desktop's scene renderers over the real session and demo level: one object renderer per
// scene object with the shape the logic hit-tests, the drawer the game interface finds by
// object name, the scene's view of the desktop, and the drawers prepared while the level loaded.
#include "tests/support/DesktopFixture.h"

#include "Gui/game/desktop/GameInterfaceByGameDesktop.h"
#include "Gui/render/RendererList.h"
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/scene/DynamicObj.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/Shape.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace tarvo;
using game::gui::GameDesktop;
using game::gui::ObjRenderer;

class DesktopRenderersTest : public test::DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        logs.write("run.log.ini", "[!] =* [*] e=* w=* i=*\n");
        testing_reset_log(logs / "run.log.ini", logs / "run.log");
    }
    void TearDown() override {
        testing_reset_log("", "");
        DesktopFixture::TearDown();
    }
    std::string log_text() const {
        return std::filesystem::exists(logs / "run.log") ? logs.read("run.log") : "";
    }

    test::TempFolder logs{"tarvo-desktop-renderers-log"};
};

TEST_F(DesktopRenderersTest, EverySceneObjectOfTheLevelHasAnObjectRendererAndItsShape) {
    GameDesktop& level = start_demo_level();
    level.update_renderers(0);
    game::gui::GameInterfaceByGameDesktop gi(&level);
    int objects = 0, drawn = 0;
    for (const auto& obj : level.game().objs()) {
        const auto material = boost::dynamic_pointer_cast<game::logic::MaterialObj>(obj);
        if (!material)
            continue;
        ++objects;
        SCOPED_TRACE(material->obj_data_id().str());
        const auto renderer = boost::dynamic_pointer_cast<ObjRenderer>(
            level.renderers().find_renderer(material.get()));
        ASSERT_TRUE(renderer);
        EXPECT_EQ(level.renderer_of(material.get()), renderer);
        EXPECT_EQ(renderer->layer, material->placement().plane_index);
        EXPECT_EQ(renderer->order, material->placement().level);
        ASSERT_TRUE(material->shape());
        // An object whose presentation has a drawer is hit-tested by what it draws (the
        // compound lamp's kind has none yet).
        EXPECT_EQ(material->shape()->is_valid(), bool(renderer->presentation_drawer()));
        drawn += material->shape()->is_valid() ? 1 : 0;
        EXPECT_TRUE(level.game().obj_shape(*material));
        // The name finds the last object listed with it.
        if (game::logic::find_obj(level.game(), material->obj_data_id()) == material) {
            EXPECT_EQ(gi.obj_drawer(material->obj_data_id()), &renderer->obj_drawer());
        }
    }
    EXPECT_GT(objects, 0);
    EXPECT_GT(drawn, 0);
    // Every object asked for its shape with its renderer already made.
    EXPECT_EQ(log_text().find("EXPECT: renderer"), std::string::npos);
    EXPECT_EQ(gi.obj_drawer(BasicStrDup<char>("no such object")), nullptr);
    EXPECT_EQ(game::gui::scene_desktop(&level), &level);
    EXPECT_EQ(level.scene_game(), &level.game());
    EXPECT_EQ(level.scene_packet_sender(), &session().game_packet_sender());
}

TEST_F(DesktopRenderersTest, ADynamicObjectsRendererHoldsItsPreparedDrawerFromTheLevelsStart) {
    GameDesktop& level = start_demo_level();
    int prepared = 0;
    for (const auto& obj : level.game().objs()) {
        const auto chest = boost::dynamic_pointer_cast<game::logic::DynamicObj>(obj);
        if (!chest)
            continue;
        SCOPED_TRACE(chest->obj_data_id().str());
        const auto renderer =
            boost::dynamic_pointer_cast<ObjRenderer>(level.renderers().find_renderer(chest.get()));
        ASSERT_TRUE(renderer);
        // No update has run: only the level's start can have handed the drawer over.
        EXPECT_TRUE(renderer->obj_drawer().find_drawer(chest->presentation_curr_name()));
        ++prepared;
    }
    EXPECT_GT(prepared, 0);
}

// A level found again from its saved game: every object has its renderer before the logic asks
// for its shape, and the shape is what the renderer draws.
TEST_F(DesktopRenderersTest, AResumedLevelsObjectsHaveRenderersAndShapesFromTheStart) {
    const game::core::LevelId id = game::core::level_id_from_indices(0, 0);
    GameDesktop& level = start_demo_level();
    for (int i = 0; i < 5; ++i)
        level.calculate();
    level.autosave_if_running();
    ASSERT_TRUE(session().saved_game_exists(id));
    desktop.reset();

    GameDesktop& again = start_demo_level();
    ASSERT_GT(again.game_time(), 0.0f) << "the level is the saved one";
    again.update_renderers(0);
    int drawn = 0;
    for (const auto& obj : again.game().objs()) {
        const auto material = boost::dynamic_pointer_cast<game::logic::MaterialObj>(obj);
        if (!material)
            continue;
        SCOPED_TRACE(material->obj_data_id().str());
        const auto renderer = boost::dynamic_pointer_cast<ObjRenderer>(
            again.renderers().find_renderer(material.get()));
        ASSERT_TRUE(renderer);
        ASSERT_TRUE(material->shape());
        EXPECT_EQ(material->shape()->is_valid(), bool(renderer->presentation_drawer()));
        drawn += material->shape()->is_valid() ? 1 : 0;
    }
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(log_text().find("EXPECT: renderer"), std::string::npos) << log_text();
}

} // namespace
