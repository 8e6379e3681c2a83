// "mini_games.xml" as the settings readers take it: the input is the file; every built
// mini-game's settings class loads every node of it, and every node gives its screen's skin
// path. A reader may refuse a value with an error naming the file, never crash.
#include "fuzz/FuzzFiles.h"

#include "Gui/minigame/MiniGameTable.h"
#include "Gui/minigame/MiniGamesSettings.h"
#include "base/xml/XmlValues.h"
#include "minigames/MiniGames.h"

#include <cstdlib>
#include <exception>
#include <set>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvo;
    static const bool installed = [] {
        game::install_mini_games();
        return true;
    }();
    (void)installed;
    const std::string path = fuzz::scratch_path("mini_games.xml");
    fuzz::write_file(path, data, size);
    popcap::XmlValues values;
    values.load(path);

    // The node paths of the file: every key's part before "/@", and the empty id.
    std::set<std::string> ids{std::string()};
    for (const auto& [key, value] : values.values()) {
        const std::size_t at = key.find("/@");
        ids.insert(at == std::string::npos ? key : key.substr(0, at));
    }
    for (const std::string& id : ids) {
        const std::string skin = game::gui::mini_game_screen_skin_path(values, id);
        if (skin.compare(0, 5, "menu/") != 0)
            std::abort();
        for (int type = 0; type < game::lib::mini_game_types_num; ++type) {
            const auto settings = game::gui::create_mini_game_settings(type);
            if (!settings)
                continue;
            try {
                settings->load(values, id);
            } catch (const std::exception&) {
                // A refused value: reported to the screen's opener.
            }
        }
    }
    return 0;
}
