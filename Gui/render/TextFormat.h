#pragma once
// Short texts of the game screen's overlays and the task list, formatted printf-style.
#include <string>

namespace tarvo::game::gui {

// At most 1023 characters; a longer result is cut.
std::string format_1024(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Always two decimals: 0.5 is "0.50".
std::string float_to_text_2(float value);

} // namespace tarvo::game::gui
