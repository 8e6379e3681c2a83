#include "tools/democontent/DemoAmbient.h"

#include "tools/democontent/DemoWriter.h"

bool write_demo_ambient(const std::string& root) {
    const std::string list = "Data/Sound/Game/Amb/demo.xml";
    // Heard first a few seconds into the level, then every eight to fifteen seconds.
    return write_demo_file(root, "Data/Sound/Game/Amb/chime.wav",
                           demo_wav({1318.5, 1568.0}, 0.4, 0.15)) &&
           insert_into_demo_file(root, list, "fname=\"chime\"", "</sounds>",
                                 "  <sound fname=\"chime\" looped=\"false\" time_interval=\"8; 15\""
                                 " start_time=\"3; 6\"/>\n  ");
}
