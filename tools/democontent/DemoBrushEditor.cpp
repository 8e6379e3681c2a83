/*
 * Adds the brush effect editor to the demo by inserting five pieces of XML into five files. The
 * pieces depend on one another: the skin names a font that the resource group declares, and the
 * layout's box has the size of the canvas in the properties. The insertions run in order and stop
 * at the first that fails.
 */
#include "tools/democontent/DemoBrushEditor.h"

#include "tools/democontent/DemoWriter.h"

namespace {

// A canvas that leaves the main menu's edges showing round the modal screen, and a brush a
// little larger than the transitions' own.
const char* const properties =
    "  <!-- The brush effect editor (key B on the main menu while\n"
    "       debug/@brush_effect_editing is on): the canvas it draws strokes on and\n"
    "       the brush it records them with. -->\n"
    "  <BrushEffectEditor dimensions=\"640; 480\">\n"
    "    <BrushParams size=\"40\" alpha_max=\"255\" smooth_len=\"12\"/>\n"
    "  </BrushEffectEditor>\n";

const char* const skin = "  <BrushEffectEditor>\n"
                         "    <keys color=\"200; 40; 40\">\n"
                         "      <font id=\"menu/BrushEffectEditor/keys/font\"/>\n"
                         "    </keys>\n"
                         "  </BrushEffectEditor>\n";

// Centred on a 1024 by 768 screen: (1024 - 640) / 2 = 192 and (768 - 480) / 2 = 144. The help line
// leaves 12 pixels at each side, as 12 + 616 + 12 = 640.
const char* const layout = "  <BrushEffectEditor position=\"192; 144\" dimensions=\"640; 480\">\n"
                           "    <keys position=\"12; 446\" dimensions=\"616; 24\"/>\n"
                           "  </BrushEffectEditor>\n";

const char* const texts =
    "  <BrushEffectEditor>\n"
    "    <keys>Hold the mouse or R: record, S: stop, P: play, F2: save, F3: load, "
    "Esc: close</keys>\n"
    "  </BrushEffectEditor>\n";

const char* const resources =
    "  <Group id=\"menu/BrushEffectEditor\">\n"
    "    <Font id=\"menu/BrushEffectEditor/keys/font\" path=\"Fonts/DejaVuSans16.txt\"/>\n"
    "  </Group>\n";

} // namespace

bool write_demo_brush_editor(const std::string& root) {
    // Each marker occurs in the piece inserted with it, so the two must change together. Nothing
    // here undoes the earlier insertions when a later one fails.
    return insert_into_demo_file(root, "Data/properties.xml", "<BrushEffectEditor", "</properties>",
                                 properties) &&
           insert_into_demo_file(root, "Data/resources.xml", "\"menu/BrushEffectEditor\"",
                                 "  <Group id=\"Init\">", resources) &&
           insert_into_demo_file(root, "Data/skin_en.xml", "<BrushEffectEditor>", "</menu>",
                                 skin) &&
           insert_into_demo_file(root, "Data/properties_en.xml", "<BrushEffectEditor ", "</menu>",
                                 layout) &&
           insert_into_demo_file(root, "Data/en.xml", "<BrushEffectEditor>", "</menu>", texts);
}
