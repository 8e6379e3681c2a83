// The blot foul in a real level's saved game: the partly wiped blot written beside it and read
// back with it, and saves refused or killed at every call leaving a saved game and a picture
// that belong together.
#include "Gui/game/saves/SavedLevelRecord.h"

#include "Core/CampaignBase.h"
#include "Core/ObjImagesCache.h"
#include "Gui/render/BasicRenderer.h"
#include "Gui/render/GameInterface.h"
#include "Gui/scene/SceneDesktop.h"
#include "platform/os/Random.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/FileFaults.h"
#include "tests/support/LogFixture.h"
#include "tests/support/Pixels.h"
#include "tests/support/PlayFixture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace tarvo::test {
namespace {

using game::gui::FoulBlot;
using game::gui::LevelLaunchData;
using game::gui::SavedLevelRecord;

// The play area, the mouse and the blot pictures of a level's desktop.
struct BlotDesktop : game::gui::SceneDesktop {
    // The blot finds its pictures in the cache by path, so the plain 24 by 16 picture is given the
    // path of number 0. The shared pointer takes over what release() gives up.
    BlotDesktop() {
        boost::shared_ptr<Sexy::MemoryImage> picture(solid_image(24, 16, 0xFF203040).release());
        picture->m_file_path = std::string(FoulBlot::images_path) + "0";
        images.add_image(picture);
    }
    // The blot is exercised here without a game, data manager or interface, so these answer with
    // null or empty pointers.
    game::logic::Game* scene_game() override { return nullptr; }
    boost::shared_ptr<game::logic::ObjsDataManager> scene_objs_data_manager() override {
        return {};
    }
    boost::shared_ptr<game::gui::GameInterface> scene_game_interface() override { return {}; }
    void add_renderer(const boost::shared_ptr<game::gui::BasicGameRenderer>&) override {}
    boost::shared_ptr<game::gui::BasicGameRenderer>
    renderer_of(const game::logic::MaterialObj*) override {
        return {};
    }
    game::core::ObjImagesCache& obj_images_cache() override { return images; }
    math::Point2<float> scene_mouse_position() override { return mouse; }
    float scene_game_time() override { return 0; }
    // Small, but large enough for the longest wipe, whose last point is (29, 14.5).
    math::RectI scene_play_area() override { return {0, 0, 50, 30}; }

    game::core::ObjImagesCache images;
    math::Point2<float> mouse;
};

// What a saved game brought back: the blot's counts and its canvas.
struct Opened {
    std::uint32_t count = 0;
    std::int32_t visible = 0;
    std::vector<std::uint32_t> canvas;
    bool operator==(const Opened& o) const {
        return count == o.count && visible == o.visible && canvas == o.canvas;
    }
};

// The saved state comes from two sources, the played level and a blot on a bare desktop of its
// own. The tests save both through SavedLevelRecord and read them back into fresh objects with
// open().
class FoulBlotSave : public LogFixture {
protected:
    // The blot needs its desktop, brush and growth settings before on_foul makes it appear, and
    // the seed is set just before so that its random choices repeat.
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=* w=*");
        ASSERT_TRUE(write_demo_data(dir.path()));
        played = desktop();
        played->create();
        blot.set_desktop(&scene);
        blot.brush_params = game::gui::BrushParams(6, 255, 2);
        blot.growth.scale_start = 1.0f;
        os::srand(5);
        blot.on_foul();
        ASSERT_TRUE(blot.shown());
    }
    // Each call builds a separate desktop on the same demo data, so a loaded game shares no state
    // with the played one.
    std::unique_ptr<PlayDesktop> desktop() const {
        return std::make_unique<PlayDesktop>(dir.path(), dir / "Data/Logic/Levels/demo");
    }
    // The indices 0 and 1 match the "level_0;1" in the save path.
    static LevelLaunchData level() {
        LevelLaunchData info({game::core::level_id_from_indices(0, 1), 1}, "demo");
        info.path = "data/logic/levels/demo";
        return info;
    }
    // Moves the mouse along a line of slope one half, one update per 2 pixels: wipe(0, 20) makes
    // 11 updates and ends at (20, 10). The blot must survive it, since a fully wiped one has no
    // picture to save. A failed ASSERT here leaves this helper but not the calling test.
    void wipe(float from, float to) {
        for (float x = from; x <= to; x += 2) {
            scene.mouse = {x, x * 0.5f};
            blot.update(0.02f);
        }
        ASSERT_TRUE(blot.shown());
    }
    // Loads into a new desktop and a new blot, so whatever comes back was read from the files. A
    // failed load returns the default values, and a load without a picture leaves the canvas empty
    // while the count may still be set.
    Opened open() {
        auto second = desktop();
        LevelLaunchData info = level();
        BlotDesktop other;
        FoulBlot back;
        back.set_desktop(&other);
        SavedLevelRecord record(info, second->game(), back, save_path, [&second](io::IStream& in) {
            game::gui::SimpleGameCreator(*second).load_game(in);
        });
        Opened opened;
        if (!record.load())
            return opened;
        opened.count = back.count;
        opened.visible = back.visible;
        if (back.canvas())
            opened.canvas = bits_of(*back.canvas());
        return opened;
    }
    // The visible pixels are counted afresh from the brush's image, which gives the loaded blot's
    // own number something independent to be compared with. The brush must have an image when this
    // is called.
    Opened now() const {
        Opened shown;
        shown.count = blot.count;
        shown.visible = game::gui::visible_pixels(*blot.brush.image(), blot.visible_pixel_alpha);
        shown.canvas = bits_of(*blot.brush.image());
        return shown;
    }
    // A missing file reads as an empty string, so an empty result for the picture means that there
    // is none. The folder's prefix and its slash are cut off because dir.read takes a path
    // relative to the folder.
    std::string read(const std::string& path) const {
        return std::filesystem::exists(path) ? dir.read(path.substr(dir.path().size() + 1)) : "";
    }

    // The three paths build on one another, so they must stay declared in this order.
    std::string folder = dir / "saves/autosave/0123456789ABCDEF0123456789ABCDEF";
    std::string save_path = folder + "/level_0;1";
    std::string blot_path = save_path + "_foul_blot.png";
    std::unique_ptr<PlayDesktop> played;
    BlotDesktop scene;
    // Declared after the scene it points to, so that it is destroyed first.
    FoulBlot blot;
};

TEST_F(FoulBlotSave, APartlyWipedBlotComesBackWithTheLevelAndGoesWhenItIsDone) {
    wipe(0, 20);
    LevelLaunchData info = level();
    ASSERT_TRUE(SavedLevelRecord(info, played->game(), blot, save_path).save());
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{"level_0;1", "level_0;1_foul_blot.png"}));
    const Opened opened = open();
    EXPECT_EQ(opened, now());
    // Shows that the wiping reached the file: fewer pixels are visible than the blot began with.
    EXPECT_LT(opened.visible, blot.initial);

    // Wiped to the end: the next save leaves no picture behind.
    blot.erased_part_need = 0.0f;
    // With a needed share of zero, whatever has been wiped so far is enough, and the next update
    // ends the blot.
    blot.update(0.02f);
    ASSERT_FALSE(blot.shown());
    ASSERT_TRUE(SavedLevelRecord(info, played->game(), blot, save_path).save());
    // The picture of the earlier save is still in the folder at this point, so saving has to
    // delete it and not merely skip writing one.
    EXPECT_EQ(names_in(folder), std::vector<std::string>{"level_0;1"});
    EXPECT_TRUE(open().canvas.empty());
}

TEST_F(FoulBlotSave, ASaveRefusedOrKilledAtAnyCallKeepsTheSavedGameAndItsPictureTogether) {
    LevelLaunchData info = level();
    wipe(0, 10);
    ASSERT_TRUE(SavedLevelRecord(info, played->game(), blot, save_path).save());
    // The bytes of both files are kept so that the old state can be laid out again before each
    // attempt.
    const std::string old_save = read(save_path), old_png = read(blot_path);
    const Opened old_blot = now();
    wipe(11, 30);
    const Opened new_blot = now();
    // If the second wipe changed nothing, the old and new states could not be told apart and the
    // checks below would prove nothing.
    ASSERT_NE(old_blot.visible, new_blot.visible);
    // One record serves all the attempts; the game and blot do not change from here on, so each
    // save writes the same new state.
    const SavedLevelRecord record(info, played->game(), blot, save_path);
    // The whole folder is removed first, so that files left by an interrupted save cannot affect
    // the next attempt.
    const auto prepare = [&] {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        dir.write(save_path.substr(dir.path().size() + 1), old_save);
        dir.write(blot_path.substr(dir.path().size() + 1), old_png);
    };
    prepare();
    ASSERT_TRUE(record.save());
    // An undisturbed save supplies the expected new bytes. The comparisons below rely on the same
    // state being written as the same bytes each time.
    const std::string new_save = read(save_path), new_png = read(blot_path);
    ASSERT_NE(new_png, old_png);

    const std::size_t refusals = refuse_each_call(
        prepare, [&] { return record.save(); },
        [&](std::size_t nth, bool saved) {
            const std::string save = read(save_path), png = read(blot_path);
            // A save that reports success must have replaced both files. One that reports failure
            // must have left the old game untouched, with its old picture or none, but not with
            // the new picture.
            EXPECT_EQ(save, saved ? new_save : old_save) << nth;
            EXPECT_TRUE(saved ? png == new_png : (png == old_png || png.empty())) << nth;
            const Opened opened = open();
            // After a failed save the blot may come back without its canvas, but its count still
            // has to be the old one, as that is read from the saved game.
            EXPECT_TRUE(opened == (saved ? new_blot : old_blot) ||
                        (!saved && opened.canvas.empty() && opened.count == old_blot.count))
                << nth;
        },
        true);
    // A lower bound, so that the test cannot pass by having refused next to nothing.
    EXPECT_GE(refusals, 5u);

    int kills = 0;
    for (;; ++kills) {
        prepare();
        // The save is killed at its first call, then its second, and so on, until it makes fewer
        // calls than the number asked for and finishes; that ends the loop.
        if (!killed_at(
                kills + 1, [&] { record.save(); }, true))
            break;
        const std::string save = read(save_path);
        // No kill may leave a missing or half-written saved game: it is the old one or the new
        // one, byte for byte.
        ASSERT_TRUE(save == old_save || save == new_save) << kills;
        // A picture the killed save left ahead of its saved game is not shown with the old one.
        const Opened opened = open();
        // Once the new saved game is in place its picture must be there too. With the old one an
        // empty canvas is also accepted.
        EXPECT_TRUE(opened == (save == new_save ? new_blot : old_blot) ||
                    (save == old_save && opened.canvas.empty()))
            << kills;
        // Whatever the killed save left behind must not hinder the next one, which has to bring
        // back the full new state.
        ASSERT_TRUE(record.save()) << kills;
        EXPECT_EQ(open(), new_blot) << kills;
    }
    EXPECT_GE(kills, 6);
}

} // namespace
} // namespace tarvo::test
