#pragma once
// A tutor over a headless screen stack: a session with one logged-in profile (whose campaign
// player keeps the lesson records), a host screen on the stack and a host whose clock, pause
// count and lessons the test sets. Lessons of the test's own show tooltips it hands them.
#include "Core/CampaignPlayer.h"
#include "Core/Profile.h"
#include "Core/ProfilesManager.h"
#include "Core/Session.h"
#include "Gui/screens/BasicScreen.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "Gui/tutor/EmptyScreen.h"
#include "Gui/tutor/TutorLesson.h"
#include "Gui/tutor/TutorLessonsManager.h"
#include "Gui/tutor/TutorTooltip.h"
#include "base/config/ConfigValues.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "tests/support/SpotSkin.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace tarvo::test {

// A controller holding the run's session over the test's profiles.
class TutorSessionController : public game::gui::SessionControllerBase {
public:
    TutorSessionController(game::gui::ScreenSystem* system, game::core::ProfilesManager& profiles)
        : SessionControllerBase(system, nullptr), session(profiles) {
        set_session(&session);
    }
    ~TutorSessionController() override {
        drop_screens();
        set_session(nullptr);
    }
    game::core::SingleSession session;
};

// The host's side as the test drives it.
class FakeTutorHost : public game::gui::TutorHost {
public:
    game::gui::TutorLessonList create_tutor_lessons(game::gui::TutorLessonsManager&) override {
        return lessons;
    }
    screens::Screen* tutor_lessons_screen() override { return screen; }
    popcap::Control* tutor_control() override { return control; }
    float tutor_host_time() override { return time; }
    void pause_tutor_game() override { ++pauses; }
    void resume_tutor_game() override { --pauses; }

    game::gui::TutorLessonList lessons;
    screens::Screen* screen = nullptr;
    popcap::Control* control = nullptr;
    float time = 0;
    int pauses = 0;
};

// Shows one tooltip of the given text each time it is asked, while `due`.
class ShowingLesson : public game::TutorLesson {
public:
    explicit ShowingLesson(std::int32_t id, std::wstring text = L"Look here")
        : TutorLesson(id), text(std::move(text)) {}
    bool is_ready() override { return ready; }
    game::TutorTooltips collect_regions() override {
        ++collected;
        if (!due)
            return {};
        if (make)
            return make();
        return {game::gui::make_tooltip("menu/tutor/tooltip", text, game::gui::close_self)};
    }
    using TutorLesson::read_required_float;

    std::wstring text;
    // Tooltips of the test's own in place of the one text tooltip.
    std::function<game::TutorTooltips()> make;
    bool due = true;
    bool ready = true;
    int collected = 0;
};

class TutorFixture : public SpotSkin {
protected:
    // Both frames with the paddings left 4, top 3, right 6, bottom 5.
    static constexpr const char* tutor_common_skin =
        "<menu><tutor teach_time_interval_min=\"10\">"
        "<tooltip><padding left=\"4\" top=\"3\" right=\"6\" bottom=\"5\"/></tooltip>"
        "<tooltip_with_pointer><padding left=\"4\" top=\"3\" right=\"6\" bottom=\"5\"/>"
        "</tooltip_with_pointer></tutor></menu>";

    void SetUp() override {
        // The configured values (the screen's size, the tutor's switch) at their defaults.
        popcap::app_config_values().sync_values();
        make_tutor_skins(tutor_common_skin);
        system.set_session_controller(
            boost::make_shared<TutorSessionController>(&system, profiles));
        profiles.add(boost::make_shared<game::core::Profile>("Ann"));
        session().set_current_profile(profiles.find("Ann"));
        host_screen = boost::make_shared<game::gui::BasicScreen>(&system, "");
        controller().push_screen(host_screen);
        system.calculate(0);
        host.screen = host_screen.get();
        host.control = host_screen->control();
    }
    void TearDown() override {
        manager.reset();
        system.pop_all_screens();
        system.calculate(0);
        host_screen.reset();
        system.set_session_controller(nullptr);
        popcap::app_config_values().set("debug/@tutor_disable", false);
        popcap::app_config_values().sync_values();
        SpotSkin::TearDown();
    }
    // The common skin as given, the tooltip frames with fixed paddings and a fixed font.
    void make_tutor_skins(const std::string& common_xml) {
        make_skins("<ui/>", common_xml, "<ui/>",
                   "<menu><tutor><tooltip><ok dimensions=\"40; 16\"/></tooltip></tutor></menu>");
        resources.fonts["menu/tutor/tooltip/font"] = &font;
        resources.fonts["menu/tutor/tooltip_with_pointer/font"] = &font;
    }

    boost::shared_ptr<ShowingLesson> add_lesson(std::int32_t id, float delay = -1) {
        auto lesson = boost::make_shared<ShowingLesson>(id);
        if (delay >= 0)
            lesson->set_delay(delay);
        host.lessons.push_back(lesson);
        return lesson;
    }
    game::gui::TutorLessonsManager& make_manager() {
        manager = std::make_unique<game::gui::TutorLessonsManager>(&controller(), &host);
        return *manager;
    }
    // One frame: the stack applies its commands and calculates, then the host's tutor runs.
    void frame() {
        system.calculate(0.016f);
        manager->update();
    }
    game::gui::EmptyScreen* overlay() {
        return dynamic_cast<game::gui::EmptyScreen*>(system.top_screen());
    }
    // Every tooltip of the shown overlay closes; it pops on its next frame.
    void close_overlay() {
        // The overlay's push is applied first.
        system.calculate(0.016f);
        ASSERT_TRUE(overlay());
        for (const auto& tooltip : overlay()->regions())
            tooltip->close();
        frame();
    }

    game::gui::SessionControllerBase& controller() { return *system.session_controller(); }
    game::core::Session& session() { return *controller().session(); }
    game::core::CampaignPlayer& player() { return *session().current_player(); }

    FixedFont font{1, 10};
    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    game::core::ProfilesManager profiles;
    game::gui::ScreenSystem system{&widgets, &app, nullptr, nullptr};
    boost::shared_ptr<game::gui::BasicScreen> host_screen;
    FakeTutorHost host;
    std::unique_ptr<game::gui::TutorLessonsManager> manager;
};

} // namespace tarvo::test
