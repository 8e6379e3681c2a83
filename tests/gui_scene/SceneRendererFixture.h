#pragma once
// A scene desktop of its own for renderer tests: a level's game, its renderer list and bus, the
// game clock and the mouse set by hand, over the skins of a temporary folder, with the run's log
// written to a file the test can read.
#include "Core/ObjImagesCache.h"
#include "Gui/render/GameInterface.h"
#include "Gui/render/RendererList.h"
#include "Gui/scene/SceneDesktop.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/game/GamePacketSender.h"
#include "logic/objects/ObjsDataManager.h"
#include "popcap/Control.h"
#include "tests/support/SpotSkin.h"
#include "tests/support/TempFolder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tarvo::test {

class SceneOfTest : public popcap::Control, public game::gui::SceneDesktop {
public:
    SceneOfTest() { set_dimensions(math::Dimensions2<int>(800, 600)); }
    game::logic::Game* scene_game() override { return &game; }
    boost::shared_ptr<game::logic::ObjsDataManager> scene_objs_data_manager() override {
        return objs;
    }
    boost::shared_ptr<game::gui::GameInterface> scene_game_interface() override {
        return boost::make_shared<game::gui::GameInterfaceDummy>();
    }
    void add_renderer(const boost::shared_ptr<game::gui::BasicGameRenderer>& r) override {
        renderers.add(r);
    }
    boost::shared_ptr<game::gui::BasicGameRenderer>
    renderer_of(const game::logic::MaterialObj* obj) override {
        return renderers.find_renderer(obj);
    }
    game::core::ObjImagesCache& obj_images_cache() override { return images; }
    math::Point2<float> scene_mouse_position() override { return mouse; }
    float scene_game_time() override { return time; }
    game::logic::GamePacketSender* scene_packet_sender() override { return &sender; }

    game::logic::GamePacketSender sender;
    boost::shared_ptr<game::logic::ObjsDataManager> objs =
        boost::make_shared<game::logic::ObjsDataManager>();
    // Over the same catalogue.
    game::logic::Game game{*objs};
    game::gui::RendererList renderers;
    game::core::ObjImagesCache images;
    math::Point2<float> mouse;
    float time = 0;
};

// Records the hints and the not-ready tooltips renderers ask of their desktop.
class HintRecordingScene : public SceneOfTest {
public:
    void scene_show_tip(const boost::shared_ptr<game::logic::MaterialObj>& obj) override {
        hinted.push_back(obj.get());
    }
    void scene_show_tip_not_available() override { ++not_available; }

    std::vector<game::logic::MaterialObj*> hinted;
    int not_available = 0;
};

class SceneRendererFixture : public SpotSkin {
protected:
    void SetUp() override {
        logs.write("run.log.ini", "[!] =* [*] e=* w=* i=*\n");
        testing_reset_log(logs / "run.log.ini", logs / "run.log");
    }
    void TearDown() override {
        testing_reset_log("", "");
        SpotSkin::TearDown();
    }
    std::string log_text() const {
        return std::filesystem::exists(logs / "run.log") ? logs.read("run.log") : "";
    }

    TempFolder logs{"tarvo-scene-log"};
};

} // namespace tarvo::test
