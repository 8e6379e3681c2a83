// The fouls on the real desktop of the demo level: a foul of the blot kind lays a blot over the
// scene that the autosave keeps, one of the take-away kind carries the cursor off until the
// window loses its focus or the desktop its screen.
#include "Gui/game/desktop/GameDesktop.h"
#include "tests/support/DesktopFixture.h"

#include "Core/ObjImagesCache.h"
#include "Core/Session.h"
#include "Gui/scene/fouls/FoulBlot.h"
#include "logic/game/CursorManager.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketType.h"
#include "platform/os/Files.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvo::test {
namespace {

// Starts the demo level with a chosen kind of foul, sends the foul packet and watches two signs:
// whether the level accepts input, and how much pure red its drawn frame holds. The red comes from
// a blot picture that the fixture puts into the level's image cache, so no picture file is needed.
class DesktopFoulsTest : public DesktopFixture {
protected:
    GameDesktop& start(int fouls_kind) {
        // The kind is set before the level starts, while the picture goes in afterwards because
        // the cache belongs to the level.
        session().fouls_settings().type = fouls_kind;
        GameDesktop& level = start_demo_level({320, 240});
        boost::shared_ptr<Sexy::MemoryImage> blot(solid_image(120, 90, 0xFFFF0000).release());
        // The cache knows a picture by its path, so this one poses as blot number 0.
        blot->m_file_path = std::string(game::gui::FoulBlot::images_path) + "0";
        level.obj_images_cache().add_image(blot);
        return level;
    }
    void foul(GameDesktop& level) {
        level.process_game_action(game::logic::GameAction(GamePacketType::foul));
    }
    // Pure red pixels of the desktop's frame: the blot's.
    int red_pixels(GameDesktop& level) {
        const math::Dimensions2<int> d = level.dimensions();
        Sexy::MemoryImage frame;
        frame.Create(d.width, d.height);
        Sexy::Graphics g(&frame);
        level.on_draw(&g);
        int red = 0;
        for (std::uint32_t p : bits_of(frame))
            red += p == 0xFFFF0000u;
        return red;
    }
};

TEST_F(DesktopFoulsTest, ABlotFoulCoversTheSceneTakesTheControlAndComesBackWithTheAutosave) {
    GameDesktop& level = start(game::core::fouls_type_blot);
    level.calculate();
    // The scene itself has no such red, so any found later comes from the blot.
    EXPECT_EQ(red_pixels(level), 0);
    foul(level);
    EXPECT_FALSE(level.input_enabled());
    level.calculate();
    const int shown = red_pixels(level);
    EXPECT_GT(shown, 0);

    const game::core::LevelId id = game::core::level_id_from_indices(0, 0);
    level.autosave_if_running();
    const std::string saved = os::resolve_path(session().level_save_path(id));
    ASSERT_TRUE(std::filesystem::exists(saved + "_foul_blot.png"));

    // The first desktop goes before the second starts, so `level` must not be used from here on;
    // only the autosave carries the blot over.
    desktop.reset();
    GameDesktop& again = start(game::core::fouls_type_blot);
    again.calculate();
    EXPECT_FALSE(again.input_enabled()) << "the blot is back";
    EXPECT_GT(red_pixels(again), 0);
    EXPECT_LE(red_pixels(again), shown);
}

TEST_F(DesktopFoulsTest, ATakeAwayStopsWhenTheWindowLosesItsFocusOrTheDesktopItsScreen) {
    GameDesktop& level = start(game::core::fouls_type_cursor_take_away);
    game::logic::CursorManager& cursors = system->cursor_manager();
    foul(level);
    EXPECT_FALSE(level.input_enabled());
    for (int i = 0; i < 5; ++i)
        level.calculate();
    EXPECT_FALSE(level.input_enabled());
    // An alpha other than 255 is set first, so that reading 255 later proves a restore and not an
    // untouched value.
    cursors.set_alpha(40);
    system->set_window_inactive(true);
    // The lost focus takes effect in the level's next step, whereas on_deactivated() below ends
    // the foul at once.
    level.calculate();
    EXPECT_TRUE(level.input_enabled());
    EXPECT_EQ(cursors.alpha(), 255);

    // The focus is given back first, or the second foul would not last through its frame.
    system->set_window_inactive(false);
    foul(level);
    level.calculate();
    EXPECT_FALSE(level.input_enabled());
    cursors.set_alpha(40);
    level.on_deactivated();
    EXPECT_TRUE(level.input_enabled());
    EXPECT_EQ(cursors.alpha(), 255);

    // Another fouls kind leaves both fouls alone.
    desktop.reset();
    // With the score kind the same packet must neither block the input nor draw a blot, although
    // the picture is in the cache.
    GameDesktop& other = start(game::core::fouls_type_score);
    foul(other);
    other.calculate();
    EXPECT_TRUE(other.input_enabled());
    EXPECT_EQ(red_pixels(other), 0);
}

} // namespace
} // namespace tarvo::test
