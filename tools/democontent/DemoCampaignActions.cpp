/*
 * Turns the first campaign level's single game action into a chain of six and prepares the
 * backdrop for its dialog. The level's three files are copied first and the campaign is edited
 * last, so a failed copy leaves the campaign as it was.
 */
#include "tools/democontent/DemoCampaignActions.h"

#include "tools/democontent/DemoWriter.h"

#include <string>

namespace {

// Has to match the campaign's line exactly, indentation and newline included. The quote right
// after demo keeps fname="demo_keys" from matching.
const char* const game_only = "      <action0 type=\"game\" fname=\"demo\"/>\n";

const char* const actions =
    "      <!-- The level's story, one action after another: a hurried close of a story\n"
    "           screen skips the story actions after it up to the next game or mini-game. -->\n"
    "      <action0 type=\"dialog\" id=\"demo_intro\" background_level=\"demo\"/>\n"
    "      <action1 type=\"scenario_action\" id=\"demo_scenario\"\n"
    "        image=\"data/Gui/LevelsActions/Scenario/demo_scenario\"/>\n"
    "      <action2 type=\"comics\" images_folder=\"data/Gui/Comics/demo\"\n"
    "        fragments_skin_path=\"menu/comics/demo\"/>\n"
    "      <action3 type=\"animation_a3d\" id=\"demo\"/>\n"
    "      <action4 type=\"game\" fname=\"demo\"/>\n"
    "      <action5 type=\"mini_game\" mini_game_type=\"puzzle_rotation\" id=\"demo/rotation\"/>\n";

} // namespace

bool write_demo_campaign_actions(const std::string& root) {
    // The dialog's backdrop is the demo level as it stands, under "dialogs", but for the
    // level's own start dialog: a backdrop that posted it would play it over the action's.
    for (const char* part : {".xml", "_objs.xml", ".dat"}) {
        std::string bytes;
        if (!read_demo_file(root + "/Data/Logic/Levels/demo" + part, bytes))
            return false;
        // The leading space goes with the attribute, so no double space stays behind. A level file
        // without the attribute is copied unchanged.
        const std::string start_dialog = " start_dialog_id=\"demo_start\"";
        const std::size_t at = bytes.find(start_dialog);
        if (std::string(part) == ".xml" && at != std::string::npos)
            bytes.erase(at, start_dialog.size());
        if (!write_demo_file(root, std::string("Data/Logic/Levels/dialogs/demo") + part, bytes))
            return false;
    }
    return replace_in_demo_file(root, "Data/Logic/Levels/campaign.xml", game_only, actions);
}
