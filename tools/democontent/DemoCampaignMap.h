#pragma once
// The campaign map's look in the demo data: the chapters' lands and animations, the level
// buttons and their tooltips, the caption, the brackets and the labelled "Back" and "Diary".
#include <string>

// False (with a message) when a file cannot be written; after the campaign's levels and the
// map texts of the level exits.
bool write_demo_campaign_map(const std::string& root);
