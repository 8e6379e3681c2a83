#pragma once
// The mini-game screen and the trophy room with their tutors over a headless screen stack: a
// session with one logged-in profile (whose campaign player keeps the lesson records), the
// mini-game lessons installed, a stand-in game of any type, and the lesson texts in the
// language skin.
#include "Core/CampaignPlayer.h"
#include "Core/Profile.h"
#include "Core/ProfilesManager.h"
#include "Core/Session.h"
#include "Gui/minigame/MiniGameScreen.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "Gui/tutor/EmptyScreen.h"
#include "Gui/tutor/TutorTooltip.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "minigames/Lessons/MiniGameLessons.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/gui/StaticText.h"
#include "tests/support/SpotSkin.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo::test {

class MiniGameSessionController : public game::gui::SessionControllerBase {
public:
    MiniGameSessionController(game::gui::ScreenSystem* system,
                              game::core::ProfilesManager& profiles)
        : SessionControllerBase(system, nullptr), session(profiles) {
        set_session(&session);
    }
    ~MiniGameSessionController() override {
        drop_screens();
        set_session(nullptr);
    }
    game::core::SingleSession session;
};

// A game that does nothing but be complete when told.
class StandInGame : public game::lib::MiniGameBase {
public:
    void create(const boost::shared_ptr<game::lib::MiniGameSettingsBase>&,
                const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>&) override {}
    void draw(Sexy::Graphics&) override {}
    bool is_complete() const override { return complete; }
    bool complete = false;
};

class MiniGameTutorFixture : public SpotSkin {
protected:
    void SetUp() override {
        make_skins(skin_file(),
                   "<menu><tutor teach_time_interval_min=\"10\">"
                   "<tooltip><padding left=\"4\" top=\"3\" right=\"6\" bottom=\"5\"/></tooltip>"
                   "<tooltip_with_pointer><padding left=\"4\" top=\"3\" right=\"6\" "
                   "bottom=\"5\"/></tooltip_with_pointer></tutor></menu>",
                   "<menu><tutor><ririvir>Take groups of three</ririvir>"
                   "<gears>Turn the gears</gears><walk>Lead the hero</walk>"
                   "<restore_places>Put things back</restore_places>"
                   "<TutorLesson_PipeTest>The test shows the water</TutorLesson_PipeTest>"
                   "<TutorLesson_TrophyRoom>Spend your coins here</TutorLesson_TrophyRoom>"
                   "<TutorLesson_RadioTransmitting><text>Key this text</text>"
                   "<alphabet>The letters in dots and dashes</alphabet>"
                   "<switch>Press the switch</switch></TutorLesson_RadioTransmitting>"
                   "</tutor><Tutor><TutorLesson_PickLock_foul>The pick broke</"
                   "TutorLesson_PickLock_foul></Tutor></menu>",
                   "<menu><tutor><tooltip><ok dimensions=\"40; 16\"/></tooltip></tutor></menu>");
        resources.fonts["menu/tutor/tooltip/font"] = &font;
        resources.fonts["menu/tutor/tooltip_with_pointer/font"] = &font;
        system.set_session_controller(
            boost::make_shared<MiniGameSessionController>(&system, profiles));
        profiles.add(boost::make_shared<game::core::Profile>("Ann"));
        session().set_current_profile(profiles.find("Ann"));
        game::install_mini_game_lessons();
        for (int type = 0; type < 96; ++type)
            session().game_packet_sender().connect(
                type, [this](const game::logic::GameAction& p) { packets.push_back(p.type); });
    }
    void TearDown() override {
        system.pop_all_screens();
        system.calculate(0);
        screen.reset();
        system.set_session_controller(nullptr);
        game::gui::MiniGameScreen::set_lessons_factory({});
        SpotSkin::TearDown();
    }

    // The language skin's file.
    virtual std::string skin_file() const { return "<ui/>"; }

    // A mini-game screen on top hosting the game as that type.
    template <class Game = StandInGame>
    Game& host(std::int32_t type, boost::shared_ptr<Game> game = boost::make_shared<Game>()) {
        screen = boost::make_shared<game::gui::MiniGameScreen>(&system);
        screen->control()->set_dimensions(math::Dimensions2<int>(1024, 768));
        controller().push_screen(screen);
        system.calculate(0);
        settings = boost::make_shared<game::lib::MiniGameSettingsBase>();
        screen->host(type, game, settings);
        return *game;
    }
    // One step of the stack: the screens' calculation with the tutor's update, then the
    // screen commands it queued applied.
    void frame(float dt = 0.5f) {
        system.calculate(dt);
        system.calculate(0);
    }
    // The frames for that much time, one second each.
    void play(float seconds) {
        for (; seconds > 0; seconds -= 1)
            frame(seconds < 1 ? seconds : 1.0f);
    }
    game::gui::EmptyScreen* overlay() {
        return dynamic_cast<game::gui::EmptyScreen*>(system.top_screen());
    }
    // The text of the overlay's first tooltip; empty without an overlay.
    std::wstring shown() {
        game::gui::EmptyScreen* top = overlay();
        if (!top || top->regions().empty())
            return std::wstring();
        auto* tooltip = dynamic_cast<game::gui::TutorTooltip*>(top->regions().front().get());
        return tooltip ? tooltip->text().text() : std::wstring();
    }
    // Every tooltip of the shown overlay closes, as its OK does; the overlay goes.
    void close_overlay() {
        ASSERT_TRUE(overlay());
        for (const auto& tooltip : overlay()->regions())
            tooltip->close();
        frame(0);
        ASSERT_FALSE(overlay());
    }
    void send(int type) {
        session().game_packet_sender().send_packet(game::logic::GameAction(type));
    }
    int count(int type) const { return int(std::count(packets.begin(), packets.end(), type)); }

    game::gui::SessionControllerBase& controller() { return *system.session_controller(); }
    game::core::Session& session() { return *controller().session(); }
    game::core::CampaignPlayer& player() { return *session().current_player(); }

    FixedFont font{1, 10};
    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    game::core::ProfilesManager profiles;
    game::gui::ScreenSystem system{&widgets, &app, nullptr, nullptr};
    boost::shared_ptr<game::gui::MiniGameScreen> screen;
    boost::shared_ptr<game::lib::MiniGameSettingsBase> settings;
    std::vector<int> packets;
};

} // namespace tarvo::test
