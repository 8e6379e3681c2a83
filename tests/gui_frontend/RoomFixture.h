#pragma once
// The front end's rooms over a headless screen stack: a session with one logged-in profile
// whose campaign player has a progress of the test's own (its chapter, its active levels and
// its coins), a campaign of the test's levels, skins the test gives and pictures written into
// the temporary folder, which is the current folder meanwhile.
#include "Core/CampaignBase.h"
#include "Core/CampaignPlayer.h"
#include "Core/CampaignProgressBase.h"
#include "Core/ChapterDescriptor.h"
#include "Core/Profile.h"
#include "Core/ProfilesManager.h"
#include "Core/Session.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "base/config/ConfigValues.h"
#include "platform/os/Folders.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "tests/support/BlockFont.h"
#include "tests/support/SpotSkin.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tarvo::test {

class RoomSessionController : public game::gui::SessionControllerBase {
public:
    RoomSessionController(game::gui::ScreenSystem* system, game::core::ProfilesManager& profiles)
        : SessionControllerBase(system, nullptr), session(profiles) {
        set_session(&session);
    }
    ~RoomSessionController() override {
        drop_screens();
        set_session(nullptr);
    }
    game::core::SingleSession session;
};

class FakeProgress : public game::core::CampaignProgressBase {
public:
    FakeProgress() { chapter.index = 0; }
    const game::core::ChapterDescriptor* chapter_curr() override {
        return has_chapter ? &chapter : nullptr;
    }
    std::vector<game::core::LevelId> levels_active() override { return active; }
    game::core::LevelInfo& level_info(const game::core::LevelId& id) override {
        return info[id.str()];
    }
    bool is_campaign_kind() const override { return true; }
    void clear_levels_info() override { info.clear(); }

    bool has_chapter = true;
    game::core::ChapterGraphDescriptor chapter;
    std::vector<game::core::LevelId> active;
    std::map<std::string, game::core::LevelInfo> info;
};

// The test's levels of one chapter, without actions.
class FakeCampaign : public game::core::CampaignBase {
public:
    FakeCampaign() : CampaignBase(0) {}
    std::vector<game::core::LevelId> all_level_ids() const override { return levels; }
    const game::core::LevelActions& level_actions(const game::core::LevelId&) const override {
        return game::core::empty_level_actions();
    }
    std::int32_t chapter_index(const game::core::LevelId&) const override { return 0; }
    std::unique_ptr<game::core::CampaignProgressBase> new_progress() const override {
        return std::make_unique<FakeProgress>();
    }
    std::vector<game::core::LevelId> levels;
};

class RoomFixture : public SpotSkin {
protected:
    void SetUp() override {
        // The room's lesson would cover the room.
        set_config("debug/@tutor_disable", "true");
        old_cwd = os::current_directory();
        os::set_current_directory(dir.path());
    }
    void TearDown() override {
        system.pop_all_screens();
        system.calculate(0);
        system.set_session_controller(nullptr);
        os::set_current_directory(old_cwd);
        set_config("debug/@tutor_disable", "false");
        SpotSkin::TearDown();
    }
    // The skins, then the session with Ann logged in and her progress made the test's.
    void start(const std::string& skin_xml, const std::string& common_xml,
               const std::string& texts_xml = "<ui/>") {
        make_skins(skin_xml, common_xml, texts_xml);
        system.set_session_controller(boost::make_shared<RoomSessionController>(&system, profiles));
        profiles.add(boost::make_shared<game::core::Profile>("Ann"));
        session().set_current_profile(profiles.find("Ann"));
        dir.write("data/logic/levels/campaign.xml", "<campaign num_fouls_for_level=\"3\"/>");
        campaign_of_test = std::make_unique<FakeCampaign>();
        progress = boost::make_shared<FakeProgress>();
        player().set_progress(progress);
        player().init_campaign(campaign_of_test.get());
        system.calculate(0);
    }
    // A flat picture under the current folder, name with its extension.
    void picture(const std::string& name, int w, int h, std::uint32_t argb) {
        std::vector<std::uint32_t> pixels(std::size_t(w * h), argb);
        std::filesystem::create_directories(std::filesystem::path(dir / name).parent_path());
        ImageLib::Image image(w, h, pixels.data());
        ASSERT_TRUE(ImageLib::WritePNGImage(dir / name, &image));
    }
    void set_coins(int coins) {
        progress->dec_score(progress->score(game::logic::score_kind_money),
                            game::core::score_event_trophy_bought);
        progress->inc_score(coins, game::core::score_event_level_complete);
    }
    static void set_config(const std::string& key, const std::string& value) {
        popcap::app_config_values().set(key, value);
        popcap::app_config_values().sync_values();
    }

    game::gui::SessionControllerBase& controller() { return *system.session_controller(); }
    game::core::Session& session() { return *controller().session(); }
    game::core::CampaignPlayer& player() { return *session().current_player(); }
    FakeCampaign& campaign() { return *campaign_of_test; }

    // The profiles and results go to a per-user folder of the test's own.
    TempHome home{"home", "tarvo-room"};
    std::string old_cwd;
    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    game::core::ProfilesManager profiles;
    game::gui::ScreenSystem system{&widgets, &app, nullptr, nullptr};
    std::unique_ptr<FakeCampaign> campaign_of_test;
    boost::shared_ptr<FakeProgress> progress;
};

// A memory picture to draw into, and its pixels.
struct Canvas {
    Canvas(int w, int h) : width(w) { image.Create(w, h); }
    std::uint32_t at(int x, int y) { return image.GetBits()[y * width + x] & 0xFFFFFFu; }
    int width;
    Sexy::MemoryImage image;
};

} // namespace tarvo::test
