/*
 * Loads the mini-games settings once into a map shared by the run, and derives a mini-game's skin
 * path from it. mini_games_settings_tree takes the replacement file when one is set, otherwise its
 * own static one; either loads on its first tree() call.
 */
#include "Gui/minigame/MiniGamesSettings.h"

#include "base/log/Log.h"
#include "logic/objects/ObjsDataReader.h"

#include <atomic>
#include <utility>

namespace tarvo::game::gui {

namespace {

const char* const default_skin_path = "menu/MiniGameScreen";

// Not owned: a file set here must outlive its use, and references already taken from the previous
// file's map do not follow the switch.
std::atomic<MiniGamesSettingsFile*>& replaced_file() {
    static std::atomic<MiniGamesSettingsFile*> file{nullptr};
    return file;
}

} // namespace

std::string mini_games_xml_path() {
    return core::level_path("mini_games.xml");
}

MiniGamesSettingsFile::MiniGamesSettingsFile(std::function<std::string()> path)
    : m_path(std::move(path)) {}

const popcap::XmlValues& MiniGamesSettingsFile::tree() {
    // Threads arriving during the load wait here, so none sees a half-filled map. A failed read
    // still counts as done, while an exception leaves the flag unset and the next call loads
    // again.
    std::call_once(m_once, [this] {
        ++m_loads;
        const std::string path = m_path ? m_path() : std::string();
        // An unreadable file leaves the map empty for the run: every key reads as absent.
        if (!m_values.load(path))
            log_warning_channel.record()
                << "The mini-games file \"" << path << "\" is not read: every mini-game "
                << "takes its default settings" << std::endl;
    });
    return m_values;
}

const popcap::XmlValues& mini_games_settings_tree() {
    if (MiniGamesSettingsFile* file = replaced_file().load())
        return file->tree();
    static MiniGamesSettingsFile file;
    return file.tree();
}

void set_mini_games_settings_file(MiniGamesSettingsFile* file) {
    replaced_file().store(file);
}

std::string mini_game_screen_skin_path(const popcap::XmlValues& values, const std::string& id) {
    const std::string key = id + "/@screen_skin_name";
    if (!values.exists(key))
        return default_skin_path;
    return "menu/" + values.get_string(key);
}

std::string mini_game_screen_skin_path(const std::string& id) {
    return mini_game_screen_skin_path(mini_games_settings_tree(), id);
}

} // namespace tarvo::game::gui
