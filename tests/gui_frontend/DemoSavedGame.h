#pragma once
// A saved game of the demo level as the level itself writes it, for the suites that read saved
// games without playing a level.
#include "Core/CampaignBase.h"

#include <cstdint>
#include <string>

namespace tarvo::test {

// The demo data folder written into root by the demo content program; false when it fails.
bool write_demo_folder(const std::string& root);
// The bytes of the demo level's saved game at its start, saved as the level of that id;
// objs_left: its task list's objects still to find.
std::string demo_saved_game(const std::string& data_root, const game::core::LevelId& id,
                            std::int32_t& objs_left);

} // namespace tarvo::test
