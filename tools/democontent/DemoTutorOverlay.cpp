/*
 * Adds the tutor's full-screen overlay to two existing skin files, its layout to one and its look
 * to the other; if the first insertion fails, the second is not tried.
 */
#include "tools/democontent/DemoTutorOverlay.h"

#include "tools/democontent/DemoWriter.h"

namespace {

const char* const overlay_layout = "  <!-- The tutor's overlay covers the whole screen. -->\n"
                                   "  <empty_screen position=\"0; 0\" dimensions=\"1024; 768\"/>\n";

const char* const overlay_skin =
    "  <!-- The tutor darkens the screen except where a lesson points; with\n"
    "       fading_screen_below_type=\"fading_to_black_and_white\" it fades the\n"
    "       screen to grey instead, in the time given. -->\n"
    "  <empty_screen fading_screen_below_type=\"darkening\">\n"
    "    <fading_to_black_and_white time=\"1.0\"/>\n"
    "  </empty_screen>\n";

} // namespace

bool write_demo_tutor_overlay(const std::string& root) {
    // Both nodes begin with the text looked for, "<empty_screen ", so a second run finds them and
    // adds nothing; keep the blank.
    return insert_into_demo_file(root, "Data/skin_en.xml", "<empty_screen ", "</menu>",
                                 overlay_layout) &&
           insert_into_demo_file(root, "Data/common_skin.xml", "<empty_screen ", "</menu>",
                                 overlay_skin);
}
