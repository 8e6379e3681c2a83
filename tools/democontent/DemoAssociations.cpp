/*
 * Writes the demo data of the associations mini-game: a painted background, then XML pieces
 * inserted into the level, language, resource, skin and layout files. The entry function at the
 * end chains these writes and stops at the first that fails. The pieces depend on each other by
 * name, since the skin and the layout build the same node names from shared tables and the skin's
 * fonts must match the ids in the resource group. The column constants shape the picture, while
 * the level node repeats the same positions as plain text, so a column is moved in both places.
 */
#include "tools/democontent/DemoAssociations.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Ends in a slash because the file name is appended directly.
const std::string folder = "Data/Gui/MiniGames/associations/";
// The columns: the things from (150, 240) down, a linked partner 260 to their right, the
// partners from (720, 240); a row every 90 pixels.
constexpr int rows = 4, row_step = 90, row_top = 240, row_h = 44;
// The slots stand at 150 + 260 = 410, which is the answer_shift in the node below; the other two
// values and the row step are repeated there as pos and interval.
constexpr int things_x = 150, slots_x = 410, partners_x = 720, column_w = 230;

// Left and top are where the text starts, and the card reaches 12 pixels further left and 8
// further up. The right and bottom bounds are exclusive, so a card is 242 by 52 pixels and 38 rows
// of parchment separate it from the next.
bool in_box(int x, int y, int left, int top) {
    return x >= left - 12 && x < left + column_w && y >= top - 8 && y < top + row_h;
}

// Parchment with a card under every thing and partner and a dashed frame where a partner goes.
DemoPixel background_pixel(int x, int y) {
    for (int n = 0; n < rows; ++n) {
        const int top = row_top + n * row_step;
        if (in_box(x, y, things_x, top) || in_box(x, y, partners_x, top))
            return rgb(246, 236, 210);
        if (in_box(x, y, slots_x, top)) {
            // The last column and row inside the box are one less than its exclusive bounds;
            // without the -1 the right and bottom edges would never be drawn.
            const bool edge = x == slots_x - 12 || x == slots_x + column_w - 1 || y == top - 8 ||
                              y == top + row_h - 1;
            // Dashes and gaps are six pixels long. On the top edge of the first slot, y is 232: x
            // from 398 to 403 gives 630 / 6 = 105, odd, so a dash, and x = 404 gives 106, a gap.
            // Gaps and the inside share the fill colour.
            return edge && (x + y) / 6 % 2 ? rgb(150, 120, 80) : rgb(226, 212, 180);
        }
    }
    // The inner sine bends the bands of the outer one into waves. The grain stays within 8 either
    // way, so red runs from 206 to 222 at most and no channel leaves 0 to 255.
    const int grain = int(8 * std::sin(float(x) / 23 + std::sin(float(y) / 31) * 2));
    return rgb(214 + grain, 196 + grain, 156 + grain / 2);
}

// In answers_right each question number is given the number of its answer in the texts below:
// question_0, Key, has 2, which is answer_2, Lock. Reordering the answers there means changing
// these numbers as well.
const char* const node =
    "    <!-- Associations: click a thing on the left, then the partner that\n"
    "         belongs with it (or the other way round); two partners clicked one\n"
    "         after the other change places. \"Check\" checks the links. -->\n"
    "    <associations screen_skin_name=\"AssociationsScreen\"\n"
    "        graphics_dir=\"data/gui/MiniGames/associations\"\n"
    "        lang_xml_path=\"menu/associations\">\n"
    "      <questions pos=\"150; 240\" interval=\"0; 90\" answer_shift=\"260; 0\"/>\n"
    "      <answers pos=\"720; 240\" interval=\"0; 90\" accel_abs=\"3000\"\n"
    "          speed_max_abs=\"1200\" back_accel_abs=\"3000\"/>\n"
    "      <!-- Key: Lock, Candle: Flame, Book: Page, Clock: Hands. -->\n"
    "      <answers_right question_0=\"2\" question_1=\"0\" question_2=\"3\" question_3=\"1\"/>\n"
    "    </associations>\n";

// No answer carries the number of its own question, so the pairs cannot be read off by counting.
const char* const texts = "  <associations>\n"
                          "    <task_text>Which belongs with which? Click a thing, then its "
                          "partner. Press Check when all four are linked.</task_text>\n"
                          "    <check_failed>Not yet: some pairs do not belong together. Click "
                          "two partners to swap them.</check_failed>\n"
                          "    <question_0>Key</question_0>\n"
                          "    <question_1>Candle</question_1>\n"
                          "    <question_2>Book</question_2>\n"
                          "    <question_3>Clock</question_3>\n"
                          "    <answer_0>Flame</answer_0>\n"
                          "    <answer_1>Hands</answer_1>\n"
                          "    <answer_2>Lock</answer_2>\n"
                          "    <answer_3>Page</answer_3>\n"
                          "  </associations>\n";

// A text's size: the controls take it from the layout file and wrap at its width.
std::string size(const std::string& node) {
    // The task text spans 132 to 892, centred on the 1024 wide screen, and ends at y 185, above
    // the column titles. Other texts get 220 by 40, which fits inside a card.
    return node == "task_text" ? "760; 60" : "220; 40";
}

// A text's look: its colour and font.
std::string look(const std::string& node, const char* colour, const char* font) {
    // The font argument is the middle part of a resource id, so it must be "text" or "task", the
    // two fonts that the resource group defines.
    return "    <" + node + " color=\"" + colour +
           "\">\n      <font id=\"menu/AssociationsScreen/" + font + "/font\"/>\n    </" + node +
           ">\n";
}

const char* const text_kinds[2] = {"question", "answer"};
// Joined to the kinds, these suffixes give six names such as "question_active". The order matters
// too, as the colour table in skin() is indexed by it.
const char* const text_looks[3] = {"_normal", "_active", "_selected"};

// The texts' looks: normal, under the mouse, selected. The rest of the screen is the mini-game
// screen's own, with a button of its own.
std::string skin() {
    std::string xml = "  <!-- The associations' screen: \"Check\" in place of the test\n"
                      "       button's usual label, and the looks of the things and partners:\n"
                      "       normal, under the mouse, selected. -->\n"
                      "  <AssociationsScreen position=\"0; 0\" dimensions=\"1024; 768\">\n"
                      "    <test_button type=\"hud\" text_path=\"check_pairs\"/>\n"
                      "    <mini_game_skip readiness_time=\"40\">\n"
                      "      <button type=\"hud\" text_path=\"skip\"/>\n"
                      "      <progress file_path=\"data/Gui/MiniGames/skip_progress\"/>\n"
                      "    </mini_game_skip>\n" +
                      look("task_text", "70; 45; 20", "task");
    // Rows follow text_kinds and columns text_looks. Selected is the same red for both kinds; the
    // other looks are brown and orange for things, blue for partners.
    const char* const colours[2][3] = {{"70; 45; 20", "190; 100; 20", "200; 40; 40"},
                                       {"30; 60; 120", "40; 130; 210", "200; 40; 40"}};
    for (int k = 0; k < 2; ++k)
        for (int l = 0; l < 3; ++l)
            xml += look(std::string(text_kinds[k]) + text_looks[l], colours[k][l], "text");
    return xml + "  </AssociationsScreen>\n";
}

// The buttons where the mini-game screen has them, the task under the title, the texts' sizes,
// and the completion texts over the middle of the columns.
std::string layout() {
    // The nodes here carry positions and sizes, while skin() gives the same names their colours
    // and fonts. Both completion texts are 800 wide from x 112, so centred at 512, and start below
    // the last card, which ends at y 553.
    std::string xml = "  <AssociationsScreen position=\"0; 0\" dimensions=\"1024; 768\">\n"
                      "    <test_button position=\"624; 20\"/>\n"
                      "    <mini_game_skip>\n"
                      "      <button position=\"884; 716\"/>\n"
                      "    </mini_game_skip>\n"
                      "    <task_text position=\"132; 125\" dimensions=\"" +
                      size("task_text") + "\"/>\n";
    for (const char* kind : text_kinds)
        for (const char* state : text_looks)
            xml += "    <" + std::string(kind) + state + " dimensions=\"" + size(kind) + "\"/>\n";
    return xml +
           "    <complete_text position=\"112; 600\" dimensions=\"800; 40\" align=\"center\"\n"
           "      rect_alignment_hor=\"center\" rect_alignment_ver=\"center\"\n"
           "      font=\"menu/MiniGameScreen/complete_text/font\"/>\n"
           "    <complete_text_with_effect position=\"112; 640\" dimensions=\"800; 70\"\n"
           "      align=\"center\" rect_alignment_hor=\"center\" rect_alignment_ver=\"center\"\n"
           "      font=\"menu/MiniGameScreen/complete_text_with_effect/font\"/>\n"
           "  </AssociationsScreen>\n";
}

// Only the two fonts used by look() are defined here; the completion texts in the layout refer to
// ids of menu/MiniGameScreen.
const char* const resources =
    "  <!-- The associations' texts. -->\n"
    "  <Group id=\"menu/AssociationsScreen\">\n"
    "    <Font id=\"menu/AssociationsScreen/text/font\" path=\"Fonts/DejaVuSansBold24.txt\"/>\n"
    "    <Font id=\"menu/AssociationsScreen/task/font\" path=\"Fonts/DejaVuSans16.txt\"/>\n"
    "  </Group>\n";

} // namespace

// A failure part way leaves the files already written as they are. Each insertion passes a string
// that occurs in its own piece, and the exact form matters: "<associations>" with a line break
// names the text section of en.xml, while the lesson's tag is followed directly by its words. The
// label check_pairs is the one that the skin's test button asks for by text_path.
bool write_demo_associations(const std::string& root) {
    const DemoPixel ink = rgb(70, 45, 20);
    const std::vector<DemoCaption> titles = {
        {"DejaVuSansBold48", L"Pairs", 512, 70, ink},
        {"DejaVuSansBold24", L"Things", things_x + column_w / 2 - 12, 200, ink},
        {"DejaVuSansBold24", L"Partners", partners_x + column_w / 2 - 12, 200, ink}};
    return write_picture(root, folder + "background.png", 1024, 768, background_pixel, titles) &&
           insert_into_demo_file(root, "Data/Logic/Levels/mini_games.xml", "<associations ",
                                 "  </demo>\n", node) &&
           insert_into_demo_file(root, "Data/en.xml", "  <associations>\n", "</menu>", texts) &&
           insert_into_demo_file(root, "Data/resources.xml", "\"menu/AssociationsScreen\"",
                                 "</Resources>", resources) &&
           insert_into_demo_file(root, "Data/skin_en.xml", "<AssociationsScreen ", "</menu>",
                                 skin()) &&
           insert_into_demo_file(root, "Data/properties_en.xml", "<AssociationsScreen ", "</menu>",
                                 layout()) &&
           insert_into_demo_file(root, "Data/en.xml", "<check_pairs>", "  </buttons>\n",
                                 "    <check_pairs>Check</check_pairs>\n") &&
           insert_into_demo_file(root, "Data/en.xml", "    <associations>", "  </tutor>\n",
                                 "    <associations>Click a thing on the left, then the partner "
                                 "that belongs with it. Two partners clicked one after the other "
                                 "change places. Press Check when all four are "
                                 "linked.</associations>\n");
}
