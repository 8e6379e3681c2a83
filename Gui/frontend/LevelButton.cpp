/*
 * Takes its place and size from a skin node named after the button id, then turns the release of
 * the select button into one run of the stored click callback.
 */
#include "Gui/frontend/LevelButton.h"

#include "popcap/Events.h"
#include "popcap/Skin.h"

namespace tarvo::game::gui {

LevelButton::LevelButton(popcap::Control* parent, const core::LevelId& level_id,
                         const BasicStrDup<char>& button_id)
    : popcap::Control(parent), m_level_id(level_id), m_button_id(button_id) {
    if (popcap::Skin* skin = popcap::common_skin()) {
        const std::string node = level_button_node(button_id);
        set_position(skin->position(node));
        set_dimensions(skin->dimensions(node));
    }
}

std::string level_button_node(const BasicStrDup<char>& button_id) {
    return "menu/campaign/level-button/" + button_id.str();
}

LevelButton::~LevelButton() = default;

// Accepting goes by event type alone, whether or not a callback is set; handle_event makes that
// second check and reports a release without a callback as unhandled.
popcap::EventAccepted LevelButton::accept_event(const popcap::events::Event& event) {
    return dynamic_cast<const popcap::SelectReleaseEvent*>(&event) != nullptr;
}

popcap::EventHandled LevelButton::handle_event(const popcap::events::Event& event) {
    if (!dynamic_cast<const popcap::SelectReleaseEvent*>(&event) || !m_on_click)
        return false;
    // The map may start a level and drop its buttons: the callback runs from a copy.
    const boost::function<void()> click = m_on_click;
    click();
    return true;
}

} // namespace tarvo::game::gui
