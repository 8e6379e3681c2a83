#pragma once
// The demo level with the demo's own skins, and the level lessons under test on a lessons
// manager of their own over the level's desktop, attached before the level starts.
#include "Core/CampaignPlayer.h"
#include "Gui/game/lessons/TutorLessonsIndicators.h"
#include "Gui/game/lessons/TutorLessonsTasks.h"
#include "Gui/hud/Interface.h"
#include "Gui/hud/TaskElementInterface.h"
#include "Gui/hud/TaskListInterface.h"
#include "Gui/tutor/TutorLessonsManager.h"
#include "Gui/tutor/TutorTooltip.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/PresentationData.h"
#include "logic/scene/CompoundObj.h"
#include "logic/scene/GameInventory.h"
#include "logic/scene/ObjQueries.h"
#include "logic/tasks/ConditionsStats.h"
#include "logic/tasks/TaskElementBase.h"
#include "popcap/gui/StaticText.h"
#include "tests/support/HudFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace tarvo::test {

using game::TutorTooltips;
using game::gui::TutorLessonsManager;

// The level's desktop as the host of the lessons under test.
class LessonsHost : public game::gui::TutorHost {
public:
    game::gui::TutorLessonList create_tutor_lessons(TutorLessonsManager&) override {
        return lessons;
    }
    screens::Screen* tutor_lessons_screen() override { return screen; }
    popcap::Control* tutor_control() override { return desktop; }
    float tutor_host_time() override { return desktop->game_time(); }
    void pause_tutor_game() override { desktop->pause(); }
    void resume_tutor_game() override { desktop->resume(); }
    bool tutor_player_has_control() override { return desktop->player_has_control(); }
    game::logic::Game* tutor_game() override { return &desktop->game(); }
    GameDesktop* tutor_desktop() override { return desktop; }
    game::gui::Lighting* tutor_lighting() override { return &desktop->lighting(); }

    GameDesktop* desktop = nullptr;
    screens::Screen* screen = nullptr;
    game::gui::TutorLessonList lessons;
};

class TutorLessonsFixture : public HudFixture {
protected:
    void TearDown() override {
        manager.reset();
        HudFixture::TearDown();
    }

    // The demo level of the file with the lessons attached before it starts (they hear its
    // first packets), then played for the frames.
    GameDesktop& start(const std::string& file, const game::gui::TutorLessonList& lessons,
                       int frames = 100,
                       const std::function<void(GameDesktop&)>& before_start = {}) {
        auto info = boost::make_shared<game::gui::LevelLaunchData>(
            game::core::LevelActionID{game::core::level_id_from_indices(0, 0), 0}, file);
        data = boost::make_shared<game::gui::GameScreenData>(system.get(), info);
        data->load();
        screen = boost::make_shared<game::gui::BasicScreen>(system.get(), "");
        system->session_controller()->push_screen(screen);
        system->calculate(0.032f);
        desktop = std::make_unique<GameDesktop>(screen->control(), *data);
        app.mWidth = W;
        app.mHeight = H;
        desktop->set_dimensions(math::Dimensions2<int>(W, H));
        host.desktop = desktop.get();
        host.screen = screen.get();
        host.lessons = lessons;
        manager = std::make_unique<TutorLessonsManager>(system->session_controller().get(), &host);
        if (before_start)
            before_start(*desktop);
        os::srand(77);
        desktop->start_level(*data);
        for (int i = 0; i < frames; ++i)
            desktop->calculate();
        return *desktop;
    }
    game::core::CampaignPlayer& player() { return *session().current_player(); }
    void send(const game::logic::GameAction& packet) {
        session().game_packet_sender().send_packet(packet);
    }
    // What a pointer tooltip at the target would be: where it stands.
    static math::Point2<int> pointer_position(const TutorTooltips& shown,
                                              const math::Point2<int>& target) {
        EXPECT_EQ(shown.size(), 1u);
        if (shown.empty())
            return {};
        const auto reference = game::gui::make_pointer_tooltip(
            shown[0]->text().text(), target, game::gui::TutorRegion(), game::gui::close_self);
        return reference->position();
    }
    // The demo's common skin with a part of its text cut out, read in place of the demo's.
    void use_common_skin_without(const std::string& part) {
        std::ifstream in(*demo / "Data/common_skin.xml", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const std::size_t at = text.find(part);
        ASSERT_NE(at, std::string::npos) << part;
        text.erase(at, part.size());
        const std::string file = skins / "common_skin.xml";
        std::ofstream(file, std::ios::binary) << text;
        popcap::destroy_common_skin();
        popcap::set_common_skin_file_path(file);
        ASSERT_NE(popcap::create_common_skin(&demo_resources), nullptr);
    }

    LessonsHost host;
    std::unique_ptr<TutorLessonsManager> manager;
    test::TempFolder skins{"tarvo-lesson-skins"};
};

} // namespace tarvo::test
