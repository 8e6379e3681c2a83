// Writes the demo data folder into a program folder: the application description, the
// publisher, the language, the skins with their texts, the resources (the manifest with its
// "Init" and "Common" groups, the pictures of the screens and their controls, the text fonts
// and a digits font), the heads-up panel of a level, sounds, the demo levels and their campaign. A
// file is written again when the generator changed it and nobody edited it since; an edited file is
// left alone (see DemoWriter.h).
//   democontent <program folder>
#include "platform/sexy/graphics/ImageCodecs.h"
#include "tools/democontent/DemoAmbient.h"
#include "tools/democontent/DemoAssociations.h"
#include "tools/democontent/DemoBoardRecovery.h"
#include "tools/democontent/DemoBonus.h"
#include "tools/democontent/DemoBrushEditor.h"
#include "tools/democontent/DemoCampaign.h"
#include "tools/democontent/DemoCampaignActions.h"
#include "tools/democontent/DemoCampaignMap.h"
#include "tools/democontent/DemoCarving.h"
#include "tools/democontent/DemoCombinationLock.h"
#include "tools/democontent/DemoCompound.h"
#include "tools/democontent/DemoCursors.h"
#include "tools/democontent/DemoDialog.h"
#include "tools/democontent/DemoDiaryAndPlayers.h"
#include "tools/democontent/DemoEditor.h"
#include "tools/democontent/DemoFairy.h"
#include "tools/democontent/DemoFonts.h"
#include "tools/democontent/DemoFouls.h"
#include "tools/democontent/DemoFrontDialogs.h"
#include "tools/democontent/DemoGalleries.h"
#include "tools/democontent/DemoGears.h"
#include "tools/democontent/DemoGhosts.h"
#include "tools/democontent/DemoGroup.h"
#include "tools/democontent/DemoInterface.h"
#include "tools/democontent/DemoItems.h"
#include "tools/democontent/DemoJigsaw.h"
#include "tools/democontent/DemoLessons.h"
#include "tools/democontent/DemoLevel.h"
#include "tools/democontent/DemoLevelComplete.h"
#include "tools/democontent/DemoLevelDifferences.h"
#include "tools/democontent/DemoLevelImages.h"
#include "tools/democontent/DemoLevelKeys.h"
#include "tools/democontent/DemoLevelPairs.h"
#include "tools/democontent/DemoLighting.h"
#include "tools/democontent/DemoLocations.h"
#include "tools/democontent/DemoMainMenu.h"
#include "tools/democontent/DemoMiniGameScreen.h"
#include "tools/democontent/DemoMiniGames.h"
#include "tools/democontent/DemoPainter.h"
#include "tools/democontent/DemoPickLock.h"
#include "tools/democontent/DemoPipe.h"
#include "tools/democontent/DemoPipeMove.h"
#include "tools/democontent/DemoPlaceObjects.h"
#include "tools/democontent/DemoPlaceOutline.h"
#include "tools/democontent/DemoPurse.h"
#include "tools/democontent/DemoRadio.h"
#include "tools/democontent/DemoRain.h"
#include "tools/democontent/DemoRestorePlaces.h"
#include "tools/democontent/DemoRirivir.h"
#include "tools/democontent/DemoScaling.h"
#include "tools/democontent/DemoStartup.h"
#include "tools/democontent/DemoStory.h"
#include "tools/democontent/DemoStoryScreens.h"
#include "tools/democontent/DemoStrokes.h"
#include "tools/democontent/DemoTakeEffects.h"
#include "tools/democontent/DemoTexts.h"
#include "tools/democontent/DemoTips.h"
#include "tools/democontent/DemoTrophyRoom.h"
#include "tools/democontent/DemoTutor.h"
#include "tools/democontent/DemoTutorOverlay.h"
#include "tools/democontent/DemoWalk.h"
#include "tools/democontent/DemoWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// One text file of the demo folder. Both members point at string literals, which live for the
// whole run, so an entry can be copied between arrays and vectors at the cost of two pointers and
// never dangles. An entry whose text is built at run time would need an owner that outlives the
// write loop in main. Files with binary content do not fit here, because no length is stored; they
// go through DemoImage or a std::string.
struct DemoFile {
    // Relative to the program folder and written with forward slashes, as write_demo_file takes
    // it, with the "Data/" or "config/" folder included.
    const char* name;
    // The exact bytes of the file up to the terminating zero, which is not written. main takes the
    // length with strlen, so a zero byte inside the text would cut the file short there. Line ends
    // are spelled out in the literal: the two config files use "\r\n", the others plain "\n".
    const char* content;
};

// The files with fixed text. A path in resources.xml leaves out the "Data/" that the file names
// here carry: "Gui/logo.png" is the picture main writes as "Data/Gui/logo.png". The last entry is
// tied to digits_image: each digit's rectangle starts at 3 times the digit and is 3 by 5, so '7'
// is at x 21. Its width of 4 leaves one empty pixel after the 3 drawn, and the space has that
// width with an empty rectangle. Chars, Widths and Rects run in parallel and must keep eleven
// entries each.
const DemoFile demo_files[] = {
    // The program's configuration (the game adds the defaults it lacks) and the settings a
    // first run starts from, so that a first start finds both; the player's own settings go
    // to the user folder.
    {"config/config.cfg.xml", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
                              "<root>\r\n"
                              "</root>\r\n"},
    {"config/config_user.cfg.xml", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
                                   "<root>\r\n"
                                   "</root>\r\n"},
    {"Data/properties.xml", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                            "<properties>\n"
                            "  <app\n"
                            "    ProdName=\"Findwell\"\n"
                            "    ProductVersion=\"0.1\"/>\n"
                            "</properties>\n"},
    {"Data/publisher.xml", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                           "<publisher>\n"
                           "  <path\n"
                           "    folder=\"Demo\"/>\n"
                           "</publisher>\n"},
    {"Data/language_id.xml", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                             "<language\n"
                             "  lang=\"en\"/>\n"},
    {"Data/resources.xml",
     "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
     "<Resources>\n"
     "  <Group id=\"Init\">\n"
     "    <Image id=\"IMAGE_LOGO\" path=\"Gui/logo.png\" minsubdivide=\"true\"/>\n"
     "    <Image id=\"IMAGE_BUTTON\" path=\"Gui/button.png\" a8r8g8b8=\"true\"/>\n"
     "    <Font id=\"FONT_DIGITS\" path=\"Fonts/digits.txt\"/>\n"
     "    <Font id=\"menu/dialogs/question/title/font\" path=\"Fonts/DejaVuSansBold24.txt\"/>\n"
     "    <Font id=\"menu/dialogs/question/text/font\" path=\"Fonts/DejaVuSans16.txt\"/>\n"
     "    <Font id=\"menu/dialogs/message/title/font\" path=\"Fonts/DejaVuSansBold24.txt\"/>\n"
     "    <Font id=\"menu/dialogs/message/text/font\" path=\"Fonts/DejaVuSans16.txt\"/>\n"
     "    <Font id=\"menu/buttons/dialog/font\" path=\"Fonts/DejaVuSansBold18.txt\"/>\n"
     "    <Font id=\"menu/buttons/big/font\" path=\"Fonts/DejaVuSansBold24.txt\"/>\n"
     "    <Image id=\"menu/loading/continue/normal\" path=\"Gui/Buttons/continue_normal\"/>\n"
     "    <Image id=\"menu/loading/continue/active\" path=\"Gui/Buttons/continue_active\"/>\n"
     "    <Image id=\"menu/loading/continue/selected\" path=\"Gui/Buttons/continue_selected\"/>\n"
     "    <Image id=\"menu/loading/continue/disabled\" path=\"Gui/Buttons/continue_disabled\"/>\n"
     "  </Group>\n"
     "  <Group id=\"Common\">\n"
     "    <Image id=\"menu/main/background\" path=\"Gui/Screens/main_menu.png\"/>\n"
     "    <Image id=\"IMAGE_LOADING_PROGRESS\" path=\"Gui/Screens/loading_progress.png\"/>\n"
     "    <Image id=\"menu/buttons/dialog/normal\" path=\"Gui/Buttons/dialog_normal\"/>\n"
     "    <Image id=\"menu/buttons/dialog/active\" path=\"Gui/Buttons/dialog_active\"/>\n"
     "    <Image id=\"menu/buttons/dialog/selected\" path=\"Gui/Buttons/dialog_selected\"/>\n"
     "    <Image id=\"menu/buttons/dialog/disabled\" path=\"Gui/Buttons/dialog_disabled\"/>\n"
     "    <Image id=\"menu/buttons/big/normal\" path=\"Gui/Buttons/big_normal\"/>\n"
     "    <Image id=\"menu/buttons/big/active\" path=\"Gui/Buttons/big_active\"/>\n"
     "    <Image id=\"menu/buttons/big/selected\" path=\"Gui/Buttons/big_selected\"/>\n"
     "    <Image id=\"menu/buttons/big/disabled\" path=\"Gui/Buttons/big_disabled\"/>\n"
     "    <Image id=\"menu/game/persons/tooltip\" path=\"Gui/Tooltips/person.png\"/>\n"
     "    <Font id=\"menu/game/persons/tooltip/font\" path=\"Fonts/DejaVuSans16.txt\"/>\n"
     // The heads-up panel's button plates, its clock, score and task list fonts.
     "    <Image id=\"menu/buttons/hud/normal\" path=\"Gui/Buttons/hud_normal\"/>\n"
     "    <Image id=\"menu/buttons/hud/active\" path=\"Gui/Buttons/hud_active\"/>\n"
     "    <Image id=\"menu/buttons/hud/selected\" path=\"Gui/Buttons/hud_selected\"/>\n"
     "    <Image id=\"menu/buttons/hud/disabled\" path=\"Gui/Buttons/hud_disabled\"/>\n"
     "    <Image id=\"menu/buttons/hud_tip/normal\" path=\"Gui/Buttons/hud_tip_normal\"/>\n"
     "    <Image id=\"menu/buttons/hud_tip/active\" path=\"Gui/Buttons/hud_tip_active\"/>\n"
     "    <Image id=\"menu/buttons/hud_tip/selected\" path=\"Gui/Buttons/hud_tip_selected\"/>\n"
     "    <Image id=\"menu/buttons/hud_tip/disabled\" path=\"Gui/Buttons/hud_tip_disabled\"/>\n"
     "    <Image id=\"menu/buttons/hud_small/normal\" path=\"Gui/Buttons/hud_small_normal\"/>\n"
     "    <Image id=\"menu/buttons/hud_small/active\" path=\"Gui/Buttons/hud_small_active\"/>\n"
     "    <Image id=\"menu/buttons/hud_small/selected\" path=\"Gui/Buttons/hud_small_selected\"/>\n"
     "    <Image id=\"menu/buttons/hud_small/disabled\" path=\"Gui/Buttons/hud_small_disabled\"/>\n"
     "    <Font id=\"menu/buttons/hud/font\" path=\"Fonts/DejaVuSansBold18.txt\"/>\n"
     "    <Font id=\"menu/buttons/hud_tip/font\" path=\"Fonts/DejaVuSansBold18.txt\"/>\n"
     "    <Font id=\"menu/buttons/hud_small/font\" path=\"Fonts/DejaVuSans16.txt\"/>\n"
     "    <Font id=\"menu/game/interface/time/font\" path=\"Fonts/DejaVuSansBold18.txt\"/>\n"
     "    <Font id=\"menu/game/interface/score/font\" path=\"Fonts/DejaVuSansBold18.txt\"/>\n"
     "    <Font id=\"menu/game/interface/tasks_list/elements_font\" "
     "path=\"Fonts/DejaVuSans16.txt\"/>\n"
     "    <Font id=\"menu/game/interface/tasks_list/title_font\" "
     "path=\"Fonts/DejaVuSansBold18.txt\"/>\n"
     "  </Group>\n"
     "</Resources>\n"},
    {"Data/Fonts/digits.txt",
     "# The digits 0 to 9, three by five pixels each, side by side.\n"
     "Define Chars ('0', '1', '2', '3', '4', '5', '6', '7', '8', '9', ' ');\n"
     "Define Widths (4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4);\n"
     "Define Rects ((0, 0, 3, 5), (3, 0, 3, 5), (6, 0, 3, 5), (9, 0, 3, 5),\n"
     "  (12, 0, 3, 5), (15, 0, 3, 5), (18, 0, 3, 5), (21, 0, 3, 5),\n"
     "  (24, 0, 3, 5), (27, 0, 3, 5), (0, 0, 0, 0));\n"
     "CreateLayer Main;\n"
     "LayerSetImage Main 'digits';\n"
     "LayerSetAscent Main 5;\n"
     "LayerSetHeight Main 6;\n"
     "LayerSetCharWidths Main Chars Widths;\n"
     "LayerSetImageMap Main Chars Rects;\n"},
};

// Skins: the English skin with its texts and the common skin, read at start-up. The look of
// every screen lives here as the screens come; the rectangles of their controls are in the
// layout (DemoStartup.cpp). The close question takes its look from the dialog type "question"
// and its two buttons from the style "dialog"; a button's label is its "text_path" under
// "menu/buttons" in the texts.
std::vector<DemoFile> skin_demo_files() {
    // The three files refer to each other by name, so a renamed entry has to be changed on both
    // sides. Each text_path in skin_en.xml needs an entry under "buttons" in en.xml, and each
    // button type needs its size and colours under the skin's "buttons" as well as its four
    // pictures in resources.xml. player1 to player10 pair a score with a name, and a trophy's
    // fname in common_skin.xml is the attribute under "trophies" in en.xml. A sentence split over
    // two literals needs its space kept at the split, since the literals are joined with nothing
    // between them.
    return {
        {"Data/skin_en.xml",
         "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
         "<menu>\n"
         "  <main\n"
         "    position=\"0; 0\"\n"
         "    dimensions=\"1024; 768\">\n"
         "    <play type=\"big\" text_path=\"play\"/>\n"
         "    <exit type=\"big\" text_path=\"exit\"/>\n"
         "  </main>\n"
         "  <!-- The screen a level is played on, and the loading screen\n"
         "       before it. -->\n"
         "  <game\n"
         "    position=\"0; 0\"\n"
         "    dimensions=\"1024; 768\">\n"
         "    <!-- The heads-up panel: a band across the bottom with the buttons on\n"
         "         the left, the task list in the middle, the clock, the score, the\n"
         "         hint and the talk button on the right; its places are in the\n"
         "         layout. -->\n"
         "    <interface background=\"data/Gui/backgrounds/interface\">\n"
         "      <menu type=\"hud\" text_path=\"menu\"/>\n"
         "      <campaign type=\"hud\" text_path=\"map\"/>\n"
         "      <restart type=\"hud\" text_path=\"restart\"/>\n"
         "      <close_dyn_obj type=\"hud_small\" text_path=\"close\" offset=\"8; 8\"/>\n"
         "      <task_element_dialog type=\"hud\" text_path=\"talk\"/>\n"
         "      <!-- The hint's recharge strip has a frame per tenth. -->\n"
         "      <tip type=\"hud_tip\" text_path=\"hint\" animation_rows=\"11\"/>\n"
         "      <time color=\"235; 238; 250\">\n"
         "        <font id=\"menu/game/interface/time/font\"/>\n"
         "      </time>\n"
         "      <score color=\"255; 236; 170\">\n"
         "        <font id=\"menu/game/interface/score/font\"/>\n"
         "      </score>\n"
         "      <!-- Three columns of three titles; a picture list has one row of\n"
         "           four. -->\n"
         "      <tasks_list appear_alpha_speed=\"400\" title_color=\"255; 236; 170\"\n"
         "        text_elements_color=\"250; 245; 230\">\n"
         "        <task_list_common_params rows_num=\"3\" cols_num=\"3\"\n"
         "          element_ly_type=\"const\" element_ly_const=\"32\"\n"
         "          elements_col_placing_type=\"with_interval\" elements_interval_y=\"4\"/>\n"
         "        <task_list_images_params rows_num=\"1\" cols_num=\"4\"\n"
         "          element_ly_const=\"100\"/>\n"
         "        <elements_font id=\"menu/game/interface/tasks_list/elements_font\"/>\n"
         "        <title_font id=\"menu/game/interface/tasks_list/title_font\"/>\n"
         "        <joining acceleration=\"400\" speed_max=\"200\" back_acceleration=\"400\"/>\n"
         "        <joining_x accel_abs=\"400\" speed_max_abs=\"300\" back_accel_abs=\"400\"/>\n"
         "      </tasks_list>\n"
         "    </interface>\n"
         "    <!-- What a person in a level says, with the button\n"
         "         that answers. -->\n"
         "    <persons>\n"
         "      <tooltip>\n"
         "        <text color=\"70; 45; 20\"/>\n"
         "        <button type=\"dialog\" text_path=\"ok\"/>\n"
         "      </tooltip>\n"
         "    </persons>\n"
         "  </game>\n"
         "  <LevelLoadingScreen\n"
         "    position=\"0; 0\"\n"
         "    dimensions=\"1024; 768\"/>\n"
         "  <loading>\n"
         "    <background-image path=\"Gui/Screens/loading\"/>\n"
         "    <progress path=\"Gui/Screens/loading_progress\"/>\n"
         "  </loading>\n"
         "  <confirm-close-game type=\"question\">\n"
         "    <ok type=\"dialog\" text_path=\"yes\"/>\n"
         "    <cancel type=\"dialog\" text_path=\"no\"/>\n"
         "  </confirm-close-game>\n"
         "  <save-failed type=\"message\">\n"
         "    <retry type=\"dialog\" text_path=\"retry\"/>\n"
         "    <ok type=\"dialog\" text_path=\"ok\"/>\n"
         "  </save-failed>\n"
         "  <!-- A question or error of the program where no system message box\n"
         "       can be shown: its buttons share the dialog's foot. -->\n"
         "  <message-box type=\"question\">\n"
         "    <ok type=\"dialog\" text_path=\"ok\"/>\n"
         "    <cancel type=\"dialog\" text_path=\"cancel\"/>\n"
         "    <yes type=\"dialog\" text_path=\"yes\"/>\n"
         "    <no type=\"dialog\" text_path=\"no\"/>\n"
         "    <abort type=\"dialog\" text_path=\"abort\"/>\n"
         "    <retry type=\"dialog\" text_path=\"retry\"/>\n"
         "    <ignore type=\"dialog\" text_path=\"ignore\"/>\n"
         "    <tryagain type=\"dialog\" text_path=\"tryagain\"/>\n"
         "    <continue type=\"dialog\" text_path=\"continue\"/>\n"
         "  </message-box>\n"
         "  <!-- The screens over a level. -->\n"
         "  <game-pause type=\"question\"/>\n"
         "  <mission-failed type=\"question\">\n"
         "    <restart type=\"dialog\" text_path=\"restart\"/>\n"
         "  </mission-failed>\n"
         "  <GameMessageScreen type=\"message\">\n"
         "    <ok type=\"dialog\" text_path=\"ok\"/>\n"
         "  </GameMessageScreen>\n"
         "  <TipBuyScreen type=\"question\">\n"
         "    <ok type=\"dialog\" text_path=\"buy\"/>\n"
         "    <cancel type=\"dialog\" text_path=\"cancel\"/>\n"
         "  </TipBuyScreen>\n"
         "  <ConfirmTakeObjScreen type=\"question\">\n"
         "    <ok type=\"dialog\" text_path=\"yes\"/>\n"
         "    <cancel type=\"dialog\" text_path=\"no\"/>\n"
         "  </ConfirmTakeObjScreen>\n"
         "  <ConfirmLevelRestartScreen type=\"question\">\n"
         "    <ok type=\"dialog\" text_path=\"yes\"/>\n"
         "    <cancel type=\"dialog\" text_path=\"no\"/>\n"
         "  </ConfirmLevelRestartScreen>\n"
         "  <TrophyBuyScreen type=\"message\">\n"
         "    <ok type=\"dialog\" text_path=\"buy\"/>\n"
         "    <cancel type=\"dialog\" text_path=\"cancel\"/>\n"
         "  </TrophyBuyScreen>\n"
         "  <game-break type=\"message\">\n"
         "    <continue type=\"dialog\" text_path=\"continue\"/>\n"
         "    <options type=\"dialog\" text_path=\"options\"/>\n"
         "    <exit type=\"dialog\" text_path=\"exit\"/>\n"
         "  </game-break>\n"
         "  <OptionsScreen type=\"question\">\n"
         "    <close type=\"dialog\" text_path=\"close\"/>\n"
         "  </OptionsScreen>\n"
         "  <!-- Two dialog types: a question and a taller panel for a\n"
         "       picture or a column of buttons. -->\n"
         "  <dialogs>\n"
         "    <question>\n"
         "      <background-image path=\"Gui/Dialogs/question\"/>\n"
         "      <title position=\"0; 24\" color=\"255; 236; 170\"/>\n"
         "      <text color=\"235; 238; 250\"/>\n"
         "    </question>\n"
         "    <message>\n"
         "      <background-image path=\"Gui/Dialogs/message\"/>\n"
         "      <title position=\"0; 24\" color=\"255; 236; 170\"/>\n"
         "      <text color=\"235; 238; 250\"/>\n"
         "    </message>\n"
         "  </dialogs>\n"
         "  <buttons>\n"
         "    <dialog dimensions=\"160; 44\">\n"
         "      <normal color=\"255; 255; 255\"/>\n"
         "      <active color=\"255; 250; 210\"/>\n"
         "      <selected color=\"225; 230; 240\"/>\n"
         "      <disabled color=\"170; 170; 170\"/>\n"
         "    </dialog>\n"
         "    <big dimensions=\"220; 56\">\n"
         "      <normal color=\"255; 255; 255\"/>\n"
         "      <active color=\"255; 250; 210\"/>\n"
         "      <selected color=\"225; 230; 240\"/>\n"
         "      <disabled color=\"170; 170; 170\"/>\n"
         "    </big>\n"
         "    <!-- The heads-up panel's buttons. -->\n"
         "    <hud dimensions=\"120; 32\">\n"
         "      <normal color=\"255; 255; 255\"/>\n"
         "      <active color=\"255; 250; 210\"/>\n"
         "      <selected color=\"225; 230; 240\"/>\n"
         "      <disabled color=\"170; 170; 170\"/>\n"
         "    </hud>\n"
         "    <hud_tip dimensions=\"100; 36\">\n"
         "      <normal color=\"255; 255; 255\"/>\n"
         "      <active color=\"255; 250; 210\"/>\n"
         "      <selected color=\"225; 230; 240\"/>\n"
         "      <disabled color=\"170; 170; 170\"/>\n"
         "    </hud_tip>\n"
         "    <hud_small dimensions=\"72; 26\">\n"
         "      <normal color=\"255; 255; 255\"/>\n"
         "      <active color=\"255; 250; 210\"/>\n"
         "      <selected color=\"225; 230; 240\"/>\n"
         "      <disabled color=\"170; 170; 170\"/>\n"
         "    </hud_small>\n"
         "  </buttons>\n"
         "  <!-- The best-results table of a first run: the scores here, the\n"
         "       players' names in the texts. -->\n"
         "  <best-results>\n"
         "    <default>\n"
         "      <player1 score=\"10000\"/>\n"
         "      <player2 score=\"9000\"/>\n"
         "      <player3 score=\"8000\"/>\n"
         "      <player4 score=\"7000\"/>\n"
         "      <player5 score=\"6000\"/>\n"
         "      <player6 score=\"5000\"/>\n"
         "      <player7 score=\"4000\"/>\n"
         "      <player8 score=\"3000\"/>\n"
         "      <player9 score=\"2000\"/>\n"
         "      <player10 score=\"1000\"/>\n"
         "    </default>\n"
         "  </best-results>\n"
         "</menu>\n"},
        {"Data/en.xml",
         "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
         "<menu>\n"
         "  <window_name>Findwell</window_name>\n"
         "  <confirm-close-game\n"
         "    title=\"Leave Findwell?\"\n"
         "    text=\"Do you really want to quit the game?\"\n"
         "    unsaved_text=\"Your progress could not be saved in this folder. Quit and lose "
         "it?\"/>\n"
         "  <save-failed\n"
         "    title=\"Progress not saved\"\n"
         "    text=\"Your progress could not be saved: the folder is full or read-only. Free "
         "some space or allow writing, then press Retry.\"/>\n"
         "  <game-pause\n"
         "    title=\"Paused\"\n"
         "    text=\"Press Space or click to go on.\"/>\n"
         "  <mission-failed\n"
         "    title=\"Mission failed\"\n"
         "    text=\"Too many wrong clicks. Try the level again!\"/>\n"
         "  <GameMessageScreen\n"
         "    title=\"Well spotted!\"/>\n"
         "  <TipBuyScreen\n"
         "    title=\"Buy a hint?\"\n"
         "    text=\"A hint costs %cost% points of this level's score.\"/>\n"
         "  <ConfirmTakeObjScreen\n"
         "    title=\"Take it?\"\n"
         "    text=\"Do you want to take this object?\"/>\n"
         "  <ConfirmLevelRestartScreen\n"
         "    title=\"Restart the level?\"\n"
         "    text=\"What you have found in this level will be lost.\"/>\n"
         "  <TrophyBuyScreen\n"
         "    title=\"Buy a trophy?\"\n"
         "    text=\"It costs %cost% coins.\"/>\n"
         "  <game-break\n"
         "    title=\"Menu\"\n"
         "    text=\"The game waits for you.\"/>\n"
         "  <OptionsScreen\n"
         "    title=\"Options\"\n"
         "    text=\"Your choices count at once.\"/>\n"
         "  <game>\n"
         "    <!-- The heads-up panel: its score, and the titles the task list counts\n"
         "         (a counter follows its text at once: texts lose their trailing spaces). -->\n"
         "    <interface>\n"
         "      <score>Score: %value%</score>\n"
         "      <tasks_list>\n"
         "        <TaskElementPlaceObjects>Put back: %items_left%</TaskElementPlaceObjects>\n"
         "        <pairs>\n"
         "          <left>Pairs to find x</left>\n"
         "        </pairs>\n"
         "        <differences>\n"
         "          <left>Differences to find x</left>\n"
         "        </differences>\n"
         "      </tasks_list>\n"
         "    </interface>\n"
         "    <messages>\n"
         "      <clock_found>You found the clock: the time is yours now.</clock_found>\n"
         "    </messages>\n"
         "    <persons>\n"
         "      <tooltip>\n"
         "        <text>Can you help me?</text>\n"
         "      </tooltip>\n"
         "      <gardener>Good day! I have lost my book somewhere in this room. "
         "Could you find it for me?<complete_task>My book! Thank you, "
         "now I can read in the garden.</complete_task></gardener>\n"
         "    </persons>\n"
         "  </game>\n"
         "  <buttons>\n"
         "    <yes>Yes</yes>\n"
         "    <no>No</no>\n"
         "    <exit>Exit</exit>\n"
         "    <play>Play</play>\n"
         "    <ok>OK</ok>\n"
         "    <buy>Buy</buy>\n"
         "    <cancel>Cancel</cancel>\n"
         "    <restart>Restart</restart>\n"
         "    <retry>Retry</retry>\n"
         "    <abort>Abort</abort>\n"
         "    <ignore>Ignore</ignore>\n"
         "    <tryagain>Try again</tryagain>\n"
         "    <continue>Continue</continue>\n"
         "    <options>Options</options>\n"
         "    <close>Close</close>\n"
         "    <menu>Menu</menu>\n"
         "    <map>Map</map>\n"
         "    <talk>Talk</talk>\n"
         "    <hint>Hint</hint>\n"
         "  </buttons>\n"
         "  <!-- The names of the things to find and of the things to do, as the task list\n"
         "       shows them. -->\n"
         "  <objs>\n"
         "    <objects>\n"
         "      <vase>Blue vase<pair>Two blue vases</pair></vase>\n"
         "      <candle>Candle</candle>\n"
         "      <clock>Clock</clock>\n"
         "      <key>Key</key>\n"
         "      <book>Book</book>\n"
         "      <cup>Cup</cup>\n"
         "      <pear>Pear<pair>Two pears</pair></pear>\n"
         "      <apple>Apple</apple>\n"
         "      <wax_candle>Wax candle</wax_candle>\n"
         "      <match>Match</match>\n"
         "    </objects>\n"
         "  </objs>\n"
         "  <groups>\n"
         "    <groups>\n"
         "      <glass>Glass things</glass>\n"
         "      <fruit>Fruit</fruit>\n"
         "    </groups>\n"
         "  </groups>\n"
         "  <!-- The headings of the task lists that have one. -->\n"
         "  <tasks_lists>\n"
         "    <pairs>Find the pairs</pairs>\n"
         "    <differences>Find the differences</differences>\n"
         "    <gardener>For the gardener</gardener>\n"
         "  </tasks_lists>\n"
         "  <actions>\n"
         "    <objects>\n"
         "      <chest>Open the chest</chest>\n"
         "    </objects>\n"
         "  </actions>\n"
         "  <best-results>\n"
         "    <default>\n"
         "      <player1>Ada</player1>\n"
         "      <player2>Boris</player2>\n"
         "      <player3>Clara</player3>\n"
         "      <player4>Dmitri</player4>\n"
         "      <player5>Elena</player5>\n"
         "      <player6>Felix</player6>\n"
         "      <player7>Greta</player7>\n"
         "      <player8>Hugo</player8>\n"
         "      <player9>Irina</player9>\n"
         "      <player10>Jonas</player10>\n"
         "    </default>\n"
         "  </best-results>\n"
         "  <trophies\n"
         "    golden_lamp=\"Golden lamp\"\n"
         "    silver_compass=\"Silver compass\"/>\n"
         "</menu>\n"},
        {"Data/common_skin.xml",
         "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
         "<menu>\n"
         "  <textspotprop_path\n"
         "    value=\"menu/text_spots\"/>\n"
         "  <LogoScreen fade_time=\"0.5\"/>\n"
         "  <!-- A new campaign starts with 100 coins; a foul costs\n"
         "       10 points of the level's score. -->\n"
         "  <game score_initial=\"100\" visible_pixel_alpha=\"128\">\n"
         "    <fouls type=\"score\" value=\"10\"/>\n"
         "    <!-- A bought hint costs more each time. -->\n"
         "    <tips>\n"
         "      <buy cost0=\"20\" cost1=\"40\" cost2=\"60\"/>\n"
         "    </tips>\n"
         "    <!-- A hint makes the object's outline sparkle three\n"
         "         times, a second apart. -->\n"
         "    <tip>\n"
         "      <tip_data_0 type=\"stars_by_contour\"/>\n"
         "      <tip_data_1 type=\"stars_by_contour\"/>\n"
         "      <stars_by_contour times=\"3\" dtime=\"1.0\"/>\n"
         "    </tip>\n"
         "    <!-- The glowing outline of an object under the\n"
         "         cursor. -->\n"
         "    <ObjDrawer>\n"
         "      <contour_params color=\"255; 230; 120\" width=\"3\"\n"
         "        alpha0=\"255\" alpha1=\"0\"/>\n"
         "    </ObjDrawer>\n"
         "    <PresentationDrawerImageByMask mesh_step=\"16; 16\"/>\n"
         "    <!-- The frame of a person's tooltip and its margins. -->\n"
         "    <persons>\n"
         "      <tooltip>\n"
         "        <border left=\"10\" top=\"10\" right=\"10\" "
         "bottom=\"10\"/>\n"
         "        <padding left=\"16\" top=\"14\" right=\"16\" "
         "bottom=\"12\"/>\n"
         "      </tooltip>\n"
         "    </persons>\n"
         "    <!-- The heads-up panel: coins won fly to the score. The task list: the\n"
         "         outline of the pictures of a picture list, the picture of the thing\n"
         "         under the pointer just above the band, a found thing's title crossed\n"
         "         out with a pencil, and every title fading when the list is replaced. -->\n"
         "    <interface>\n"
         "      <rectangle_for_coins p0=\"786; 678\" p1=\"886; 678\" p2=\"886; 700\"/>\n"
         "      <tasks_list>\n"
         "        <contour_params color=\"255; 230; 120\" width=\"2\" alpha0=\"255\"\n"
         "          alpha1=\"0\"/>\n"
         "        <element_hint_image position=\"884; 536\" dimensions=\"122; 96\">\n"
         "          <element_contour_params color=\"255; 230; 120\" width=\"2\"\n"
         "            alpha0=\"255\" alpha1=\"0\"/>\n"
         "          <element_appearance_params alpha_dst=\"255\" alpha_speed=\"800\"/>\n"
         "          <element_disappearance_params alpha_dst=\"0\" alpha_speed=\"800\"/>\n"
         "        </element_hint_image>\n"
         "        <DisappearanceByCrossParams cross_time=\"0.8\" alpha_dst=\"0\"\n"
         "          alpha_speed=\"400\" instrument_shift=\"-1; -34\"/>\n"
         "        <on_change_task_list>\n"
         "          <DisappearanceByAlphaParams alpha_dst=\"0\" alpha_speed=\"400\"/>\n"
         "        </on_change_task_list>\n"
         "      </tasks_list>\n"
         "    </interface>\n"
         "  </game>\n"
         "  <!-- The trophies on sale when a chapter has no shop of its\n"
         "       own: their names are texts under menu/trophies, their\n"
         "       pictures Gui/trophy/<fname>. -->\n"
         "  <trophy-room>\n"
         "    <items_sell>\n"
         "      <slot0 pos=\"100; 500\" size=\"160; 160\">\n"
         "        <trophy0 fname=\"golden_lamp\" price=\"50\"\n"
         "          pos=\"400; 300\" depth=\"1\"/>\n"
         "        <trophy1 fname=\"silver_compass\" price=\"80\"\n"
         "          pos=\"600; 300\" depth=\"2\"/>\n"
         "      </slot0>\n"
         "    </items_sell>\n"
         "  </trophy-room>\n"
         "  <!-- The level finishes at once until the level complete\n"
         "       screen is made. -->\n"
         "  <LevelCompleteScreen enable=\"false\"/>\n"
         "</menu>\n"},
    };
}

// Pixel values for the glyph image. With all bits zero the alpha is zero too, whatever the channel
// order, so only the strokes of a digit cover what is behind them; with all bits set a stroke is
// opaque white.
constexpr std::uint32_t clear = 0x00000000, white = 0xFFFFFFFF;

// The digits' glyph image: each digit a 3 x 5 pattern, one row of three bits per line.
Bytes digits_image() {
    // The index is the digit itself, and each string holds 15 characters, the five rows from top
    // to bottom run together. The 1, for example, is "010110010010111", read as 010, 110, 010,
    // 010, 111. A shorter string would be read past its end by the loop below, and a changed order
    // would show wrong digits, since digits.txt lists its characters from '0' to '9'.
    static const char* const glyphs[10] = {"111101101101111", "010110010010111", "111001111100111",
                                           "111001111001111", "101101111001001", "111100111001111",
                                           "111100111101111", "111001001001001", "111101111101111",
                                           "111101111001111"};
    // Ten glyphs of 3 pixels lie side by side without a gap, which makes 30. The rectangles in
    // digits.txt are written for exactly this layout, the last one covering x 27 to 29, so a
    // change of glyph size or spacing here has to be made there as well.
    const int w = 30, h = 5;
    // The image starts out clear, so the loop has to touch only the pixels whose pattern character
    // is '1'.
    std::vector<std::uint32_t> px(w * h, clear);
    // Copies every pattern into its own 3 pixel column of the strip. The pattern is indexed with a
    // row length of 3 and the image with a row length of w. For digit 4, row 2, column 1 the
    // character is number 2 * 3 + 1 = 7 of "101101111001001", a '1', and the pixel is 2 * 30 + 4 *
    // 3 + 1 = 73.
    for (int d = 0; d < 10; ++d)
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 3; ++x)
                if (glyphs[d][y * 3 + x] == '1')
                    px[y * w + d * 3 + x] = white;
    // Filled by the encoder through the pointer. The encoder gets the pixels as a bare pointer
    // with the width and height beside it, so px has to hold w * h values in row order.
    Bytes png;
    std::string error;
    ImageLib::codec::encode_png(px.data(), w, h, &png, &error);
    return png;
}

// A framed square with a diagonal: enough to see where an image lands.
Bytes square_image(int side, std::uint32_t frame, std::uint32_t fill) {
    // Everything starts as fill and the loop then draws over it, so no pixel is left unset for any
    // positive side.
    std::vector<std::uint32_t> px(side * side, fill);
    // A single counter serves the four edges and the diagonal, which works because the picture is
    // as wide as it is high; a rectangle would need separate loops for its rows and columns.
    for (int i = 0; i < side; ++i) {
        // In order: top row, bottom row, left column, right column. With side 32 and i = 5 these
        // are the pixels 5, 31 * 32 + 5 = 997, 5 * 32 = 160 and 160 + 31 = 191. The corners are
        // set more than once, with the same colour. With side 1 all four are pixel 0.
        px[i] = px[(side - 1) * side + i] = px[i * side] = px[i * side + side - 1] = frame;
        // The diagonal runs from the top left to the bottom right corner, so a picture drawn
        // mirrored or upside down can be told from one drawn the right way, which the frame alone
        // would not show.
        px[i * side + i] = frame;
    }
    // Returned by value, so the caller owns the encoded bytes and the pixel buffer can go away
    // with this call.
    Bytes png;
    std::string error;
    ImageLib::codec::encode_png(px.data(), side, side, &png, &error);
    return png;
}

// One picture that is made in code. It stands beside DemoFile because encoded PNG data contains
// zero bytes and so needs a length of its own, which the returned vector carries. Nothing is drawn
// when the table is set up; main calls make for one picture at a time and writes the result before
// it goes on to the next.
struct DemoImage {
    // Relative to the program folder, like the names of the text files, and with the ".png" that
    // matches what make returns.
    const char* name;
    // A std::function, so that the lambdas that pass sizes and colours to square_image and the
    // plain function digits_image fit in one array. It must not be empty, since main calls it
    // without a test.
    std::function<Bytes()> make;
};

} // namespace

// Sound: generated tones as 16-bit mono WAV files (no Ogg: that would need an encoder), and the
// music playlist the game starts with.
std::string demo_wav(const std::vector<double>& notes_hz, double note_seconds, double loudness) {
    // Frames per second. As the file is mono, a frame is one sample of two bytes. A tone has to
    // stay below half of this, 11025 Hz, to be heard at its own pitch; the highest one asked for
    // in this program is 880 Hz.
    const int rate = 22050;
    // Rounded down to whole frames, so 0.3 seconds gives 6615 and 0.06 seconds gives 1323. A
    // length below one frame gives 0: the inner loop is then skipped, and with it the division by
    // note_seconds. A negative length must not be passed, as the count is unsigned.
    const std::size_t note_frames = static_cast<std::size_t>(note_seconds * rate);
    // A string used as a byte buffer. Silence and small samples put zero bytes in it, so its
    // length has to come from size() and never from a search for a terminator. It is built before
    // the header because the header states its length. An empty list of notes leaves it empty, and
    // the result is a header with a data chunk of length 0.
    std::string samples;
    // The frame counter starts again at 0 for each note, and so do the time, the envelope and the
    // phase of the sine. Every note therefore begins with a sample of exactly 0, and the note
    // before it has decayed to about a twentieth of its strength by then, which keeps the step
    // between them small. There is no pause between notes.
    for (double hz : notes_hz)
        for (std::size_t i = 0; i < note_frames; ++i) {
            // A soft attack and a decay, so that the notes do not click.
            const double t = static_cast<double>(i) / rate;
            // The first factor rises in a straight line and reaches 1 after 0.02 seconds, which is
            // frame 441, whatever the length of the note. The second falls from 1 to exp(-3),
            // about 0.05, at the end of the note, so it stretches with the note. In a note of 0.06
            // seconds the rise takes up a third of the length, and the decay is already at
            // exp(-1), about 0.37, when it ends.
            const double envelope = std::min(1.0, t * 50.0) * std::exp(-3.0 * t / note_seconds);
            // Envelope and sine stay within -1 and 1, so with a loudness of at most 1 the product
            // stays within 32767 either way and fits 16 bits. A greater loudness could leave that
            // range, and converting such a value to int16_t is undefined. A loudness of 0.2 limits
            // the samples to 6553.
            const auto v = static_cast<std::int16_t>(loudness * 32767.0 * envelope *
                                                     std::sin(2.0 * M_PI * hz * t));
            // WAV stores samples with the low byte first. Splitting the value by hand gives that
            // order on any machine, where copying its memory would depend on the processor. A
            // sample of -2 becomes the bytes 0xFE and 0xFF.
            samples += static_cast<char>(v & 0xFF);
            // The value is widened to int before the shift, so the sign bits come down with it,
            // and the mask then keeps just the eight that belong to the sample's high byte.
            samples += static_cast<char>((v >> 8) & 0xFF);
        }
    // The header is appended field by field, so the order of the statements below is the layout of
    // the file. Moving, adding or leaving out a field shifts all that follows, and the two lengths
    // no longer fit.
    std::string wav = "RIFF";
    // Appends the lowest bytes of value, least significant first, as RIFF numbers are stored.
    // put(22050, 4) gives 0x22, 0x56, 0x00, 0x00, since 22050 is 0x5622. The bytes argument has to
    // be 4 or less, because a shift by 32 or more is undefined for a 32-bit value, and any part of
    // the value that does not fit in the bytes asked for is dropped.
    auto put = [&wav](std::uint32_t value, int bytes) {
        for (int b = 0; b < bytes; ++b)
            wav += static_cast<char>((value >> (8 * b)) & 0xFF);
    };
    // The length of all that follows this field. The 36 bytes are "WAVE" with 4, the format chunk
    // with 8 + 16 and the head of the data chunk with 8. The click has 1323 frames, so 2646 bytes
    // of samples: 2682 is stored here and the whole file is 2690 bytes long. The cast limits the
    // samples to what 32 bits can count.
    put(static_cast<std::uint32_t>(36 + samples.size()), 4);
    // Two marks of four characters in one literal; the space at the end belongs to "fmt " and has
    // to stay.
    wav += "WAVEfmt ";
    // The length of the format chunk's body, which is the six fields that follow: 2 + 2 + 4 + 4 +
    // 2 + 2 bytes.
    put(16, 4);
    // The format tag, where 1 stands for uncompressed samples; that form needs no further fields
    // after the bits per sample.
    put(1, 2); // PCM
    // The number of channels. The byte rate and the frame size below are worked out for one
    // channel, so a second channel would have to be counted in both.
    put(1, 2); // mono
    put(rate, 4);
    // Bytes per second: 22050 frames of 2 bytes, so 44100. It has to agree with the rate, the
    // channels and the sample size given around it.
    put(rate * 2, 4);
    // Bytes per frame, which is one channel times two bytes.
    put(2, 2);
    // Bits per sample, matching the int16_t that the loop above writes.
    put(16, 2);
    wav += "data";
    // The length of the samples alone. A RIFF chunk of odd length needs a padding byte, but each
    // sample adds two bytes, so this number is always even and none is written.
    put(static_cast<std::uint32_t>(samples.size()), 4);
    return wav + samples;
}

namespace {

// Writes the music, the click and the playlist, and reports a failure only through its result;
// main adds the message that names the sounds. The tones are computed afresh on every run, so a
// change to demo_wav or to the notes reaches the disk through the same check as a changed text.
bool write_demo_sounds(const std::string& root) {
    // Frequencies in hertz, played in this order. The twelve notes form two groups of six, each of
    // which climbs for four notes and comes back down over two. At 0.3 seconds a note the tune
    // lasts 3.6 seconds, which is 79380 frames or 158760 bytes of samples.
    const std::vector<double> theme = {261.63, 329.63, 392.00, 523.25, 392.00, 329.63,
                                       293.66, 349.23, 440.00, 587.33, 440.00, 349.23};
    // Takes the content as a std::string so that the overload with a stored length is used; the
    // sound data contains zero bytes and would be cut short as a C string. Being a local lambda,
    // it is called only while root is alive.
    const auto write = [&root](const char* name, const std::string& content) {
        return write_demo_file(root, name, content);
    };
    // The && stops at the first file that cannot be written, and the later sounds are then not
    // even computed. The playlist comes last, so it is not written in a run that could not write
    // the tune it names.
    return write("Data/Music/theme.wav", demo_wav(theme, 0.3, 0.2)) &&
           write("Data/Sounds/click.wav", demo_wav({880.0}, 0.06, 0.3)) &&
           // Entries are relative to the program's folder; lines end as on Windows.
           write("Data/Music/playlist.txt", "Data/Music/theme.wav\r\n");
}

} // namespace

// Runs the steps one after another and stops at the first that fails. The exit code is 0 when
// everything including the manifest was written, 1 when a step failed and 2 for a wrong command
// line. Steps are given nothing but root, so whatever one leaves for another is in the folder or
// behind the functions of DemoWriter.h, not in variables here. A new step belongs before the final
// return, which stores the manifest, and should return false on failure as the others do.
int main(int argc, char** argv) {
    // argv[0] is the program itself, so exactly one argument is accepted. A folder with spaces in
    // its name has to be quoted, otherwise it arrives as several arguments and ends here. Nothing
    // has been written at this point.
    if (argc != 2) {
        std::fprintf(stderr, "usage: democontent <program folder>\n");
        return 2;
    }
    // Used as given, without a check that the folder exists; a problem with it shows up as a
    // failed write in the first file below.
    const std::string root = argv[1];
    // Copied into a vector so that the skin files can be added and one loop can write both lists.
    // Only the pointers are copied, not the texts.
    std::vector<DemoFile> files(std::begin(demo_files), std::end(demo_files));
    // Kept in a variable because the insert below needs the begin and the end of the same vector;
    // two separate calls of skin_demo_files would give iterators of two different ones.
    const std::vector<DemoFile> skins = skin_demo_files();
    files.insert(files.end(), skins.begin(), skins.end());
    // The fixed texts are written before the steps that follow, so those find resources.xml, the
    // skins and the texts in place. write_demo_file prints its own message, so main just leaves
    // with 1.
    for (const DemoFile& f : files)
        if (!write_demo_file(root, f.name, f.content, std::strlen(f.content)))
            return 1;
    // The three pictures made in this file. The first two are the files behind IMAGE_LOGO and
    // IMAGE_BUTTON in resources.xml, and the third is the one digits.txt names as 'digits', so the
    // names have to follow those entries.
    const DemoImage images[] = {
        {"Data/Gui/logo.png", [] { return square_image(32, 0xFFE0C040, 0xFF203060); }},
        {"Data/Gui/button.png", [] { return square_image(16, 0xFFFFFFFF, 0x80406080); }},
        {"Data/Fonts/digits.png", digits_image},
    };
    // The same stop at the first failure as for the texts, but with the size taken from the
    // vector, since the bytes of a PNG cannot be measured with strlen.
    for (const DemoImage& image : images) {
        // Held in a variable because write_demo_file receives a bare pointer, and the bytes have
        // to stay alive until it returns.
        const Bytes png = image.make();
        if (!write_demo_file(root, image.name, png.data(), png.size()))
            return 1;
    }
    // The pictures draw their texts with the fonts.
    if (!write_demo_fonts(root) || !write_demo_startup(root) || !write_demo_interface(root))
        return 1;
    // This step has a message of its own, which says which part failed; it comes in addition to
    // the one write_demo_file prints for the file.
    if (!write_demo_sounds(root)) {
        std::fprintf(stderr, "democontent: cannot write the demo sounds\n");
        return 1;
    }
    // From here on each step writes its own part of the folder, and the order counts.
    // insert_into_demo_file and replace_in_demo_file change a file that is already there, and fail
    // when it cannot be read, so a step that uses them on another step's file has to run after
    // that step. Check for this before moving a call or putting a new one early.
    if (!write_demo_level(root))
        return 1;
    if (!write_demo_place_objects(root))
        return 1;
    if (!write_demo_place_outline(root))
        return 1;
    if (!write_demo_level_keys(root) || !write_demo_level_images(root))
        return 1;
    if (!write_demo_level_pairs(root))
        return 1;
    if (!write_demo_level_differences(root))
        return 1;
    // Joined with ||, so the calls run from left to right and the first false keeps the rest from
    // running, just as separate tests would.
    if (!write_demo_campaign(root) || !write_demo_strokes(root) || !write_demo_fouls(root) ||
        !write_demo_ghosts(root))
        return 1;
    if (!write_demo_level_complete(root))
        return 1;
    if (!write_demo_tips(root))
        return 1;
    if (!write_demo_fairy(root))
        return 1;
    if (!write_demo_purse(root))
        return 1;
    if (!write_demo_texts(root))
        return 1;
    if (!write_demo_take_effects(root))
        return 1;
    if (!write_demo_rain(root))
        return 1;
    if (!write_demo_lighting(root))
        return 1;
    if (!write_demo_ambient(root))
        return 1;
    if (!write_demo_items(root))
        return 1;
    if (!write_demo_bonus(root))
        return 1;
    if (!write_demo_compound(root))
        return 1;
    if (!write_demo_story(root))
        return 1;
    if (!write_demo_dialog(root))
        return 1;
    if (!write_demo_story_screens(root))
        return 1;
    if (!write_demo_campaign_actions(root))
        return 1;
    if (!write_demo_bonus_level(root))
        return 1;
    if (!write_demo_group(root))
        return 1;
    if (!write_demo_tutor(root))
        return 1;
    if (!write_demo_locations(root))
        return 1;
    if (!write_demo_tutor_overlay(root))
        return 1;
    if (!write_demo_lessons(root))
        return 1;
    if (!write_demo_scaling(root))
        return 1;
    if (!write_demo_painter(root))
        return 1;
    if (!write_demo_cursors(root))
        return 1;
    if (!write_demo_galleries(root))
        return 1;
    if (!write_demo_brush_editor(root))
        return 1;
    if (!write_demo_editor(root))
        return 1;
    if (!write_demo_front_dialogs(root))
        return 1;
    if (!write_demo_trophy_room(root))
        return 1;
    if (!write_demo_mini_games(root))
        return 1;
    if (!write_demo_jigsaw(root))
        return 1;
    if (!write_demo_gears(root))
        return 1;
    if (!write_demo_ririvir(root))
        return 1;
    if (!write_demo_pipe(root))
        return 1;
    if (!write_demo_walk(root))
        return 1;
    if (!write_demo_mini_game_screen(root))
        return 1;
    if (!write_demo_main_menu(root))
        return 1;
    if (!write_demo_campaign_map(root))
        return 1;
    if (!write_demo_combination_lock(root))
        return 1;
    if (!write_demo_diary_and_players(root))
        return 1;
    if (!write_demo_pipe_move(root))
        return 1;
    if (!write_demo_board_recovery(root))
        return 1;
    if (!write_demo_associations(root))
        return 1;
    if (!write_demo_carving(root))
        return 1;
    if (!write_demo_restore_places(root))
        return 1;
    if (!write_demo_walk_editor_panel(root))
        return 1;
    if (!write_demo_pick_lock(root))
        return 1;
    if (!write_demo_radio(root))
        return 1;
    // The manifest is stored once, after the last step, so that it covers the files of all steps.
    // Later runs compare against it to tell a file this tool wrote from one a person edited, which
    // is why a failure to store it also makes the whole run end with 1.
    return save_demo_manifest(root) ? 0 : 1;
}
