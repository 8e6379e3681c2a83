#pragma once
// The screen data of a mini-game screen (kind 2): the type and the id (the game's node path in
// "mini_games.xml"). Its load, which the preloader may run on its worker, takes the resource
// groups of the screen and of "menu/MiniGameScreen" and, for types 2, 8 and 14, computes the
// game's precomputed data from settings of its own. Memory images only, never textures.
#include "Gui/minigame/MiniGameBase.h"
#include "popcap/ScreenDataBasic.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace tarvo::game::gui {

class MiniGameBasicScreenData : public ScreenDataBasic {
public:
    // The skin path comes from the id's "/@screen_skin_name" (mini_game_screen_skin_path).
    MiniGameBasicScreenData(popcap::ScreenSystem* screen_system, std::int32_t type, std::string id);
    ~MiniGameBasicScreenData() override;

    // Also the same type and id.
    bool equals(const ScreenDataBasic& other) const override;
    void load() override;
    // "MiniGameBasicScreenData(" + type name + ", " + id + ")".
    std::string describe() const override;

    std::int32_t type() const { return m_type; }
    const std::string& id() const { return m_id; }
    // Null for the types without precomputed data and before load.
    const boost::shared_ptr<lib::MiniGamePrecomputeDataBase>& precompute_data() const {
        return m_precompute_data;
    }

private:
    std::int32_t m_type;
    std::string m_id;
    boost::shared_ptr<lib::MiniGamePrecomputeDataBase> m_precompute_data;
    bool m_default_group_loaded = false;
};

} // namespace tarvo::game::gui
