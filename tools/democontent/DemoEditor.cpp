#include "tools/democontent/DemoEditor.h"

#include "tools/democontent/DemoWriter.h"

namespace {

const char* const skin =
    "  <!-- The level editor's buttons (F4 in a level with debug/@cheating). -->\n"
    "  <editor-interface>\n"
    "    <button_places type=\"dialog\" text_path=\"editor_places\"/>\n"
    "    <button_corners type=\"dialog\" text_path=\"editor_corners\"/>\n"
    "    <button_paint_mask type=\"dialog\" text_path=\"editor_paint_mask\"/>\n"
    "    <button_new_mask type=\"dialog\" text_path=\"editor_new_mask\"/>\n"
    "    <button_by_picture type=\"dialog\" text_path=\"editor_by_picture\"/>\n"
    "    <button_save_level type=\"dialog\" text_path=\"editor_save_level\"/>\n"
    "  </editor-interface>\n";

// A column at the left edge; the plane and mask texts under the buttons.
const char* const layout = "  <editor-interface position=\"0; 0\" dimensions=\"180; 400\">\n"
                           "    <button_places position=\"10; 10\"/>\n"
                           "    <button_corners position=\"10; 58\"/>\n"
                           "    <button_paint_mask position=\"10; 106\"/>\n"
                           "    <button_new_mask position=\"10; 154\"/>\n"
                           "    <button_by_picture position=\"10; 202\"/>\n"
                           "    <button_save_level position=\"10; 262\"/>\n"
                           "    <planes_info position=\"10; 330\"/>\n"
                           "    <mask_source position=\"10; 350\"/>\n"
                           "  </editor-interface>\n";

const char* const labels = "    <editor_places>Places</editor_places>\n"
                           "    <editor_corners>Corners</editor_corners>\n"
                           "    <editor_paint_mask>Paint mask</editor_paint_mask>\n"
                           "    <editor_new_mask>New mask</editor_new_mask>\n"
                           "    <editor_by_picture>By picture</editor_by_picture>\n"
                           "    <editor_save_level>Save level</editor_save_level>\n";

const char* const font = "    <Font id=\"DebugFont\" path=\"Fonts/DejaVuSans16.txt\"/>\n";

} // namespace

bool write_demo_editor(const std::string& root) {
    return insert_into_demo_file(root, "Data/skin_en.xml", "<editor-interface>", "</menu>", skin) &&
           insert_into_demo_file(root, "Data/properties_en.xml", "<editor-interface ", "</menu>",
                                 layout) &&
           insert_into_demo_file(root, "Data/en.xml", "<editor_places>", "  </buttons>\n",
                                 labels) &&
           insert_into_demo_file(root, "Data/resources.xml", "id=\"DebugFont\"",
                                 "  </Group>\n  <Group id=\"Common\">", font);
}
