/*
 * Adds the scene's short texts and their look to four shared files: fonts and frame pictures to
 * the resources, colours, margins and fades to the common skin, lifetime and text colour to the
 * language's skin, and the words to the language file. There is nothing to compute; the blocks
 * work together through their element paths and ids, so a renamed node has to be renamed in all
 * the blocks that use it.
 */
#include "tools/democontent/DemoTexts.h"

#include "tools/democontent/DemoWriter.h"

namespace {

// The pop-up score in a large bold face; the object and hint tooltips in the person tooltip's
// frame.
const char* const resources =
    "    <Font id=\"pop_up_score\" path=\"Fonts/DejaVuSansBold24.txt\"/>\n"
    "    <Image id=\"menu/game/objs/tooltip\" path=\"Gui/Tooltips/person.png\"/>\n"
    "    <Font id=\"menu/game/objs/tooltip/font\" path=\"Fonts/DejaVuSans16.txt\"/>\n"
    "    <Image id=\"menu/game/tip/tooltip\" path=\"Gui/Tooltips/person.png\"/>\n"
    "    <Font id=\"menu/game/tip/tooltip/font\" path=\"Fonts/DejaVuSans16.txt\"/>\n";

// Fade times follow from alpha units per second: 255 / 765 is a third of a second, 255 / 510 is
// half of one. To change a duration, divide 255 by the wanted seconds.
const char* const common_skin =
    "    <!-- The pop-up score in gold. An object's tooltip fades in within a\n"
    "         third of a second and out within half of one. -->\n"
    "    <text_colors>\n"
    "      <pop_up_score color=\"255; 220; 90; 255\"/>\n"
    "    </text_colors>\n"
    "    <objs>\n"
    "      <tooltip>\n"
    "        <border left=\"10\" top=\"10\" right=\"10\" bottom=\"10\"/>\n"
    "        <padding left=\"14\" top=\"12\" right=\"14\" bottom=\"10\"/>\n"
    "        <AppearanceByAlphaParams alpha_dst=\"255\" alpha_speed=\"765\"/>\n"
    "        <DisappearanceByAlphaParams alpha_dst=\"0\" alpha_speed=\"510\"/>\n"
    "      </tooltip>\n"
    "    </objs>\n";

// An object's tooltip stays four seconds unless the player presses first.
const char* const skin = "    <objs>\n"
                         "      <tooltip life_time=\"4\">\n"
                         "        <text color=\"70; 45; 20\"/>\n"
                         "      </tooltip>\n"
                         "    </objs>\n";

// The hint button's answer where no hint can be given.
const char* const texts = "    <pop_up_score>+%score%!</pop_up_score>\n"
                          "    <tip>\n"
                          "      <tooltip>\n"
                          "        <not_avail>No hint for this yet.</not_avail>\n"
                          "      </tooltip>\n"
                          "    </tip>\n";

} // namespace

bool write_demo_texts(const std::string& root) {
    // The marker strings differ because the blocks do: the colour node has attributes, so it is
    // looked for as "<pop_up_score " with a space, while the text node is "<pop_up_score>". The
    // resources go before the end of the last group, as they are single entries without a group of
    // their own.
    return insert_into_demo_file(root, "Data/resources.xml", "\"pop_up_score\"",
                                 "  </Group>\n</Resources>", resources) &&
           insert_into_demo_file(root, "Data/common_skin.xml", "<pop_up_score ", "  </game>\n",
                                 common_skin) &&
           insert_into_demo_file(root, "Data/skin_en.xml", "<tooltip life_time=", "  </game>\n",
                                 skin) &&
           insert_into_demo_file(root, "Data/en.xml", "<pop_up_score>", "  </game>\n", texts);
}
