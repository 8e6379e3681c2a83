// The tips of the demo level: the candlestick's standing tips, with the lamp made the level's
// candlestick (its key the candle, the apple the match) and drawn as a plain box; and the
// hint's sound and its question for the task place of an object to move.
#include "tests/support/DesktopFixture.h"

#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "logic/game/Game.h"
#include "logic/game/GuiGameActions.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/PresentationData.h"
#include "logic/scene/CompoundObj.h"
#include "logic/scene/GameInventory.h"
#include "logic/tasks/TaskElementActions.h"
#include "popcap/gui/TextTooltip.h"
#include "tests/support/SceneTestSupport.h"
#include "tests/support/Wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace tarvo::test {
namespace {

class DesktopTipsTest : public DesktopFixture {
protected:
    void TearDown() override {
        std::filesystem::current_path(cwd);
        DesktopFixture::TearDown();
    }
    GameDesktop& start() {
        make_skins("<ui/>",
                   "<menu><game score_initial=\"100\" visible_pixel_alpha=\"128\"/>"
                   "<LevelCompleteScreen enable=\"false\"/></menu>",
                   "<menu><tips><need_candle>A candle is missing</need_candle>"
                   "<need_match>Something to light it with</need_match></tips></menu>");
        // The lamp with its key in place gives light that the apple (the level's own object)
        // turns on. The lamp is made so before the candle-lighting names are looked up afresh,
        // so that it, later in the catalogue than the demo's own candlestick, is the one they
        // name; without a match for its key they are looked up again, and find the apple.
        game::logic::testing_reset_candle_lighting_names();
        auto light = boost::make_shared<game::logic::presentation_data::LightSource>();
        light->turn_on_obj_key = "flame";
        game::logic::ObjsDataManager(session().objs_data_reader().objs_data())
            .presentation_data("lamp_part_key")
            ->light_source = light;
        GameDesktop& level = start_demo_level({1024, 768});
        if (const auto apple = level.scene_objs_data_manager()->presentation_data("apple"))
            apple->keys.insert("flame");
        for (const auto& obj : level.game().objs())
            if (auto compound = boost::dynamic_pointer_cast<game::logic::CompoundObj>(obj))
                lamp = compound;
        EXPECT_TRUE(lamp);
        app.InitSoundManager();
        sounds.write("data/sound/game/tip.wav", make_wav(0.05));
        std::filesystem::current_path(sounds.path());
        return level;
    }
    // The mouse rests on the lamp's middle for a frame.
    void rest_on_lamp() {
        auto renderer =
            boost::dynamic_pointer_cast<game::gui::ObjRenderer>(desktop->renderer_of(lamp.get()));
        ASSERT_TRUE(renderer);
        // Its pictures as a plain box, half opaque at its middle.
        for (const char* presentation : {"lamp_whole", "lamp_part_key"})
            renderer->obj_drawer().add_drawer(
                boost::make_shared<game::gui::test::TestDrawer>(presentation, 300, 60));
        renderer->update(0);
        const math::Rect box = renderer->obj_drawer().visible_box();
        system->input().set_cursor_position(
            math::Point2<int>(int((box.x0 + box.x1) / 2), int((box.y0 + box.y1) / 2)));
        desktop->calculate();
    }
    // The text of the tip standing on the desktop; empty without one.
    std::wstring tip() const {
        std::wstring text;
        for (popcap::Control* child : desktop->children())
            if (auto* tooltip = dynamic_cast<popcap::TextTooltip*>(child))
                text = tooltip->text();
        return text;
    }
    int tips() const {
        int n = 0;
        for (popcap::Control* child : desktop->children())
            n += dynamic_cast<popcap::TextTooltip*>(child) != nullptr;
        return n;
    }

    boost::shared_ptr<game::logic::CompoundObj> lamp;
    TempFolder sounds{"tarvo-tip-sounds"};
    std::filesystem::path cwd = std::filesystem::current_path();
};

TEST_F(DesktopTipsTest, TheTipTellsWhatTheCandlestickStillNeeds) {
    GameDesktop& level = start();
    game::logic::GameInventory& taken = level.game().inventory();
    rest_on_lamp();
    EXPECT_EQ(tip(), L"A candle is missing");
    rest_on_lamp();
    EXPECT_EQ(tips(), 1) << "one tip while the mouse rests";

    // Off every object the tip goes.
    system->input().set_cursor_position(math::Point2<int>(-10, -10));
    desktop->calculate();
    EXPECT_EQ(tips(), 0);

    // The candle taken, the empty candlestick asks for nothing.
    taken.add_item("key");
    rest_on_lamp();
    EXPECT_EQ(tips(), 0);

    // With the candle in place the tip asks for the match, then for nothing once it is lit.
    ASSERT_TRUE(lamp->on_click());
    ASSERT_EQ(lamp->presentation_curr_name().str(), "lamp_part_key");
    rest_on_lamp();
    EXPECT_EQ(tip(), L"Something to light it with");
    EXPECT_EQ(tips(), 1) << "the candle's tip made way";
    lamp->set_light_on(true);
    rest_on_lamp();
    EXPECT_EQ(tips(), 0);
    lamp->set_light_on(false);
    rest_on_lamp();
    EXPECT_EQ(tips(), 1);
    taken.add_item("apple");
    rest_on_lamp();
    EXPECT_EQ(tips(), 0) << "the match taken";
}

TEST_F(DesktopTipsTest, AHintSoundsAndAsksForTheTaskPlaceOfAnObjectToMove) {
    GameDesktop& level = start();
    std::vector<std::string> asked;
    session().game_packet_sender().connect(
        GamePacketType::query_task_place_obj_renderer, [&](const game::logic::GameAction& a) {
            if (const auto* q = a.data<game::gui::GameAction_GetTaskPlaceObjRenderer>())
                asked.push_back(q->appear_obj_name.str() + "|" + q->moving_obj_name.str());
        });
    level.show_hint({});
    EXPECT_FALSE(sound_loaded("tip")) << "no hint, no sound";
    using Action = game::logic::TaskElementAction;
    level.show_hint({{lamp, Action::take}, {lamp, Action::move}});
    EXPECT_EQ(asked, std::vector<std::string>{"|lamp"}) << "only for the object to move";
    EXPECT_TRUE(sound_loaded("tip"));
}

TEST_F(DesktopTipsTest, TheLevelsDataLoadTheHintsStartSoundsAhead) {
    app.InitSoundManager();
    sounds.write("data/sound/game/Tip/loupe/start.wav", make_wav(0.05));
    sounds.write("data/sound/game/Tip/stars_by_contour/start_0.wav", make_wav(0.05));
    sounds.write("data/sound/game/Tip/stars_by_contour/start_1.wav", make_wav(0.05));
    std::filesystem::current_path(sounds.path());
    start_demo_level();
    std::vector<std::string> loaded;
    for (const auto& [name, id] : data->cache().sounds())
        if (id >= 0 && name.find("/Tip/") != std::string::npos)
            loaded.push_back(name.substr(name.find("Tip/")));
    std::sort(loaded.begin(), loaded.end());
    EXPECT_EQ(loaded, (std::vector<std::string>{"Tip/loupe/start", "Tip/stars_by_contour/start_0",
                                                "Tip/stars_by_contour/start_1"}));
}

} // namespace
} // namespace tarvo::test
