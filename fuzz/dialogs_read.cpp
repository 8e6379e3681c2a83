// Arbitrary dialogs files ("dialogs.xml" in the levels folder) through the game's one dialog
// catalogue, as a level's dialog asks for its sub-quest: nothing may crash or leak, whatever the
// file holds, and every sub-quest found names its dialog's text key. The seed is the demo's file.
#include "fuzz/FuzzFiles.h"

#include "Gui/story/DialogCatalogue.h"
#include "base/config/ConfigValues.h"

#include <cstdlib>
#include <exception>
#include <string>

namespace {

const std::string& levels_folder() {
    static const std::string dir = [] {
        const std::string made = tarvo::fuzz::make_scratch_folder("levels");
        tarvo::popcap::app_config_values().set("levels/@dir", made);
        return made;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tarvo::fuzz::write_file(levels_folder() + "/dialogs.xml", data, size);
    tarvo::game::gui::reset_dialog_catalogue_for_tests();
    for (const char* id : {"demo_intro", "demo_scenario", "", "q"}) {
        tarvo::popcap::quests::SubQuest* sub = tarvo::game::gui::dialog_sub_quest(id);
        if (sub && tarvo::game::gui::dialog_text_key(*sub).rfind("menu/dialogs/quests/", 0) != 0)
            std::abort();
    }
    tarvo::game::gui::reset_dialog_catalogue_for_tests();
    return 0;
}
