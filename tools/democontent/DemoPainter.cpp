/*
 * Adds a painting board to the demo's main menu by inserting text into four XML files and drawing
 * five pictures pixel by pixel from formulas. The parts meet by name: a tube's element name ties
 * together its colour and cursor, its button style and its button position, and its text_path key
 * matches a label put into "en.xml". The insertions run before the pictures, and the first step
 * that fails ends the run. The closing tags named as insertion points have to be in the XML files
 * beforehand.
 */
#include "tools/democontent/DemoPainter.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// The same size stands as literal text in the common skin's dimensions, and the mask's line
// coordinates assume it, so a change here has to be made there too.
constexpr int board_w = 300, board_h = 300;

// Each tube's position is repeated in the layout text below; keep the two equal. The board ends at
// y 450 (150 + 300), which leaves 20 pixels above the row of tubes at 470.
const char* const common_skin =
    "  <!-- The painting board of the main menu: paint takes where the mask is light. -->\n"
    "  <main>\n"
    "    <Painter position=\"60; 150\" dimensions=\"300; 300\"\n"
    "      board_mask_fname=\"data/Gui/Painter/board_mask\"\n"
    "      surface_lighting_fname=\"data/Gui/Painter/lighting\">\n"
    "      <Brush_BrushParams size=\"14\" alpha_max=\"255\" smooth_len=\"4\"/>\n"
    "      <Eraser_BrushParams size=\"22\" alpha_max=\"255\" smooth_len=\"6\"/>\n"
    "      <ColoursTubes>\n"
    "        <ColourTube_0 color=\"214; 48; 40\" position=\"60; 470\"\n"
    "          cursor_image_fname=\"data/Gui/Painter/cursor_red\" cursor_shift=\"2; 21\"/>\n"
    "        <ColourTube_1 color=\"40; 96; 214\" position=\"140; 470\"\n"
    "          cursor_image_fname=\"data/Gui/Painter/cursor_blue\" cursor_shift=\"2; 21\"/>\n"
    "        <ColourTube_2 color=\"255; 255; 255\" position=\"220; 470\" eraser=\"true\"\n"
    "          cursor_image_fname=\"data/Gui/Painter/cursor_eraser\" cursor_shift=\"2; 21\"/>\n"
    "      </ColoursTubes>\n"
    "    </Painter>\n"
    "  </main>\n";

// The tube and clear buttons, labelled, where the common skin puts the tubes.
const char* const skin = "    <Painter>\n"
                         "      <button_clear type=\"hud_small\" text_path=\"paint_clear\"/>\n"
                         "      <ColoursTubes>\n"
                         "        <ColourTube_0 type=\"hud_small\" text_path=\"paint_red\"/>\n"
                         "        <ColourTube_1 type=\"hud_small\" text_path=\"paint_blue\"/>\n"
                         "        <ColourTube_2 type=\"hud_small\" text_path=\"paint_eraser\"/>\n"
                         "      </ColoursTubes>\n"
                         "    </Painter>\n";

const char* const layout = "    <Painter>\n"
                           "      <button_clear position=\"300; 470\"/>\n"
                           "      <ColoursTubes>\n"
                           "        <ColourTube_0 position=\"60; 470\"/>\n"
                           "        <ColourTube_1 position=\"140; 470\"/>\n"
                           "        <ColourTube_2 position=\"220; 470\"/>\n"
                           "      </ColoursTubes>\n"
                           "    </Painter>\n";

// The tags are the text_path keys of the buttons above.
const char* const labels = "    <paint_clear>Clear</paint_clear>\n"
                           "    <paint_red>Red</paint_red>\n"
                           "    <paint_blue>Blue</paint_blue>\n"
                           "    <paint_eraser>Eraser</paint_eraser>\n";

// Distance to the segment a-b.
float to_segment(float x, float y, float ax, float ay, float bx, float by) {
    // t is the point's projection along the segment, clamped so that beyond an end the distance is
    // to that end: for (60, 140)-(240, 140) and the point (30, 140), t is -1/6, becomes 0, and the
    // distance is 30. The ends must differ, since the divisor is the squared length.
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

// A house: walls, a roof, a door and a window, drawn in dark lines on white.
DemoPixel mask_pixel(int px, int py) {
    // Measured from the pixel's centre, so a level line at y 140 with the 2.5 limit below darkens
    // rows 138 to 141, four pixels thick.
    const float x = float(px) + 0.5f, y = float(py) + 0.5f;
    // Each row is ax, ay, bx, by in board pixels; the last one is the ground under the house.
    const float lines[][4] = {
        {60, 140, 240, 140},  {60, 140, 60, 270},   {240, 140, 240, 270}, {60, 270, 240, 270},
        {40, 150, 150, 50},   {150, 50, 260, 150},  {125, 270, 125, 200}, {175, 270, 175, 200},
        {125, 200, 175, 200}, {80, 165, 110, 165},  {80, 195, 110, 195},  {80, 165, 80, 195},
        {110, 165, 110, 195}, {190, 165, 225, 165}, {190, 195, 225, 195}, {190, 165, 190, 195},
        {225, 165, 225, 195}, {10, 285, 290, 285},
    };
    for (const auto& l : lines)
        if (to_segment(x, y, l[0], l[1], l[2], l[3]) < 2.5f)
            return rgb(40, 40, 48);
    return rgb(255, 255, 255);
}

// White in the middle, a little darker towards the corners: the page in soft light.
DemoPixel lighting_pixel(int x, int y) {
    const float dx = (float(x) - board_w / 2) / (board_w / 2);
    const float dy = (float(y) - board_h / 2) / (board_h / 2);
    // A corner gives (1 + 1) / 2 = 1 and shade 215, the middle of the left edge 235, the centre
    // 255.
    const int shade = 255 - int(40 * std::min(1.f, (dx * dx + dy * dy) / 2));
    return rgb(shade, shade, shade);
}

// A brush tip leaning right, its point at the bottom left (the hot spot).
std::function<DemoPixel(int, int)> cursor_pixel(DemoPixel tip) {
    // The colour is captured by value, because the returned function outlives this call.
    return [tip](int x, int y) -> DemoPixel {
        // d is the sideways distance from the diagonal that runs from the bottom left to the top
        // right. The skins' cursor_shift of 2; 21 gives d = 2 - (23 - 21) = 0, a point on the
        // painted tip, so moving the diagonal means changing the shift as well.
        const int d = x - (23 - y);
        if (std::abs(d) > 3 || y < 2)
            return 0;
        if (y > 15)
            return tip;
        return std::abs(d) == 3 ? rgb(60, 40, 20) : rgb(170, 120, 60);
    };
}

} // namespace

bool write_demo_painter(const std::string& root) {
    const std::string folder = "Data/Gui/Painter/";
    // In each insertion the third argument is a string that occurs in the inserted text itself;
    // keep the two in step when editing either.
    return insert_into_demo_file(root, "Data/common_skin.xml", "<Painter position", "</menu>",
                                 common_skin) &&
           insert_into_demo_file(root, "Data/skin_en.xml", "<button_clear type", "  </main>",
                                 skin) &&
           insert_into_demo_file(root, "Data/properties_en.xml", "<button_clear position",
                                 "  </main>", layout) &&
           insert_into_demo_file(root, "Data/en.xml", "<paint_clear>", "  </buttons>\n", labels) &&
           write_picture(root, folder + "board_mask.png", board_w, board_h, mask_pixel) &&
           write_picture(root, folder + "lighting.png", board_w, board_h, lighting_pixel) &&
           write_picture(root, folder + "cursor_red.png", 24, 24, cursor_pixel(rgb(214, 48, 40))) &&
           write_picture(root, folder + "cursor_blue.png", 24, 24,
                         cursor_pixel(rgb(40, 96, 214))) &&
           write_picture(root, folder + "cursor_eraser.png", 24, 24,
                         cursor_pixel(rgb(250, 250, 250)));
}
