/*
 * Formats printf-style text through a fixed stack buffer.
 */
#include "Gui/render/TextFormat.h"

#include <cstdarg>
#include <cstdio>

namespace tarvo::game::gui {

std::string format_1024(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // A negative count means that formatting failed, so the buffer is not read. A cut result has a
    // positive count and is kept.
    return written < 0 ? std::string() : std::string(buffer);
}

std::string float_to_text_2(float value) {
    return format_1024("%0.2f", static_cast<double>(value));
}

} // namespace tarvo::game::gui
