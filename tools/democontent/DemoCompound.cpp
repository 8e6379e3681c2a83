#include "tools/democontent/DemoCompound.h"

#include "tools/democontent/DemoWriter.h"

bool write_demo_compound(const std::string& root) {
    // The part list of the lamp's state gives the object its part flags; the lamp's picture
    // draws the key at the same place.
    return replace_in_demo_file(
        root, "Data/Logic/Objects/Compound.xml",
        "      <presentation id=\"lamp_broken\" file_name=\"lamp_broken.png\"/>\n",
        "      <presentation id=\"lamp_broken\" file_name=\"lamp_broken.png\" "
        "out_type=\"compound\">\n"
        "        <compound_out_data>\n"
        "          <part_0 file_name=\"lamp_key.png\" shift=\"4; 6\"/>\n"
        "        </compound_out_data>\n"
        "      </presentation>\n");
}
