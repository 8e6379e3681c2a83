// The game desktop's lighting: the level's darkening given at every start, the light sources
// the packets name, the rain's registrar, and the dark demo level drawn by the software
// pipeline with its candle lit and with the torch under the pointer, held against the pictures
// stored in tests/data/draw/level.
#include "Gui/game/desktop/GameInterfaceByGameDesktop.h"
#include "Gui/scene/lighting/Lighting.h"
#include "logic/game/Game.h"
#include "logic/scene/MaterialObj.h"
#include "tests/support/LevelPicturesFixture.h"
#include "tests/support/StoredPicture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

using namespace tarvo;
using game::gui::GameDesktop;
using game::logic::GameAction;
using game::logic::GamePacketType;
using game::logic::MaterialObj;

class DesktopLighting : public test::LevelPicturesFixture {
protected:
    static boost::shared_ptr<MaterialObj> find(GameDesktop& level, const char* name) {
        return game::logic::find_obj(level.game(), BasicStrDup<char>(name));
    }
    void send(GameDesktop& level, const GameAction& action) { level.process_game_action(action); }
};

TEST_F(DesktopLighting, EveryStartGivesTheLevelsDarkeningAndCollectsItsLights) {
    GameDesktop& bright = play("demo", 2);
    EXPECT_FALSE(bright.lighting().has_darkness());
    GameDesktop& dark = play("demo_dark", 2);
    EXPECT_TRUE(dark.lighting().has_darkness());
    // Packet 2 listed the candle, the level's one light.
    ASSERT_EQ(dark.lighting().light_sources().size(), 1u);
    EXPECT_EQ(dark.lighting().light_sources()[0].object.lock(), find(dark, "candle"));
}

// Packet 1 names a light that switched: it joins the list once. Packet 85 names an object whose
// state was set: only one whose presentation carries a light is told to the lighting.
TEST_F(DesktopLighting, LightPacketsAddEachLightOnce) {
    GameDesktop& level = play("demo_dark", 2);
    const auto candle = find(level, "candle");
    const auto vase = find(level, "vase");
    ASSERT_TRUE(candle && vase);
    const auto& lights = level.lighting().light_sources();
    send(level, GameAction(GamePacketType::light_source_change,
                           boost::make_shared<game::logic::GameActionLightSourceChange>(candle)));
    send(level,
         GameAction(
             GamePacketType::obj_state_set,
             boost::make_shared<game::logic::GameActionData_Value<const MaterialObj&>>(*candle)));
    EXPECT_EQ(lights.size(), 1u);
    send(level,
         GameAction(
             GamePacketType::obj_state_set,
             boost::make_shared<game::logic::GameActionData_Value<const MaterialObj&>>(*vase)));
    EXPECT_EQ(lights.size(), 1u);
    send(level, GameAction(GamePacketType::light_source_change,
                           boost::make_shared<game::logic::GameActionLightSourceChange>(vase)));
    ASSERT_EQ(lights.size(), 2u);
    EXPECT_EQ(lights[1].object.lock(), vase);
}

// The rain hands its darkening over through the game interface: a bright level darkens.
TEST_F(DesktopLighting, TheGameInterfaceRegistersTheRainsDarkeningWithTheLighting) {
    GameDesktop& level = play("demo", 2);
    game::gui::GameInterfaceByGameDesktop view(&level);
    auto rain = boost::make_shared<game::gui::lighting::Darkening>("data/gui/lightings/rain.png");
    view.darkening_registrar()(rain);
    EXPECT_TRUE(level.lighting().has_darkness());
    rain.reset();
    EXPECT_FALSE(level.lighting().has_darkness());
}

// The software path: the night's picture over the room, a hole where the candle's light falls
// and, once the torch is carried, one under the pointer.
TEST_F(DesktopLighting, TheDarkLevelWithItsCandleLitAndWithTheTorch) {
    progress().remove_item(0, "torch");
    system->input().set_cursor_position({300, 420});
    GameDesktop& level = play("demo_dark", 40);
    EXPECT_FALSE(level.lighting().torch_active());
    test::expect_picture_as_stored(draw(level), W, H, "draw/level/dark_candle.png",
                                   "level_dark_candle.png");
    progress().add_item(0, "torch");
    EXPECT_TRUE(level.lighting().torch_active());
    test::expect_picture_as_stored(draw(level), W, H, "draw/level/dark_torch.png",
                                   "level_dark_torch.png");
}

} // namespace
