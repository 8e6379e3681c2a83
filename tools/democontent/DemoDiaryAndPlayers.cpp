/*
 * Inserts the nodes, layout, fonts and wording of the diary and the three player screens into the
 * demo's shared XML files, then paints the diary's background. The strings depend on each other by
 * name: skin declares the elements, layout places them, and labels holds wording that skin refers
 * to by text_path. diary_pixel paints from the paper and page constants, whose page values layout
 * repeats as text, so the two have to change together. The picture is the last link of the &&
 * chain, so a failed insertion ends the run before it is painted.
 */
#include "tools/democontent/DemoDiaryAndPlayers.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <string>

namespace {

// The pocket book's paper on the desk: its page text holds six lines of the page font, so
// that each of the demo's diary records fills a page of its own.
constexpr int paper_x = 322, paper_y = 110, paper_w = 380, paper_h = 470;
// The page text sits 35 pixels in from both sides of the paper: 357 - 322 on the left and 702 -
// 667 on the right. layout spells these three values out again for page_text.
constexpr int page_x = 357, page_y = 190, page_w = 310;

// The page font's id stands in three places: here, in layout's font attribute and as the marker
// passed to insert_into_demo_file. Rename it in all of them.
const char* const resources =
    "  <Group id=\"menu/DiaryScreen\">\n"
    "    <Font id=\"menu/DiaryScreen/page_text/font\" path=\"Fonts/DejaVuSansBold24.txt\"/>\n"
    "  </Group>\n"
    "  <Group id=\"menu/new-player\">\n"
    "    <Font id=\"menu/new-player/edit/font\" path=\"Fonts/DejaVuSansBold24.txt\"/>\n"
    "    <Font id=\"menu/new-player/text/font\" path=\"Fonts/DejaVuSansBold18.txt\"/>\n"
    "  </Group>\n"
    "  <Group id=\"menu/select-player\">\n"
    "    <Font id=\"menu/select-player/list-box/font\" path=\"Fonts/DejaVuSansBold18.txt\"/>\n"
    "  </Group>\n"
    "  <Group id=\"menu/confirm-remove-player\">\n"
    "    <Font id=\"menu/confirm-remove-player/name/font\" "
    "path=\"Fonts/DejaVuSansBold24.txt\"/>\n"
    "  </Group>\n";

// The background path is the written file "Data/Gui/Diary/diary.png" without "Data/" and the
// extension. Another chapter button needs an element here, a position in layout and an entry in
// labels.
const char* const skin =
    "  <!-- The diary: a pocket book on the desk, a button per chapter of the\n"
    "       diary on the left, the page buttons under the page. -->\n"
    "  <DiaryScreen>\n"
    "    <background-image path=\"Gui/Diary/diary\"/>\n"
    "    <back type=\"big\" text_path=\"back\"/>\n"
    "    <prev_page type=\"hud\" text_path=\"prev\"/>\n"
    "    <next_page type=\"hud\" text_path=\"next\"/>\n"
    "    <chapter_0_button type=\"hud\" text_path=\"diary_chapter_0\"/>\n"
    "    <chapter_1_button type=\"hud\" text_path=\"diary_chapter_1\"/>\n"
    "    <chapter_2_button type=\"hud\" text_path=\"diary_chapter_2\"/>\n"
    "  </DiaryScreen>\n"
    "  <!-- The player screens: a name typed in, the list of players, and the\n"
    "       question before one is removed. -->\n"
    "  <new-player type=\"message\">\n"
    "    <text position_y=\"290\"/>\n"
    "    <edit>\n"
    "      <background color=\"20; 26; 56\"/>\n"
    "      <border color=\"200; 210; 240\"/>\n"
    "      <text color=\"255; 236; 170\"/>\n"
    "      <hilite color=\"90; 110; 170\"/>\n"
    "      <hilite_text color=\"255; 255; 255\"/>\n"
    "    </edit>\n"
    "    <ok type=\"dialog\" text_path=\"ok\"/>\n"
    "    <cancel type=\"dialog\" text_path=\"cancel\"/>\n"
    "  </new-player>\n"
    "  <select-player type=\"message\">\n"
    "    <list-box>\n"
    "      <background color=\"20; 26; 56\"/>\n"
    "      <border color=\"200; 210; 240\"/>\n"
    "      <text color=\"235; 238; 250\"/>\n"
    "      <hilite color=\"50; 64; 120\"/>\n"
    "      <select color=\"90; 110; 170\"/>\n"
    "      <select_text color=\"255; 236; 170\"/>\n"
    "      <scrollbar dimensions=\"16; 240\"/>\n"
    "    </list-box>\n"
    "    <ok type=\"dialog\" text_path=\"ok\"/>\n"
    "    <new-player type=\"dialog\" text_path=\"new_player\"/>\n"
    "    <remove-player type=\"dialog\" text_path=\"remove_player\"/>\n"
    "  </select-player>\n"
    "  <confirm-remove-player type=\"question\">\n"
    "    <name color=\"255; 236; 170\"/>\n"
    "    <ok type=\"dialog\" text_path=\"yes\"/>\n"
    "    <cancel type=\"dialog\" text_path=\"no\"/>\n"
    "  </confirm-remove-player>\n";

// The message panel is 480 by 340 and the question 480 by 240, centred on the 1024 by 768
// screen: the prompt's "position_y" and the name's y are screen rows, the rest the panel's.
const char* const layout =
    "  <DiaryScreen position=\"0; 0\" dimensions=\"1024; 768\">\n"
    "    <page_text position=\"357; 190\" dimensions=\"310; 180\"\n"
    "      font=\"menu/DiaryScreen/page_text/font\" color=\"60; 40; 90\"/>\n"
    "    <prev_page position=\"352; 520\"/>\n"
    "    <next_page position=\"552; 520\"/>\n"
    "    <back position=\"402; 650\"/>\n"
    "    <chapter_0_button position=\"120; 200\"/>\n"
    "    <chapter_1_button position=\"120; 260\"/>\n"
    "    <chapter_2_button position=\"120; 320\"/>\n"
    "  </DiaryScreen>\n"
    "  <new-player>\n"
    "    <!-- The prompt's colour sits with its spot's other properties. -->\n"
    "    <text color=\"235; 238; 250\"/>\n"
    "    <edit position=\"90; 140\" dimensions=\"300; 40\"/>\n"
    "    <ok position=\"60; 266\"/>\n"
    "    <cancel position=\"260; 266\"/>\n"
    "  </new-player>\n"
    "  <select-player>\n"
    "    <list-box position=\"30; 70\" dimensions=\"250; 240\"/>\n"
    "    <ok position=\"296; 80\"/>\n"
    "    <new-player position=\"296; 150\"/>\n"
    "    <remove-player position=\"296; 220\"/>\n"
    "  </select-player>\n"
    "  <confirm-remove-player>\n"
    "    <name position=\"0; 334\"/>\n"
    "    <text position=\"30; 110\" dimensions=\"420; 40\" align=\"center\"\n"
    "      rect_alignment_hor=\"center\" rect_alignment_ver=\"center\"/>\n"
    "    <ok position=\"60; 166\"/>\n"
    "    <cancel position=\"260; 166\"/>\n"
    "  </confirm-remove-player>\n";

// The panels' own text lines are left empty: the prompt and the list say it all.
const char* const texts = "  <new-player title=\"New player\" text=\"\">\n"
                          "    <text>Type your name, then press Enter or OK.</text>\n"
                          "  </new-player>\n"
                          "  <select-player title=\"Who is playing?\" text=\"\"/>\n"
                          "  <confirm-remove-player\n"
                          "    title=\"Remove this player?\"\n"
                          "    text=\"The player's saved games stay on this computer.\"/>\n";

// These keys use an underscore, as in "new_player", while the screens use a hyphen, as in
// "new-player". Both go into en.xml, the labels among the buttons and the screens' texts under the
// menu, so the two spellings must not be mixed.
const char* const labels = "    <new_player>New player</new_player>\n"
                           "    <remove_player>Remove</remove_player>\n"
                           "    <diary_chapter_0>Prologue</diary_chapter_0>\n"
                           "    <diary_chapter_1>Chapter 1</diary_chapter_1>\n"
                           "    <diary_chapter_2>Chapter 2</diary_chapter_2>\n";

bool in_box(int x, int y, int x0, int y0, int w, int h) {
    // The left and top edges belong to the box and the right and bottom ones do not: the paper,
    // 380 wide from 322, covers columns 322 to 701.
    return x >= x0 && x < x0 + w && y >= y0 && y < y0 + h;
}

// A dark desk with the open pocket book: a leather cover round cream paper with blue rules,
// a red margin and a ribbon; "Diary" heads the page.
DemoPixel diary_pixel(int x, int y) {
    // The tests run from the front layer to the back, and the first hit decides the colour. The
    // cover's box contains the whole paper, so testing it first would paint leather over the page.
    if (in_box(x, y, paper_x, paper_y, paper_w, paper_h)) {
        // The margin line takes columns 343 and 344 and runs the full height of the paper, since
        // no row is tested.
        if (x >= page_x - 14 && x < page_x - 12)
            return rgb(200, 90, 90);
        // A rule one pixel high every 28 rows, the first at 190 + 26 = 216, then 244, 272 and on
        // to 552 near the paper's foot. Rules start at column 345, just right of the margin line,
        // and stop at 676.
        const bool rule =
            y > page_y && (y - page_y) % 28 == 26 && x >= page_x - 12 && x < page_x + page_w + 10;
        return rule ? rgb(190, 205, 230) : rgb(246, 238, 214);
    }
    if (in_box(x, y, paper_x - 16, paper_y - 16, paper_w + 32, paper_h + 32)) {
        // The ribbon is reached only after the paper test has failed, so within the cover it shows
        // just in the 16 rows above and the 16 below the page, as if it ran behind the paper.
        if (in_box(x, y, paper_x + paper_w - 60, paper_y - 16, 14, paper_h + 70))
            return rgb(170, 30, 40);
        return rgb(110, 52, 30);
    }
    // The ribbon's tail below the cover, rows 596 to 633. It repeats the x and the width used
    // above, so the two parts line up.
    if (in_box(x, y, paper_x + paper_w - 60, paper_y + paper_h + 16, 14, 38))
        return rgb(170, 30, 40);
    // Dividing x by 3 and keeping three of 23 values gives light streaks 9 pixels long, repeated
    // every 69. On row 0 the first covers columns 0 to 8; on row 1 the added 7 moves it to columns
    // 48 to 56, so the streaks do not stack into bars.
    const int grain = ((x / 3 + y * 7) % 23 < 3) ? 10 : 0;
    return rgb(58 + grain, 38 + grain, 26 + grain / 2);
}

} // namespace

bool write_demo_diary_and_players(const std::string& root) {
    // Each marker is a piece of its own text and is spelled to fit one file: the skin's
    // DiaryScreen tag has no attributes, while the layout's is followed by "position". The heading
    // is centred on x = 322 + 190 = 512, at y 134, above the first rule.
    return insert_into_demo_file(root, "Data/resources.xml", "\"menu/DiaryScreen/page_text/font\"",
                                 "  <Group id=\"Init\">", resources) &&
           insert_into_demo_file(root, "Data/skin_en.xml", "<DiaryScreen>", "</menu>", skin) &&
           insert_into_demo_file(root, "Data/properties_en.xml", "<DiaryScreen position", "</menu>",
                                 layout) &&
           insert_into_demo_file(root, "Data/en.xml", "<new-player title", "</menu>", texts) &&
           insert_into_demo_file(root, "Data/en.xml", "<new_player>", "  </buttons>\n", labels) &&
           write_picture(root, "Data/Gui/Diary/diary.png", 1024, 768, diary_pixel,
                         {{"DejaVuSansBold24", L"Diary", paper_x + paper_w / 2, paper_y + 24,
                           rgb(90, 50, 40)}});
    DEMO_PICTURE_TEMPORARIES_END
}
DEMO_PICTURE_TEMPORARIES_ENDED
