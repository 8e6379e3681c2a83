#pragma once
// A task list panel on the fake desktop over a level's game with a by-title list, skins written
// by the test (the panel's node, its common-skin node and the titles) and a font of fixed
// metrics ("Grid": 10 pixels a character, lines 12 high).
#include "Gui/hud/TaskElementInterface.h"
#include "Gui/hud/TaskListInterface.h"
#include "base/config/ConfigValues.h"
#include "logic/game/Game.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskElementManagerBase.h"
#include "logic/tasks/TaskElementStatsBase.h"
#include "logic/tasks/TaskListTitles.h"
#include "tests/gui_hud/FakeHudDesktop.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/GridFont.h"
#include "tests/support/SpotSkin.h"

#include <boost/make_shared.hpp>

#include <memory>
#include <string>
#include <vector>

namespace tarvo::game::gui::test {

constexpr const char* panel_path = "menu/game/interface/tasks_list";

// The panel's language-skin node: its attributes, then its children.
inline std::string panel_skin(const std::string& layout, const std::string& attrs = "",
                              const std::string& children = "") {
    return "<?xml version=\"1.0\"?><menu><game><interface><tasks_list "
           "appear_alpha_speed=\"255\" text_elements_color=\"200;100;50\" " +
           attrs +
           "><elements_font id=\"Grid\"/><title_font id=\"Grid\"/>"
           "<joining acceleration=\"2000\" speed_max=\"400\" back_acceleration=\"2000\"/>"
           "<task_list_common_params " +
           layout + "/>" + children + "</tasks_list></interface></game></menu>";
}

// The common skin: the contour, the click hint switch and what the test adds under the panel.
inline std::string panel_common_skin(const std::string& children = "", bool tip_on_click = true) {
    return std::string("<?xml version=\"1.0\"?><menu><game tip_if_click_on_task_element=\"") +
           (tip_on_click ? "true" : "false") +
           "\"><interface><tasks_list><contour_params color=\"255;0;0\" width=\"2\" "
           "alpha0=\"255\" alpha1=\"0\"/>" +
           children + "</tasks_list></interface></game></menu>";
}

inline std::string titles(const std::string& extra = "") {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><menu><objs>"
           "<a>Aaaa</a><b>Bbbb</b><c>Cccc</c><d>Dddd</d><e>Eeee</e>"
           "<long>Aaaa bbbb cccc</long></objs>" +
           extra + "</menu>";
}

class TaskPanelTest : public tarvo::test::SpotSkin {
protected:
    void SetUp() override { resources.fonts["Grid"] = &font; }
    void TearDown() override {
        panel.reset();
        set_switch("debug/@task_list_elements_titles_editing", false);
        popcap::app_config_values().set("data/@objects_images_folder",
                                        std::string("data\\Gui\\Objects"));
        SpotSkin::TearDown();
    }

    static void set_switch(const std::string& key, bool on) {
        popcap::app_config_values().set(key, on);
        popcap::app_config_values().sync_values();
    }

    // Skins first, then the game with a list of by-title elements (title keys under
    // "menu/objs/"), all of them shown, then the panel.
    void make(const std::string& skin_xml, const std::vector<std::string>& keys,
              const std::string& common_xml = panel_common_skin(),
              const std::string& texts = titles()) {
        list = boost::make_shared<logic::TaskListTitles>();
        for (const std::string& key : keys) {
            auto element = boost::make_shared<logic::TaskElementObjByTitle>();
            element->title_key = key;
            list->add_element(element);
        }
        make_with(list, std::int32_t(keys.size()), skin_xml, common_xml, texts);
    }
    // The same over a list of another kind.
    void make_with(const boost::shared_ptr<logic::TaskList>& shown, std::int32_t capacity,
                   const std::string& skin_xml, const std::string& common_xml = panel_common_skin(),
                   const std::string& texts = titles()) {
        make_skins(skin_xml, common_xml, texts);
        shown->set_output_group_0_capacity(capacity);
        desktop.attach(game);
        game.set_task_list(shown, false);
        panel = std::make_unique<TaskListInterface>(&desktop, panel_path);
    }

    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i)
            panel->update(dt);
    }
    TaskElementInterface* box(int index) { return panel->find_element(index); }
    logic::TaskElementManagerPtr manager(int index) { return list->element_manager(index); }
    logic::TaskElementStatsPtr stats(int index) {
        return game.task_element_progress(list->element(std::size_t(index)).get()).second;
    }

    apptest::TestApp app;
    tarvo::test::GridFont font;
    // Before the game, whose objects still send while they go.
    FakeHudDesktop desktop;
    logic::Game game{logic::ObjsDataManager()};
    boost::shared_ptr<logic::TaskListTitles> list;
    std::unique_ptr<TaskListInterface> panel;
};

} // namespace tarvo::game::gui::test
