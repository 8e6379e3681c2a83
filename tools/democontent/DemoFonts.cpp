/*
 * Writes the listed font files one after another and gives up at the first failure.
 */
#include "tools/democontent/DemoFonts.h"

#include "tools/democontent/DemoWriter.h"

bool write_demo_fonts(const std::string& root) {
    for (const DemoFontFile& file : demo_font_files())
        if (!write_demo_file(root, file.name, file.bytes, file.size))
            return false;
    return true;
}
