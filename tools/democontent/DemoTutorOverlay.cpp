#include "tools/democontent/DemoTutorOverlay.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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

// The lessons on fouls, bonuses and objects, in the language skin's "menu/tutor"; a text is
// one line, as the skin keeps its line breaks.
const char* const lesson_texts =
    "    <bad_clicks>Careful! Every click on nothing fills the meter, and a full meter brings "
    "a foul. Look before you click.</bad_clicks>\n"
    "    <ghost>A foul has set a ghost free. Click it again and again to chase it away before "
    "it spoils your search.</ghost>\n"
    "    <ghosts>These are your ghosts: each foul lets one of them out.</ghosts>\n"
    "    <fairy>A fairy! Catch her with a click and she fills your hint meter.</fairy>\n"
    "    <dyn_obj>Some things are hidden inside. Open this to look in.</dyn_obj>\n"
    "    <TutorLesson_DynObjInSeparateWindowClose>Nothing you need is in here. Click outside "
    "the window to close it.</TutorLesson_DynObjInSeparateWindowClose>\n"
    "    <lighting_obj>It is dark here. Switch this light on to see more.</lighting_obj>\n"
    "    <TutorLesson_BonusTask>A bonus task! Find these too for extra "
    "points.</TutorLesson_BonusTask>\n";

// Where the ghosts lesson leaves the panel undimmed: round the fouls indicator.
const char* const ghosts_region = "      <!-- The tutor leaves the ghosts undimmed here. -->\n"
                                  "      <ghosts>\n"
                                  "        <region_without_dark position=\"876; 698\"/>\n"
                                  "      </ghosts>\n";

constexpr int ghosts_w = 148, ghosts_h = 72;
constexpr int bonus_w = 240, bonus_h = 150;

// A rounded box, fully open inside and softening over its outer margin pixels.
std::function<DemoPixel(int, int)> soft_box(int w, int h, float margin) {
    return [w, h, margin](int x, int y) {
        const float r = margin * 2;
        const float dx = std::max(0.0f, std::fabs(float(x) + 0.5f - w / 2.0f) - (w / 2.0f - r));
        const float dy = std::max(0.0f, std::fabs(float(y) + 0.5f - h / 2.0f) - (h / 2.0f - r));
        const float d = std::hypot(dx, dy);
        const float k = std::clamp((r - d) / margin, 0.0f, 1.0f);
        return DemoPixel(int(k * 255)) << 24 | 0xFFFFFFu;
    };
}

// Into the language texts' "menu/tutor" when it has one, else as that node.
bool write_texts(const std::string& root) {
    const std::string name = "Data/en.xml";
    std::string content;
    if (!read_demo_file(root + "/" + name, content)) {
        std::fprintf(stderr, "democontent: cannot read %s\n", name.c_str());
        return false;
    }
    if (content.find("\n  <tutor>") != std::string::npos)
        return insert_into_demo_file(root, name, "<bad_clicks>", "  </tutor>\n", lesson_texts);
    return insert_into_demo_file(root, name, "<bad_clicks>", "</menu>",
                                 std::string("  <tutor>\n") + lesson_texts + "  </tutor>\n");
}

} // namespace

bool write_demo_tutor_overlay(const std::string& root) {
    return insert_into_demo_file(root, "Data/skin_en.xml", "<empty_screen ", "</menu>",
                                 overlay_layout) &&
           insert_into_demo_file(root, "Data/common_skin.xml", "<empty_screen ", "</menu>",
                                 overlay_skin) &&
           insert_into_demo_file(root, "Data/common_skin.xml", "<region_without_dark ",
                                 "    </interface>\n", ghosts_region) &&
           write_picture(root, "Data/Gui/Images/ghosts_region_without_dark.png", ghosts_w, ghosts_h,
                         soft_box(ghosts_w, ghosts_h, 6)) &&
           write_picture(root, "Data/Gui/Images/bonus_task_region_without_dark.png", bonus_w,
                         bonus_h, soft_box(bonus_w, bonus_h, 8)) &&
           write_texts(root);
}
