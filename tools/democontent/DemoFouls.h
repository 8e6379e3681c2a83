#pragma once
// The fouls' demo content: the ghosts as the levels' fouls kind, three ink blots under
// "Data/Gui/Game/Fouls/FoulBlot/" and the common skin's nodes of the blot and the cursor
// take-away, added inside its "menu/game/fouls".
#include <string>

// The nodes as they stand inside the fouls node.
#define DEMO_FOULS_SKIN_NODES                                                                      \
    "      <!-- The blots cover the play area; a 60-pixel eraser wipes them, and the\n"            \
    "           control comes back once nothing of them is left. -->\n"                            \
    "      <FoulBlot visible_pixel_alpha=\"100\" erased_part_need=\"1.0\">\n"                      \
    "        <BrushParams size=\"60\" alpha_max=\"255\" smooth_len=\"12\"/>\n"                     \
    "        <blots_num start_value=\"1\" inc_start_time=\"1\" inc_finish_time=\"3\"\n"            \
    "          inc_value=\"1\"/>\n"                                                                \
    "        <blot_scale start_value=\"0.5\" inc_start_time=\"3\" inc_value=\"0.25\"/>\n"          \
    "      </FoulBlot>\n"                                                                          \
    "      <!-- The cursor is carried about for four seconds within 60 pixels. -->\n"              \
    "      <FoulCursorTakeAway time=\"4\">\n"                                                      \
    "        <cursor_moving radius=\"60\" points_num=\"16\" speed=\"150\"/>\n"                     \
    "        <cursor_disappearance alpha_dst=\"0\" alpha_speed=\"255\"/>\n"                        \
    "        <cursor_appearance alpha_dst=\"255\" alpha_speed=\"255\"/>\n"                         \
    "      </FoulCursorTakeAway>\n"

// The blot pictures blot_0, blot_1 and blot_2, and the nodes added to the common skin written
// before ("Data/common_skin.xml"); false (with a message) on failure.
bool write_demo_fouls(const std::string& root);
