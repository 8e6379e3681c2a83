// The demo campaign: a graph of the demo levels in two chapters (the second holds the chests of
// mini-games), three fouls a level and two score groups. Each chapter names its land on the
// campaign map ("Data/Gui/backgrounds/" + background) and the animation that plays over it.
// Repeated items are numbered elements (chapter0, level0, action0, ...)
// whose lists end at the first missing number; every value is an attribute. A level's game
// action names its level file relative to the levels folder, without the extension.
#include "tools/democontent/DemoCampaign.h"

#include "tools/democontent/DemoWriter.h"

namespace {

const char* const campaign_xml =
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
    "<!-- Coins for a taken object: 5 to 10 in score group 0, 10 to 20 in group 1. -->\n"
    "<campaign\n"
    "  type=\"graph\"\n"
    "  num_fouls_for_level=\"3\"\n"
    "  score_group_0=\"5;10\"\n"
    "  score_group_1=\"10;20\">\n"
    "  <!-- A level opens when every level of its chapter listed in its level_for_activation_N\n"
    "       is complete; the next chapter opens when this one has no open level left. -->\n"
    "  <chapter0 background=\"chapter0\"\n"
    "    animation_3d_path=\"data/Gui/Campaign/chapter0.a3d\">\n"
    "    <!-- Open at the start. -->\n"
    "    <level0 level_button_id=\"demo\">\n"
    "      <action0 type=\"game\" fname=\"demo\"/>\n"
    "    </level0>\n"
    "    <level1 level_button_id=\"demo_keys\" level_for_activation_0=\"0\">\n"
    "      <action0 type=\"game\" fname=\"demo_keys\"/>\n"
    "    </level1>\n"
    "    <level2 level_button_id=\"demo_images\" level_for_activation_0=\"0\">\n"
    "      <action0 type=\"game\" fname=\"demo_images\"/>\n"
    "    </level2>\n"
    "  </chapter0>\n"
    "  <chapter1 background=\"chapter1\"\n"
    "    animation_3d_path=\"data/Gui/Campaign/chapter1.a3d\">\n"
    "    <level0 level_button_id=\"demo_differences\">\n"
    "      <action0 type=\"game\" fname=\"demo_differences\"/>\n"
    "    </level0>\n"
    "    <level1 level_button_id=\"demo_pairs\">\n"
    "      <action0 type=\"game\" fname=\"demo_pairs\"/>\n"
    "    </level1>\n"
    "    <level2 level_button_id=\"demo_place\">\n"
    "      <action0 type=\"game\" fname=\"demo_place\"/>\n"
    "    </level2>\n"
    "    <!-- Locked chests: each opens when its mini-game is won. -->\n"
    "    <level3 level_button_id=\"demo_minigames\">\n"
    "      <action0 type=\"game\" fname=\"demo_minigames\"/>\n"
    "    </level3>\n"
    "  </chapter1>\n"
    "</campaign>\n";

} // namespace

bool write_demo_campaign(const std::string& root) {
    return write_demo_file(root, "Data/Logic/Levels/campaign.xml", campaign_xml);
}
