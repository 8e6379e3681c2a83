// The campaign map over a campaign file of two chapters of two levels each, the real progress
// and runner of a logged-in player, and a headless screen stack whose comics screens only
// record what they show: the level buttons and their fade, clicks and the runner, the shared
// button ids, the campaign's end, the automatic and continued levels, the tooltips, the two
// packets, the background workers and the map drawn.
#include "Gui/frontend/CampaignScreen.h"

#include "Core/CampaignKinds.h"
#include "Gui/frontend/BestResultsScreen.h"
#include "Gui/frontend/CampaignManager.h"
#include "Gui/modal/GameBreakScreen.h"
#include "Gui/modal/OptionsScreen.h"
#include "Gui/story/DiaryScreen.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "popcap/ScreenDataLoader.h"
#include "popcap/Tooltip.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/StaticText.h"
#include "popcap/gui/TextSpot.h"
#include "support/ControlsArray.h"
#include "tests/gui_frontend/NamedScreens.h"
#include "tests/gui_frontend/RoomFixture.h"
#include "tests/support/StoredPicture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo::test {
namespace {

using game::core::level_id_from_indices;
using game::core::LevelId;
using game::gui::CampaignScreen;
using game::gui::LevelButton;
using game::logic::GamePacketType;

// chapter0_extra: more attributes of the first chapter.
std::string campaign_xml(const std::string& chapter0_extra = std::string()) {
    // Chapter 0 opens step by step: level 1 names level 0 in level_for_activation_0, so it becomes
    // playable once 0;0 is complete. The two levels of chapter 1 name no such condition and share
    // the button id "twin". Each images_folder spells chapter, level and, for the three actions of
    // 0;1, a letter, so a recorded folder tells exactly which action ran.
    return "<campaign type=\"graph\" num_fouls_for_level=\"3\">"
           "<chapter0 background=\"ch0\"" +
           chapter0_extra +
           ">"
           "<level0 level_button_id=\"first\"><action0 type=\"comics\" images_folder=\"c00\" "
           "fragments_skin_path=\"x\"/>"
           "</level0>"
           "<level1 level_button_id=\"second\" level_for_activation_0=\"0\">"
           "<action0 type=\"comics\" images_folder=\"c01a\" fragments_skin_path=\"x\"/>"
           "<action1 type=\"comics\" images_folder=\"c01b\" fragments_skin_path=\"x\"/>"
           "<action2 type=\"comics\" images_folder=\"c01c\" fragments_skin_path=\"x\"/></level1>"
           "</chapter0>"
           "<chapter1 background=\"ch1\">"
           "<level0 level_button_id=\"twin\"><action0 type=\"comics\" images_folder=\"c10\" "
           "fragments_skin_path=\"x\"/>"
           "</level0>"
           "<level1 level_button_id=\"twin\"><action0 type=\"comics\" images_folder=\"c11\" "
           "fragments_skin_path=\"x\"/>"
           "</level1>"
           "</chapter1></campaign>";
}

// The entries under level-button are keyed by the level_button_id of the campaign file. The
// rectangles matter to the pixel probes of the drawing test: "first" covers x 40 to 79 and
// "second" x 140 to 179, both y 40 to 69. Moving one means moving its probe.
const char* const skin_xml =
    "<menu><campaign dimensions=\"320; 240\">"
    "<back position=\"10; 200\" dimensions=\"60; 20\"/>"
    "<diary position=\"250; 200\" dimensions=\"60; 20\"/>"
    "<level-button><first image=\"first\" position=\"40; 40\" dimensions=\"40; 30\"/>"
    "<second image=\"second\" position=\"140; 40\" dimensions=\"40; 30\"/>"
    "<twin image=\"first\" position=\"40; 120\" dimensions=\"40; 30\"/></level-button>"
    "<text_choose_level color=\"255; 255; 0\"><position_center_by_x position=\"160; 10\"/>"
    "</text_choose_level>"
    "</campaign></menu>";

// The second level has a text of its own and one for level_action_2, the action with index 2.
// Actions 0 and 1 have no entry and fall back on "The attic".
const char* const texts_xml =
    "<menu><campaign><text_choose_level>Choose</text_choose_level>"
    "<levels><tooltip><objs_left>%value% left</objs_left></tooltip>"
    "<first><tooltip>The hall</tooltip></first>"
    "<second><tooltip>The attic<level_action_2>The attic, last step</level_action_2>"
    "</tooltip></second></levels></campaign></menu>";

// The runner's defaults, but its comics screens are named screens that record their folder.
class MapHost : public game::LevelActionHost {
public:
    // The host keeps references to the caller's vectors, so both must outlive it and whatever map
    // owns it.
    MapHost(game::gui::SessionControllerBase& controller, std::vector<std::string>& shown,
            std::vector<Callback>& finish)
        : LevelActionHost(controller), m_shown(shown), m_finish(finish) {}
    ScreenPtr comics_screen(const std::string& folder, const std::string&,
                            const Callback& finished) override {
        // The finished callback is stored, not run: the action stays in progress until the test
        // calls it, which lets a test look at the map while a level is running. The screen is
        // named after the folder.
        m_shown.push_back(folder);
        m_finish.push_back(finished);
        return boost::make_shared<NamedScreen>(controller().screen_system(), folder);
    }
    bool show_exit_image() override { return false; }

private:
    std::vector<std::string>& m_shown;
    std::vector<Callback>& m_finish;
};

// Each test calls open(), then usually push_map(). Progress that the map should find on its first
// step has to be set between the two.
class CampaignMapTest : public RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        resources.fonts["menu/campaign/text_choose_level/font"] = &font;
        resources.fonts["menu/campaign/tooltip/level_description/StaticText/font"] = &font;
        resources.fonts["menu/campaign/tooltip/objs_left/StaticText/font"] = &font;
    }
    void TearDown() override {
        // The map goes before the base fixture is taken down. It must also go before the members
        // die: shown and finish are declared after it, so they would be destroyed first and leave
        // its host with dangling references.
        map.reset();
        RoomFixture::TearDown();
        game::core::testing_reset_campaign_xml();
    }
    // The session over the campaign file, Ann logged in on a fresh progress.
    void open(const std::string& campaign = campaign_xml(),
              const std::string& common_xml = "<ui/>") {
        make_skins(skin_xml, common_xml, texts_xml, skin_xml);
        dir.write("data/logic/levels/campaign.xml", campaign);
        // The reset stands between writing the file and making the session, so that the session
        // reads this test's campaign and not one kept from an earlier open().
        game::core::testing_reset_campaign_xml();
        system.set_session_controller(boost::make_shared<RoomSessionController>(&system, profiles));
        // make_skins puts the skins in place directly, so the packet that announces them is sent
        // by hand, before a profile is logged in.
        session().game_packet_sender().send_packet(
            game::logic::GameAction(GamePacketType::skin_loaded));
        profiles.add(boost::make_shared<game::core::Profile>("Ann"));
        session().set_current_profile(profiles.find("Ann"));
        system.calculate(0);
    }
    // Valid after open(), which logs the player in; the progress pointer is dereferenced
    // unchecked.
    game::core::CampaignProgressBase& real_progress() { return *player().progress(); }
    // The map pushed and shown, its first step taken.
    CampaignScreen& push_map(bool autostart = false) {
        // The map takes ownership of a new host, but every host writes to the same shown and
        // finish. Neither is cleared here, so their counts run on across the maps of one test.
        map = boost::make_shared<CampaignScreen>(
            &system, autostart, std::make_unique<MapHost>(controller(), shown, finish), &loader);
        controller().push_screen(map);
        // A step of zero seconds lets the pushed map activate and build its buttons without moving
        // any fade forward.
        system.calculate(0);
        return *map;
    }
    // Every action of the level done, as the runner records them.
    void complete(const LevelId& id) {
        game::core::CampaignProgressBase& p = real_progress();
        // The level is made current first, then its actions are recorded in order, and the level
        // itself last. For 0;1 that is actions 0, 1 and 2. The id stays the current level
        // afterwards unless a test clears it.
        p.set_level_curr(id);
        const std::size_t n = session().campaign()->level_actions(id).size();
        for (std::size_t a = 0; a < n; ++a)
            p.on_level_action_complete(id, std::int32_t(a));
        p.on_level_complete(id);
    }
    // The runner's comics screen closes itself and reports.
    void finish_shown() {
        // A failed assertion here returns from this helper alone; the calling test carries on.
        ASSERT_FALSE(finish.empty());
        controller().pop_screen();
        // The callback is copied and taken off the vector before it is called, because running it
        // may start another comics action, which appends to finish and could invalidate a
        // reference into it.
        const auto done = finish.back();
        finish.pop_back();
        done();
        system.calculate(0);
    }
    // Gives each button as "id=chapter;level" in the map's own order, so one comparison covers the
    // number of buttons, their ids and the levels they are bound to.
    std::vector<std::string> buttons() {
        std::vector<std::string> out;
        for (const auto& b : map->level_buttons())
            out.push_back(b->button_id() + "=" + b->level_id().str());
        return out;
    }
    static std::wstring tooltip_line(const LevelButton& button, std::size_t line) {
        // The button hands it out only while hovered.
        const auto tooltip = button.popcap::Control::tooltip();
        // A missing tooltip, content of another type and a line past the end all come back as
        // "(none)", so a test can also assert that a line is absent.
        auto* content =
            tooltip ? dynamic_cast<game::lib::ControlsArray*>(tooltip->content()) : nullptr;
        if (!content || content->controls().size() <= line)
            return L"(none)";
        // The cast is to a reference: a line that is not a StaticText throws std::bad_cast instead
        // of reading as "(none)".
        return dynamic_cast<popcap::StaticText&>(*content->controls()[line]).text();
    }
    // A press and release on the button, as the player clicks it.
    void click(popcap::BasicButton& button) {
        // Deselecting first guarantees a change to selected even if an earlier click left the
        // button selected. The step that follows lets the screens act on the click, so the button
        // may be gone when this returns.
        button.set_selected(false);
        button.set_selected(true);
        system.calculate(0);
    }

    // Registered by address in SetUp, so it has to live as long as the resources are used.
    BlockFont font;
    // Declared before the map, which is given its address, and therefore destroyed after it.
    game::gui::ScreenDataLoader loader;
    // A second owner beside the screen stack. It keeps a closed map alive, so tests can still ask
    // the stack whether it contains that pointer.
    boost::shared_ptr<CampaignScreen> map;
    std::vector<std::string> shown;
    // Holds one callback per comics screen made, the newest at the back.
    std::vector<game::LevelActionHost::Callback> finish;
};

TEST_F(CampaignMapTest, OneFadingButtonPerPlayableLevelWhoseClickStartsTheRunner) {
    open();
    push_map();
    ASSERT_EQ(buttons(), std::vector<std::string>{"first=0;0"});
    LevelButton& first = *map->level_buttons()[0];
    EXPECT_TRUE(first.is_shown());
    EXPECT_EQ(first.alpha(), 0.0f);
    // The fade runs at 255 per second: half a second gives 0.5 * 255 = 127.5, and the tolerance
    // also admits a value rounded to 127 or 128.
    system.calculate(0.5f);
    EXPECT_NEAR(first.alpha(), 127.5f, 0.5f);
    system.calculate(0.5f);
    EXPECT_EQ(first.alpha(), 255.0f) << "fully in after a second";
    EXPECT_EQ(map->background_name(), "ch0");

    // In the single game mode a click does nothing.
    player().set_game_mode(1);
    // The handler is called directly, so the check of the game mode is tested in the map itself,
    // without the button's own click handling in between.
    map->on_level_click(first);
    system.calculate(0);
    EXPECT_TRUE(shown.empty());
    player().set_game_mode(0);
    click(first);
    EXPECT_EQ(shown, std::vector<std::string>{"c00"});
    EXPECT_EQ(real_progress().level_id_curr().str(), "0;0");
    EXPECT_NE(system.top_screen(), map.get()) << "the runner's screen covers the map";

    // The level's last action done: back on the map its button gave way to the level it opened.
    finish_shown();
    system.calculate(0);
    EXPECT_EQ(system.top_screen(), map.get());
    // The buttons are read anew from the map. The reference first must not be used from here on,
    // since its button has been replaced.
    EXPECT_EQ(buttons(), std::vector<std::string>{"second=0;1"});
}

TEST_F(CampaignMapTest, LevelsSharingAButtonIdShowOneButtonBoundToTheFirstThenTheNext) {
    open();
    complete(level_id_from_indices(0, 0));
    complete(level_id_from_indices(0, 1));
    push_map();
    // With chapter 0 done both 1;0 and 1;1 are playable, yet their common id yields a single
    // button, bound to the lower level. Finishing 1;0 rebinds it to 1;1.
    EXPECT_EQ(buttons(), std::vector<std::string>{"twin=1;0"});
    EXPECT_EQ(map->background_name(), "ch1") << "the second chapter's background";
    click(*map->level_buttons()[0]);
    EXPECT_EQ(shown, std::vector<std::string>{"c10"});
    finish_shown();
    EXPECT_EQ(buttons(), std::vector<std::string>{"twin=1;1"});
}

TEST_F(CampaignMapTest, AFinishedCampaignClosesTheMapOnItsFirstStepAndMayShowTheBestResults) {
    // The first case has no campaign_complete node at all and so pins the default, which is to
    // show the results.
    const struct {
        const char* common;
        bool results;
    } cases[] = {
        {"<ui/>", true},
        {"<menu><game><campaign_complete show_best_results_screen=\"false\"/></game></menu>",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.common);
        open(campaign_xml(), c.common);
        for (const auto& id : {level_id_from_indices(0, 0), level_id_from_indices(0, 1),
                               level_id_from_indices(1, 0), level_id_from_indices(1, 1)})
            complete(id);
        push_map();
        system.calculate(0);
        // The fixture still owns the map, so the pointer is valid although the stack has let the
        // map go.
        EXPECT_FALSE(system.contains(map.get()));
        const bool results =
            dynamic_cast<game::gui::BestResultsScreen*>(system.top_screen()) != nullptr;
        EXPECT_EQ(results, c.results);
        // Undoes what open() set up, so that the next case starts afresh: screens first, then the
        // map, the session and the profile, and the skins last. Without remove_at a second "Ann"
        // would join the first.
        system.pop_all_screens();
        system.calculate(0);
        map.reset();
        system.set_session_controller(nullptr);
        profiles.remove_at(0);
        popcap::destroy_skin();
        popcap::destroy_common_skin();
    }
}

TEST_F(CampaignMapTest, TheChaptersAutomaticLevelStartsOnTheFirstActivationOfAMapOnly) {
    open(campaign_xml(" start_level_auto=\"0\""));
    // While the automatic level is playable the level's own "/campaign" button stays hidden.
    push_map();
    // The attribute holds a level index within its chapter, so 0 means 0;0. The level started
    // inside push_map, without a click.
    EXPECT_EQ(shown, std::vector<std::string>{"c00"});
    // The payload is shared between the packet and the test, which reads the answer from it after
    // sending. It starts as true, so the false expected below can come only from a receiver that
    // wrote it.
    auto asked = boost::make_shared<game::logic::GameActionData_Value<bool>>(true);
    session().game_packet_sender().send_packet(
        game::logic::GameAction(GamePacketType::query_campaign_screen_flag, asked));
    EXPECT_FALSE(asked->value);

    // The player leaves the level unfinished; the map's next activation starts nothing.
    controller().pop_screen();
    // Popping the screen without calling its callback leaves the action undone, and clearing the
    // current level leaves nothing in progress to resume. The level is thus still playable, and
    // what holds it back is that this map has already started it once.
    real_progress().set_level_curr(LevelId());
    system.calculate(0);
    ASSERT_EQ(system.top_screen(), map.get());
    EXPECT_EQ(shown.size(), 1u);
    // A new map starts it again.
    system.pop_all_screens();
    system.calculate(0);
    push_map();
    // One start from each map. finish also holds two callbacks now, and finish_shown takes the
    // newest, which belongs to the second map.
    EXPECT_EQ(shown.size(), 2u);

    // Once it is done the button may show again; without a playable level it may not.
    finish_shown();
    asked->value = true;
    session().game_packet_sender().send_packet(
        game::logic::GameAction(GamePacketType::query_campaign_screen_flag, asked));
    EXPECT_TRUE(asked->value);
    // The packet would read true with no answer as well, so the map is asked directly too.
    EXPECT_TRUE(map->may_show_campaign_button());
    for (const auto& id :
         {level_id_from_indices(0, 1), level_id_from_indices(1, 0), level_id_from_indices(1, 1)})
        complete(id);
    EXPECT_FALSE(map->may_show_campaign_button());
    // A packet without the answer's payload is left alone.
    session().game_packet_sender().send_packet(
        game::logic::GameAction(GamePacketType::query_campaign_screen_flag));
}

TEST_F(CampaignMapTest, AContinuedSavedGameStartsTheLevelInProgressAtOnceAndHidesTheMap) {
    open();
    push_map(true);
    EXPECT_TRUE(shown.empty()) << "no level in progress: nothing starts";
    system.pop_all_screens();
    system.calculate(0);

    // Set before the map is made, because the autostart acts during the first step, inside
    // push_map. The flag alone starts nothing, as the first half shows.
    real_progress().set_level_curr(level_id_from_indices(0, 0));
    push_map(true);
    EXPECT_EQ(shown, std::vector<std::string>{"c00"});
    EXPECT_FALSE(map->is_shown()) << "hidden under the level";
    finish_shown();
    EXPECT_EQ(system.top_screen(), map.get());
    EXPECT_TRUE(map->control()->is_visible()) << "its controls back on the return";
}

TEST_F(CampaignMapTest, ATooltipTellsTheLevelsNextStepItsOwnWay) {
    open();
    complete(level_id_from_indices(0, 0));
    push_map();
    ASSERT_EQ(map->level_buttons().size(), 1u);
    // Indexed by the number of actions already done in 0;1: two steps with the level's general
    // text, then the one with a text of its own.
    const std::wstring expected[] = {L"The attic", L"The attic", L"The attic, last step"};
    for (std::size_t step = 0; step < std::size(expected); ++step) {
        SCOPED_TRACE(step);
        map->update_level_buttons();
        // Fetched again on each pass, after the update, because the map may have replaced its
        // buttons.
        const LevelButton& second = *map->level_buttons()[0];
        EXPECT_EQ(tooltip_line(second, 0), expected[step]);
        EXPECT_EQ(tooltip_line(second, 1), L"(none)") << "no saved game, no count";
        click(*map->level_buttons()[0]);
        controller().pop_screen();
        // Copied before the clear, which destroys the stored callbacks. Calling it completes this
        // action, so the next pass sees the following step.
        const auto done = finish.back();
        finish.clear();
        done();
        system.calculate(0);
    }
}

TEST_F(CampaignMapTest, BackOpensTheGameBreakMenuWhoseAnswersCloseContinueOrOpenTheOptions) {
    open();
    push_map();
    const struct {
        std::int32_t answer;
        bool map_stays;
        // Exit comes last because it closes the map that the other answers still need.
        bool options;
    } cases[] = {{game::gui::GameBreakScreen::continue_game, true, false},
                 {game::gui::GameBreakScreen::options, true, true},
                 {game::gui::GameBreakScreen::exit, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        click(map->back_button());
        ASSERT_NE(dynamic_cast<game::gui::GameBreakScreen*>(system.top_screen()), nullptr);
        // The answer is passed to the map's handler directly instead of through a click on the
        // menu's own button.
        map->on_game_break_button(c.answer);
        system.calculate(0);
        EXPECT_EQ(system.contains(map.get()), c.map_stays);
        EXPECT_EQ(dynamic_cast<game::gui::OptionsScreen*>(system.top_screen()) != nullptr,
                  c.options);
        if (c.options) {
            // OK closes them, and so does Esc when they are opened again.
            auto* options = dynamic_cast<game::gui::OptionsScreen*>(system.top_screen());
            click(options->ok_button());
            system.calculate(0);
            EXPECT_EQ(system.top_screen(), map.get());
            click(map->back_button());
            map->on_game_break_button(c.answer);
            system.calculate(0);
            // Looked up again, since the screen of the first opening has been closed and the old
            // pointer must not be used.
            options = dynamic_cast<game::gui::OptionsScreen*>(system.top_screen());
            ASSERT_NE(options, nullptr);
            options->on_back();
            system.calculate(0);
            EXPECT_EQ(system.top_screen(), map.get());
        }
    }
}

TEST_F(CampaignMapTest, WithoutTheCaptionsFontTheMapOpensWithoutTheCaption) {
    open();
    // Taking the font away after open() is early enough, because the caption looks for it when the
    // map is made. The level buttons do not depend on it.
    resources.fonts.erase("menu/campaign/text_choose_level/font");
    push_map();
    EXPECT_TRUE(system.contains(map.get()));
    EXPECT_TRUE(map->caption().text().empty());
    EXPECT_EQ(buttons(), std::vector<std::string>{"first=0;0"});
}

TEST_F(CampaignMapTest, TheDiaryButtonOpensTheDiaryAboveTheMap) {
    open();
    push_map();
    click(map->diary_button());
    EXPECT_NE(dynamic_cast<game::gui::DiaryScreen*>(system.top_screen()), nullptr);
    EXPECT_TRUE(system.contains(map.get()));
}

TEST_F(CampaignMapTest, AWonLevelLoadsTheBackgroundOnAWorkerAndTheMapWaitsForItWhenItGoes) {
    // Both pictures are written before the map opens. Their width of 8 shows that the background
    // came from the file.
    picture("data/gui/backgrounds/ch0.png", 8, 8, 0xFF102030);
    picture("data/gui/backgrounds/ch1.png", 8, 8, 0xFF302010);
    open();
    push_map();
    ASSERT_NE(map->background(), nullptr);
    EXPECT_EQ(map->background()->GetWidth(), 8);
    // The chapter changes while the map is below the level; the won level's packet reloads it.
    complete(level_id_from_indices(0, 0));
    complete(level_id_from_indices(0, 1));
    session().game_packet_sender().send_packet(
        game::logic::GameAction(GamePacketType::level_runner_notice));
    // The load runs on another thread, so the test waits for it before reading the name and the
    // picture; without the wait the result would depend on timing.
    map->join_updaters();
    EXPECT_EQ(map->background_name(), "ch1");
    ASSERT_NE(map->background(), nullptr);

    // Destroyed while workers may still run: the map waits for them (the sanitizers watch).
    for (int i = 0; i < 4; ++i)
        session().game_packet_sender().send_packet(
            game::logic::GameAction(GamePacketType::level_runner_notice));
    system.pop_all_screens();
    system.calculate(0);
    // Four reloads were requested without a join, so the destructor may meet loads that are still
    // under way.
    map.reset();
}

TEST_F(CampaignMapTest, TheMapDrawsItsBackgroundButtonsCaptionAndATooltip) {
    picture("data/gui/backgrounds/ch0.png", 320, 240, 0xFF203040);
    picture("data/gui/buttons/levels/first-normal.png", 40, 30, 0xFFC08020);
    picture("data/gui/buttons/levels/second-normal.png", 40, 30, 0xFF20C080);
    open();
    complete(level_id_from_indices(0, 0));
    // complete() left 0;0 as the current level; clearing it keeps the finished level from counting
    // as one in progress.
    real_progress().set_level_curr(LevelId());
    push_map();
    // A whole second ends the fade at alpha 255. A shorter step would blend the button with the
    // background and change the colour its probe expects.
    system.calculate(1.0f);
    ASSERT_EQ(map->level_buttons().size(), 1u);
    Canvas canvas(320, 240);
    Sexy::Graphics g(&canvas.image);
    map->on_screen_control_draw(&g);
    const auto tooltip = map->level_buttons()[0]->popcap::Control::tooltip();
    ASSERT_NE(tooltip, nullptr);
    // Nothing hovers over the button here, so the tooltip is laid out and drawn by hand, at a
    // fixed place that the last probe relies on.
    tooltip->relayout();
    tooltip->draw_at(&g, 140, 80);
    // The probes compare colour without alpha: the button's 0xFF20C080 is expected as 0x20C080.
    // Point (60, 50) lies inside the rectangle of "first", so seeing the background there proves
    // that the finished level drew no button. Caption yellow at x 137, left of the centre at 160,
    // shows that the text does not start at 160.
    const struct {
        int x, y;
        std::uint32_t rgb;
        const char* what;
    } probes[] = {
        {5, 100, 0x203040, "the chapter's background"},
        {150, 50, 0x20C080, "the level's button"},
        {60, 50, 0x203040, "no button for the finished level"},
        {137, 12, 0xFFFF00, "the caption centred at x 160"},
        {141, 82, 0x000000, "the tooltip's description"},
    };
    for (const auto& p : probes)
        EXPECT_EQ(canvas.at(p.x, p.y), p.rgb) << p.what;
    // Copies all 320 * 240 = 76800 pixels for the comparison with the stored picture, which covers
    // what the five probes do not touch.
    std::vector<std::uint32_t> pixels(canvas.image.GetBits(), canvas.image.GetBits() + 320 * 240);
    expect_picture_as_stored(pixels, 320, 240, "draw/frontend/campaign_map.png",
                             "campaign_map.png");
}

} // namespace
} // namespace tarvo::test
