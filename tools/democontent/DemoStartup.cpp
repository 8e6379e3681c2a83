/*
 * Writes what the demo shows from its first screen on: the XML layout, the logos, the loading
 * screen, the main menu's background, and the panels and buttons of the dialogs. Pictures come
 * from small functions that return the colour of pixel x, y, with captions passed alongside as a
 * list. Sizes painted here and positions in the layout string are separate literals that have to
 * match, such as the loading bar and its trough. The layout goes first and ends the run if it
 * fails; the three groups of screens are then each attempted, and the controls follow only if all
 * three succeeded.
 */
#include "tools/democontent/DemoStartup.h"

#include "animation/Animation.h"
#include "animation/TransformationController.h"
#include "base/io/OFStream.h"
#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Compares squared distances, so it needs no root and stays exact in integers. The rim counts as
// inside: radius 28 about 32 covers columns 4 to 60. A ring takes two calls, inside the large
// radius and not inside the small one, so the small circle's own rim belongs to the hole.
bool in_disc(int x, int y, int cx, int cy, int r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// The layout of the screens, on the language property manager: the rectangles of the controls
// (buttons are as large as their style in the skin) and the close question's text block.
const char* const layout =
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
    "<menu>\n"
    "  <main position=\"0; 0\" dimensions=\"1024; 768\">\n"
    "    <play position=\"402; 520\"/>\n"
    "    <exit position=\"402; 600\"/>\n"
    "  </main>\n"
    "  <game position=\"0; 0\" dimensions=\"1024; 768\">\n"
    // The heads-up panel's band (DemoInterface.cpp).
    "    <interface position=\"0; 638\">\n"
    "      <menu position=\"14; 648\"/>\n"
    "      <campaign position=\"14; 686\"/>\n"
    "      <restart position=\"14; 724\"/>\n"
    "      <task_element_dialog position=\"776; 720\"/>\n"
    "      <tip position=\"902; 648\"/>\n"
    "      <time position=\"786; 652\"/>\n"
    "      <score position=\"786; 678\"/>\n"
    "      <tasks_list>\n"
    "        <task_list_common_params position=\"150; 648\" dimensions=\"600; 108\"/>\n"
    "      </tasks_list>\n"
    "    </interface>\n"
    "  </game>\n"
    "  <LevelLoadingScreen position=\"0; 0\" dimensions=\"1024; 768\"/>\n"
    "  <loading position=\"0; 0\" dimensions=\"1024; 768\">\n"
    "    <progress position=\"312; 600\"/>\n"
    "    <continue position=\"412; 660\" dimensions=\"200; 48\"/>\n"
    "  </loading>\n"
    "  <dialogs>\n"
    "    <question position=\"0; 0\" dimensions=\"480; 240\"/>\n"
    "    <message position=\"0; 0\" dimensions=\"480; 340\"/>\n"
    "  </dialogs>\n"
    "  <confirm-close-game>\n"
    "    <text position=\"30; 60\" dimensions=\"420; 96\" align=\"center\"\n"
    "      rect_alignment_hor=\"center\" rect_alignment_ver=\"center\"/>\n"
    "    <ok position=\"60; 166\"/>\n"
    "    <cancel position=\"260; 166\"/>\n"
    "  </confirm-close-game>\n"
    "  <save-failed>\n"
    "    <text position=\"30; 70\" dimensions=\"420; 170\" align=\"center\"\n"
    "      rect_alignment_hor=\"center\" rect_alignment_ver=\"center\"/>\n"
    "    <retry position=\"60; 266\"/>\n"
    "    <ok position=\"260; 266\"/>\n"
    "  </save-failed>\n"
    "  <message-box>\n"
    "    <text position=\"30; 60\" dimensions=\"420; 110\" align=\"center\"\n"
    "      rect_alignment_hor=\"center\" rect_alignment_ver=\"center\"/>\n"
    "  </message-box>\n"
    "  <game-pause>\n"
    "    <text position=\"30; 84\" dimensions=\"420; 120\" align=\"center\"\n"
    "      rect_alignment_hor=\"center\" rect_alignment_ver=\"center\"/>\n"
    "  </game-pause>\n"
    "  <mission-failed>\n"
    "    <text position=\"30; 84\" dimensions=\"420; 64\" align=\"center\"\n"
    "      rect_alignment_hor=\"center\" rect_alignment_ver=\"center\"/>\n"
    "    <restart position=\"160; 166\"/>\n"
    "  </mission-failed>\n"
    "  <GameMessageScreen>\n"
    "    <image position=\"240; 124\"/>\n"
    "    <text position=\"30; 166\" dimensions=\"420; 80\" align=\"center\"\n"
    "      rect_alignment_hor=\"center\" rect_alignment_ver=\"center\"/>\n"
    "    <ok position=\"160; 266\"/>\n"
    "  </GameMessageScreen>\n"
    "  <TipBuyScreen>\n"
    "    <text position=\"30; 84\" dimensions=\"420; 64\" align=\"center\"\n"
    "      rect_alignment_hor=\"center\" rect_alignment_ver=\"center\"/>\n"
    "    <ok position=\"60; 166\"/>\n"
    "    <cancel position=\"260; 166\"/>\n"
    "  </TipBuyScreen>\n"
    "  <ConfirmTakeObjScreen>\n"
    "    <text position=\"30; 84\" dimensions=\"420; 64\" align=\"center\"\n"
    "      rect_alignment_hor=\"center\" rect_alignment_ver=\"center\"/>\n"
    "    <ok position=\"60; 166\"/>\n"
    "    <cancel position=\"260; 166\"/>\n"
    "  </ConfirmTakeObjScreen>\n"
    "  <ConfirmLevelRestartScreen>\n"
    "    <text position=\"30; 84\" dimensions=\"420; 64\" align=\"center\"\n"
    "      rect_alignment_hor=\"center\" rect_alignment_ver=\"center\"/>\n"
    "    <ok position=\"60; 166\"/>\n"
    "    <cancel position=\"260; 166\"/>\n"
    "  </ConfirmLevelRestartScreen>\n"
    "  <TrophyBuyScreen>\n"
    "    <icon position=\"208; 84\"/>\n"
    "    <text position=\"30; 160\" dimensions=\"420; 80\" align=\"center\"\n"
    "      rect_alignment_hor=\"center\" rect_alignment_ver=\"center\"/>\n"
    "    <ok position=\"60; 266\"/>\n"
    "    <cancel position=\"260; 266\"/>\n"
    "  </TrophyBuyScreen>\n"
    "  <game-break>\n"
    "    <text position=\"30; 76\" dimensions=\"420; 40\" align=\"center\"\n"
    "      rect_alignment_hor=\"center\" rect_alignment_ver=\"center\"/>\n"
    "    <continue position=\"160; 136\"/>\n"
    "    <options position=\"160; 196\"/>\n"
    "    <exit position=\"160; 256\"/>\n"
    "  </game-break>\n"
    "  <OptionsScreen>\n"
    "    <text position=\"30; 84\" dimensions=\"420; 64\" align=\"center\"\n"
    "      rect_alignment_hor=\"center\" rect_alignment_ver=\"center\"/>\n"
    "    <close position=\"160; 166\"/>\n"
    "  </OptionsScreen>\n"
    "</menu>\n";

namespace a3d = tarvo::popcap::a3d;

// The middle logo: a textured square in the middle of the window that grows for three seconds
// (model y points up: the window's centre is at 512, -384).
bool write_logo_animation(const std::string& root) {
    a3d::Animation logo;
    a3d::Animation::Mesh mesh;
    // The corners run lower left, lower right, upper left, upper right, each as x, y and then the
    // texture's u, v. As y points up while v runs down the picture, the lower corners take v = 1;
    // with 0 and 1 exchanged the logo would stand on its head. The square is 256 units wide, twice
    // the picture's 128 pixels.
    mesh.static_mesh.vertices = {demo_a3d_vertex(-128, -128, 0, 1),
                                 demo_a3d_vertex(128, -128, 1, 1), demo_a3d_vertex(-128, 128, 0, 0),
                                 demo_a3d_vertex(128, 128, 1, 0)};
    // The two triangles share the diagonal between corners 1 and 2. Both run anticlockwise with y
    // up, so they face the same way; keep that order when changing the corners.
    mesh.static_mesh.indices = {0, 1, 2, 2, 1, 3};
    mesh.static_mesh.centre = {0, 0, 1};
    mesh.material.set_alpha(1);
    // White at full alpha is neutral where a material is multiplied with its texture, so the
    // picture keeps its own colours.
    mesh.material.set_diffuse_color({1, 1, 1, 1});
    mesh.material.set_draw_flag(true);
    // A bare file name without a folder. It must stay equal to the name of the picture written
    // below, which goes into Data/logo beside the animation.
    mesh.material.first_map().set_name("publisher_1_mark.png");
    mesh.transformation.m_position = {512, -384, 0};
    using Track = tarvo::g::TransformationController::Vector3Track;
    // The track has to exist before the following lines reach through the pointer.
    mesh.transformation.m_scale_track.reset(new Track);
    // A key is the scale followed by its time in seconds. The square goes from 256 * 0.6 = 153.6
    // units wide at 0 to 256 * 1.4 = 358.4 at 3, by the same factor in x and y so that it stays
    // square.
    mesh.transformation.m_scale_track->m_keys.insert({{0.6f, 0.6f, 1}, 0});
    mesh.transformation.m_scale_track->m_keys.insert({{1.4f, 1.4f, 1}, 3});
    mesh.transformation.m_scale_track->m_begin_time = 0;
    // The length of three seconds stands in three places: the last key, this end time and the
    // transformation's set_to below. Change them together.
    mesh.transformation.m_scale_track->m_end_time = 3;
    mesh.transformation.set_from(0);
    mesh.transformation.set_to(3);
    mesh.transformation.m_loop_mode = tarvo::g::Controller::loop_clamp;
    // push_back stores a copy, so the mesh must be fully set up before this line.
    logo.m_meshes.push_back(mesh);
    // An orange ring on purple, told apart from the two pictures around it.
    return write_picture(root, "Data/logo/publisher_1_mark.png", 128, 128,
                         [](int x, int y) {
                             // The ring takes the distances above 54 and up to 60, a band six
                             // pixels wide that starts four pixels from the left and top edges.
                             return in_disc(x, y, 64, 64, 60) && !in_disc(x, y, 64, 64, 54)
                                        ? rgb(250, 140, 30)
                                        : rgb(150, 40, 190);
                         },
                         {{"DejaVuSans16", L"presents", 64, 54, rgb(255, 230, 200)}}) &&
           write_demo_animation(root, "Data/logo/publisher_1", logo);
}

// The trophies' icons: a golden disc and a silver ring, 64 pixels on a clear ground.
bool write_trophy_icons(const std::string& root) {
    // A pixel of 0 is fully clear, so the icon shows whatever lies behind it outside the shape.
    // The width of 64 also centres the icon of the layout's TrophyBuyScreen, placed at x = (480 -
    // 64) / 2 = 208.
    return write_picture(
               root, "Data/Gui/trophy/icons/golden_lamp.png", 64, 64,
               [](int x, int y) { return in_disc(x, y, 32, 32, 28) ? rgb(240, 190, 50) : 0; }) &&
           write_picture(root, "Data/Gui/trophy/icons/silver_compass.png", 64, 64,
                         [](int x, int y) {
                             // Silver covers the distances above 18 and up to 28; the middle is
                             // clear like the ground outside.
                             return in_disc(x, y, 32, 32, 28) && !in_disc(x, y, 32, 32, 18)
                                        ? rgb(200, 205, 215)
                                        : 0;
                         });
}

// A dialog's panel, 480 pixels wide, with a thin line under the title.
bool write_dialog_panel(const std::string& root, const std::string& name, int h) {
    // The height passed in has to match the dialog's dimensions in the layout: 240 for the
    // question and 340 for the message. The plate is made once, when the lambda is created, and
    // kept inside it rather than made anew for each pixel.
    return write_picture(
        root, name, 480, h,
        [panel = plate(480, h, 16, {rgb(40, 52, 96), rgb(22, 28, 58), rgb(200, 210, 240)})](int x,
                                                                                            int y) {
            // The line is the single row 68 from column 40 to 439, leaving 40 pixels on both
            // sides. Its test comes before the plate so that it replaces the plate's colour there.
            return y == 68 && x >= 40 && x < 440 ? rgb(120, 135, 190) : panel(x, y);
        });
}

// The controls of the screens: the dialogs' two panels (a question and a taller one for a
// picture or a column of buttons), the trophies' icons, the styles of the labelled buttons
// ("dialog" and "big") and the loading screen's continue button, which carries its word.
bool write_controls(const std::string& root) {
    // The button widths are tied to positions in the layout. Two dialog buttons at x 60 and 260
    // fill a panel as 60 + 160 + 40 + 160 + 60 = 480, and a single one at 160 is centred. The big
    // width centres the main menu's buttons, (1024 - 220) / 2 = 402, and the continue button
    // repeats the 200 by 48 given for it on the loading screen.
    return write_dialog_panel(root, "Data/Gui/Dialogs/question.png", 240) &&
           write_dialog_panel(root, "Data/Gui/Dialogs/message.png", 340) &&
           write_trophy_icons(root) && write_buttons(root, "Data/Gui/Buttons/dialog", 160, 44) &&
           write_buttons(root, "Data/Gui/Buttons/big", 220, 56) &&
           write_buttons(root, "Data/Gui/Buttons/continue", 200, 48, L"Continue");
}

} // namespace

bool write_demo_startup(const std::string& root) {
    // A failure here returns before any picture is painted.
    if (!write_demo_file(root, "Data/properties_en.xml", layout))
        return false;
    // The publisher: an amber disc on deep blue. The developer: a white ring on green. Each
    // with its name under it.
    const bool logos =
        write_picture(root, "Data/logo/publisher.png", 256, 192,
                      [](int x, int y) {
                          // The disc ends at row 90 + 60 = 150, above the name's y of 160.
                          return in_disc(x, y, 128, 90, 60) ? rgb(240, 180, 40) : rgb(20, 40, 120);
                      },
                      {{"DejaVuSans16", L"Demo Publisher", 128, 160, rgb(240, 220, 160)}}) &&
        write_picture(root, "Data/logo/developer.png", 256, 192,
                      [](int x, int y) {
                          // A ring 18 pixels wide, between the radii 48 and 66. It ends at row 84
                          // + 66 = 150, level with the publisher's disc, so both names can use the
                          // same y.
                          return in_disc(x, y, 128, 84, 66) && !in_disc(x, y, 128, 84, 48)
                                     ? rgb(250, 250, 250)
                                     : rgb(30, 120, 50);
                      },
                      {{"DejaVuSans16", L"Tarvo77", 128, 160, rgb(250, 250, 250)}}) &&
        write_logo_animation(root);
    // The loading screen: a dark violet backdrop with the game's name and a trough under the
    // orange bar that grows with the steps.
    const bool loading =
        write_picture(root, "Data/Gui/Screens/loading.png", 1024, 768,
                      [](int x, int y) {
                          // The trough leaves six pixels on each side of the bar, which the layout
                          // places at 312; 600 and which is 400 by 24: columns 306 to 717 hold 312
                          // to 711, and rows 594 to 629 hold 600 to 623. Moving or resizing the
                          // bar means changing these bounds too.
                          if (x >= 306 && x < 718 && y >= 594 && y < 630)
                              return rgb(36, 12, 56);
                          // Integer division gives a slow gradient in bands: red climbs from 40 to
                          // 71 down the window, one step per 24 rows, and blue from 60 to 91
                          // across it, one step per 32 columns.
                          return rgb(40 + y / 24, 20, 60 + x / 32);
                      },
                      {{"DejaVuSansBold48", L"Findwell", 512, 250, rgb(250, 235, 255)},
                       {"DejaVuSansBold24", L"Loading...", 512, 550, rgb(230, 210, 240)}}) &&
        write_picture(root, "Data/Gui/Screens/loading_progress.png", 400, 24, [](int x, int y) {
            // White lines mark only the top and bottom rows; the ends have none. Between them
            // green climbs from 130 to 229, as 399 / 4 rounds down to 99, so the orange turns
            // yellower to the right.
            return y == 0 || y == 23 ? rgb(255, 255, 255) : rgb(250, 130 + x / 4, 20);
        });
    // The main menu's background: teal stripes under the game's name.
    const bool menu = write_picture(
        root, "Data/Gui/Screens/main_menu.png", 1024, 768,
        [](int x, int y) { return (x + y) / 64 % 2 ? rgb(22, 116, 126) : rgb(30, 138, 148); },
        {{"DejaVuSansBold48", L"Findwell", 512, 170, rgb(255, 255, 255)},
         {"DejaVuSansBold24", L"A hidden-object adventure", 512, 240, rgb(225, 250, 250)}});
    // The three results were worked out above, so a failed logo does not keep the loading screen
    // or the menu from being written, though inside a group the first failure skips the rest. The
    // controls are written last and only when all three are true.
    return logos && loading && menu && write_controls(root);
    DEMO_PICTURE_TEMPORARIES_END
}
DEMO_PICTURE_TEMPORARIES_ENDED
