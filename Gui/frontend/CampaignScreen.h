#pragma once
// The campaign map, so far the part the level's edges use: one button for each level the player
// can play now (unique by the button id the campaign gives the level), a tooltip per button with
// the level's next step, and the choice of a level.
#include "Core/CampaignBase.h"
#include "Gui/screens/LevelMapScreen.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace tarvo::game::gui {

class CampaignScreen : public LevelMapScreen {
public:
    using LevelStarter = boost::function<void(const core::LevelId&)>;

    // autostart: the level in progress starts as soon as the map is shown (a saved game is
    // continued).
    explicit CampaignScreen(popcap::ScreenSystem* system, bool autostart = false);
    ~CampaignScreen() override;

    // In map order; brought up to date first when the playable levels may have changed.
    const std::vector<LevelButtonPtr>& level_buttons() override;
    // Buttons of levels no longer playable go, the newly playable ones come, every tooltip is
    // made anew.
    void update_level_buttons();
    // The language text of the level's next action, else the level's own text.
    std::wstring level_tooltip_text(const LevelButton& button) const override;
    // Starts the button's level through the starter in the campaign game mode; nothing in the
    // single game mode or without a starter.
    void on_level_click(const LevelButton& button) override;
    void set_level_starter(const LevelStarter& starter);

    // Each return to the map may find other playable levels.
    void on_activated() override;

private:
    bool m_autostart = false;
    std::vector<LevelButtonPtr> m_buttons;
    bool m_buttons_dirty = true;
    LevelStarter m_starter;
};

// The map the main menu pushes.
boost::shared_ptr<CampaignScreen> new_campaign_screen(popcap::ScreenSystem* system, bool autostart);

// A level button's node in the skins: "menu/campaign/level-button/" and the button id the
// campaign gives the level.
std::string level_button_node(const BasicStrDup<char>& button_id);

} // namespace tarvo::game::gui
