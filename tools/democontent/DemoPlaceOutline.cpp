/*
 * Writes the two-note sound of an outline's fade and adds the outline's settings to the common
 * skin. The steps are one chain that ends at the first failure, and their order matters: the
 * settings go in before the closing line of the task group, which the step ahead of them supplies.
 */
#include "tools/democontent/DemoPlaceOutline.h"

#include "tools/democontent/DemoWriter.h"

bool write_demo_place_outline(const std::string& root) {
    // The sound comes first, so a failure here leaves the skin untouched.
    return write_demo_file(root, "Data/Sound/Game/TaskElementPlaceObjects/disappearance_start.wav",
                           demo_wav({784.0, 587.33}, 0.1, 0.2)) &&
           // The elements of the task list have their nodes side by side under one "task".
           insert_into_demo_file(root, "Data/common_skin.xml", "<task>", "  </game>\n",
                                 "    <task>\n"
                                 "    </task>\n") &&
           insert_into_demo_file(
               root, "Data/common_skin.xml", "<TaskElementPlaceObjects>", "    </task>\n",
               "      <!-- The place of a carried object: a soft golden outline of the object\n"
               "           that fades within a second once the object stands there. -->\n"
               "      <TaskElementPlaceObjects>\n"
               "        <contour_params color=\"255; 210; 90\" width=\"4\" alpha_0=\"255\"\n"
               "          alpha_1=\"60\" smooth=\"true\"/>\n"
               "        <obj_moving_and_contour_disappearance>\n"
               "          <params alpha_dst=\"0\" alpha_speed=\"255\"/>\n"
               "        </obj_moving_and_contour_disappearance>\n"
               "      </TaskElementPlaceObjects>\n");
}
