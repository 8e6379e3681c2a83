/*
 * Adds the edge exits to four data files that must already exist: resources.xml, common_skin.xml,
 * skin_en.xml and en.xml. The constants hold the XML to splice in, and write_demo_locations
 * applies them one after another, stopping at the first edit that fails and leaving the earlier
 * ones in place. The files on disk are the only state, so the order against other writers of the
 * same files matters.
 */
#include "tools/democontent/DemoLocations.h"

#include "tools/democontent/DemoWriter.h"

namespace {

// The left and right tooltips mirror each other: the same 32 and 24 pixels with the sign turned,
// and 0 against 1 in the relative offset. The bottom one uses these amounts vertically, so the
// three are best changed together. This node has attributes, which is why its search string below
// ends in a space, while that of the language skin's bare node ends in a bracket.
const char* const strips_skin =
    "    <!-- The exits at the scene's edges: a click on nothing in a side strip\n"
    "         of 24 pixels leads to the previous or next level of the campaign map,\n"
    "         in the bottom strip of 16 pixels to the map. The tooltip stands beside\n"
    "         the pointer, away from the edge. -->\n"
    "    <ChangeLocationManager left_right_offset=\"24\" down_offset=\"16\">\n"
    "      <tooltip>\n"
    "        <border left=\"10\" top=\"10\" right=\"10\" bottom=\"10\"/>\n"
    "        <padding left=\"16\" top=\"14\" right=\"16\" bottom=\"12\"/>\n"
    "      </tooltip>\n"
    "      <tooltip_left offset_absolute_custom_cursor=\"32; 0\"\n"
    "        offset_absolute_system_cursor=\"24; 0\" offset_relative=\"0; 0.5\"/>\n"
    "      <tooltip_right offset_absolute_custom_cursor=\"-32; 0\"\n"
    "        offset_absolute_system_cursor=\"-24; 0\" offset_relative=\"1; 0.5\"/>\n"
    "      <tooltip_down offset_absolute_custom_cursor=\"0; -32\"\n"
    "        offset_absolute_system_cursor=\"0; -24\" offset_relative=\"0.5; 1\"/>\n"
    "    </ChangeLocationManager>\n";

// The tooltip stays while the pointer rests in its strip.
const char* const strips_language_skin = "    <ChangeLocationManager>\n"
                                         "      <tooltip life_time=\"3600\">\n"
                                         "        <text color=\"70; 45; 20\"/>\n"
                                         "      </tooltip>\n"
                                         "    </ChangeLocationManager>\n";

// Each tag repeats a level's button id, as demo_dark does the level_button_id that the lighting
// writer adds to the campaign. A renamed button needs its tag renamed here too.
const char* const map_texts =
    "  <!-- What the campaign map says of each level, by its button id. -->\n"
    "  <campaign>\n"
    "    <levels>\n"
    "      <demo><tooltip>To the room with the vase</tooltip></demo>\n"
    "      <demo_keys><tooltip>To the room of keys</tooltip></demo_keys>\n"
    "      <demo_images><tooltip>To the room of pictures</tooltip></demo_images>\n"
    "      <demo_rain><tooltip>To the rainy garden</tooltip></demo_rain>\n"
    "      <demo_dark><tooltip>To the dark cellar</tooltip></demo_dark>\n"
    "      <demo_differences><tooltip>To the two rooms that differ</tooltip>"
    "</demo_differences>\n"
    "      <demo_pairs><tooltip>To the room of pairs</tooltip></demo_pairs>\n"
    "      <demo_place><tooltip>To the room to tidy up</tooltip></demo_place>\n"
    "    </levels>\n"
    "  </campaign>\n";

} // namespace

bool write_demo_locations(const std::string& root) {
    // The anchor spans both closing tags, so it picks the last group of the file and not an
    // earlier one. write_demo_main_menu adds a group of its own at the end, so the order of the
    // two calls decides which group receives this image and font. In each insert the search string
    // also occurs in the added text; keep the two in step when editing either.
    return insert_into_demo_file(root, "Data/resources.xml",
                                 "\"menu/game/ChangeLocationManager/tooltip\"",
                                 "  </Group>\n</Resources>",
                                 "    <Image id=\"menu/game/ChangeLocationManager/tooltip\" "
                                 "path=\"Gui/Tooltips/person.png\"/>\n"
                                 "    <Font id=\"menu/game/ChangeLocationManager/tooltip/font\" "
                                 "path=\"Fonts/DejaVuSans16.txt\"/>\n") &&
           insert_into_demo_file(root, "Data/common_skin.xml", "<ChangeLocationManager ",
                                 "  </game>\n", strips_skin) &&
           insert_into_demo_file(root, "Data/skin_en.xml", "<ChangeLocationManager>", "  </game>\n",
                                 strips_language_skin) &&
           insert_into_demo_file(root, "Data/en.xml", "<demo_differences><tooltip>", "</menu>",
                                 map_texts) &&
           // The heads-up map button's tooltip, which the bottom exit shows too.
           replace_in_demo_file(root, "Data/en.xml", "<map>Map</map>",
                                "<map>Map<tooltip>Back to the campaign map</tooltip></map>");
}
