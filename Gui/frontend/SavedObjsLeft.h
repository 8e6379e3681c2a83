#pragma once
// The objects still to find in a level's saved game, for the campaign map's tooltips: the
// whole saved level is read into a game of its own, so each file is parsed only once per
// change of its bytes.
#include "Core/CampaignBase.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace tarvo::game::gui {

// -1 when the bytes are no saved game of the level (or its game has no task list). source
// names the file in what the game's reading logs.
std::int32_t saved_game_objs_left(const std::string& bytes, const core::LevelId& id,
                                  const std::string& source);

class SavedObjsLeftCache {
public:
    // The count of the file at the player-data path; -1 when it is missing or does not read.
    std::int32_t objs_left(const core::LevelId& id, const std::string& save_path);
    // How often a file was parsed.
    int reads() const { return m_reads; }

private:
    struct Entry {
        std::size_t size = 0;
        std::size_t hash = 0;
        std::int32_t count = -1;
    };
    std::map<std::string, Entry> m_entries;
    int m_reads = 0;
};

} // namespace tarvo::game::gui
