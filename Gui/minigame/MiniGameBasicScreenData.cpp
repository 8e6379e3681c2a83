#include "Gui/minigame/MiniGameBasicScreenData.h"

#include "Gui/minigame/MiniGameTable.h"
#include "Gui/minigame/MiniGamesSettings.h"

#include <utility>

namespace tarvo::game::gui {

namespace {

const char* const default_group = "menu/MiniGameScreen";

} // namespace

MiniGameBasicScreenData::MiniGameBasicScreenData(popcap::ScreenSystem* screen_system,
                                                 std::int32_t type, std::string id)
    : ScreenDataBasic(screen_system, kind_mini_game, mini_game_screen_skin_path(id)), m_type(type),
      m_id(std::move(id)) {}

MiniGameBasicScreenData::~MiniGameBasicScreenData() {
    if (m_default_group_loaded)
        release_screen_data_group(default_group);
}

bool MiniGameBasicScreenData::equals(const ScreenDataBasic& other) const {
    const auto* data = dynamic_cast<const MiniGameBasicScreenData*>(&other);
    return data && ScreenDataBasic::equals(other) && data->m_type == m_type && data->m_id == m_id;
}

void MiniGameBasicScreenData::load() {
    if (resources_loaded())
        return;
    ScreenDataBasic::load();
    if (!m_default_group_loaded && skin_path() != default_group) {
        load_screen_data_group(default_group);
        m_default_group_loaded = true;
    }
    // These settings serve only the computation; the screen loads its own.
    const boost::shared_ptr<lib::MiniGameSettingsBase> settings = create_mini_game_settings(m_type);
    const boost::shared_ptr<lib::MiniGamePrecomputeDataBase> data =
        create_mini_game_precompute_data(m_type);
    if (settings && data) {
        settings->load(mini_games_settings_tree(), m_id);
        data->compute(settings.get());
    }
    m_precompute_data = data;
}

std::string MiniGameBasicScreenData::describe() const {
    return "MiniGameBasicScreenData(" + lib::mini_game_type_name(m_type) + ", " + m_id + ")";
}

} // namespace tarvo::game::gui
