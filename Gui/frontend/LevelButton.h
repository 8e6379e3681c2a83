#pragma once
// A level's button on the campaign map: the level it opens, the button id the campaign gives
// that level (its skin node under "menu/campaign/level-button/"), and the map's action for a
// click.
#include "Core/CampaignBase.h"
#include "popcap/Control.h"

#include <boost/function.hpp>

#include <string>

namespace tarvo::game::gui {

class LevelButton : public popcap::Control {
public:
    LevelButton(popcap::Control* parent, const core::LevelId& level_id,
                const BasicStrDup<char>& button_id);
    ~LevelButton() override;

    const core::LevelId& level_id() const { return m_level_id; }
    const BasicStrDup<char>& button_id() const { return m_button_id; }
    // Run when the select button is let go over the button.
    void set_on_click(const boost::function<void()>& callback) { m_on_click = callback; }

    popcap::EventAccepted accept_event(const popcap::events::Event& event) override;
    popcap::EventHandled handle_event(const popcap::events::Event& event) override;

private:
    core::LevelId m_level_id;
    BasicStrDup<char> m_button_id;
    boost::function<void()> m_on_click;
};

// The button's node in the common skin: its position and size.
std::string level_button_node(const BasicStrDup<char>& button_id);

} // namespace tarvo::game::gui
