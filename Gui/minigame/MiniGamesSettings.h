#pragma once
// "mini_games.xml": one attribute map for the run, read on first use by whichever thread asks
// first (the preloader's worker preparing a mini-game, or the main thread building its screen).
// A mini-game's id is its node path in that map.
#include "base/xml/XmlValues.h"

#include <functional>
#include <mutex>
#include <string>

namespace tarvo::game::gui {

// The configuration's "levels/@dir" (default "data/logic/levels") + "/mini_games.xml".
std::string mini_games_xml_path();

// One settings file, loaded once: a file that cannot be read leaves the map empty, and it is
// not tried again.
class MiniGamesSettingsFile {
public:
    explicit MiniGamesSettingsFile(std::function<std::string()> path = mini_games_xml_path);
    MiniGamesSettingsFile(const MiniGamesSettingsFile&) = delete;
    MiniGamesSettingsFile& operator=(const MiniGamesSettingsFile&) = delete;

    // Safe from any thread; after the first call the map never changes.
    const popcap::XmlValues& tree();
    // How often the file was read (tests: once however many threads asked).
    int loads() const { return m_loads; }

private:
    std::function<std::string()> m_path;
    std::once_flag m_once;
    popcap::XmlValues m_values;
    int m_loads = 0;
};

// The run's map.
const popcap::XmlValues& mini_games_settings_tree();
// Tests: the file the run's map comes from; null returns to the run's own.
void set_mini_games_settings_file(MiniGamesSettingsFile* file);

// "menu/" + the id's "/@screen_skin_name" when the key exists (even empty), else
// "menu/MiniGameScreen".
std::string mini_game_screen_skin_path(const popcap::XmlValues& values, const std::string& id);
std::string mini_game_screen_skin_path(const std::string& id);

} // namespace tarvo::game::gui
