// The campaign map as the demo data draws it: the first chapter's land with its sun, the
// buttons of the levels the first one opens, the caption, "Back" hovered between its brackets
// and "Diary", and the tooltip of the first level's button.
#include "Core/CampaignKinds.h"
#include "Gui/frontend/CampaignScreen.h"
#include "animation/AnimationRender.h"
#include "animation/SkinAnimationLibrary.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "platform/sexy/app/WindowMessages.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/ScreenDataLoader.h"
#include "popcap/Tooltip.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/TextSpot.h"
#include "tests/gui_frontend/RoomFixture.h"
#include "tests/support/ModalPictures.h"

#include <algorithm>

namespace tarvo::test {
namespace {

using game::gui::CampaignScreen;

// The shared picture header declares a parameterized suite that gets no instances here; without
// this line GoogleTest would report it as a failed test.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DemoModalPictures);

class DemoCampaignMapTest : public DemoModalFixture {
protected:
    void SetUp() override {
        DemoModalFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so the failure has
        // to be checked here before the rest builds on it.
        if (HasFatalFailure())
            return;
        // The chapter's animation loads through the skins' animation library.
        popcap::a3d::install_skin_animations();
        game::core::testing_reset_campaign_xml();
        system.set_session_controller(boost::make_shared<RoomSessionController>(&system, profiles));
        session().game_packet_sender().send_packet(
            game::logic::GameAction(game::logic::GamePacketType::skin_loaded));
        // The profile is made current here because the test later takes the campaign progress from
        // the session's current player.
        profiles.add(boost::make_shared<game::core::Profile>("Ann"));
        session().set_current_profile(profiles.find("Ann"));
    }
    void TearDown() override {
        // The fixture's own reference goes first, then the stack is emptied. The zero-length step
        // runs the screen system once more while the session controller is still set, and only
        // then is the controller removed.
        map.reset();
        system.pop_all_screens();
        system.calculate(0);
        system.set_session_controller(nullptr);
        game::core::testing_reset_campaign_xml();
        popcap::set_skin_animations(nullptr);
        DemoModalFixture::TearDown();
    }
    // Works only once `map` is set and has at least one level button: whatever root is passed, the
    // first button's tooltip is laid out and painted over it at the fixed point (180, 280).
    std::vector<std::uint32_t> draw(popcap::Control& root, int width, int height) override {
        Sexy::MemoryImage image;
        image.Create(width, height);
        // Opaque black under everything, so pixels that nothing paints have a known value in the
        // comparison.
        std::fill_n(image.GetBits(), width * height, 0xFF000000u);
        {
            // The inner block ends the Graphics object's life before the image's pixels are copied
            // out.
            Sexy::Graphics g(&image);
            root.draw_at(&g, 0, 0);
            // The qualified name calls Control's own version of tooltip(), whatever the button
            // class declares under that name.
            const auto tooltip = map->level_buttons().front()->popcap::Control::tooltip();
            if (tooltip) {
                tooltip->relayout();
                tooltip->draw_at(&g, 180, 280);
            }
        }
        return std::vector<std::uint32_t>(image.GetBits(), image.GetBits() + width * height);
    }
    game::core::Session& session() { return *system.session_controller()->session(); }

    TempHome home{"home", "tarvo-demo-map"};
    Sexy::WidgetManager widgets{&app};
    game::core::ProfilesManager profiles;
    game::gui::ScreenSystem system{&widgets, &app, nullptr, nullptr};
    game::gui::ScreenDataLoader loader;
    boost::shared_ptr<CampaignScreen> map;
};

TEST_F(DemoCampaignMapTest, TheFirstChapterWithTheLevelsTheFirstOneOpens) {
    // The first level done, as the runner records it.
    game::core::CampaignProgressBase& progress = *session().current_player()->progress();
    const game::core::LevelId first = game::core::level_id_from_indices(0, 0);
    progress.set_level_curr(first);
    // Each action of the level is reported complete before the level itself is, so the map is
    // built from a finished first level.
    for (std::size_t a = 0; a < session().campaign()->level_actions(first).size(); ++a)
        progress.on_level_action_complete(first, std::int32_t(a));
    progress.on_level_complete(first);

    map = boost::make_shared<CampaignScreen>(&system, false, nullptr, &loader);
    system.session_controller()->push_screen(map);
    // The zero step comes right after the push; the ten that follow add 10 x 0.1 = 1 second of
    // screen time before anything is checked.
    system.calculate(0);
    for (int i = 0; i < 10; ++i)
        system.calculate(0.1f);
    ASSERT_EQ(map->level_buttons().size(), 6u) << "the six levels the first one opens";
    EXPECT_EQ(map->background_name(), "chapter0");
    EXPECT_TRUE(map->animation().has_animation());
    EXPECT_EQ(map->caption().text(), L"Choose a room to search");
    // The pointer over "Back".
    system.process_message(Sexy::WM_MOUSEMOVE, 0, Sexy::make_lparam(100, 700));
    system.calculate(0);
    EXPECT_TRUE(map->back_button().is_activated());
    expect_drawn_as_stored(*map, "../frontend/demo_campaign_map");
}

} // namespace
} // namespace tarvo::test
