#include "tools/democontent/DemoLessons.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

namespace {

bool write_region_pictures(const std::string& root) {
    // The task list's rectangle (DemoStartup.cpp's layout) with a margin, the clock's and the
    // score's lines, the hint picture's box and one task box.
    return write_picture(root, "Data/Gui/Images/tasks_list_region_without_dark.png", 612, 116,
                         soft_region(612, 116, 12)) &&
           write_picture(root, "Data/Gui/Images/game_time_region_without_dark.png", 128, 26,
                         soft_region(128, 26, 8)) &&
           write_picture(root, "Data/Gui/Images/score_region_without_dark.png", 128, 26,
                         soft_region(128, 26, 8)) &&
           write_picture(root, "Data/Gui/Images/task_element_hint_image_region_without_dark.png",
                         134, 108, soft_region(134, 108, 10)) &&
           write_picture(root, "Data/Gui/Game/Tutor/RegionsWithoutDark/task_element.png", 208, 40,
                         soft_region(208, 40, 10));
}

// Where the pictures above lie on the screen.
bool write_region_places(const std::string& root) {
    return insert_into_demo_file(root, "Data/common_skin.xml", "What the task list lesson leaves",
                                 "      </tasks_list>\n",
                                 "        <!-- What the task list lesson leaves undimmed. -->\n"
                                 "        <region_without_dark position=\"144; 644\"/>\n") &&
           insert_into_demo_file(root, "Data/common_skin.xml", "What the clock and score lessons",
                                 "    </interface>\n",
                                 "      <!-- What the clock and score lessons leave undimmed. "
                                 "-->\n"
                                 "      <time>\n"
                                 "        <region_without_dark position=\"778; 648\"/>\n"
                                 "      </time>\n"
                                 "      <score>\n"
                                 "        <region_without_dark position=\"778; 674\"/>\n"
                                 "      </score>\n");
}

// When each lesson comes: the task list twenty seconds into the level and a place-objects box's
// lesson twenty seconds after the box appears (after the short window runs of the other parts),
// the hint after a long search, the clock and the score after a minute or two of play.
bool write_lesson_timings(const std::string& root) {
    return insert_into_demo_file(
        root, "Data/common_skin.xml", "<TutorLesson_TasksList", "  </tutor>\n",
        "    <!-- The level lessons' timings, in seconds of play. -->\n"
        "    <TutorLesson_TasksList time_to_teach=\"20\" remind_interval=\"30\"/>\n"
        "    <TutorLesson_Tip time_to_teach=\"120\" remind_interval=\"180\" teach_times=\"3\"/>\n"
        "    <TutorLesson_Obj remind_interval=\"30\"/>\n"
        "    <TutorLesson_Time time_to_teach=\"60\"/>\n"
        "    <TutorLesson_Score time_to_teach=\"90\"/>\n"
        "    <TutorLesson_TaskElementHintImage time_to_teach=\"45\">\n"
        "      <region_without_dark position=\"880; 532\"/>\n"
        "    </TutorLesson_TaskElementHintImage>\n"
        "    <TutorLesson_TaskElementPlaceObjects time_to_teach=\"20\"\n"
        "      tooltip_hide_distance=\"20\"/>\n");
}

// Inside the texts' tutor node, which other lessons may have made first.
bool write_lesson_texts(const std::string& root) {
    return insert_into_demo_file(root, "Data/en.xml", "  <tutor>\n", "</menu>",
                                 "  <!-- The tutor's texts. -->\n"
                                 "  <tutor>\n"
                                 "  </tutor>\n") &&
           insert_into_demo_file(
               root, "Data/en.xml", "<search_by_title>", "  </tutor>\n",
               "    <!-- The level lessons on the task list, the hint, the clock, the score and "
               "the\n"
               "         candlestick. -->\n"
               "    <search_by_title>These are the things to find. Look for each of them in the "
               "picture and click on it.</search_by_title>\n"
               "    <search_pairs>Each line is a pair of alike things: find both of "
               "them.</search_pairs>\n"
               "    <search_differences>The two pictures are nearly the same: click where they "
               "differ.</search_differences>\n"
               "    <search_by_image>Find the things these pictures show.</search_by_image>\n"
               "    <search_by_keys>Find the things these words describe.</search_by_keys>\n"
               "    <tip>Stuck? The hint button shows you one of the things to find. It fills up "
               "again after a while.</tip>\n"
               "    <time>This is how long you have been playing.</time>\n"
               "    <score>Your score: each thing you find adds to it.</score>\n"
               "    <candlestick>The candlestick needs a candle. Put in the one you have "
               "found.</candlestick>\n"
               "    <candlestick_with_candle>Now light the candle with what you have "
               "found.</candlestick_with_candle>\n"
               "    <candle>A candle: it belongs in a candlestick.</candle>\n"
               "    <match>Something to light a candle with.</match>\n"
               "    <TutorLesson_TaskElementHintImage>Point at a line of the list to see a picture "
               "of the thing.</TutorLesson_TaskElementHintImage>\n"
               "    <TutorLesson_TaskElementCompoundComplete>Put this thing together from its "
               "parts.</TutorLesson_TaskElementCompoundComplete>\n"
               "    <TutorLesson_TaskElementPlaceObjects>Put these things back where they "
               "belong.<contour>It goes here.</contour></TutorLesson_TaskElementPlaceObjects>\n");
}

} // namespace

// The overlay the lessons are shown on covers the whole screen. Screens take their rectangles
// from the layout: without it the overlay would keep a control's default size.
bool write_overlay_layout(const std::string& root) {
    return insert_into_demo_file(root, "Data/properties_en.xml", "<empty_screen ", "</menu>",
                                 "  <empty_screen position=\"0; 0\" dimensions=\"1024; 768\"/>\n");
}

bool write_demo_lessons(const std::string& root) {
    return write_overlay_layout(root) && write_region_pictures(root) && write_region_places(root) &&
           write_lesson_timings(root) && write_lesson_texts(root);
}
