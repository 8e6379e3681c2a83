#pragma once
// The exits at a level's edges in the demo data: the strips and their tooltips in the common
// skin (the tooltip in the frame of the person's tooltip), and the campaign map's texts for the
// demo levels, which the side exits' tooltips show.
#include <string>

// After the skins: the nodes join the files as this tool wrote them. False (with a message)
// when a file cannot be written.
bool write_demo_locations(const std::string& root);
